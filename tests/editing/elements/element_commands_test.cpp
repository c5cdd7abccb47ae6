// The list commands by view type: capacities with their messages, new
// elements with their defaults while the dialogs are missing, copies,
// changes through a dialog with the rename of the old name in the code.
#include <gtest/gtest.h>

#include "editing/elements/element_clipboard.h"
#include "editing/elements/element_commands.h"
#include "editing/support/check_project.h"
#include "editing/usage/element_use.h"
#include "project/names/project_text_helpers.h"
#include "project/recording/storage_process_run.h"
#include "foundation/text/cp1252.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

#include <cstring>
#include <functional>
#include <vector>

namespace valdoran {
namespace {

// Runs the commands for new, copied, changed, deleted and inserted elements against a project in
// memory, with callbacks in place of the dialogs. A test fills p.m, sets callbacks in dialogs,
// calls a command, and then checks the list, the current place, the change flags and the last
// message box. Commands() hands the present dialogs and speicher to a new object, so both are set
// before it is called. TwoInEachList() and List() give the three variable lists a common start and
// a common form for comparing.
class ElementCommandsTest : public testing_editing::ElementEditTest {
  protected:
    ElementCommands Commands() {
        ElementCommands c(p.m, sets, dialogs);
        c.speicherprozess = speicher;
        return c;
    }
    // Variable n of the project, as the variable lists name it.
    static TOperandRef VarRef(int n) { return TOperandRef{1, std::uint16_t(n), 0}; }
    // The variable numbers in the list of the view.
    std::vector<int> List(int view) const {
        // Only variable numbers are compared, so the three lists can be checked alike although
        // they are stored apart; a view that is not one of the three gives an empty result.
        std::vector<int> out;
        if (view == evGrafikVariablen)
            for (int i = 0; i < p.m.param.grafikVarZahl; ++i) out.push_back(p.m.param.grafikVars[i].number);
        if (view == evMonitorVariablen)
            for (int i = 0; i < p.m.param.monitorVarZahl; ++i) out.push_back(p.m.param.monitorVars[i].number);
        if (view == evSpeicherVariablen) {
            // Storage process 1 is read whatever speicher holds, so tests that use this list work
            // on process 1, and that record has to exist.
            const TSpeicherprozRec& rec = p.m.speicherprozesse[1];
            for (int i = 0; i < rec.spaltenzahl; ++i) out.push_back(rec.spalten[i].number);
        }
        return out;
    }
    // Each list holding variables 1 and 2; the choice picks variable 3.
    void TwoInEachList() {
        // The names become variables 1, 2 and 3 when the variable list starts empty. Tests that
        // call this in a loop set the variable count back to 0 after each round, so that the names
        // do not pile up as duplicates.
        for (const char* name : {"a", "b", "c"}) p.Var(name);
        p.m.param.grafikVars[0] = p.m.param.monitorVars[0] = VarRef(1);
        p.m.param.grafikVars[1] = p.m.param.monitorVars[1] = VarRef(2);
        p.m.param.grafikVarZahl = 2;
        p.m.param.monitorVarZahl = 2;
        p.m.speicherprozesse.SetCount(1);
        TSpeicherprozRec& rec = p.m.speicherprozesse[1];
        rec.spalten[0] = VarRef(1);
        rec.spalten[1] = VarRef(2);
        rec.spaltenzahl = 2;
        speicher = 1;
        // Answers every variable choice with variable 3, which neither list holds at the start, so
        // its position in the result shows where the command put it.
        dialogs.variableChoice = [this](const std::string& caption, TOperandRef& ref) {
            captions.push_back(caption);
            ref = VarRef(3);
            return true;
        };
    }

    TElementDialogs dialogs;
    // Number of the storage process whose columns the evSpeicherVariablen view edits. Commands()
    // copies it, so a later change does not reach a command object that already exists.
    int speicher = 0;
    // The caption of each variable choice in call order, which lets a test tell which view asked.
    std::vector<std::string> captions;
};

TEST_F(ElementCommandsTest, WithoutItsDialogNoElementIsMadeAndTheDialogIsNamed) {
    struct Case {
        int view;
        const char* dialog;
        // Some tables have a count field and others a Count() method; the function hides that
        // difference from the loop.
        std::function<std::size_t()> count;
    } cases[] = {
        {evAnweisungen, "Anweisungsdialog", [&] { return std::size_t(p.m.anweisungen->count); }},
        {evBedingungen, "Bedingungsdialog", [&] { return std::size_t(p.m.bedingungen->count); }},
        {evVariablen, "Variablendialog", [&] { return p.m.variablen.Count(); }},
        {evIOVariablen, "IO-Variablendialog", [&] { return p.m.iovars.Count(); }},
        {evTextVariablen, "Textvariablendialog", [&] { return p.m.textvars.Count(); }},
        {evProzeduren, "Prozedurdialog", [&] { return std::size_t(p.m.uprocs->count); }},
        {evFunktionen, "Funktionsdialog", [&] { return std::size_t(p.m.ufuncs->count); }},
        {evSpeicherprozesse, "Speicherprozessdialog", [&] { return p.m.speicherprozesse.Count(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const std::size_t before = c.count();
        int current = 0;
        // No callback is set in dialogs, so the command has to stop before it adds anything: the
        // count and the current place both stay as they were.
        EXPECT_FALSE(Commands().NewElement(c.view, nmAppend, current));
        EXPECT_EQ(c.count(), before);
        EXPECT_EQ(current, 0);
        EXPECT_EQ(LastBox(), "Der  "_cp + Cp1252(c.dialog) + "  ist noch nicht verfügbar"_cp);
    }
    EXPECT_EQ(p.m.changeFlags[cfVariablen], 0);
}

TEST_F(ElementCommandsTest, ANewElementGetsItsDefaultsWhenTheDialogTakesThem) {
    // Returning true without touching the record accepts the defaults that the command filled in.
    dialogs.variable = [](AVAR&) { return true; };
    int current = 0;
    ASSERT_TRUE(Commands().NewElement(evVariablen, nmAppend, current));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(p.m.variablen[1].name.str(), "Variable1");
    // The current place is 1 here, so a real insertion before it would give 1 again; the new
    // variable becomes number 2 instead and no existing number shifts.
    ASSERT_TRUE(Commands().NewElement(evVariablen, nmBefore, current));
    EXPECT_EQ(current, 2) << "before appends";
    EXPECT_EQ(p.m.variablen[2].name.str(), "Variable2");
    EXPECT_EQ(p.m.changeFlags[cfVariablen], kChangedByEditor);
    EXPECT_TRUE(Check()) << "the default names are unique";
}

TEST_F(ElementCommandsTest, TheElementAfterTheLastIsRefusedAndNothingChanges) {
    struct Case {
        int view;
        std::string message;  // empty: refused without a message
        // Brings the list to its limit by setting its count alone, so the elements themselves stay
        // unfilled.
        std::function<void()> fill;
        std::function<std::size_t()> count;
    } cases[] = {
        {evAnweisungen, "Keine weitere Anweisung möglich"_cp,
         [&] { p.m.anweisungen->count = 200; }, [&] { return std::size_t(p.m.anweisungen->count); }},
        {evBedingungen, "Keine weitere Bedingung möglich"_cp,
         [&] { p.m.bedingungen->count = 99; }, [&] { return std::size_t(p.m.bedingungen->count); }},
        {evVariablen, "", [&] { p.m.variablen.SetCount(400); }, [&] { return p.m.variablen.Count(); }},
        {evIOVariablen, "", [&] { p.m.iovars.SetCount(200); }, [&] { return p.m.iovars.Count(); }},
        {evTextVariablen, "", [&] { p.m.textvars.SetCount(400); }, [&] { return p.m.textvars.Count(); }},
        {evProzeduren, "", [&] { p.m.uprocs->count = 120; }, [&] { return std::size_t(p.m.uprocs->count); }},
        {evFunktionen, "", [&] { p.m.ufuncs->count = 120; }, [&] { return std::size_t(p.m.ufuncs->count); }},
        {evGrafikVariablen, "", [&] { p.m.param.grafikVarZahl = 9; },
         [&] { return std::size_t(p.m.param.grafikVarZahl); }},
        {evMonitorVariablen, "", [&] { p.m.param.monitorVarZahl = 20; },
         [&] { return std::size_t(p.m.param.monitorVarZahl); }},
        {evSpeicherVariablen, "",
         [&] {
             // The record has to exist before its column count can be set, and speicher is set
             // here because Commands() is called only after the fill.
             p.m.speicherprozesse.SetCount(1);
             p.m.speicherprozesse[1].spaltenzahl = 20;
             speicher = 1;
         },
         [&] { return std::size_t(p.m.speicherprozesse[1].spaltenzahl); }},
        {evTreiber, "", [&] { p.m.treiber.SetCount(50); }, [&] { return p.m.treiber.Count(); }},
        {evIOKarten, "", [&] { p.m.ioKarten.SetCount(10); }, [&] { return p.m.ioKarten.Count(); }},
    };
    // Every dialog would take the element: only the capacity refuses it.
    dialogs.variableChoice = [](const std::string&, TOperandRef& ref) {
        ref = VarRef(1);
        return true;
    };
    dialogs.treiber = [](TTreiberRec&) { return true; };
    dialogs.ioKarte = [](TIOKarteRec&) { return true; };
    for (Case& c : cases) {
        c.fill();
        const std::size_t before = c.count();
        // Without this, the message of an earlier case would still be the last box and a view that
        // refuses silently could not be told from one that speaks.
        HeadlessBoxes().Clear();
        // The value 5 only has to come back unchanged; a refused command must not move the
        // caller's place.
        int current = 5;
        EXPECT_FALSE(Commands().NewElement(c.view, nmAppend, current)) << c.view;
        EXPECT_EQ(c.count(), before) << c.view;
        EXPECT_EQ(current, 5) << c.view;
        EXPECT_EQ(LastBox(), c.message) << c.view;
        // The flags are looked at for all these parts in every round, so a refusal that marks a
        // part of another view is noticed as well.
        for (TProjektPart part : {cfAnweisungen, cfVariablen, cfProjekt, cfSpeicherproz, cfTreiber, cfIOKarten})
            EXPECT_EQ(p.m.changeFlags[part], 0) << c.view << " part " << part;
    }
}

TEST_F(ElementCommandsTest, TheVariableListsTakeTheChosenVariableAtItsPlace) {
    struct Case {
        int view;
        int mode;
        int current;
        std::vector<int> list;
        // The place expected in current afterwards, in the counting of the view. For graphic
        // variables, behind place 0 means index 1, so variable 3 lands between 1 and 2. A place
        // outside the list can mean the end: before 5 gives index 2 there, behind 0 in the monitor
        // list gives 3, and behind 9 in the storage list gives 3. Before 0 in the storage list
        // gives 1.
        int place;
    } cases[] = {
        // graphic variables count from 0
        {evGrafikVariablen, nmAppend, 0, {1, 2, 3}, 2},
        {evGrafikVariablen, nmBefore, 1, {1, 3, 2}, 1},
        {evGrafikVariablen, nmBehind, 0, {1, 3, 2}, 1},
        {evGrafikVariablen, nmBefore, 5, {1, 2, 3}, 2},
        // monitor variables from 1
        {evMonitorVariablen, nmAppend, 1, {1, 2, 3}, 3},
        {evMonitorVariablen, nmBefore, 1, {3, 1, 2}, 1},
        {evMonitorVariablen, nmBehind, 2, {1, 2, 3}, 3},
        {evMonitorVariablen, nmBehind, 0, {1, 2, 3}, 3},
        // storage-process variables from 1; a place outside is brought in
        {evSpeicherVariablen, nmAppend, 1, {1, 2, 3}, 3},
        {evSpeicherVariablen, nmBefore, 0, {3, 1, 2}, 1},
        {evSpeicherVariablen, nmBehind, 9, {1, 2, 3}, 3},
        {evSpeicherVariablen, nmBehind, 1, {1, 3, 2}, 2},
    };
    for (const Case& c : cases) {
        TwoInEachList();
        // The command writes the new place into this copy, so the case keeps its starting place
        // for the failure messages.
        int current = c.current;
        EXPECT_TRUE(Commands().NewElement(c.view, c.mode, current)) << c.view << "/" << c.mode;
        EXPECT_EQ(List(c.view), c.list) << c.view << "/" << c.mode << "/" << c.current;
        EXPECT_EQ(current, c.place) << c.view << "/" << c.mode << "/" << c.current;
        // Empties the variables for the next TwoInEachList(), which adds a, b and c again.
        p.m.variablen.SetCount(0);
    }
    // Each view has four cases in a row and each case asks once, so entries 0, 4 and 8 are the
    // first captions of the three views.
    EXPECT_EQ(captions[0], "Grafikvariable auswählen"_cp);
    EXPECT_EQ(captions[4], "Monitorvariable auswählen"_cp);
    EXPECT_EQ(captions[8], "Speicherprozessvariable eingeben");
}

TEST_F(ElementCommandsTest, AVariableListEntryIsChangedAndDeletedInPlace) {
    for (int view : {int(evGrafikVariablen), int(evMonitorVariablen), int(evSpeicherVariablen)}) {
        TwoInEachList();
        // Graphic variables count from 0 and the other two lists from 1, so all places below are
        // taken relative to this one.
        const int first = view == evGrafikVariablen ? 0 : 1;
        // The second entry, variable 2, is replaced by the chosen variable 3, which turns {1, 2}
        // into {1, 3}.
        ASSERT_TRUE(Commands().ChangeElement(view, first + 1)) << view;
        EXPECT_EQ(List(view), (std::vector<int>{1, 3})) << view;
        // Two entries end at first + 1, so first + 2 is the nearest place that has to be refused.
        EXPECT_FALSE(Commands().ChangeElement(view, first + 2)) << view << ": beyond the list";
        // Queues a yes for the question that the delete command asks when its first argument is
        // true.
        HeadlessBoxes().answers = {true};
        ASSERT_TRUE(Commands().DeleteElement(true, view, first)) << view;
        EXPECT_EQ(List(view), (std::vector<int>{3})) << view;
        // The same command on the same place is now answered no, so the one remaining entry has to
        // survive.
        HeadlessBoxes().answers = {false};
        EXPECT_FALSE(Commands().DeleteElement(true, view, first)) << view << ": not confirmed";
        EXPECT_EQ(List(view), (std::vector<int>{3})) << view;
        p.m.variablen.SetCount(0);
    }
}

TEST_F(ElementCommandsTest, OnlyAnotherChosenStorageVariableMarksTheDefinitionChanged) {
    TwoInEachList();
    // The run object is built on the record in the project, so it shows a change mark that the
    // command leaves there.
    SpeicherprozessRun run(p.m.speicherprozesse[1]);
    ASSERT_TRUE(Commands().ChangeElement(evSpeicherVariablen, 1));
    EXPECT_TRUE(run.DefinitionChanged());
    // The mark is cleared by hand, so that a second mark could only come from the next command.
    run.SetDefinitionChanged(false);
    // Column 1 already holds variable 3 from the first change, so the same choice changes nothing
    // and the command returns false.
    EXPECT_FALSE(Commands().ChangeElement(evSpeicherVariablen, 1)) << "variable 3 chosen again";
    EXPECT_FALSE(run.DefinitionChanged());
}

TEST_F(ElementCommandsTest, WithoutItsChoiceOrDialogAListTakesNothingAndSaysWhy) {
    TwoInEachList();
    // A missing callback and a callback that returns false are different cases: the first is
    // reported with a message, the second counts as a cancelled choice.
    dialogs.variableChoice = nullptr;
    int current = 1;
    EXPECT_FALSE(Commands().NewElement(evMonitorVariablen, nmAppend, current));
    EXPECT_EQ(LastBox(), "Die Variablenwahl ist noch nicht verfügbar"_cp);
    EXPECT_EQ(List(evMonitorVariablen), (std::vector<int>{1, 2}));
    dialogs.variableChoice = [](const std::string&, TOperandRef&) { return false; };
    EXPECT_FALSE(Commands().NewElement(evGrafikVariablen, nmAppend, current)) << "cancelled";
    EXPECT_EQ(List(evGrafikVariablen), (std::vector<int>{1, 2}));
    struct Case {
        int view;
        const char* message;
        std::function<std::size_t()> count;
    } cases[] = {
        {evTreiber, "Der  Treiberdialog  ist noch nicht verfügbar", [&] { return p.m.treiber.Count(); }},
        {evIOKarten, "Der  IO-Kartendialog  ist noch nicht verfügbar", [&] { return p.m.ioKarten.Count(); }},
    };
    for (const Case& c : cases) {
        // The message of the previous case is removed, so the box read below belongs to this view.
        HeadlessBoxes().Clear();
        const std::size_t before = c.count();
        EXPECT_FALSE(Commands().NewElement(c.view, nmAppend, current)) << c.view;
        EXPECT_EQ(LastBox(), Cp1252(c.message)) << c.view;
        EXPECT_EQ(c.count(), before) << c.view;
    }
}

TEST_F(ElementCommandsTest, TextVariablesInsertBehindAndRaiseLaterReferences) {
    dialogs.textVariable = [](TTextVarRec&) { return true; };
    int current = 0;
    // Three accepted defaults make text variables 1 to 3, and current ends at 3.
    for (int i = 0; i < 3; ++i) Commands().NewElement(evTextVariablen, nmAppend, current);
    p.Var("x");
    p.m.param.visuDatensaetze = 1;
    p.m.visu.counts[0] = 1;
    // The data set is a plain run of bytes; one object size from its start leads to the object at
    // index 1.
    std::uint8_t* e = (*p.m.visu.sets)[0].data() + kVisibobjektSize;
    TVisuPropRec link;
    link.linkActive = 1;
    link.linkClass = 63;
    link.linkNumber = 3;
    // The link is copied as bytes because the property sits inside the raw object data. The same
    // offset is used again below to read it back.
    std::memcpy(e + kVisuPropsAt + kVisuPropSize, &link, sizeof link);  // entry 1
    current = 1;
    // The new element takes place 2, the old 2 and 3 become 3 and 4, and the link that named
    // number 3 has to follow to 4.
    ASSERT_TRUE(Commands().NewElement(evTextVariablen, nmBehind, current));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(p.m.textvars.Count(), 4u);
    EXPECT_EQ(p.m.textvars[4].name.str(), "Text3");
    // The local link is only a copy and still holds 3, so it is read again from the project.
    std::memcpy(&link, e + kVisuPropsAt + kVisuPropSize, sizeof link);
    EXPECT_EQ(link.linkNumber, 4);
}

TEST_F(ElementCommandsTest, ACopyIsANewElementWithAFreeName) {
    dialogs.variable = [](AVAR&) { return true; };
    dialogs.anweisung = [](anweisung&) { return true; };
    p.Var("zaehler");
    int current = 1;
    ASSERT_TRUE(Commands().NewElementCopy(evVariablen, current));
    EXPECT_EQ(current, 2);
    // The name zaehler is taken by the source, so the copy gets the suffix _1.
    EXPECT_EQ(p.m.variablen[2].name.str(), "zaehler_1");
    p.Statement("zaehler = 1;");
    // The variable copy left current at 2, but the statement to copy is number 1.
    current = 1;
    ASSERT_TRUE(Commands().NewElementCopy(evAnweisungen, current));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[2].text), "zaehler = 1;");
}

TEST_F(ElementCommandsTest, ARenameThroughTheDialogReplacesTheOldNameWhenAsked) {
    p.Var("alt");
    p.Statement("alt = alt + 1;");
    p.Condition("alt > 2");
    // The callback changes only the name; the command has to compare it with the old one to know
    // that a replacement is due.
    dialogs.variable = [](AVAR& v) {
        v.name = "neu";
        return true;
    };
    // Queues a yes for the question whether the old name should be replaced in the code.
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(Commands().ChangeElement(evVariablen, 1));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[1].text), "neu = neu + 1;");
    EXPECT_EQ(p.m.bedingungen->items[2].text.str(), "neu > 2;");
    // The statement names the variable twice and the condition once, which makes 3 replacements.
    EXPECT_EQ(LastBox(), "3 Ersetzungen durchgeführt"_cp);
    EXPECT_TRUE(Check());
}

TEST_F(ElementCommandsTest, ChangingWithoutItsDialogChangesNothing) {
    p.Var("x");
    EXPECT_FALSE(Commands().ChangeElement(evVariablen, 1));
    EXPECT_EQ(LastBox(), "Der  Variablendialog  ist noch nicht verfügbar"_cp);
    EXPECT_FALSE(Commands().ChangeElement(evAnweisungen, 0));
    EXPECT_EQ(LastBox(), "Diese Anweisung kann nicht geändert werden"_cp);
    // The number is checked before the dialog: the variable dialog is still missing, yet the
    // message is about number 7 where only 1 variable exists.
    EXPECT_FALSE(Commands().ChangeElement(evVariablen, 7));
    EXPECT_EQ(LastBox(), "Falsche Variablennr      7/     1");
}

TEST_F(ElementCommandsTest, ANewStorageProcessIsNamedAfterTheProject) {
    dialogs.speicherprozess = [](TSpeicherprozRec&) { return true; };
    ElementCommands c = Commands();
    c.projektName = "Kesselanlage";
    int current = 0;
    p.m.speicherprozesse.SetCount(0);
    ASSERT_TRUE(c.NewElement(evSpeicherprozesse, nmAppend, current));
    // The name is built from the first seven characters of the project name and the number of the
    // new process: Kesselanlage gives Kessela and 1. The shorter Ofen below is used whole and
    // gives Ofen2.
    EXPECT_EQ(p.m.speicherprozesse[1].name.str(), "Kessela1");
    c.projektName = "Ofen";
    ASSERT_TRUE(c.NewElement(evSpeicherprozesse, nmAppend, current));
    EXPECT_EQ(p.m.speicherprozesse[2].name.str(), "Ofen2");
}

TEST_F(ElementCommandsTest, ACopiedStorageProcessKeepsItsRecordWithTheRunFieldsReset) {
    int edited = 0;
    bool confirm = false;
    // Counts each opening of the dialog and then returns confirm. Both are captured by reference,
    // so the test can change the answer later without setting a new callback.
    dialogs.speicherprozess = [&](TSpeicherprozRec&) { return ++edited, confirm; };
    p.m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& src = p.m.speicherprozesse[1];
    src.name = "Messung";
    src.spalten[0] = VarRef(3);
    src.spaltenzahl = 1;
    // Values other than 0 are needed here, otherwise a copy that took the run fields over would
    // look the same as one that reset them.
    src.run222 = 7;
    src.run288 = 9;
    ElementCommands c = Commands();
    int current = 1;
    // The dialog is opened and cancelled, so edited becomes 1 although no record is added.
    EXPECT_FALSE(c.NewElementCopy(evSpeicherprozesse, current)) << "cancelled";
    EXPECT_EQ(p.m.speicherprozesse.Count(), 1u);
    EXPECT_EQ(current, 1);
    confirm = true;
    ASSERT_TRUE(c.CopySpeicherprozess(current));
    EXPECT_EQ(current, 2);
    const TSpeicherprozRec& copy = p.m.speicherprozesse[2];
    // Unlike the copy of a variable, which gets a free name, this copy keeps the name of its
    // source.
    EXPECT_EQ(copy.name.str(), "Messung");
    EXPECT_EQ(copy.spaltenzahl, 1);
    EXPECT_EQ(copy.spalten[0].number, 3);
    EXPECT_EQ(copy.run222, 0);
    EXPECT_EQ(copy.run288, 0);
    EXPECT_EQ(p.m.speicherprozesse[1].run222, 7) << "the original keeps its run fields";
    // Only two processes exist, so number 5 is refused before the dialog opens and edited stays at
    // 2.
    current = 5;
    EXPECT_FALSE(c.CopySpeicherprozess(current)) << "no such storage process";
    EXPECT_EQ(edited, 2);
    // With the list at its capacity the copy is refused before the dialog, so the user is not
    // asked to edit a record that has no place.
    p.m.speicherprozesse.SetCount(p.m.speicherprozesse.capacity);
    current = 1;
    HeadlessBoxes().Clear();
    EXPECT_FALSE(c.NewElementCopy(evSpeicherprozesse, current));
    EXPECT_EQ(edited, 2);
}

TEST_F(ElementCommandsTest, InUserModeARenameReplacesNothing) {
    p.Var("alt");
    p.Statement("alt = 1;");
    dialogs.variable = [](AVAR& v) {
        v.name = "neu";
        return true;
    };
    ElementCommands c = Commands();
    // The mode belongs to this command object, so the change below has to run on the same object
    // and not on a new one from Commands().
    c.userMode = true;
    HeadlessBoxes().Clear();
    ASSERT_TRUE(c.ChangeElement(evVariablen, 1));
    EXPECT_EQ(p.m.variablen[1].name.str(), "neu");
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << "no question";
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[1].text), "alt = 1;");
}

TEST_F(ElementCommandsTest, ATextVariableRenamedThroughItsDialog) {
    p.m.textvars.SetCount(1);
    p.m.textvars[1].name = "Gruss";
    p.Var("x");
    p.Statement("x = Gruss;");
    dialogs.textVariable = [](TTextVarRec& t) {
        t.name = "Hallo";
        return true;
    };
    // Queues the yes that lets the new name replace Gruss in the statement.
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(Commands().ChangeElement(evTextVariablen, 1));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[1].text), "x = Hallo;");
    EXPECT_EQ(p.m.changeFlags[cfTextVars], kChangedByEditor);
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
    EXPECT_NE(ElementUse().textvars[1], 0u) << "the use is counted again";
}

TEST_F(ElementCommandsTest, AChosenChannelMakesANewIOVariableOnIt) {
    dialogs.ioVariable = [](IOVAR&) { return true; };
    ElementCommands c = Commands();
    c.ioChannelCard = 2;
    // Gives 4007: the thousands less one are the type, 4 - 1 = 3, and the remainder is channel 7.
    // Because the type is raised by one, even type 0 with channel 0 gives 1000, which leaves 0
    // free to mean that no channel is chosen.
    c.ioChannelCode = (3 + 1) * 1000 + 7;  // IO type 3, channel 7
    // Number 0 names no existing variable; with a channel chosen the command makes a new one
    // instead of refusing.
    ASSERT_TRUE(c.ChangeElement(evIOVariablen, 0));
    ASSERT_EQ(p.m.iovars.Count(), 1u);
    EXPECT_EQ(p.m.iovars[1].karte, 2);
    EXPECT_EQ(p.m.iovars[1].ioType, 3);
    EXPECT_EQ(p.m.iovars[1].kanal, 7);
    EXPECT_EQ(c.ioChannelCode, 0) << "the choice is cleared";
}

TEST_F(ElementCommandsTest, ACopiedTextVariableIsPastedOnceAtItsPlace) {
    HeadlessBoxes().Clear();
    EXPECT_FALSE(Commands().PasteTextVariable(1));
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Kein Element im Speicher");
    p.m.textvars.SetCount(2);
    p.m.textvars[1].name = "Eins";
    p.m.textvars[2].name = "Zwei";
    // Built without a clipboard of its own, this object fills the shared ElementClipboard(), which
    // is also where the paste command looks.
    ASSERT_TRUE(ElementClipboardCommands(p.m).CopyToClipboard(evTextVariablen, 2));
    // The paste goes in before place 1, so Eins moves to 2 and the count grows to 3.
    ASSERT_TRUE(Commands().InsertListEntryByView(evTextVariablen, 0, 1));
    ASSERT_EQ(p.m.textvars.Count(), 3u);
    EXPECT_EQ(p.m.textvars[1].name.str(), "Zwei");
    EXPECT_EQ(p.m.textvars[2].name.str(), "Eins");
    EXPECT_FALSE(ElementClipboard().textVariableFilled) << "the clipboard is emptied";
    // The successful paste emptied the clipboard, so a second one has nothing left to insert.
    EXPECT_FALSE(Commands().PasteTextVariable(1));
}

TEST_F(ElementCommandsTest, TheInsertCommandPutsTheChoiceBeforeTheEntry) {
    TwoInEachList();
    EXPECT_TRUE(Commands().InsertListEntryByView(evMonitorVariablen, 0, 2));
    EXPECT_EQ(List(evMonitorVariablen), (std::vector<int>{1, 3, 2}));
    // The list has three entries by now, so 4 is just past its end; this command inserts before an
    // existing entry and does not append.
    EXPECT_FALSE(Commands().InsertListEntryByView(evMonitorVariablen, 0, 4)) << "outside the list";
    // Cleared so that a mark found below must come from the insertion that follows.
    p.m.changeFlags[cfSpeicherproz] = 0;
    EXPECT_TRUE(Commands().InsertListEntryByView(evSpeicherVariablen, 1, 1));
    EXPECT_EQ(List(evSpeicherVariablen), (std::vector<int>{3, 1, 2}));
    EXPECT_NE(p.m.changeFlags[cfSpeicherproz], 0) << "the storage processes are marked changed";
    EXPECT_FALSE(Commands().InsertListEntryByView(evGrafikVariablen, 0, 0)) << "not this view";
}

TEST_F(ElementCommandsTest, ARoutinesCodeIsEditedInTheCodeDialogAlone) {
    Routine(false, "Melden", "x = 1;");
    // Procedures and functions have separate tables, so this function is number 1 just as the
    // procedure above is.
    Routine(true, "Doppelt", "Doppelt = 2;");
    const struct {
        bool functions;
        bool ok;
        const char* stored;
    } cases[] = {
        {false, true, "x = 2;"},
        {false, false, "x = 2;"},  // cancel keeps the last stored code
        {true, true, "Doppelt = 4;"},
    };
    for (const auto& c : cases) {
        p.m.changeFlags[cfUprocs] = p.m.changeFlags[cfUfuncs] = 0;
        int seenNumber = 0;
        // Starts as the opposite of the expected value, so the check below holds only if the
        // callback really ran and received the right kind.
        bool seenFunction = !c.functions;
        dialogs.routineCode = [&](procfunctyp& rec, bool isFunction, int number) {
            seenNumber = number;
            seenFunction = isFunction;
            SetRoutineText(rec.text, c.functions ? "Doppelt = 4;" : "x = 2;");
            return c.ok;
        };
        EXPECT_EQ(Commands().EditRoutineCode(c.functions, 1), c.ok);
        EXPECT_EQ(seenNumber, 1);
        EXPECT_EQ(seenFunction, c.functions);
        const TProcFuncTable& t = c.functions ? *p.m.ufuncs : *p.m.uprocs;
        EXPECT_EQ(RoutineText(t.Find(1)->text), c.stored);
        // Only the table of the edited kind is marked, and a cancelled dialog leaves its flag at
        // 0.
        EXPECT_EQ(p.m.changeFlags[c.functions ? cfUfuncs : cfUprocs], c.ok ? kChangedByEditor : 0);
    }
    EXPECT_FALSE(Commands().EditRoutineCode(false, 2)) << "no such procedure";
    dialogs.routineCode = nullptr;
    EXPECT_FALSE(Commands().EditRoutineCode(false, 1));
    EXPECT_EQ(LastBox(), "Der  Codedialog  ist noch nicht verfügbar"_cp);
    EXPECT_EQ(RoutineText(p.m.uprocs->Find(1)->text), "x = 2;");
}

}  // namespace
}  // namespace valdoran
