// The element list windows in the program as main() starts it: every option
// of "Projektelemente" opens its window on its list, none falls through to
// a handler that is not there; "IO-Karten" and "IO-Treiber" list the cards
// and drivers in the main window, a card's description and channels follow
// from its row; and during a run the variable window shows the values of
// each cycle, the run timer driven by hand.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/support/counting_project.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "lists/install_element_lists.h"
#include "project/code/routine_records.h"
#include "project/names/sorted_indexes.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/list_window_panels.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"

namespace valdoran {
namespace {

class ElementListWindowsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        CloseListWindows();
        CoreWindowProgramTest::TearDown();
    }
    // The counting project and, unless only that, one element of every
    // further kind.
    TAW& StartWithProject(bool onlyCounting = false) {
        TAW& main = StartProgram(true);
        ProjectModel& m = core->Model();
        vars = testing_support::MakeCountingProject(m, 10);
        if (onlyCounting) {
            SortVariableIndex(m);
            return main;
        }
        m.bedingungen->count = 2;
        InitBedingungRec(m.bedingungen->items[2]);
        m.bedingungen->items[2].name = "voll";
        m.textvars.SetCount(1);
        m.textvars[1].name = "Meldung";
        m.uprocs->count = 1;
        m.uprocs->Find(1)->head.name = "Pumpen";
        m.ufuncs->count = 1;
        m.ufuncs->Find(1)->head.name = "Mittel";
        m.ufuncs->Find(1)->head.isFunction = 1;
        m.ioKarten.SetCount(1);
        m.ioKarten[1].kartenname = "Relais";
        m.ioKarten[1].portAdresse = 0x300;
        m.IOKarteRun(1).bezeichnung = "Relaiskarte";
        m.IOKarteRun(1).binOut = 2;
        m.IOKarteRun(1).binIn = 2;
        m.iovars.SetCount(2);
        m.iovars[1].name = "Ventil";
        m.iovars[1].karte = 1;
        m.iovars[1].ioType = 1;
        m.iovars[1].kanal = 2;
        m.iovars[1].wert = TReal6::From(1);
        m.iovars[2].name = "Taster";
        m.iovars[2].karte = 1;
        m.iovars[2].ioType = 0;
        m.iovars[2].kanal = 1;
        m.treiber.SetCount(1);
        m.treiber[1].text2 = "Relaistreiber";
        SortVariableIndex(m);
        SortAnweisungIndex(m);
        SortBedingungIndex(m);
        RebuildMenu(main);
        HeadlessBoxes().Clear();
        return main;
    }
    // The card is served by the simulated card, loaded and initialised (as
    // the channel view needs it), with the channels the tests count on.
    void ServeBySimulatedCard() {
        ProjectModel& m = core->Model();
        const std::string path = WindowsPathOf(VALDORAN_SIMCARD);
        m.treiber[1].text1 = path;
        m.ioKarten[1].treiber = path;
        m.ioKarten[1].treiberNummer = 1;
        ASSERT_EQ(core->Karten().LoadKarte(1), 0);
        bool ok = false;
        core->Karten().InitIOKarte(1, ok);
        ASSERT_TRUE(ok);
        iokarte& run = m.IOKarteRun(1);
        run.bezeichnung = "Relaiskarte";
        run.binOut = run.binIn = 2;
        run.dig8Out = run.dig8In = run.dig16Out = run.dig16In = 0;
        run.dig32Out = run.dig32In = run.anaOut = run.anaIn = 0;
        HeadlessBoxes().Clear();
    }
    TMenuItem* TopMenu(TAW& main, const char* caption) {
        TMenuItem& root = main.Menu()->Items();
        for (int k = 0; k < root.Count(); ++k)
            if (root.Item(k).Caption().starts_with(caption)) return &root.Item(k);
        return nullptr;
    }
    bool NotAvailableShown() const {
        for (const TShownBox& box : HeadlessBoxes().shown)
            if (box.text.find("noch nicht verf"_cp) != std::string::npos ||
                box.text.find("nicht implementiert") != std::string::npos)
                return true;
        return false;
    }
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1000, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }

    testing_support::TCountingProjectVars vars;
};

TElementListWindow* ListOfChild(int child) {
    TElementListWindows& w = ElementListWindows();
    switch (child) {
        case cwVariable: return w.variables.get();
        case cwIOVariable: return w.ioVariables.get();
        case cwProzessvariable: return w.processVariables.get();
        case cwAnweisungen: return w.statements.get();
        case cwBedingungen: return w.conditions.get();
        case cwTextvariable: return w.textVariables.get();
        case cwProzeduren: return w.procedures.get();
        case cwFunktionen: return w.functions.get();
        case cwSystemelemente: return w.systemElements.get();
        default: return nullptr;
    }
}

TEST_F(ElementListWindowsTest, EveryOptionOfProjektelementeOpensItsList) {
    TAW& main = StartWithProject();
    TMenuItem* menu = TopMenu(main, "Projektelemente");
    ASSERT_NE(menu, nullptr);
    struct Expected {
        int code;
        std::uint16_t view;
        const char* firstCaption;  // of the first row, or empty: any
    } expected[] = {
        {59, kViewProzessVariablen, ""}, {60, kViewVariablen, "abgebrochen"},
        {62, kViewProzeduren, "  1"},    {63, kViewFunktionen, "  1"},
        {230, kViewAnweisungen, "  0"},  {65, kViewBedingungen, "  0"},
        {182, kViewTextVariablen, "  1"}, {61, kViewIOVariablen, ""},
    };
    int options = 0;
    for (int k = 0; k < menu->Count(); ++k) {
        TMenuItem& item = menu->Item(k);
        if (item.IsSeparator()) continue;
        ++options;
        const int child = ChildWindowOfCommand(item.tag);
        ASSERT_NE(child, 0) << item.Caption();
        item.Click();
        EXPECT_FALSE(NotAvailableShown()) << item.Caption();
        TACW& window = *WindowTable[std::size_t(child)];
        EXPECT_TRUE(window.Visible()) << item.Caption();
        TElementListWindow* list = ListOfChild(child);
        ASSERT_NE(list, nullptr) << item.Caption();
        EXPECT_GE(list->List()->control.RowCount(), 1) << item.Caption();
        for (const Expected& e : expected) {
            if (e.code != item.tag) continue;
            EXPECT_EQ(window.viewType, e.view) << item.Caption();
            if (*e.firstCaption) {
                EXPECT_EQ(GetListViewCaption(list->List(), 0), e.firstCaption) << item.Caption();
            }
        }
    }
    EXPECT_EQ(options, 8);  // with the IO card, "&IO-Variable" too
    // The procedure row names its procedure, the statement rows their code.
    EXPECT_EQ(GetListViewSubItem(ElementListWindows().procedures->List(), 0, 0), "Pumpen");
    EXPECT_EQ(GetListViewSubItem(ElementListWindows().statements->List(), 1, 3),
              "zaehlstand = zaehlstand + 1;");

    // A right click on a procedure shows its definition.
    HeadlessBoxes().Clear();
    TElementListWindow& procedures = *ElementListWindows().procedures;
    SetListViewIndex(procedures.List(), 1);
    procedures.List()->control.onPopup();
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_NE(HeadlessBoxes().shown.back().text.find("Procedure Pumpen;"), std::string::npos)
        << HeadlessBoxes().shown.back().text;

    // "System-Elemente" of "Systemdaten" as well.
    Choose(main, 195);
    EXPECT_FALSE(NotAvailableShown());
    ASSERT_NE(ElementListWindows().systemElements, nullptr);
    EXPECT_EQ(WindowTable[cwSystemelemente]->viewType, kViewSysVars);
    EXPECT_GT(ElementListWindows().systemElements->List()->control.RowCount(), 10);
    // A right click chooses the element and shows its definition.
    TElementListWindow& system = *ElementListWindows().systemElements;
    CurrentSysElementNumber() = 0;
    HeadlessBoxes().Clear();
    SetListViewIndex(system.List(), 0);
    system.List()->control.onPopup();
    const int data = WindowTable[cwSystemelemente]->currentLine;
    ASSERT_GE(data, 1000);
    EXPECT_EQ(CurrentSysElementNumber(), data % 1000);
    if (data / 1000 == 1) {
        ASSERT_TRUE(BoxState.modelessOpen);
        EXPECT_EQ(BoxState.modelessBox->boxtext().substr(0, 10), "Procedure ");
        CloseModelessBox();
    }
}

// "&Textvariable" releases the tutor's lock as entering a view does and
// shows the list in program font 3; building the list view again frees the
// old list and lists the project of now.
TEST_F(ElementListWindowsTest, TheTextVariableWindowListsInFontThreeAndIsBuiltAnew) {
    StartWithProject();
    TFontDesc desc;
    MakeFontDesc(kDefaultFixedFontName, 24, false, 0, desc);
    std::uint8_t stored[sizeof(TFontDesc)] = {};
    StoreFontDesc(desc, stored);
    FontFromStoredDesc(stored, ProgramFontObject(3));
    ASSERT_TRUE(ProgramFontObject(3));
    const int fontRows = std::abs(ProgramFontObject(3)->height) + 3;

    TACW& window = *WindowTable[cwTextvariable];
    Tutor().expectedCode = 182;
    ExecChildWindowCommand(window, 182);
    EXPECT_EQ(Tutor().expectedCode, 0);
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.viewType, kViewTextVariablen);
    TElementListWindow* list = ElementListWindows().textVariables.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List()->control.rowHeight, fontRows);
    EXPECT_EQ(list->List()->control.RowCount(), 1);

    core->Model().textvars.SetCount(2);
    core->Model().textvars[2].name = "Zweite";
    core->Model().listChanged[lkTextVariablen] = kListRefill;
    BuildTextVarListView(*core, window);
    list = ElementListWindows().textVariables.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List()->control.RowCount(), 2);
    EXPECT_EQ(list->List()->control.rowHeight, fontRows);
    EXPECT_EQ(core->Model().listChanged[lkTextVariablen], 0);
    // The rebuilt list keeps the actions of the element lists.
    SetListViewIndex(list->List(), 1);
    list->selected(2);
    EXPECT_EQ(window.currentLine, 2);
    ProgramFontObject(3).reset();
}

TEST_F(ElementListWindowsTest, ANewElementRefillsItsListOnTheNextTick) {
    StartWithProject();
    TACW& window = *WindowTable[cwTextvariable];
    ExecChildWindowCommand(window, 182);
    TElementListWindow* list = ElementListWindows().textVariables.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List()->control.RowCount(), 1);
    core->Model().textvars.SetCount(2);
    core->Model().textvars[2].name = "Zweite";
    core->Model().listChanged[lkTextVariablen] = kListRefill;
    RefreshListWindows(*core);
    EXPECT_EQ(list->List()->control.RowCount(), 2);
}

// A double click on a row opens the element's dialog; while it is open the
// idle pass refills the flagged list, which makes a new list control under
// the double click still being handled. The old control's view stays until
// the click has returned to the event loop, then goes; the new one lists
// the rows.
TEST_F(ElementListWindowsTest, AListRefilledUnderItsOwnDoubleClickOutlivesTheClick) {
    StartWithProject();
    TACW& window = *WindowTable[cwTextvariable];
    ExecChildWindowCommand(window, 182);
    TElementListWindow* list = ElementListWindows().textVariables.get();
    ASSERT_NE(list, nullptr);
    QPointer<QTreeWidget> clicked = list->List()->control.Widget();
    ASSERT_EQ(clicked->topLevelItemCount(), 1);
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([this](testing_support::TDialogDriver& d) {
        core->Model().listChanged[lkTextVariablen] = kListRefill;
        RefreshListWindows(*core);
        d.Press(kIdOk);
    });
    const QRect row = clicked->visualItemRect(clicked->topLevelItem(0));
    // A double click as the user makes it: a click, then the second press.
    QTest::mouseClick(clicked->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(clicked->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].result, kIdOk);
    QTreeWidget* now = ElementListWindows().textVariables->List()->control.Widget();
    EXPECT_NE(now, clicked.data());
    ASSERT_FALSE(clicked.isNull());
    EXPECT_FALSE(clicked->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());
    EXPECT_EQ(ElementListWindows().textVariables->List()->control.Widget(), now);
    EXPECT_EQ(now->topLevelItemCount(), 1);
}

// A name typed into the variable list renames the variable, which flags the
// list and asks whether the code follows; while that box is open the list
// timer refills the list, freeing the control whose edit is still being
// handled. The rename is kept, and the handler touches nothing of the
// freed control.
TEST_F(ElementListWindowsTest, AListRefilledUnderItsOwnRenameKeepsTheNewName) {
    TAW& main = StartWithProject();
    Choose(main, 60);
    TElementListWindow& list = *ElementListWindows().variables;
    QPointer<QTreeWidget> edited = list.List()->control.Widget();
    QTreeWidgetItem* item = nullptr;
    for (int r = 0; r < edited->topLevelItemCount(); ++r)
        if (edited->topLevelItem(r)->text(0) == "zaehlstand") item = edited->topLevelItem(r);
    ASSERT_NE(item, nullptr);
    edited->setCurrentItem(item);
    // The question's box: the list timer fires while it is open.
    struct TBoxWithTimer : HeadlessMessageBoxes {
        std::function<void()> whileOpen;
        bool MessageDialog(TMessageDlgKind kind, const std::string& text) override {
            if (whileOpen) whileOpen();
            return HeadlessMessageBoxes::MessageDialog(kind, text);
        }
        int SystemBox(const std::string& caption, const std::string& text,
                      std::uint32_t flags) override {
            if (whileOpen) whileOpen();
            return HeadlessMessageBoxes::SystemBox(caption, text, flags);
        }
    } boxes;
    boxes.whileOpen = [this] { RefreshListWindows(*core); };
    InstallMessageBoxes(&boxes);
    item->setText(0, "zaehlwert");  // the editor's commit
    InstallMessageBoxes(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Quellcode aktualisieren?"), std::string::npos);
    EXPECT_EQ(core->Model().variablen[std::size_t(vars.counter)].name.str(), "zaehlwert");
    QTreeWidget* now = ElementListWindows().variables->List()->control.Widget();
    EXPECT_NE(now, edited.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edited.isNull());
    bool listed = false;
    for (int r = 0; r < now->topLevelItemCount(); ++r)
        listed = listed || now->topLevelItem(r)->text(0) == "zaehlwert";
    EXPECT_TRUE(listed);
}

TEST_F(ElementListWindowsTest, CardsAndDriversInTheMainWindow) {
    TAW& main = StartWithProject();
    Choose(main, 185);  // "IO-Karten" in "Projektdaten"
    EXPECT_FALSE(NotAvailableShown());
    EXPECT_EQ(main.viewType, kViewIOKarten);
    EXPECT_EQ(main.menuNumber, 231);
    TElementListWindow* cards = ElementListWindows().ioCards.get();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->List()->control.RowCount(), 1);
    EXPECT_EQ(GetListViewSubItem(cards->List(), 0, 0), "Relais");
    EXPECT_EQ(GetListViewSubItem(cards->List(), 0, 2), "$0300");
    SetListViewIndex(cards->List(), 1);
    cards->List()->control.onClick();
    EXPECT_EQ(main.currentLine, 1);

    Choose(main, 128);  // "&Info": the card's description
    EXPECT_EQ(main.viewType, kViewIOKarteInfo);
    EXPECT_EQ(ElementListWindows().ioCards, nullptr);
    EXPECT_NE(Painted(main).find("Relaiskarte"), std::string::npos);
    LeaveView(main);
    EXPECT_EQ(main.viewType, kViewIOKarten);
    ASSERT_NE(ElementListWindows().ioCards, nullptr);  // the list is back

    ServeBySimulatedCard();
    Choose(main, 127);  // "&Daten": the channels with the bound variables' values
    EXPECT_EQ(main.viewType, kViewIOKarteDaten);
    EXPECT_EQ(main.menuNumber, 232);
    const std::string channels = Painted(main);
    EXPECT_NE(channels.find("IO-Karte:  1 $0300  Relais"), std::string::npos);
    EXPECT_NE(channels.find("Ventil"), std::string::npos);

    // "&Eingänge testen": all kinds, only the bound inputs, read through
    // the card's driver.
    HeadlessBoxes().answers = {false, true};
    Choose(main, 187);
    EXPECT_EQ(main.viewType, kViewIOEingaenge);
    const std::string inputs = Painted(main);
    EXPECT_NE(inputs.find("Taster"), std::string::npos);
    EXPECT_EQ(inputs.find("Fehler"), std::string::npos);
    EXPECT_EQ(inputs.find("Ventil"), std::string::npos);  // an output
    LeaveView(main);
    EXPECT_EQ(main.viewType, kViewIOKarteDaten);
    LeaveView(main);
    LeaveView(main);
    EXPECT_EQ(ElementListWindows().ioCards, nullptr);

    main.SetMenu(nullptr);
    RebuildMenu(main);
    ExecMainWindowCommand(main, 184);  // "IO-Treiber"
    EXPECT_FALSE(NotAvailableShown());
    EXPECT_EQ(main.viewType, kViewTreiber);
    ASSERT_NE(ElementListWindows().drivers, nullptr);
    EXPECT_EQ(GetListViewSubItem(ElementListWindows().drivers->List(), 0, 2), "Relaistreiber");
}

// A click in the channel view of a card chooses a channel line: the card
// stays the window's card and the chosen channel is drawn in the highlight
// colour. An output kind asked for the input read-in is asked for again.
TEST_F(ElementListWindowsTest, AClickedChannelIsHighlightedAndAnOutputKindIsNotReadIn) {
    TAW& main = StartWithProject();
    Choose(main, 185);
    SetListViewIndex(ElementListWindows().ioCards->List(), 1);
    ElementListWindows().ioCards->List()->control.onClick();
    ServeBySimulatedCard();
    Choose(main, 127);
    ASSERT_EQ(main.viewType, kViewIOKarteDaten);
    // The font colour each channel line is written in.
    auto lineColours = [&] {
        RecordingCanvas canvas(1000, 800);
        PaintWindow(main, canvas);
        std::string font, taster, ventil;
        for (const std::string& call : canvas.calls) {
            if (call.rfind("SetFont", 0) == 0) font = call;
            if (call.find(" Taster") != std::string::npos) taster = font;
            if (call.find(" Ventil") != std::string::npos) ventil = font;
        }
        return std::pair{taster, ventil};
    };
    const auto before = lineColours();
    EXPECT_EQ(before.first, before.second);
    // Lines: binary inputs 1 and 2, then the binary outputs 1 and 2 (Ventil
    // on output channel 2 is line 4, drawn on row 4 + 2).
    const int y = main.paintedOriginY + 5 * main.paintedLineHeight + 1;
    WindowLeftButtonDown(*core, main, 20, y);
    EXPECT_EQ(main.currentLine, 1);  // still card 1
    const auto after = lineColours();
    EXPECT_NE(after.first, after.second);
    EXPECT_EQ(after.first, before.first);

    // An odd kind is asked for again; cancelled there, nothing is read in.
    testing_support::TScriptedDialogs scripted;
    scripted.ThenPress(kIdYes);  // "Nur Eingänge einer IO-Art einlesen?"
    scripted.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "3");
        d.Press(kIdOk);
    });
    Choose(main, 187);
    EXPECT_EQ(main.viewType, kViewIOKarteDaten);
    int asked = 0;
    std::string captions;
    for (const auto& box : scripted.shown) {
        captions += "[" + box.caption + "]";
        asked += box.caption.starts_with("IO-Art") ? 1 : 0;
    }
    EXPECT_EQ(asked, 2) << captions;
}

// The list windows get their lists and panels at start-up: a click on a
// variable puts its places of use into the tree panel and its description
// into the memo, a click on a procedure its source into the memo; the
// first column of the variable list renames the variable, an invalid name
// brings the old one back.
TEST_F(ElementListWindowsTest, TreeAndMemoPanelsFollowTheClickAndTheFirstColumnRenames) {
    TAW& main = StartWithProject();
    TACW& variables = *WindowTable[cwVariable];
    TACW& procedures = *WindowTable[cwProzeduren];
    for (int child : {cwVariable, cwIOVariable, cwAnweisungen, cwBedingungen, cwProzeduren,
                      cwFunktionen, cwTextvariable, cwProzessvariable, cwSystemelemente})
        EXPECT_NE(UsageTreePanel(*WindowTable[std::size_t(child)]), nullptr) << child;
    EXPECT_TRUE(HasMemoPanel(variables));
    EXPECT_TRUE(HasMemoPanel(procedures));
    EXPECT_FALSE(HasMemoPanel(*WindowTable[cwFunktionen]));

    ProjectModel& m = core->Model();
    m.variablen[std::size_t(vars.counter)].beschreibung = "zählt die Takte"_cp;
    Choose(main, 60);
    TElementListWindow& list = *ElementListWindows().variables;
    int row = -1;
    for (int r = 0; r < list.List()->control.RowCount(); ++r)
        if (GetListViewCaption(list.List(), r) == "zaehlstand") row = r;
    ASSERT_GE(row, 0);
    SetListViewIndex(list.List(), row + 1);
    list.List()->control.onClick();
    EXPECT_EQ(variables.currentLine, vars.counter);
    EXPECT_EQ(MemoPanelText(variables), "Beschreibung: zählt die Takte"_cp);
    tvxtreeview* tree = UsageTreePanel(variables);
    const auto nodes = tree->control.AllNodes();
    ASSERT_GE(nodes.size(), 2u);
    EXPECT_EQ(tree->control.Text(nodes[0]), "Verwendung \"Variable zaehlstand\":");
    EXPECT_NE(tree->control.Text(nodes[1]).find(" R"), std::string::npos);
    EXPECT_NE(tree->control.Text(nodes[1]).find(" W"), std::string::npos);

    // The rename: an invalid name is refused, a valid one stored.
    std::string text = "9zaehler";
    list.List()->control.onEdited(text);
    EXPECT_EQ(text, "zaehlstand");
    EXPECT_EQ(m.variablen[std::size_t(vars.counter)].name.str(), "zaehlstand");
    HeadlessBoxes().answers = {false};  // the code keeps the old name
    text = "  zaehlwert ";
    list.List()->control.onEdited(text);
    EXPECT_EQ(m.variablen[std::size_t(vars.counter)].name.str(), "zaehlwert");
    EXPECT_EQ(m.changeFlags[cfVariablen], kChangedByEditor);

    m.uprocs->Find(1)->text[0] = '\0';
    std::strcpy(m.uprocs->Find(1)->text, "zaehlwert := 0;");
    Choose(main, 62);
    TElementListWindow& procs = *ElementListWindows().procedures;
    SetListViewIndex(procs.List(), 1);
    procs.List()->control.onClick();
    EXPECT_EQ(MemoPanelText(procedures), "zaehlwert := 0;");
}

// Deleting the only IO card leaves the card list free to be left: the
// user is not held in menu 231.
TEST_F(ElementListWindowsTest, TheCardListIsLeftAfterItsLastCardWasDeleted) {
    TAW& main = StartWithProject(true);
    ProjectModel& m = core->Model();
    m.ioKarten.SetCount(1);
    m.ioKarten[1].kartenname = "Relais";
    RebuildMenu(main);
    const int depth = main.viewStackDepth;
    Choose(main, 185);
    ASSERT_EQ(main.viewType, kViewIOKarten);
    main.currentLine = 1;
    HeadlessBoxes().answers = {true};
    Choose(main, 113);  // "Löschen"
    EXPECT_EQ(m.ioKarten.Count(), 0u);
    HeadlessBoxes().Clear();
    Choose(main, 100);  // "Zurück"
    EXPECT_EQ(LastBox(), "");
    EXPECT_NE(main.viewType, kViewIOKarten);
    EXPECT_EQ(main.viewStackDepth, depth);
    EXPECT_NE(main.menuNumber, 231);
}

TEST_F(ElementListWindowsTest, DuringARunTheVariableWindowShowsTheValueOfEachCycle) {
    TAW& main = StartWithProject(true);
    auto hand = std::make_unique<testing_support::HandDeadlines>();
    testing_support::HandDeadlines* deadlines = hand.get();
    main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
    Choose(main, 60);  // "&Variable"
    TElementListWindow* list = ElementListWindows().variables.get();
    ASSERT_NE(list, nullptr);
    // "zaehlstand" is the last of the three in name order.
    ASSERT_EQ(GetListViewCaption(list->List(), 2), "zaehlstand");
    const auto value = [&] { return GetListViewSubItem(list->List(), 2, kVariableValueCell - 1); };
    EXPECT_EQ(value(), "0 ");

    ExecChildWindowCommand(*WindowTable[cwAnweisungen], 230);
    Choose(main, 210);  // "Ausführen"
    Choose(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running());
    // The run hides the element windows but the one whose values it watches.
    EXPECT_TRUE(WindowTable[cwVariable]->Visible());
    EXPECT_FALSE(WindowTable[cwAnweisungen]->Visible());
    for (int cycle = 1; cycle <= 3; ++cycle) {
        deadlines->Pass(1);
        main.timers.Find(kTimerBackground)->Tick();
        RefreshListWindows(*core);
        const Extended counted =
            core->Model().variablen[std::size_t(vars.counter)].wert.ToExtended();
        EXPECT_GT(counted, 0) << cycle;
        EXPECT_EQ(value(), std::to_string(int(counted)) + " ") << cycle;
    }
    const std::string before = value();
    deadlines->Pass(1);
    RefreshListWindows(*core);
    EXPECT_NE(value(), before);
    Choose(main, 241);
}

// A variable or IO variable window the user has minimised is put away at the
// start of a run like the other element windows: it does not come back over
// the run's display.
TEST_F(ElementListWindowsTest, AMinimisedVariableWindowDoesNotComeBackOverTheRun) {
    TAW& main = StartWithProject(true);
    // "&Variable" and "&IO-Variable" with their windows
    const std::pair<int, int> lists[] = {{60, cwVariable}, {61, cwIOVariable}};
    for (const auto& [menuCode, child] : lists) {
        Choose(main, menuCode);
        TACW& window = *WindowTable[std::size_t(child)];
        ASSERT_TRUE(window.Visible()) << "child " << child;
        ExecChildWindowCommand(window, 158);  // "&Minimieren"
        ASSERT_TRUE(window.Minimised()) << "child " << child;
    }
    Choose(main, 210);  // "Ausführen"
    Choose(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running());
    for (const auto& [menuCode, child] : lists) {
        const TACW& window = *WindowTable[std::size_t(child)];
        EXPECT_FALSE(window.Visible() && !window.Minimised()) << "child " << child;
    }
    Choose(main, 241);
}

// "Listenart" in the variables window switches the variable list between
// its full and its short column set and back; in another list it changes
// nothing and says that it is not available.
TEST_F(ElementListWindowsTest, ListenartSwitchesTheColumnSetOfTheVariableList) {
    TAW& main = StartWithProject();
    Choose(main, 60);
    TACW& window = *WindowTable[std::size_t(cwVariable)];
    ASSERT_EQ(window.viewType, kViewVariablen);
    auto columns = [] {
        const auto& control = ElementListWindows().variables->List()->control;
        std::string captions;
        for (int k = 1; k <= control.ColumnCount(); ++k) captions += control.ColumnCaption(k) + "|";
        return captions;
    };
    const std::string full = columns();
    const int rows = ElementListWindows().variables->List()->control.RowCount();
    Choose(window, 416);
    const std::string shortSet = columns();
    EXPECT_NE(shortSet, full);
    EXPECT_LT(ElementListWindows().variables->List()->control.ColumnCount(),
              int(std::count(full.begin(), full.end(), '|')));
    EXPECT_EQ(ElementListWindows().variables->List()->control.RowCount(), rows);
    Choose(window, 416);
    EXPECT_EQ(columns(), full);
    EXPECT_FALSE(VariableListShort());

    Choose(main, 62);
    TACW& procedures = *WindowTable[std::size_t(cwProzeduren)];
    procedures.ExecMenuCommand(416);  // the visualisation lists' column sets
    EXPECT_FALSE(VariableListShort());
    EXPECT_EQ(columns(), full);
}

}  // namespace
}  // namespace valdoran
