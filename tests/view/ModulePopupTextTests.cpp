/*
 * Checks that ModulePopupText::make writes a module's number, its weight and its front and rear
 * link forces as three lines, each force as its rounded components and magnitude; for example,
 * 96.3 lbs shows as 97 and a rear force of (3.02, -3.02) as [4, -4]=5.
 */
#include "view/ModulePopupText.h"

#include <gtest/gtest.h>

namespace
{
    TEST (ModulePopupText, ShowsTheWeightAndBothLinkForcesRoundedUp)
    {
        struct Case
        {
            int module;
            float weight;
            glm::vec3 front, rear;
            const char* text;
        };

        const Case cases[] = {
            { 3, 96.3f, { -250.0f, 900.0f, 0.0f }, { 0.0f, -815.0f, 0.0f }, "Module 3 97 lbs\nFront [-250, 900]=935\nRear [0, -815]=815" },
            { 12, 1234.0f, { 0.004f, -0.02f, 0.0f }, { 3.02f, -3.02f, 0.0f }, "Module 12 1234 lbs\nFront [0, -1]=1\nRear [4, -4]=5" },
            { 1, 0.0f, { 3.005f, -0.005f, 0.0f }, { 0.0f, 0.0f, 0.0f }, "Module 1 0 lbs\nFront [3, 0]=3\nRear [0, 0]=0" },
        };

        for (const auto& c : cases)
            EXPECT_EQ (ModulePopupText::make (c.module, c.weight, c.front, c.rear), juce::String (c.text));
    }
}
