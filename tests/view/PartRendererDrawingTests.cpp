/*
 * Draws each rig part alone through its renderer into an OpenGL view, reads the frame back and
 * compares it pixel by pixel with a picture rasterised on the CPU from the same shipped models.
 * PartView owns the renderer, hands it the view's shader, sets the placement as the model matrix
 * each frame and maps a world rectangle in inches onto the view. ReferencePicture keeps, for each
 * pixel, the nearest front-facing triangle's surface, depth, normal and texture coordinate, and
 * litColour with uniformTexel turns that into an expected colour. Only pixels well inside one flat
 * face or well clear of every part are compared; the module's texture detail and the drawn extent
 * against the controller's bounding rectangle are checked afterwards.
 */
#include "tests/support/OpenGLTestHost.h"
#include "tests/view/PartRendererTestSupport.h"
#include "view/CrossbarRenderer.h"
#include "view/FrameAssemblyRenderer.h"
#include "view/GroundFrameRenderer.h"
#include "view/QRPinRenderer.h"
#include "view/RearLinkRenderer.h"
#include "view/SpeakerRenderer.h"
#include "view/opengl/OpenGLComponent.h"

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

// Each part drawn alone at a known placement, read back from the framebuffer and compared with a
// picture worked out on the CPU from the same imported models: where each part covers the view,
// the lit colour of its material (or of its texture) at that point; elsewhere the background.

using namespace PartTest;
using OpenGL::ModelRepository;
using Renderer = OpenGL::IRenderer<OpenGL::ILightingShader>;

namespace
{
    /** A part of the picture: a model drawn at a matrix (placement and local transform). */
    struct PlacedModel
    {
        ModelId model;
        // The whole matrix from model space to world inches; ReferencePicture::add multiplies each
        // mesh's own transform onto it.
        glm::mat4 matrix;
    };

    /** A view that draws one renderer at a placement, in an orthographic projection of a world
        rectangle (inches; x, y the bottom-left corner).
    */
    class PartView : public OpenGL::OpenGLComponent
    {
    public:
        // Takes the renderer over and gives it the repository before any context exists; the clear
        // colour is white because the background pixels are later compared with white.
        PartView (std::unique_ptr<Renderer> rendererToDraw, std::shared_ptr<ModelRepository> repository,
                  const glm::mat4& placementToUse, juce::Rectangle<float> worldArea)
            : renderer (std::move (rendererToDraw)), placement (placementToUse), world (worldArea)
        {
            renderer->setModelRepository (std::move (repository));
            setColour (clearColourId, juce::Colours::white);
        }

        ~PartView() override = default;

        void resized() override
        {
            OpenGLComponent::resized();
            // Left and right are the world's x edges; bottom is world.getY() and top is
            // world.getBottom(), since y here is the world's lower edge. For Module's {-21, -14,
            // 24, 18} that is x from -21 to 3 and y from -14 to 4; depth is kept within 100 inches
            // either side.
            projection = glm::ortho (world.getX(), world.getRight(), world.getY(), world.getBottom(), -100.0f, 100.0f);
        }

    protected:
        void performOpenGLInitialization() override
        {
            // The renderer gets the shader before it is told of the new context, and in clean-up
            // is told the context is closing before the shader is taken back.
            renderer->setShader (shader);
            renderer->newOpenGLContextCreated();
        }

        void performOpenGLRendering() override
        {
            // Set every frame, so the renderer always draws at this view's placement.
            shader->setModelMatrix4 (glm::value_ptr (placement));
            renderer->renderOpenGL();
        }

        void performOpenGLCleanUp() override
        {
            renderer->openGLContextClosing();
            renderer->setShader ({});
        }

    private:
        std::unique_ptr<Renderer> renderer;
        glm::mat4 placement;
        juce::Rectangle<float> world;
    };

    //==============================================================================================
    // The CPU picture.
    struct Hit
    {
        // Larger z is nearer, since the eye looks down from +z; starting far below every part lets
        // the first covering triangle always win.
        float z = -1.0e9f;
        int surface = -1;       // index of the (model, mesh) drawn here, -1 for none
        // Position and normal are in world space at the pixel centre; uv is the interpolated
        // texture coordinate.
        glm::vec3 position {}, normal {};
        glm::vec2 uv {};
    };

    // One mesh of one placed model; Hit::surface indexes these, and the pointers refer to models
    // returned by shippedModel, which must outlive the picture.
    struct Surface
    {
        const OpenGL::Mesh* mesh;
        const OpenGL::Model* model;
        glm::mat4 matrix;
    };

    // A depth-buffered rasteriser at the view's size; pixel rows run downwards while world y runs
    // upwards.
    class ReferencePicture
    {
    public:
        ReferencePicture (int w, int h, juce::Rectangle<float> worldArea)
            : width (w), height (h), world (worldArea), hits ((size_t) (w * h))
        {
        }

        // Maps pixel coordinates to world inches; for Module at 480 by 360 pixels, (0, 0) gives
        // (-21, 4) and (480, 360) gives (3, -14).
        glm::vec2 toWorld (float px, float py) const
        {
            return { world.getX() + px / (float) width * world.getWidth(),
                     world.getBottom() - py / (float) height * world.getHeight() };
        }

        // Each mesh gets its own surface index, even one that covers no pixel; indices are read as
        // consecutive triples, and one or two left over at the end are ignored.
        void add (const OpenGL::Model& model, const glm::mat4& placement)
        {
            for (const auto& mesh : model.getMeshes())
            {
                const auto matrix = placement * mesh.transform;
                const auto surface = (int) surfaces.size();
                surfaces.push_back ({ &mesh, &model, matrix });

                for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
                    rasterise (surface, mesh, matrix, mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
            }
        }

        // No bounds check: callers keep x and y inside the picture.
        const Hit& at (int x, int y) const        { return hits[(size_t) (y * width + x)]; }
        const Surface& surface (int i) const      { return surfaces[(size_t) i]; }

        const int width, height;

    private:
        void rasterise (int surface, const OpenGL::Mesh& mesh, const glm::mat4& matrix, unsigned a, unsigned b, unsigned c)
        {
            const OpenGL::Vertex* v[] = { &mesh.vertices[a], &mesh.vertices[b], &mesh.vertices[c] };
            glm::vec3 p[3];
            glm::vec2 s[3];

            for (int i = 0; i < 3; ++i)
            {
                // Each corner is taken to world space, then to pixel space with y flipped so that
                // row 0 is the world's top.
                p[i] = glm::vec3 (matrix * glm::vec4 (v[i]->position, 1.0f));
                s[i] = { (p[i].x - world.getX()) / world.getWidth() * (float) width,
                         (world.getBottom() - p[i].y) / world.getHeight() * (float) height };
            }

            // Seen from +z a front face runs counter-clockwise; the back faces are culled.
            const auto area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            // Twice the signed area in world coordinates, where front faces run counter-clockwise;
            // the y flip of pixel space would reverse the sign, so world coordinates are used.
            // Degenerate triangles of zero area are skipped too.
            if (area <= 0.0f)
                return;

            // Normals are turned by the upper 3×3 of the matrix and normalised after
            // interpolation.
            const auto normalMatrix = glm::mat3 (matrix);
            // The triangle's pixel bounding box, clamped to the view; a triangle wholly outside
            // leaves one of the loops empty.
            const int x0 = std::max (0, (int) std::floor (std::min ({ s[0].x, s[1].x, s[2].x })));
            const int x1 = std::min (width - 1, (int) std::ceil (std::max ({ s[0].x, s[1].x, s[2].x })));
            const int y0 = std::max (0, (int) std::floor (std::min ({ s[0].y, s[1].y, s[2].y })));
            const int y1 = std::min (height - 1, (int) std::ceil (std::max ({ s[0].y, s[1].y, s[2].y })));

            for (int y = y0; y <= y1; ++y)
            {
                for (int x = x0; x <= x1; ++x)
                {
                    // Each pixel is sampled at its centre, in world coordinates.
                    const auto w = toWorld ((float) x + 0.5f, (float) y + 0.5f);
                    // Barycentric weights of p0, p1 and p2; at p0 itself w0 is 1 and the others 0,
                    // and the three always sum to 1.
                    const auto w0 = ((p[1].x - w.x) * (p[2].y - w.y) - (p[2].x - w.x) * (p[1].y - w.y)) / area;
                    const auto w1 = ((p[2].x - w.x) * (p[0].y - w.y) - (p[0].x - w.x) * (p[2].y - w.y)) / area;
                    const auto w2 = 1.0f - w0 - w1;

                    // A negative weight means the centre lies outside; a weight of exactly zero,
                    // on an edge, counts as inside.
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                        continue;

                    // Linear interpolation of depth is exact here because the projection is
                    // orthographic.
                    const auto z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                    auto& hit = hits[(size_t) (y * width + x)];

                    // Keeps the nearest surface; on equal depth the one rasterised first stays.
                    if (z <= hit.z)
                        continue;

                    hit.z = z;
                    hit.surface = surface;
                    hit.position = { w.x, w.y, z };
                    hit.normal = glm::normalize (normalMatrix * (w0 * v[0]->normal + w1 * v[1]->normal + w2 * v[2]->normal));
                    hit.uv = w0 * v[0]->texCoords + w1 * v[1]->texCoords + w2 * v[2]->texCoords;
                }
            }
        }

        juce::Rectangle<float> world;
        std::vector<Hit> hits;
        std::vector<Surface> surfaces;
    };

    // The lighting of the view (OpenGLComponent): a point light, and the eye on the z axis.
    const glm::vec3 lightPosition (212.132f, 212.132f, 300.0f);
    const glm::vec3 eyePosition (0.0f, 0.0f, 1.75f);
    constexpr float lightAmbient = 0.2f, lightDiffuse = 0.75f, lightSpecular = 1.0f;

    // Phong lighting: the mesh's ambient colour, the given diffuse colour (material or texel)
    // scaled by the cosine to the light, and a specular highlight raised to the mesh's shininess,
    // with the light's reflection compared to the direction of the eye.
    glm::vec3 litColour (const OpenGL::Mesh& mesh, const glm::vec3& diffuseColour, const Hit& hit)
    {
        const auto n = glm::normalize (hit.normal);
        const auto l = glm::normalize (lightPosition - hit.position);
        const auto diff = std::max (glm::dot (n, l), 0.0f);
        const auto v = glm::normalize (eyePosition - hit.position);
        const auto r = glm::reflect (-l, n);
        const auto spec = std::pow (std::max (glm::dot (v, r), 0.0f), mesh.shininess);
        return lightAmbient * mesh.ambientColour + lightDiffuse * diff * diffuseColour + lightSpecular * spec * mesh.specularColour;
    }

    juce::Colour toColour (const glm::vec3& c)
    {
        // Clamps to [0, 1] and rounds; 0.5 gives 128 and 1.2 gives 255.
        auto byte = [] (float f) { return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, f) * 255.0f); };
        return juce::Colour (byte (c.r), byte (c.g), byte (c.b));
    }

    /** The mean texel of the texture over the footprint of a pixel, if that footprint is nearly
        uniform (then mipmapping and filtering give the same); nothing otherwise.
    */
    std::optional<glm::vec3> uniformTexel (const juce::Image& image, glm::vec2 uv, float footprint)
    {
        const int w = image.getWidth(), h = image.getHeight();
        // The sampled square reaches a texel beyond the footprint: a footprint of 0.3 gives radius
        // 2 (5×5 texels), one of 2.4 gives radius 4 (9×9).
        const int radius = std::max (1, (int) std::ceil (footprint)) + 1;
        // uv.y is scaled straight to image rows, with no vertical flip.
        const int cx = (int) std::floor (uv.x * (float) w), cy = (int) std::floor (uv.y * (float) h);
        std::vector<glm::vec3> texels;

        for (int dy = -radius; dy <= radius; ++dy)
        {
            for (int dx = -radius; dx <= radius; ++dx)
            {
                // The double modulo wraps coordinates as a repeating texture; with w = 256, an x
                // of -1 becomes 255.
                const auto c = image.getPixelAt (((cx + dx) % w + w) % w, ((cy + dy) % h + h) % h);
                texels.push_back (glm::vec3 (c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue()));
            }
        }

        glm::vec3 mean (0.0f);
        for (const auto& t : texels)
            mean += t / (float) texels.size();

        // One channel of one texel more than 16/255 from the mean rejects the pixel.
        for (const auto& t : texels)
            if (glm::any (glm::greaterThan (glm::abs (t - mean), glm::vec3 (16.0f / 255.0f))))
                return std::nullopt;

        return mean;
    }

    //==============================================================================================
    struct DrawingCase
    {
        const char* name;
        std::function<std::unique_ptr<Renderer>()> make;
        glm::mat4 placement;
        juce::Rectangle<float> world;                                    // x, y: bottom left
        std::function<std::vector<PlacedModel>()> parts;                  // what the renderer draws, for the reference
        std::function<juce::Rectangle<float>()> bounds;                   // where the part must lie, or an empty one
        // Sets the view's size; Module's 24 by 18 inches at 20 gives 480 by 360 pixels.
        int pixelsPerInch;

        friend std::ostream& operator<< (std::ostream& out, const DrawingCase& c) { return out << c.name; }
    };

    // A single static controller, so the flybar renderer and flybarParts read the same crossbar
    // positions.
    std::shared_ptr<ILineArrayController> flybarController()
    {
        static auto controller = makeController (LineArrayType::singlePickPoint);
        return controller;
    }

    std::vector<PlacedModel> moduleParts (const glm::mat4& place)
    {
        // Module 1's part placements, taken with no controller, as the Module case's renderer is
        // also built without one.
        const auto p = SpeakerRenderer::getPlacements (nullptr, 1, true, false);
        std::vector<PlacedModel> parts { { ModelRepository::speakerModel, place * p.module },
                                         { ModelRepository::rearLinkModel, place * p.rearLink * RearLinkRenderer::getLocalTransform() } };
        for (const auto& pin : p.pins)
            parts.push_back ({ ModelRepository::quickReleasePinModel, place * pin * QRPinRenderer::getLocalTransform() });
        return parts;
    }

    std::vector<PlacedModel> flybarParts (const glm::mat4& place)
    {
        // The crossbars are translated along x to each of the two positions before their local
        // transform.
        const auto [first, second] = FrameAssemblyRenderer::getCrossbarPositions (*flybarController());
        std::vector<PlacedModel> parts { { ModelRepository::arrayFrameModel, place * FrameAssemblyRenderer::getLocalTransform() } };
        for (auto distance : { first, second })
            parts.push_back ({ ModelRepository::beamWithPinsModel,
                               place * glm::translate (glm::mat4 (1.0f), glm::vec3 (distance, 0, 0)) * CrossbarRenderer::getLocalTransform() });
        return parts;
    }

    juce::Rectangle<float> elementBounds (LineArrayType type, int element)
    {
        juce::Rectangle<float> r;
        // A fresh controller of the given type for each call.
        makeController (type)->getBoundingRect (element, r);
        return r;
    }

    const glm::mat4 identity (1.0f);
    // Moved by (0.5, 0.25) inches and turned 0.3 radians about z, so that the small parts are
    // drawn off the axes.
    const glm::mat4 turned = glm::rotate (glm::translate (identity, glm::vec3 (0.5f, 0.25f, 0.0f)), 0.3f, glm::vec3 (0, 0, 1));

    // The small parts give an empty bounding rectangle, which leaves out the extent check at the
    // end of the test.
    const DrawingCase drawingCases[] = {
        { "Module", [] { return std::make_unique<SpeakerRenderer>(); }, identity, { -21.0f, -14.0f, 24.0f, 18.0f },
          [] { return moduleParts (identity); }, [] { return elementBounds (LineArrayType::singlePickPoint, 1); }, 20 },
        { "Flybar", [] { return std::make_unique<FrameAssemblyRenderer> (flybarController()); }, identity, { -22.0f, -3.0f, 24.0f, 9.0f },
          [] { return flybarParts (identity); }, [] { return elementBounds (LineArrayType::singlePickPoint, 0); }, 20 },
        { "GroundFrame", [] { return std::make_unique<GroundFrameRenderer>(); }, identity, { -28.0f, -1.0f, 36.0f, 9.0f },
          [] { return std::vector<PlacedModel> { { ModelRepository::groundStackFrameModel, GroundFrameRenderer::getLocalTransform() } }; },
          [] { return elementBounds (LineArrayType::groundStack, 0); }, 20 },
        { "RearLink", [] { return std::make_unique<RearLinkRenderer>(); }, turned, { -2.0f, -5.5f, 7.0f, 7.0f },
          [] { return std::vector<PlacedModel> { { ModelRepository::rearLinkModel, turned * RearLinkRenderer::getLocalTransform() } }; },
          [] { return juce::Rectangle<float>(); }, 40 },
        { "QuickReleasePin", [] { return std::make_unique<QRPinRenderer>(); }, turned, { -1.0f, -1.5f, 3.0f, 3.0f },
          [] { return std::vector<PlacedModel> { { ModelRepository::quickReleasePinModel, turned * QRPinRenderer::getLocalTransform() } }; },
          [] { return juce::Rectangle<float>(); }, 80 },
        { "Crossbar", [] { return std::make_unique<CrossbarRenderer>(); }, turned, { -3.0f, -1.5f, 6.0f, 7.0f },
          [] { return std::vector<PlacedModel> { { ModelRepository::beamWithPinsModel, turned * CrossbarRenderer::getLocalTransform() } }; },
          [] { return juce::Rectangle<float>(); }, 40 },
    };

    class PartDrawing : public ::testing::TestWithParam<DrawingCase>
    {
    };

    TEST_P (PartDrawing, ShowsThePartLitInItsMaterialsWhereItsGeometrySays)
    {
        const auto& c = GetParam();
        const auto pixelsPerInch = c.pixelsPerInch;
        // A world of 7 by 7 inches at 40 pixels per inch gives a view of 280 by 280.
        const int width = juce::roundToInt (c.world.getWidth() * pixelsPerInch);
        const int height = juce::roundToInt (c.world.getHeight() * pixelsPerInch);
        ASSERT_TRUE (ModelTest::getShippedModelFolder().isDirectory()) << "set TOVRANE_SOURCE_DIR to the source tree";

        GLTest::OpenGLTestHost host;
        host.createView<PartView> ({ 0, 0, width, height }, c.make(), std::make_shared<ModelRepository> (ModelTest::getShippedModelFolder()),
                                   c.placement, c.world);
        host.showOnDesktop (width, height);
        ASSERT_TRUE (host.waitForContext()) << "no OpenGL context (is there an X display?)";
        // The frame read back must match the requested size, or every pixel lookup below would be
        // misplaced.
        const auto pixels = host.captureFrame();
        ASSERT_EQ (pixels.width, width);
        ASSERT_EQ (pixels.height, height);

        // To look at a failure: PART_DRAWING_DUMP=<folder> writes the frame read back as a PNG.
        if (auto* dump = std::getenv ("PART_DRAWING_DUMP"))
        {
            juce::Image shot (juce::Image::RGB, width, height, false);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    shot.setPixelAt (x, y, pixels.getPixel (x, y));
            juce::FileOutputStream out (juce::File (juce::String (dump)).getChildFile (juce::String (c.name) + ".png"));
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }

        ReferencePicture reference (width, height, c.world);
        // Textures are loaded once per path, relative to the directory of the model that uses
        // them.
        std::map<std::string, juce::Image> textures;

        for (const auto& part : c.parts())
        {
            const auto& model = shippedModel (part.model);
            reference.add (model, part.matrix);

            for (const auto& texture : model.getLoadedTextures())
                if (textures.count (texture.path) == 0)
                    textures[texture.path] = juce::ImageFileFormat::loadFrom (juce::File (juce::String (model.getDirectory())).getChildFile (texture.path));
        }

        // compared counts part pixels checked, background counts clear pixels, and accentRed and
        // lettering count texels of the module's side texture.
        int compared = 0, mismatched = 0, texturedCompared = 0, background = 0, accentRed = 0, lettering = 0;
        juce::Rectangle<int> drawnArea;
        juce::String firstMismatch;

        // Skipping a 2-pixel border keeps the 5×5 neighbourhood below, and the pixel to the right,
        // inside the picture.
        for (int y = 2; y < height - 2; ++y)
        {
            for (int x = 2; x < width - 2; ++x)
            {
                const auto actual = pixels.getPixel (x, y);
                const auto& hit = reference.at (x, y);

                // Any pixel that is not white, edges included, widens the drawn area.
                if (actual != juce::Colours::white)
                    drawnArea = drawnArea.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawnArea.getUnion ({ x, y, 1, 1 });

                // Compare only well inside one flat face or well clear of every part, where
                // multisampling and the exact edges of the triangles cannot matter.
                bool inside = true, clear = true;
                for (int dy = -2; dy <= 2; ++dy)
                {
                    for (int dx = -2; dx <= 2; ++dx)
                    {
                        const auto& n = reference.at (x + dx, y + dy);
                        clear = clear && n.surface < 0;
                        // Inside means all 25 neighbours show the same surface, with normals
                        // within about 2.6 degrees and depths within 0.05 inch.
                        inside = inside && hit.surface >= 0 && n.surface == hit.surface
                              && glm::dot (n.normal, hit.normal) > 0.999f && std::abs (n.z - hit.z) < 0.05f;
                    }
                }

                if (clear)
                {
                    ++background;
                    // Clear pixels must be white within 1 per channel.
                    if (! GLTest::FramebufferPixels::isNear (actual, juce::Colours::white, 1))
                    {
                        ++mismatched;
                        if (firstMismatch.isEmpty())
                            firstMismatch << "background at " << x << ", " << y << " is " << actual.toDisplayString (false);
                    }
                    continue;
                }

                // Pixels near an edge, a crease or another part are left unchecked.
                if (! inside)
                    continue;

                const auto& surface = reference.surface (hit.surface);
                auto diffuse = surface.mesh->diffuseColour;

                if (! surface.mesh->textures.empty())
                {
                    const auto& image = textures[surface.mesh->textures[0].path];
                    const auto& right = reference.at (x + 1, y);
                    // The footprint is how many texels the uv moves from this pixel to the next
                    // one right; a step of 0.002 across a 1024-texel texture is about 2 texels.
                    const auto footprint = glm::length ((right.uv - hit.uv) * glm::vec2 ((float) image.getWidth(), (float) image.getHeight()));
                    const auto texel = uniformTexel (image, hit.uv, footprint);

                    // Where the texture varies within the footprint, filtering could give any
                    // blend, so the pixel is skipped.
                    if (! texel)
                        continue;

                    diffuse = *texel;
                    ++texturedCompared;
                    const auto t = toColour (*texel);
                    // Strongly red texels count towards the accent stripe, bright ones towards the
                    // lettering.
                    accentRed += t.getRed() > 150 && t.getGreen() < 80 ? 1 : 0;
                    lettering += t.getBrightness() > 0.7f ? 1 : 0;
                }

                const auto expected = toColour (litColour (*surface.mesh, diffuse, hit));
                ++compared;

                // Lit part pixels may differ by up to 6 per channel.
                if (! GLTest::FramebufferPixels::isNear (actual, expected, 6))
                {
                    ++mismatched;
                    if (firstMismatch.isEmpty())
                        firstMismatch << "at " << x << ", " << y << " expected " << expected.toDisplayString (false)
                                      << ", drawn " << actual.toDisplayString (false);
                }
            }
        }

        // Only the first mismatch is reported, along with how many pixels were checked.
        EXPECT_EQ (mismatched, 0) << firstMismatch << " (of " << compared << " part and " << background << " background pixels)";
        EXPECT_GT (compared, 200) << "the part hardly shows";
        EXPECT_GT (background, 200);

        // The textured module shows its side texture: the red accent stripe and the lettering.
        if (std::string (c.name) == "Module")
        {
            EXPECT_GT (texturedCompared, 1000);
            EXPECT_GT (accentRed, 50);
            EXPECT_GT (lettering, 10);
        }

        // Across the view: the frames and the module (with its pins and crossbars, which stand
        // within its width) lie across their bounding rectangle, and no lower.
        if (const auto rect = c.bounds(); ! rect.isEmpty())
        {
            // The drawn area's corners in world inches; the top-left pixel corner gives the
            // highest y and the bottom-right the lowest.
            const auto topLeft = reference.toWorld ((float) drawnArea.getX(), (float) drawnArea.getY());
            const auto bottomRight = reference.toWorld ((float) drawnArea.getRight(), (float) drawnArea.getBottom());
            // Half an inch plus one pixel; at 20 pixels per inch that is 0.55 inch.
            const auto tolerance = 0.5f + 1.0f / (float) pixelsPerInch;
            EXPECT_NEAR (topLeft.x, rect.getX(), tolerance);
            EXPECT_NEAR (bottomRight.x, rect.getRight(), tolerance);
            EXPECT_NEAR (bottomRight.y, rect.getY(), tolerance);
            // The top is only held from falling short, since pins and crossbars may stand above
            // the rectangle.
            EXPECT_GE (topLeft.y, rect.getBottom() - tolerance);
        }
    }

    INSTANTIATE_TEST_SUITE_P (Parts, PartDrawing, ::testing::ValuesIn (drawingCases),
                              [] (const auto& info) { return std::string (info.param.name); });
}
