// Whole processes and data sets in the program that main() starts: a
// deleted process takes its place out of the numbering, a copy is the
// original but for its number and name, and a visualisation or control-
// panel data set of another project, written by the program, comes over
// byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "project/code/routine_records.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/files/project_files.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class ProcessImportTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram(true);
        HeadlessBoxes().Clear();
    }
    ProjectModel& M() { return core->Model(); }
    int Count() { return M().param.prozessZahl; }
    // A number input answered with n, then OK.
    void Answer(int n) {
        boxes.Then([n](testing_support::TDialogDriver& d) {
            d.SetText(300, std::to_string(n));
            d.Press(kIdOk);
        });
    }
    void Named(const char* name) {
        boxes.Then([name](testing_support::TDialogDriver& d) {
            d.SetText(300, name);
            d.Press(kIdOk);
        });
    }
    void NewProjekt(const std::string& relative) {
        dialogs.answers = {dir / relative};
        Choose(*main, 130);
    }
    std::string Names() {
        std::string names;
        for (int n = 1; n <= Count(); ++n) names += GetProzessName(M(), n) + " ";
        return names;
    }

    TAW* main = nullptr;
    testing_support::TScriptedDialogs boxes;
};

// Records equal but for the fields a copy or a move may change.
bool SameButNumberAndName(Prozess a, Prozess b) {
    a.nummer = b.nummer = 0;
    a.name = b.name = "";
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ProcessImportTest, DeletingTheSecondOfFourRenumbersTheLaterOnes) {
    for (const char* name : {"Zwei", "Drei", "Vier"}) {
        Answer(Count());
        Named(name);
        Choose(*main, 154);  // "Prozess Neu"
    }
    ASSERT_EQ(Names(), "Prozess 1 Zwei Drei Vier ") << LastBox();
    M().prozesse[3].stepCount = 2;  // something to know them by
    M().prozesse[4].cycleTime = TReal6::From(250);
    auto three = std::make_unique<Prozess>(M().prozesse[3]);
    auto four = std::make_unique<Prozess>(M().prozesse[4]);

    M().prozesse.SelectCurrent(2);
    HeadlessBoxes().answers = {true};
    Choose(*main, 104);  // "Prozess Löschen"
    ASSERT_EQ(Names(), "Prozess 1 Drei Vier ");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(M().prozesse[n].nummer, n);
    EXPECT_TRUE(SameButNumberAndName(M().prozesse[2], *three));
    EXPECT_TRUE(SameButNumberAndName(M().prozesse[3], *four));
    EXPECT_EQ(M().prozesse.CurrentNr(), 2);

    // A copy of the current process behind the last: the same record but
    // for its number and the name the settings gave it.
    Answer(3);
    Named("Kopie");
    Choose(*main, 402);  // "Prozess Kopieren"
    ASSERT_EQ(Names(), "Prozess 1 Drei Vier Kopie ");
    EXPECT_EQ(M().prozesse[4].nummer, 4);
    EXPECT_TRUE(SameButNumberAndName(M().prozesse[4], M().prozesse[2]));
}

// What names a process by its number follows a deletion: the monitor and
// graphic variables, the storage and profile columns, the embedded
// variables of a text variable and the display process of the settings.
// A reference to the deleted process falls back to the current process (0),
// one without a process stays; a copy of a process leaves them all alone.
TEST_F(ProcessImportTest, DeletingAProcessRenumbersWhatNamesTheLaterOnes) {
    for (const char* name : {"Zwei", "Drei", "Vier"}) {
        Answer(Count());
        Named(name);
        Choose(*main, 154);
    }
    ASSERT_EQ(Count(), 4);
    ProjectModel& m = M();
    const auto pvar = [](std::uint16_t n, std::uint16_t prozess) {
        return TOperandRef{0, std::uint16_t(kFirstPVarSysVar - 1 + n), prozess};
    };
    // Process 2, 3, 4 and the current one, in each place.
    const std::uint16_t named[] = {2, 3, 4, 0};
    const std::uint16_t after[] = {0, 2, 3, 0};
    m.param.monitorVarZahl = 4;
    m.param.grafikVarZahl = 4;
    TSpeicherprozRec storage;
    storage.spaltenzahl = 4;
    TTextVarRec text;
    text.refCount = 4;
    m.param.profilZahl = 1;
    std::uint8_t* profil = (*m.profilparam)[0].data();
    profil[81] = 5;  // the time column, then four sources
    for (int i = 0; i < 4; ++i) {
        m.param.monitorVars[i] = pvar(std::uint16_t(i + 1), named[i]);
        m.param.grafikVars[i] = pvar(std::uint16_t(i + 5), named[i]);
        storage.spalten[i] = pvar(std::uint16_t(i + 9), named[i]);
        text.refs[i] = pvar(std::uint16_t(i + 13), named[i]);
        const TOperandRef ref = pvar(std::uint16_t(i + 17), named[i]);
        std::memcpy(profil + 88 + sizeof ref * std::size_t(i + 1), &ref, sizeof ref);
    }
    m.speicherprozesse.Append(storage);
    m.textvars.Append(text);
    m.param.pvarProzess = 4;
    // Elements of a visualisation and of a control panel, each for a process.
    m.param.visuDatensaetze = m.param.bedienfeldDatensaetze = 1;
    m.visu.counts[0] = m.bedfeld.counts[0] = 4;
    const auto element = [&m](VisuGroup& g, int h) {
        return (*g.sets)[0].data() + std::size_t(h) * kVisibobjektSize;
    };
    for (VisuGroup* g : {&m.visu, &m.bedfeld})
        for (int i = 0; i < 4; ++i) element(*g, i + 1)[kVisuProzessAt] = std::uint8_t(named[i]);
    m.changeFlags[cfSpeicherproz] = m.changeFlags[cfTextVars] = m.changeFlags[cfProfilparam] = 0;

    M().prozesse.SelectCurrent(2);
    HeadlessBoxes().answers = {true};
    Choose(*main, 104);
    ASSERT_EQ(Names(), "Prozess 1 Drei Vier ");

    const auto expect = [&](const char* where, int i, const TOperandRef& ref, int number) {
        EXPECT_EQ(ref.prozess, after[i]) << where << " " << i;
        EXPECT_EQ(ref.number, kFirstPVarSysVar - 1 + number) << where << " " << i;
        EXPECT_EQ(ref.operandClass, 0) << where << " " << i;
    };
    for (int i = 0; i < 4; ++i) {
        expect("Monitor", i, m.param.monitorVars[i], i + 1);
        expect("Grafik", i, m.param.grafikVars[i], i + 5);
        expect("Speicher", i, m.speicherprozesse[1].spalten[i], i + 9);
        expect("Text", i, m.textvars[1].refs[i], i + 13);
        TOperandRef ref;
        std::memcpy(&ref, profil + 88 + sizeof ref * std::size_t(i + 1), sizeof ref);
        expect("Profil", i, ref, i + 17);
    }
    for (VisuGroup* g : {&m.visu, &m.bedfeld})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(element(*g, i + 1)[kVisuProzessAt], after[i]) << i;
    EXPECT_EQ(m.param.pvarProzess, 3);
    EXPECT_NE(m.changeFlags[cfSpeicherproz], 0);
    EXPECT_NE(m.changeFlags[cfTextVars], 0);
    EXPECT_NE(m.changeFlags[cfProfilparam], 0);
    EXPECT_NE(m.changeFlags[cfProjekt], 0);

    // A copy behind the last process moves nothing, so nothing is renamed.
    Answer(3);
    Named("Kopie");
    Choose(*main, 402);
    ASSERT_EQ(Names(), "Prozess 1 Drei Vier Kopie ");
    EXPECT_TRUE(SameButNumberAndName(M().prozesse[4], M().prozesse[2]));
    EXPECT_EQ(m.param.monitorVars[1].prozess, 2);
    EXPECT_EQ(m.param.monitorVars[2].prozess, 3);
    EXPECT_EQ(m.param.pvarProzess, 3);

    // A copy in front of the second process moves 2 and 3 up, and what
    // names them with them.
    M().prozesse.SelectCurrent(1);
    Answer(1);
    Named("Vorn");
    Choose(*main, 402);
    ASSERT_EQ(Names(), "Prozess 1 Vorn Drei Vier Kopie ");
    EXPECT_TRUE(SameButNumberAndName(M().prozesse[2], M().prozesse[1]));
    EXPECT_EQ(m.param.monitorVars[1].prozess, 3);
    EXPECT_EQ(m.param.monitorVars[2].prozess, 4);
    EXPECT_EQ(m.speicherprozesse[1].spalten[2].prozess, 4);
    EXPECT_EQ(m.param.monitorVars[0].prozess, 0);
    EXPECT_EQ(m.param.pvarProzess, 4);
    EXPECT_EQ(element(m.bedfeld, 3)[kVisuProzessAt], 4);
}

TEST_F(ProcessImportTest, TheProcessChoiceAndTheTestRunPreparation) {
    Answer(1);
    Named("Zwei");
    Choose(*main, 154);
    ASSERT_EQ(Count(), 2);
    ASSERT_EQ(M().prozesse.CurrentNr(), 2);
    boxes.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // preset: the current one
    ExecChildWindowCommand(*main, 450);
    EXPECT_EQ(M().prozesse.CurrentNr(), 2);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().caption, "Prozess w\xE4hlen");

    M().prozesse.SelectCurrent(1);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(*main, 455);
    EXPECT_EQ(main->viewType, 25) << LastBox();
    EXPECT_EQ(main->menuNumber, 123);
}

// A process of another project that the program made and saved: its
// statements are matched by name and text (a statement of the same name and
// text is the one here, one of the same name and another text comes over as
// a new one), its condition comes into a project that has only the first,
// and every reference of the process points at the statement or condition
// it named there. Its variables come over unless their names (in any case)
// are taken here, so no name is there twice.
TEST_F(ProcessImportTest, AProcessOfAProjectTheProgramSavedKeepsEveryReference) {
    NewProjekt("ANDERS.PRJ");
    testing_support::MakeCountingProject(M(), 10, true);  // statements 1..3, process 1
    TAnweisungTable& st = *M().anweisungen;
    st.items[1].name = "Zaehlen";
    st.items[2].name = "Abbruch";
    st.items[3].name = "Ende";
    TBedingungTable& bt = *M().bedingungen;
    ASSERT_EQ(bt.count, 1);
    bt.count = 2;
    bt.items[2] = bt.items[1];
    bt.items[2].name = "Voll";
    bt.items[2].text = "zaehlstand > 5";
    M().prozesse[1].Logikblock(2).gates[0].inputs[0].source = 2;
    // Step 1 waits on "beendet" (variable 3 there), step 2 on "zaehlstand".
    M().prozesse[1].Logikblock(1).waitLinkClass = kClassVar;
    M().prozesse[1].Logikblock(1).waitLinkNr = 3;
    M().prozesse[1].Logikblock(2).waitLinkClass = kClassVar;
    M().prozesse[1].Logikblock(2).waitLinkNr = 1;
    ASSERT_EQ(UpperCaseStr(M().variablen[3].name.view()), "BEENDET");
    ElementUseAnalysis(M()).UpdateElementUse();
    for (TProjektPart part : {cfProjekt, cfAnweisungen, cfBedingungen, cfVariablen})
        M().changeFlags[part] = kChangedByEditor;
    M().changeFlags.Prozess(1) = kChangedByEditor;
    Choose(*main, 132);  // "Speichern"
    const auto original = std::make_unique<Prozess>(M().prozesse[1]);
    const auto there = std::make_unique<TAnweisungTable>(st);

    NewProjekt("HIER.PRJ");
    ASSERT_EQ(M().anweisungen->count, 0);
    ASSERT_EQ(M().bedingungen->count, 1) << "a new project has only the first condition";
    testing_support::AddVariable(M(), "ZAEHLSTAND");
    testing_support::AddStatement(M(), "ZAEHLSTAND = 0;");
    testing_support::AddStatement(M(), "zaehlstand = zaehlstand + 1;");
    testing_support::AddStatement(M(), "ZAEHLSTAND = 7;");
    M().anweisungen->items[1].name = "Null";
    M().anweisungen->items[2].name = "Zaehlen";  // the same name and text as there
    M().anweisungen->items[3].name = "Abbruch";  // the same name, another text

    dialogs.answers = {dir / "ANDERS.PRJ"};
    boxes.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // its process 1
    Answer(1);                                                             // behind process 1
    boxes.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });  // its settings
    ExecMainWindowCommand(*main, 545);
    ASSERT_EQ(Count(), 2) << LastBox();
    const Prozess& taken = M().prozesse[2];
    EXPECT_EQ(taken.name.str(), "Zaehlen");
    EXPECT_EQ(M().anweisungen->count, 5) << "Abbruch and Ende came over";
    EXPECT_EQ(M().anweisungen->items[4].name.str(), "Abbruch");
    EXPECT_EQ(M().anweisungen->items[5].name.str(), "Ende");
    EXPECT_EQ(M().bedingungen->count, 2);
    EXPECT_EQ(M().bedingungen->items[2].name.str(), "Voll");
    // Every reference points at the element of the same name and text here,
    // none at 0.
    const auto& a = *M().anweisungen;
    for (int step = 1; step <= original->UsedSteps(); ++step) {
        const auto& was = original->Schritt(step).actions;
        const auto& now = taken.Schritt(step).actions;
        for (std::size_t k = 0; k < std::size(was); ++k) {
            const int from = was[k].statementNr;
            if (from == 0) continue;
            const int to = now[k].statementNr;
            ASSERT_GE(to, 1) << step << " " << k;
            EXPECT_EQ(a.items[to].name.str(), there->items[from].name.str()) << step;
            EXPECT_EQ(RoutineText(a.items[to].text), RoutineText(there->items[from].text)) << step;
        }
    }
    EXPECT_EQ(taken.Schritt(1).actions[0].statementNr, 2) << "the one that was here";
    EXPECT_EQ(taken.Logikblock(2).gates[0].inputs[0].source, 2);
    // The wait links name the variables of the same names here; the one
    // missing here came over with the process.
    const auto waitsOn = [&](int step) {
        const TLogikblockRec& b = taken.Logikblock(step);
        EXPECT_EQ(b.waitLinkClass, kClassVar) << step;
        if (b.waitLinkNr < 1 || std::size_t(b.waitLinkNr) > M().variablen.Count()) return std::string();
        return UpperCaseStr(M().variablen[std::size_t(b.waitLinkNr)].name.view());
    };
    EXPECT_EQ(waitsOn(1), "BEENDET");
    EXPECT_EQ(waitsOn(2), "ZAEHLSTAND");

    // The variables: the one of the same name stays alone.
    dialogs.answers = {dir / "ANDERS.PRJ"};
    HeadlessBoxes().answers = {false};  // not one by one
    ExecMainWindowCommand(*main, 546);
    std::vector<std::string> names;
    for (const AVAR& v : M().variablen.Used()) names.push_back(UpperCaseStr(v.name.view()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no name twice";
    EXPECT_EQ(names, (std::vector<std::string>{"ABGEBROCHEN", "BEENDET", "ZAEHLSTAND"}))
        << LastBox();
}

// The other project's data sets as its file holds them.
std::unique_ptr<VisuGroup> ReadGroup(const std::string& file, std::size_t& count) {
    auto g = std::make_unique<VisuGroup>();
    g->sets = std::make_unique<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
    if (!ReadVisuGroupFile(file, *g, count)) return nullptr;
    return g;
}

TEST_F(ProcessImportTest, ADataSetOfAnotherProjectComesOverByteForByte) {
    // The other project, made and saved by the program: data set 1 (its
    // slot 0) of the visualisations with five elements.
    NewProjekt("ANDERS.PRJ");
    VisuDatensatzSlot& set = (*M().visu.sets)[0];
    for (std::size_t i = 2 * kVisibobjektSize; i < 6 * kVisibobjektSize; ++i)
        set[i] = std::uint8_t(i * 7 + 3);
    set[2] = 5;
    set[3] = 0;
    M().visu.counts[0] = 5;
    core->VisuSets().SelectDatensatzAndSaveHeader(1, 1);
    M().changeFlags[cfVisu] = kChangedByEditor;
    Choose(*main, 132);  // "Speichern"
    std::size_t otherCount = 0;
    const std::string file = WindowsPathOf(dir / "ANDERS.VS1");
    auto other = ReadGroup(file, otherCount);
    ASSERT_TRUE(other);
    ASSERT_GE(otherCount, 1u);
    ASSERT_EQ(other->counts[0], 5);
    ASSERT_EQ((*other->sets)[0][3 * kVisibobjektSize], (*M().visu.sets)[0][3 * kVisibobjektSize]);

    NewProjekt("HIER.PRJ");
    const int before = core->VisuSets().GetVisuDatensatzCount(1);
    dialogs.answers = {dir / "ANDERS.PRJ"};
    Answer(1);           // "Datensatz wählen"
    Answer(before + 1);  // "Speichern als Datensatz": a new one
    ExecMainWindowCommand(*main, 553);  // "Importieren.."
    ASSERT_EQ(core->VisuSets().GetVisuDatensatzCount(1), before + 1) << LastBox();
    const VisuDatensatzSlot& taken = (*M().visu.sets)[std::size_t(before)];
    EXPECT_EQ(std::memcmp(taken.data(), (*other->sets)[0].data(), kVisuDatensatzSize), 0);
    EXPECT_EQ(sizeof taken, 130720u);
    EXPECT_EQ(M().visu.counts[std::size_t(before)], 5);
    EXPECT_EQ(core->VisuSets().CurrentNr(1), before + 1);
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[boxes.shown.size() - 2].caption.find("Datensatz w\xE4hlen"), 0u);

    // The control panels of the other project hold nothing to take.
    dir.Write("ANDERS.VS2", "");
    HeadlessBoxes().Clear();
    const std::size_t asked = boxes.shown.size();
    dialogs.answers = {dir / "ANDERS.PRJ"};
    TACW* panel = WindowTable[cwBedienfeld];
    ASSERT_NE(panel, nullptr);
    ExecMainWindowCommand(*panel, 553);
    EXPECT_EQ(boxes.shown.size(), asked) << "nothing is asked";
    EXPECT_TRUE(BoxShown("Bedienfeld des Projekts " + WindowsPathOf(dir / "ANDERS.VS2") +
                         " enth\xE4lt keine Daten"))
        << LastBox();
    EXPECT_EQ(core->VisuSets().GetVisuDatensatzCount(2), 1);
}

}  // namespace
}  // namespace valdoran
