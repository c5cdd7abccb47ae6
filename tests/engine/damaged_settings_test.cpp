// A project whose settings file was overwritten with garbage, opened by the
// program object as the program start does: the file is reported once, its
// garbage add-in names are not tried, and the next save replaces the file
// only when the user agrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/program_startup.h"
#include "foundation/cp1252.h"
#include "foundation/file_test_support.h"
#include "foundation/messages.h"
#include "foundation/temp_folder.h"
#include "project/projekt_io.h"
#include "project/projekt_param_defaults.h"
#include "project/source_text.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

class DamagedSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        cwd_ = std::make_unique<CurrentDirScope>(dir.path());
    }
    void TearDown() override {
        cwd_.reset();
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    std::string Exe() const { return dir / "Valdoran"; }
    std::string Base() const { return Win(dir.path()) + "\\anlage"; }
    std::string Prj() const { return dir / "anlage.PRJ"; }

    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
    // A statement edited and the project saved.
    static bool EditAndSave(ValdoranProgram& program, const std::string& base, const char* text) {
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

// Random bytes, with the full add-in list of five names.
std::string Garbage() {
    std::mt19937 rng(77);
    std::string garbage(sizeof(TProjektParamRec), '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    garbage[1483] = 5;
    return garbage;
}

TEST_F(DamagedSettingsTest, ReportedAtLoadingAndKeptUntilTheUserAgrees) {
    struct Case {
        const char* what;
        std::string content;
        int addinMessages;  // boxes about the add-in names
    };
    const Case cases[] = {{"garbage", Garbage(), 1}, {"empty", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ValdoranProgram program;
            program.Start(Exe());
            ASSERT_TRUE(OpenProjekt(program.Session(), false, Base()));
            program.Exit();
        }
        dir.Write("anlage.PRJ", c.content);

        HeadlessBoxes().Clear();
        ValdoranProgram program;
        program.Start(Exe(), Base());
        EXPECT_TRUE(program.LoadLastProjekt());
        // The damage is told first; what garbage counts give follows. No
        // garbage add-in name is tried as a library.
        const std::string prj = Base() + ".PRJ";
        const std::vector<std::string> boxes = Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), "Die Datei  " + prj + "  konnte nicht gelesen werden!");
        const std::string addins =
            "Die Datei  " + prj + "  enthält ungültige Addin-Namen, sie werden nicht geladen!"_cp;
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), addins), c.addinMessages);
        for (const std::string& box : boxes) {
            EXPECT_EQ(box.find("Sys-Proc-Datei"), std::string::npos) << box;
            EXPECT_EQ(box.find("DDL"), std::string::npos) << box;
        }

        // Silent mode would answer yes: the file stays, the question is only shown.
        ConfirmationsOn = 0;
        HeadlessBoxes().Clear();
        EXPECT_FALSE(EditAndSave(program, Base(), "x = 1;"));
        EXPECT_TRUE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(ReadAll(Prj()), c.content);
        ConfirmationsOn = 1;

        // No (the headless answer): the statements are saved, the settings are not.
        const std::string question =
            "Die Datei  " + prj +
            "  war beschädigt. Mit den aktuellen Einstellungen überschreiben?"_cp;
        HeadlessBoxes().Clear();
        EXPECT_FALSE(EditAndSave(program, Base(), "x = 2;"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{question});
        EXPECT_EQ(ReadAll(Prj()), c.content);
        EXPECT_NE(ReadAll(dir / "anlage.AN2").find("x = 2;"), std::string::npos);

        // Yes: replaced by settings that read back whole, and asked no more.
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers.push_back(true);
        EXPECT_TRUE(EditAndSave(program, Base(), "x = 3;"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{question});
        TProjektParamRec back{};
        EXPECT_EQ(ReadProjektParam(Prj(), back), TProjektParamRead::Ok);
        HeadlessBoxes().Clear();
        EXPECT_TRUE(EditAndSave(program, Base(), "x = 4;"));
        EXPECT_TRUE(HeadlessBoxes().shown.empty());
        program.Exit();
    }
}

}  // namespace
}  // namespace valdoran
