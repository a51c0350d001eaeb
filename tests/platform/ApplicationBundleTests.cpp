/*
 * Checks that Platform::ApplicationBundle::getVersion, given an executable's path inside a
 * temporary ".app" folder, answers the CFBundleShortVersionString from Contents/Info.plist with
 * its surrounding spaces trimmed. It answers empty when the list is missing, is not XML, lacks the
 * key, or has the key without a string. Each case builds the folders, writes the list if the case
 * has one, compares the answer and removes the tree.
 */
#include "platform/ApplicationBundle.h"

#include <gtest/gtest.h>

namespace
{
    struct BundleCase
    {
        const char* name;
        const char* informationList; // nullptr: no file at all
        const char* expectedVersion;
    };

    class ApplicationBundleTest : public ::testing::TestWithParam<BundleCase>
    {
    protected:
        juce::TemporaryFile bundle { ".app" };
    };
}

TEST_P (ApplicationBundleTest, ReadsTheShortVersionStringOrAnswersEmpty)
{
    const auto& param = GetParam();
    const auto contents = bundle.getFile().getChildFile ("Contents");
    const auto executable = contents.getChildFile ("MacOS").getChildFile ("Calculator");
    // Creating MacOS makes the bundle and Contents folders too; the executable itself is never
    // written, only its path is passed.
    ASSERT_TRUE (executable.getParentDirectory().createDirectory().wasOk());

    if (param.informationList != nullptr)
    {
        ASSERT_TRUE (contents.getChildFile ("Info.plist").replaceWithText (param.informationList));
    }

    EXPECT_EQ (Platform::ApplicationBundle::getVersion (executable), juce::String (param.expectedVersion));

    // The bundle is a folder tree, so it is removed recursively here.
    bundle.getFile().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ApplicationBundleTest,
    ::testing::Values (
        BundleCase { "NoInformationList", nullptr, "" },
        BundleCase { "NotXml", "garbage", "" },
        BundleCase { "NoVersionKey", "<plist><dict><key>CFBundleName</key><string>x</string></dict></plist>", "" },
        BundleCase { "VersionKeyWithoutString", "<plist><dict><key>CFBundleShortVersionString</key></dict></plist>", "" },
        BundleCase { "Version", "<plist version=\"1.0\"><dict><key>CFBundleName</key><string>x</string>"
                                "<key>CFBundleShortVersionString</key><string> 1.2.3 </string></dict></plist>",
                     "1.2.3" }),
    [] (const auto& info) { return std::string (info.param.name); });
