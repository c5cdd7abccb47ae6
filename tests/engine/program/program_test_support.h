#pragma once
// The program object started without any window on a temporary program
// folder, which is also the current folder: the boxes are recorded, the
// keyword language goes back to English afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/language/keywords.h"
#include "engine/program/program_startup.h"
#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "project/session/project_io.h"
#include "project/code/routine_records.h"

namespace valdoran::testing_support {

class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        cwd_ = std::make_unique<CurrentDirScope>(dir.path());
    }
    void TearDown() override {
        cwd_.reset();
        SetKeywordLanguage(klEnglish);
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // The program folder in the Windows form, with its "\".
    std::string Folder() const { return Win(dir.path()) + "\\"; }
    // The program file inside it.
    std::string Exe() const { return dir / "Valdoran"; }

    // The program object started on the folder with the new project "anlage"
    // open, the boxes of the start cleared.
    std::unique_ptr<ValdoranProgram> StartWithNewProjekt() {
        auto program = std::make_unique<ValdoranProgram>();
        program->Start(Exe());
        EXPECT_TRUE(OpenProjekt(program->Session(), false, Folder() + "anlage"));
        HeadlessBoxes().Clear();
        return program;
    }

    // Statement 1 of the open project gets the text; the project is saved.
    static bool SaveWithStatement(ValdoranProgram& program, const std::string& base,
                                  const char* text) {
        TAnweisungTable& statements = *program.Model().anweisungen;
        statements.count = 1;
        SetRoutineText(statements.items[1].text, text);
        program.Model().changeFlags[cfAnweisungen] = kChangedByEditor;
        return SaveProjektFiles(program.Session(), base);
    }

    TempFolder dir;

  private:
    std::unique_ptr<CurrentDirScope> cwd_;
};

}  // namespace valdoran::testing_support
