#pragma once

#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "tests/view/opengl/ModelTestSupport.h"
#include "view/opengl/Model.h"
#include "view/opengl/ModelRepository.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace PartTest
{
    using ModelId = OpenGL::ModelRepository::ModelId;

    /** A real line-array model behind its controller. */
    inline std::shared_ptr<ILineArrayController> makeController (LineArrayType type = LineArrayType::singlePickPoint)
    {
        auto controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        controller->setType (type);
        return controller;
    }

    /** A shipped part model, imported once per test program without a context (geometry only). */
    inline const OpenGL::Model& shippedModel (ModelId id)
    {
        static std::map<ModelId, std::unique_ptr<OpenGL::Model>> models;
        auto& model = models[id];

        if (model == nullptr)
            model = std::make_unique<OpenGL::Model> (ModelTest::getShippedModelFolder()
                                                         .getChildFile (OpenGL::ModelRepository::getFileName (id))
                                                         .getFullPathName()
                                                         .toStdString());
        return *model;
    }

    /** Every vertex of a model where a renderer draws it: placement times each mesh's transform. */
    inline std::vector<glm::vec3> placedVertices (const OpenGL::Model& model, const glm::mat4& placement)
    {
        std::vector<glm::vec3> points;

        for (const auto& mesh : model.getMeshes())
            for (const auto& v : mesh.vertices)
                points.push_back (glm::vec3 (placement * mesh.transform * glm::vec4 (v.position, 1.0f)));

        return points;
    }

    struct Bounds
    {
        glm::vec3 min { 1.0e9f }, max { -1.0e9f };

        explicit Bounds (const std::vector<glm::vec3>& points)
        {
            for (const auto& p : points)
            {
                min = glm::min (min, p);
                max = glm::max (max, p);
            }
        }

        glm::vec2 centreXY() const { return { 0.5f * (min.x + max.x), 0.5f * (min.y + max.y) }; }
    };

    /**
        True when the points hold a ring round centre in the x-y plane: at one radius between
        0.08 and 0.45 inch, vertices in every twelfth of the circle. Holes and pins are drawn so,
        which makes the test independent of how each part is modelled around them.
    */
    inline bool hasRoundFeatureAt (const std::vector<glm::vec3>& points, glm::vec2 centre, float tolerance = 0.01f)
    {
        std::vector<glm::vec2> near;

        for (const auto& p : points)
        {
            const glm::vec2 d (p.x - centre.x, p.y - centre.y);
            const auto r = glm::length (d);

            if (r > 0.07f && r < 0.46f)
                near.push_back (d);
        }

        for (const auto& candidate : near)
        {
            const auto radius = glm::length (candidate);
            std::array<bool, 12> sectors {};

            for (const auto& d : near)
            {
                if (std::abs (glm::length (d) - radius) > tolerance)
                    continue;

                auto angle = std::atan2 (d.y, d.x) + 3.14159265f;
                sectors[(size_t) std::min (11, (int) (angle / (2.0f * 3.14159265f) * 12.0f))] = true;
            }

            if (std::all_of (sectors.begin(), sectors.end(), [] (bool b) { return b; }))
                return true;
        }

        return false;
    }

    inline std::string describe (glm::vec2 p)
    {
        return "(" + std::to_string (p.x) + ", " + std::to_string (p.y) + ")";
    }
}
