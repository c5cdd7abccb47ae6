#pragma once
// Shared ground of the project file tests: a temporary project folder, the
// Windows-form names of its files and the messages shown meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "project/model/project_hooks.h"

namespace valdoran::testing_support {

class ProjectFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProjectHooks();
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        HeadlessBoxes().Clear();
        ResetProjectHooks();
    }

    // The project's base name (Windows form) in the temporary folder.
    std::string Base() const { return Win(dir.path()) + "\\demo"; }
    // The Windows name and the Linux path of a file of the project.
    std::string Name(const std::string& suffix) const { return Base() + suffix; }
    std::string Path(const std::string& suffix) const { return dir / ("demo" + suffix); }
    void WriteFile(const std::string& suffix, const std::string& bytes) const {
        dir.Write("demo" + suffix, bytes);
    }
    std::string FileBytes(const std::string& suffix) const { return ReadAll(Path(suffix)); }

    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
    static bool Shown(const std::string& text) {
        for (const std::string& t : Messages())
            if (t == text) return true;
        return false;
    }
    static bool ShownContaining(const std::string& part) {
        for (const std::string& t : Messages())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    TempFolder dir;
};

}  // namespace valdoran::testing_support
