/*
 * Checks how the game's content folder is located, using throwaway directory trees built under the
 * test temp directory. The fixture makes an empty tree with a program folder, and the table-driven
 * test adds content folders case by case, then compares the folder found or the error reported. A
 * separate test checks the program folder itself against the running process.
 */
#include "app/content_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A tree with a program folder bin/, optionally content/data beside it and share/robot-arena/data.
class ContentDirectoryTest : public ::testing::Test {
protected:
    // Also called by the test body between cases, so it must work on a tree that already exists:
    // the old one is removed before bin/ is made.
    void SetUp() override {
        root_ = fs::path(testing::TempDir()) / ("arena_content_dir_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The data/ subfolder is what makes a directory count as content, so it is created along with
    // the folder.
    fs::path Make(const fs::path& relative) {
        fs::create_directories(root_ / relative / "data");
        return root_ / relative;
    }
    fs::path root_;
};

TEST_F(ContentDirectoryTest, OverrideThenBesideTheProgramThenTheInstalledShareFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> made;  // content folders that exist
        bool overridden;                // ARENA_CONTENT_DIR names root/elsewhere
        const char* found;              // expected, relative to root; nullptr when none
    };
    // In the fourth case bin/content is usable, yet nothing may be found, because the override
    // names elsewhere, which was not made.
    const Case cases[] = {
        {"beside the program", {"bin/content", "share/robot-arena"}, false, "bin/content"},
        {"installed", {"share/robot-arena"}, false, "share/robot-arena"},
        {"override wins", {"bin/content", "share/robot-arena", "elsewhere"}, true, "elsewhere"},
        {"override without data is an error, not a fall-back", {"bin/content"}, true, nullptr},
        {"nothing", {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folders of the previous case; otherwise bin/content from the first would
        // still win in the second.
        SetUp();
        for (const char* dir : c.made) Make(dir);
        fs::create_directories(root_ / "bin" / "empty");  // a folder without data/ is no content folder
        const std::string overridden = (root_ / "elsewhere").string();
        std::string error;
        const auto found =
            app::FindContentDirectory(root_ / "bin", c.overridden ? overridden.c_str() : "", error);
        if (c.found) {
            // Must be an ASSERT, since the next line dereferences the result.
            ASSERT_TRUE(found) << error;
            EXPECT_EQ(*found, root_ / c.found);
        } else {
            EXPECT_FALSE(found);
            EXPECT_NE(error.find(c.overridden ? "ARENA_CONTENT_DIR" : "not found"), std::string::npos)
                << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(ContentDirectory, TheProgramFolderIsTheRunningBinarys) {
    // On Linux /proc/self/exe links to the running executable, so the expected folder does not
    // depend on the working directory.
    EXPECT_EQ(app::ProgramDirectory(), fs::canonical("/proc/self/exe").parent_path());
}

}  // namespace
