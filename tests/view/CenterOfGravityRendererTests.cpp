#include "RenderingFakes.h"
#include "view/CenterOfGravityRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace
{
    constexpr float quarterTurn = 1.5707964f;

    // The marker: a dark cyan disc with two white quarters inside it, so that the disc shows as
    // a thin ring around them, both drawn where the shader's model matrix puts the marker.
    TEST (CenterOfGravityMarker, DrawsTwoWhiteQuartersInsideADarkCyanRing)
    {
        Fakes::Path* quarters = nullptr;
        Fakes::Path* disc = nullptr;
        CenterOfGravityRenderer marker (Fakes::makePath (quarters), Fakes::makePath (disc));

        ASSERT_EQ (disc->shapes.size(), 1u);
        EXPECT_EQ (disc->shapes[0].kind, Fakes::Path::Shape::ellipse);
        EXPECT_EQ (disc->shapes[0].values, (std::vector<float> { 0.0f, 0.0f, 1.5f, 1.5f }));
        EXPECT_EQ (disc->colour, juce::Colours::darkcyan);

        // Upper left (90 to 180 degrees) and lower right (0 to -90 degrees), at 0.95 of the
        // disc's radius.
        const float radius = 0.95f * 1.5f;
        ASSERT_EQ (quarters->shapes.size(), 2u);
        EXPECT_EQ (quarters->shapes[0].values, (std::vector<float> { 0.0f, 0.0f, radius, radius, quarterTurn, quarterTurn }));
        EXPECT_EQ (quarters->shapes[1].values, (std::vector<float> { 0.0f, 0.0f, radius, radius, 0.0f, -quarterTurn }));

        for (const auto& quarter : quarters->shapes)
            EXPECT_EQ (quarter.kind, Fakes::Path::Shape::wedge);

        EXPECT_EQ (quarters->colour, juce::Colours::white);

        const auto shader = std::make_shared<Fakes::BasicShader>();
        shader->modelMatrix = glm::translate (glm::mat4 (1.0f), glm::vec3 (-22.0f, -45.0f, 0.0f));
        marker.setShader (shader);
        marker.newOpenGLContextCreated();
        marker.renderOpenGL();

        for (const auto* path : { disc, quarters })
        {
            ASSERT_EQ (path->draws.size(), 1u);
            EXPECT_EQ (path->draws[0].modelMatrix, shader->modelMatrix);
        }
    }
}
