// Small commands of the main window in the program that main() starts: the
// default names of the process variables, a linked variable replaced in a
// data set, the speech test and the text-variable number of the speech
// text, the project help file, and a calculator that is missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/text/cp1252.h"
#include "project/names/element_names.h"
#include "project/program/run_start_settings.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/small_dialog_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Drives small commands of a connected program by number and checks what they leave in the project
// model or in the last box shown. Answers for boxes and scripts for dialogs are queued before the
// call that opens them. Some tests also call a helper directly to check the value it returns.
class SmallDialogCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    TACW& Main() { return *WindowTable[0]; }
};

TEST_F(SmallDialogCommandsTest, ProcessVariablesGetTheirDefaultNames) {
    ProjectModel& m = core->Model();
    // PVar names start at index 43, so PVar150 sits at 42 + 150 = 192, the highest index used
    // below.
    ASSERT_GE(m.sysvars.Count(), 192u);
    m.sysvars[43].name = "Pumpe";
    m.sysvars[44].name = std::string_view(MakePVarName(2));
    HeadlessBoxes().answers = {false};
    ExecMainWindowCommand(Main(), 769);
    EXPECT_EQ(m.sysvars[43].name.str(), "Pumpe") << "no: nothing changes";
    HeadlessBoxes().answers = {true};
    // Of the 150 variables at 43 to 192, number 44 already has its default name, which leaves at
    // most 149 to change.
    const int changed = SetPVarDefaultNames(*core, Main());
    EXPECT_EQ(m.sysvars[43].name.str(), "PVar1");
    EXPECT_EQ(m.sysvars[192].name.str(), "PVar150");
    EXPECT_EQ(m.sysvars[44].name.str(), "PVar2");
    EXPECT_LE(changed, 149) << "the one already named so is left alone";
    EXPECT_EQ(m.changeFlags[cfSysVars], kChangedByEditor);
}

TEST_F(SmallDialogCommandsTest, LinksOfOneVariableAreReplaced) {
    VisuDatensatzSlot set{};
    // Writes class and number as 16-bit values into the bytes of record n; memcpy avoids relying
    // on their alignment.
    const auto link = [&set](int n, int entry, std::int16_t cls, std::int16_t number) {
        std::uint8_t* at = VisuRecord(set, std::size_t(n)).data() + PropEntryAt(entry);
        std::memcpy(at + kPropLinkClassAt, &cls, 2);
        std::memcpy(at + kPropLinkNumberAt, &number, 2);
    };
    link(1, 0, 72, 5);
    link(1, 4, 72, 6);
    link(2, 8, 72, 5);
    link(3, 8, 72, 5);
    // Record 3 carries the same link as record 2, so its kind 255 is what keeps it out of the
    // counts.
    VisuRecord(set, 3)[kVisuKindAt] = 255;  // deleted
    // With false as the last argument matches are only counted: the next call still finds both.
    // With true they are rewritten, so 72/5 then gives 0 and 73/2 gives 2.
    EXPECT_EQ(ReplaceVisuVariableLinks(set, 3, 72, 5, 0, 0, false), 2);
    EXPECT_EQ(ReplaceVisuVariableLinks(set, 3, 72, 5, 73, 2, true), 2);
    EXPECT_EQ(ReplaceVisuVariableLinks(set, 3, 72, 5, 0, 0, false), 0);
    EXPECT_EQ(ReplaceVisuVariableLinks(set, 3, 73, 2, 0, 0, false), 2);
    EXPECT_EQ(ReplaceVisuVariableLinks(set, 3, 72, 6, 0, 0, false), 1) << "other variables stay";
}

TEST_F(SmallDialogCommandsTest, SpeechTestAndSpeechText) {
    core->Context().targets.speech = nullptr;
    ExecMainWindowCommand(Main(), 808);
    EXPECT_TRUE(BoxShown("Sprachausgabe (eSpeak NG) nicht initialisiert")) << LastBox();

    ProjectModel& m = core->Model();
    // Text variables count from 1: with a count of 2, entry 2 is the last one and 17 lies outside.
    m.textvars.SetCount(2);
    m.textvars[2].text = "Achtung Druck";
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "2");
        d.Press(kIdOk);
    });
    std::string text;
    ASSERT_TRUE(AskSpeechText(*core, Main(), text));
    EXPECT_EQ(text, "Achtung Druck");
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "17");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(AskSpeechText(*core, Main(), text));
    EXPECT_EQ(text, "17") << "no such text variable: the number itself";
}

TEST_F(SmallDialogCommandsTest, TheDataRefreshSettingAndItsDivider) {
    const struct {
        int ms;
        double base;
        int divider;
    } cases[] = {{100, 100, 1}, {250, 100, 2}, {350, 100, 4}, {1000, 300, 3}, {500, 0, 0}};
    // The quotient is rounded, halves to the even side: 2.5 gives 2, 3.5 gives 4. A base of 0
    // yields 0.
    for (const auto& c : cases) EXPECT_EQ(DataRefreshDivider(c.ms, c.base), c.divider) << c.ms << "/" << c.base;

    TProjektParamRec& param = core->Model().param;
    param.basistaktMs = TReal6::From(100);
    testing_support::TScriptedDialogs dialogs;
    // One script covers both attempts, since the refused OK leaves the same dialog open to take
    // 250.
    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(300, true);
        d.SetText(301, "65501");  // beyond the limit: the dialog stays
        d.Press(kIdOk);
        d.SetText(301, "250");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(Main(), 780);
    EXPECT_TRUE(DataRefreshAuto(param));
    EXPECT_EQ(DataRefreshIntervalMs(param), 250);
    EXPECT_EQ(CurrentDataRefreshDivider(), 2);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(301, "900");
        d.Press(kIdCancel);
    });
    ExecMainWindowCommand(Main(), 780);
    EXPECT_EQ(DataRefreshIntervalMs(param), 250) << "cancelled: kept";
}

TEST_F(SmallDialogCommandsTest, TheProjectHelpWithoutAFileAndAMissingCalculator) {
    ProjectHelpFile() = {};
    ExecMainWindowCommand(Main(), 93);
    EXPECT_TRUE(BoxShown("Keine Projekthilfedatei gewählt"_cp)) << LastBox();
    // Copied into a string because the pointer from getenv may not survive setenv; a null result
    // becomes an empty string.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir.path().c_str(), 1);
    ExecMainWindowCommand(Main(), 388);
    // Put back before the check, so that later tests in this process search the usual folders
    // again.
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(LastBox().find("Kein Taschenrechner installiert"), std::string::npos) << LastBox();
}

}  // namespace
}  // namespace valdoran
