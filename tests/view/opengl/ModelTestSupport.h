/*
 * Shared helpers for the model tests. They provide a guard that redirects std::cout into a buffer,
 * a self-deleting temporary folder for test files and PNG images, and a lookup of the committed
 * model folder from environment variables. They also include a COLLADA writer that builds
 * single-triangle geometries and a node tree from plain descriptions, and a lighting shader that
 * records the matrices, colours and texture flags sent to it. A test can write a document with
 * makeCollada into a TemporaryFolder and then import it while a StdoutCapture collects any
 * importer errors.
 */
#pragma once

#include "view/opengl/ILightingShader.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace ModelTest
{
    /** Collects what is written to std::cout while it exists. */
    class StdoutCapture
    {
    public:
        /* previous is initialised from captured, which works only because captured is declared
           first and so is constructed first. Only std::cout is redirected; output written through
           C stdio is not captured. */
        StdoutCapture() : previous (std::cout.rdbuf (captured.rdbuf())) {}
        /* Restores the buffer saved at construction, so nested captures must end in the reverse of
           the order they started. */
        ~StdoutCapture() { std::cout.rdbuf (previous); }

        /* Splits on newlines. A final line without a newline is still returned, a closing newline
           adds no empty entry, and empty output gives an empty vector. */
        std::vector<std::string> getLines() const
        {
            std::vector<std::string> lines;
            std::istringstream in (captured.str());

            for (std::string line; std::getline (in, line);)
                lines.push_back (line);

            return lines;
        }

    private:
        std::ostringstream captured;
        std::streambuf* previous;
    };

    /** A fresh folder under the temporary directory, deleted with its contents at the end. */
    class TemporaryFolder
    {
    public:
        TemporaryFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-models", {}, false))
        {
            folder.createDirectory();
        }

        /* Everything in the folder is deleted with it, whoever wrote it. */
        ~TemporaryFolder() { folder.deleteRecursively(); }

        const juce::File& get() const noexcept { return folder; }

        juce::File write (const juce::String& name, const juce::String& text) const
        {
            auto file = folder.getChildFile (name);
            /* replaceWithText overwrites any existing file of that name. */
            file.replaceWithText (text);
            return file;
        }

        juce::File writeImage (const juce::String& name, const juce::Image& image) const
        {
            auto file = folder.getChildFile (name);
            juce::FileOutputStream out (file);
            /* The image is always written as PNG, whatever extension the name carries; the stream
               is closed when out is destroyed at the end of the function. */
            juce::PNGImageFormat().writeImageToStream (image, out);
            return file;
        }

    private:
        juce::File folder;
    };

    /** The models that ship with the application: the repository's folder in the source tree. */
    inline juce::File getShippedModelFolder()
    {
        /* The source tree takes priority over the bundle. With neither variable set, a default
           File is returned, on which the callers' existence checks fail. */
        if (const char* source = std::getenv ("TOVRANE_SOURCE_DIR"))
            return juce::File (juce::String (source)).getChildFile ("Resources/Models");

        if (const char* bundle = std::getenv ("TOVRANE_BUNDLE_CONTENTS_DIR"))
            return juce::File (juce::String (bundle)).getChildFile ("Resources/Models");

        return {};
    }

    /** A material of a test file: a diffuse colour, or textures by file name. */
    struct ColladaMaterial
    {
        /* An empty texture name means that channel is written as a colour instead of a texture. */
        ColladaMaterial (std::string materialName, std::string diffuseFile = {}, std::string specularFile = {}, std::string ambientFile = {})
            : name (std::move (materialName)), diffuseTexture (std::move (diffuseFile)),
              specularTexture (std::move (specularFile)), ambientTexture (std::move (ambientFile))
        {
        }

        std::string name;
        std::string diffuseTexture;
        std::string specularTexture;
        std::string ambientTexture;
        /* The colours are written as RGB with alpha 1 whenever no diffuse or specular texture is
           given. */
        glm::vec3 diffuse { 0.5f, 0.25f, 0.125f };
        glm::vec3 specular { 0.25f, 0.25f, 0.25f };
        float shininess = 20.0f;
    };

    /** A node of a test file's scene: a matrix (row by row, as COLLADA writes it), optionally
        a triangle in a material, and children.
    */
    struct ColladaNode
    {
        std::string name;
        /* glm stores matrices by column, so a translation sits in matrix[3]; makeCollada
           transposes the matrix when writing it. */
        glm::mat4 matrix { 1.0f };
        /* This must name one of the materials passed to makeCollada, because the geometry id it
           references is built from that material's name. */
        std::string triangleMaterial;
        std::vector<ColladaNode> children;
    };

    /** A COLLADA document (metres, y up) with one triangle geometry per material: the corners
        (0, 0, 0), (1, 0, 0) and (0, 1, 0), facing +z, with texture coordinates.
    */
    inline std::string makeCollada (const std::vector<ColladaMaterial>& materials, const std::vector<ColladaNode>& nodes)
    {
        std::ostringstream s;
        s << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
             "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
             "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>\n";

        /* Collects each distinct texture file once, in first-use order over the materials and
           their diffuse, specular and ambient slots. */
        std::vector<std::string> images;
        for (const auto& m : materials)
            for (const auto* t : { &m.diffuseTexture, &m.specularTexture, &m.ambientTexture })
                if (! t->empty() && std::find (images.begin(), images.end(), *t) == images.end())
                    images.push_back (*t);

        /* Ids follow that order: if one material has diffuse a.png and another has specular a.png
           and ambient b.png, a.png becomes image0 and b.png image1. */
        auto imageId = [&] (const std::string& file)
        {
            return "image" + std::to_string (std::find (images.begin(), images.end(), file) - images.begin());
        };

        s << "<library_images>\n";
        for (const auto& file : images)
            s << "<image id=\"" << imageId (file) << "\"><init_from>" << file << "</init_from></image>\n";
        s << "</library_images>\n<library_effects>\n";

        /* The output is r g b followed by an alpha of 1. */
        auto colour = [] (const glm::vec3& c) { std::ostringstream o; o << c.r << ' ' << c.g << ' ' << c.b << " 1"; return o.str(); };

        for (const auto& m : materials)
        {
            s << "<effect id=\"" << m.name << "-effect\"><profile_COMMON>\n";
            /* Each texture gets a surface parameter and a sampler that reads it, and the channels
               refer to the sampler's id. */
            for (const auto* t : { &m.diffuseTexture, &m.specularTexture, &m.ambientTexture })
            {
                if (t->empty())
                    continue;
                const auto id = imageId (*t);
                s << "<newparam sid=\"" << id << "-surface\"><surface type=\"2D\"><init_from>" << id << "</init_from></surface></newparam>\n"
                  << "<newparam sid=\"" << id << "-sampler\"><sampler2D><source>" << id << "-surface</source></sampler2D></newparam>\n";
            }
            /* Writes the colour unless the channel has a texture, in which case it references the
               texture's sampler with texcoord UVMap, which the nodes bind to set 0. */
            auto channel = [&] (const char* element, const std::string& texture, const std::string& value)
            {
                s << '<' << element << '>';
                if (texture.empty())
                    s << "<color>" << value << "</color>";
                else
                    s << "<texture texture=\"" << imageId (texture) << "-sampler\" texcoord=\"UVMap\"/>";
                s << "</" << element << ">\n";
            };
            s << "<technique sid=\"common\"><phong>\n";
            /* When not textured, ambient is a fixed dark grey rather than a value taken from the
               material. */
            channel ("ambient", m.ambientTexture, "0.1 0.1 0.1 1");
            channel ("diffuse", m.diffuseTexture, colour (m.diffuse));
            channel ("specular", m.specularTexture, colour (m.specular));
            s << "<shininess><float>" << m.shininess << "</float></shininess>\n</phong></technique></profile_COMMON></effect>\n";
        }

        s << "</library_effects>\n<library_materials>\n";
        for (const auto& m : materials)
            s << "<material id=\"" << m.name << "\"><instance_effect url=\"#" << m.name << "-effect\"/></material>\n";
        s << "</library_materials>\n<library_geometries>\n";

        for (const auto& m : materials)
        {
            const auto g = "triangle-" + m.name;
            /* VERTEX and TEXCOORD share offset 0 and NORMAL uses offset 1, so each corner takes
               two indices. The pairs 0 0, 1 0, 2 0 give corner i position i and texcoord i, and
               all three share normal 0; the texcoords are (0,0), (1,0) and (0,1). */
            s << "<geometry id=\"" << g << "\"><mesh>\n"
              << "<source id=\"" << g << "-p\"><float_array id=\"" << g << "-pa\" count=\"9\">0 0 0 1 0 0 0 1 0</float_array>"
                 "<technique_common><accessor source=\"#" << g << "-pa\" count=\"3\" stride=\"3\"><param name=\"X\" type=\"float\"/>"
                 "<param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n"
              << "<source id=\"" << g << "-n\"><float_array id=\"" << g << "-na\" count=\"3\">0 0 1</float_array>"
                 "<technique_common><accessor source=\"#" << g << "-na\" count=\"1\" stride=\"3\"><param name=\"X\" type=\"float\"/>"
                 "<param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n"
              << "<source id=\"" << g << "-t\"><float_array id=\"" << g << "-ta\" count=\"6\">0 0 1 0 0 1</float_array>"
                 "<technique_common><accessor source=\"#" << g << "-ta\" count=\"3\" stride=\"2\"><param name=\"S\" type=\"float\"/>"
                 "<param name=\"T\" type=\"float\"/></accessor></technique_common></source>\n"
              << "<vertices id=\"" << g << "-v\"><input semantic=\"POSITION\" source=\"#" << g << "-p\"/></vertices>\n"
              << "<triangles material=\"" << m.name << "\" count=\"1\"><input semantic=\"VERTEX\" source=\"#" << g << "-v\" offset=\"0\"/>"
                 "<input semantic=\"NORMAL\" source=\"#" << g << "-n\" offset=\"1\"/>"
                 "<input semantic=\"TEXCOORD\" source=\"#" << g << "-t\" offset=\"0\" set=\"0\"/><p>0 0 1 0 2 0</p></triangles>\n"
              << "</mesh></geometry>\n";
        }

        s << "</library_geometries>\n<library_visual_scenes><visual_scene id=\"Scene\">\n";

        /* Wrapping the lambda in std::function lets it call itself for the children. */
        std::function<void (const ColladaNode&)> writeNode = [&] (const ColladaNode& node)
        {
            s << "<node id=\"" << node.name << "\" name=\"" << node.name << "\"><matrix>";
            /* The row loop is outer and the column loop inner, reading matrix[c][r] from glm's
               column storage, so the values come out row by row. A translation therefore appears
               as the 4th, 8th and 12th numbers. */
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    s << node.matrix[c][r] << ' ';
            s << "</matrix>\n";
            /* A node without a material is written as a transform only, holding no geometry. */
            if (! node.triangleMaterial.empty())
                s << "<instance_geometry url=\"#triangle-" << node.triangleMaterial << "\"><bind_material><technique_common>"
                  << "<instance_material symbol=\"" << node.triangleMaterial << "\" target=\"#" << node.triangleMaterial << "\">"
                  << "<bind_vertex_input semantic=\"UVMap\" input_semantic=\"TEXCOORD\" input_set=\"0\"/></instance_material>"
                  << "</technique_common></bind_material></instance_geometry>\n";
            for (const auto& child : node.children)
                writeNode (child);
            s << "</node>\n";
        };

        for (const auto& node : nodes)
            writeNode (node);

        s << "</visual_scene></library_visual_scenes>\n<scene><instance_visual_scene url=\"#Scene\"/></scene>\n</COLLADA>\n";
        return s.str();
    }

    /**
        A lighting shader that records what a model or a renderer sends: every model matrix, the
        texture flag and the diffuse colours, and the program it reports. It makes no GL call, so
        it works with or without a context; the program is whatever the test gives it.
    */
    class RecordingLightingShader : public OpenGL::ILightingShader
    {
    public:
        /* getProgramID returns the given program unchanged, which is 0 by default. */
        explicit RecordingLightingShader (GLuint program = 0) : programId (program) {}

        void useProgram() override {}
        GLuint getProgramID() const override                              { return programId; }
        void enableVertexAttributes() override {}
        void disableVertexAttributes() override {}

        void setModelMatrix4 (const float* m) const override
        {
            /* Each call replaces current and appends a copy, so modelMatrices holds every matrix
               in call order. */
            current = glm::make_mat4 (m);
            modelMatrices.push_back (current);
        }

        void getModelMatrix4 (float* destination, unsigned int numBytes) const override
        {
            /* Copies at most numBytes, capped at the 64 bytes of a mat4, from current, whether
               current was set by setModelMatrix4 or by place. */
            std::memcpy (destination, glm::value_ptr (current), std::min<size_t> (numBytes, sizeof (current)));
        }

        void setProjectionMatrix4 (const float*) override {}
        void setViewMatrix4 (const float*) override {}
        void setLightPosVec3 (const float*) override {}
        void setLightAmbientColorVec3 (const float*) override {}
        void setLightDiffuseColorVec3 (const float*) override {}
        void setLightSpecularColorVec3 (const float*) override {}
        void setAmbientColorVec3 (const float*) const override {}
        /* Diffuse colours and texture flags are appended in call order, one entry per call. */
        void setDiffuseColorVec3 (const float* c) const override     { diffuseColours.push_back (glm::make_vec3 (c)); }
        void setSpecularColorVec3 (const float*) const override {}
        void setUseTexture (bool use) const override                 { useTextureFlags.push_back (use); }
        void setViewPositionVec3 (const float*) override {}
        void setShininess (float) const override {}

        /** Sets the matrix without recording it, as an owner placing a part does. */
        void place (const glm::mat4& m)                              { current = m; }

        /* These members are mutable because the recording setters override const methods of the
           interface. */
        mutable glm::mat4 current { 1.0f };
        mutable std::vector<glm::mat4> modelMatrices;
        mutable std::vector<glm::vec3> diffuseColours;
        mutable std::vector<bool> useTextureFlags;

    private:
        GLuint programId;
    };
}
