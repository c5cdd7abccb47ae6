// A project whose settings file was overwritten with garbage, opened by the
// program object as the program start does: the file is reported once, its
// garbage add-in names are not tried, and the next save replaces the file
// only when the user agrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "engine/program/program_test_support.h"
#include "project/settings/project_param_defaults.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;

class DamagedSettingsTest : public testing_support::ProgramFixture {
  protected:
    std::string Base() const { return Folder() + "anlage"; }
    std::string Prj() const { return dir / "anlage.PRJ"; }

    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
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
        EXPECT_FALSE(SaveWithStatement(program, Base(), "x = 1;"));
        EXPECT_TRUE(HeadlessBoxes().shown.empty());
        EXPECT_EQ(ReadAll(Prj()), c.content);
        ConfirmationsOn = 1;

        // No (the headless answer): the statements are saved, the settings are not.
        const std::string question =
            "Die Datei  " + prj +
            "  war beschädigt. Mit den aktuellen Einstellungen überschreiben?"_cp;
        HeadlessBoxes().Clear();
        EXPECT_FALSE(SaveWithStatement(program, Base(), "x = 2;"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{question});
        EXPECT_EQ(ReadAll(Prj()), c.content);
        EXPECT_NE(ReadAll(dir / "anlage.AN2").find("x = 2;"), std::string::npos);

        // Yes: replaced by settings that read back whole, and asked no more.
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers.push_back(true);
        EXPECT_TRUE(SaveWithStatement(program, Base(), "x = 3;"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{question});
        TProjektParamRec back{};
        EXPECT_EQ(ReadProjektParam(Prj(), back), TProjektParamRead::Ok);
        HeadlessBoxes().Clear();
        EXPECT_TRUE(SaveWithStatement(program, Base(), "x = 4;"));
        EXPECT_TRUE(HeadlessBoxes().shown.empty());
        program.Exit();
    }
}

}  // namespace
}  // namespace valdoran
