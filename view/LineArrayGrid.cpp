#include "view/LineArrayGrid.h"

#include <cmath>

namespace
{
    /** Calls f with first, first + step, ... while the value lies within limit (at or below it
        for a positive step, at or above it for a negative one). The values are computed from a
        count rather than summed, so that a range far from the origin, where adding the step to
        a float changes nothing, still ends; no screen needs more than maximumSteps lines.
    */
    template <typename Function>
    void forEachStep (float first, float limit, float step, Function&& f)
    {
        constexpr int maximumSteps = 100000;

        for (int i = 0; i < maximumSteps; ++i)
        {
            const auto value = first + (float) i * step;

            if (step > 0.0f ? value > limit : value < limit)
                break;

            f (value);
        }
    }
}

LineArrayGrid::LineArrayGrid()
    : gridPath (OpenGL::IPath::createInstance())
    , minorGridPath (OpenGL::IPath::createInstance())
    , labelFont (17.0f, juce::Font::bold)
{
    gridPath->setColour (juce::Colours::black);
    minorGridPath->setColour (juce::Colours::lightblue);
}

LineArrayGrid::~LineArrayGrid() = default;

void LineArrayGrid::rebuild (const LineArrayCamera& camera, float desktopScale)
{
    gridPath->clear();
    minorGridPath->clear();

    while (! labels.isEmpty())
        spareLabels.add (labels.removeAndReturn (labels.size() - 1));

    const auto left = camera.getViewLeft();
    const auto right = camera.getViewRight();
    const auto top = camera.getViewTop();
    const auto bottom = camera.getViewBottom();

    // The text image gets sharper as the view zooms in, and has as many pixels as the part of
    // the framebuffer it covers: the zoom's whole steps first, then the desktop's scale.
    const auto zoomSteps = juce::jlimit (1, 20, (int) (camera.getPixelsPerInch() / camera.getDefaultPixelsPerInch()));
    const auto scale = (float) zoomSteps * desktopScale;

    gridPath->startNewSubPath (0.0f, top, 0.0f);
    gridPath->lineTo (0.0f, bottom, 0.0f);

    forEachStep (std::trunc (left / 10.0f) * 10.0f, right, 10.0f, [&] (float x)
    {
        minorGridPath->startNewSubPath (x, top, 0.0f);
        minorGridPath->lineTo (x, bottom, 0.0f);
    });

    forEachStep (std::trunc (top / 50.0f) * 50.0f + 50.0f, bottom - 50.0f, -50.0f, [&] (float y)
    {
        gridPath->startNewSubPath (left, y, 0.0f);
        gridPath->lineTo (right, y, 0.0f);
        addLabel (juce::String (y), -17.0f, y + 7.0f, -2.0f, y, juce::Justification::bottomRight, scale);
    });

    forEachStep (std::trunc (top / 10.0f) * 10.0f, bottom, -10.0f, [&] (float y)
    {
        minorGridPath->startNewSubPath (left, y, 0.0f);
        minorGridPath->lineTo (right, y, 0.0f);
    });

    // The labels along the pick point's level stand at 30 + 50k inches, each showing its own x.
    forEachStep (std::trunc ((left - 50.0f) / 50.0f) * 50.0f - 50.0f + 30.0f, right + 50.0f, 50.0f, [&] (float x)
    {
        addLabel (juce::String (x), x - 5.0f, 0.0f, x + 5.0f, -7.0f, juce::Justification::centredTop, scale);
    });
}

void LineArrayGrid::addLabel (const juce::String& text, float x1, float y1, float x2, float y2,
                              const juce::Justification& justification, float scale)
{
    std::unique_ptr<OpenGL::Label> label;

    if (! spareLabels.isEmpty())
    {
        label.reset (spareLabels.removeAndReturn (spareLabels.size() - 1));
    }
    else
    {
        label = std::make_unique<OpenGL::Label>();
        label->setShader (shader);
        label->setReferenceSize (50, 17);
        label->setFont (labelFont);
        label->setTextColour (juce::Colours::black);
    }

    label->setJustificationType (justification);
    label->setText (text);
    label->setRenderingScale (scale);
    label->setPosition (x1, y1, x2, y2);
    label->composeIfNeeded();
    labels.add (label.release());
}

void LineArrayGrid::newOpenGLContextCreated()
{
    for (auto* path : { gridPath.get(), minorGridPath.get() })
    {
        path->setShader (shader);
        path->newOpenGLContextCreated();
    }

    for (auto* labelList : { &labels, &spareLabels })
    {
        for (auto* label : *labelList)
        {
            label->setShader (shader);
            label->newOpenGLContextCreated();
        }
    }
}

void LineArrayGrid::renderOpenGL()
{
    minorGridPath->renderOpenGL();
    gridPath->renderOpenGL();

    for (auto* label : labels)
        label->renderOpenGL();
}

void LineArrayGrid::openGLContextClosing()
{
    for (auto* path : { gridPath.get(), minorGridPath.get() })
    {
        path->openGLContextClosing();
        path->setShader (nullptr);
    }

    for (auto* labelList : { &labels, &spareLabels })
    {
        for (auto* label : *labelList)
        {
            label->openGLContextClosing();
            label->setShader (nullptr);
        }
    }
}
