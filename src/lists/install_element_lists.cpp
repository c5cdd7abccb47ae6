/*
 * Connects the element lists to the program in two ways: painters that draw a view's text
 * directly, and list windows held in one program-wide set of slots. A painter fetches the model
 * and settings anew through the program each time it runs, so it draws the current state. A list
 * window is built from a kind, which supplies its columns, row count and row texts, and is filled
 * right after it is made. The display switches for the variable and IO lists are plain shared
 * values, so changing one shows only after the matching refresh function has run.
 */
#include "lists/install_element_lists.h"

#include <algorithm>
#include <span>

#include "engine/program/program_startup.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/strings.h"
#include "editing/usage/element_use.h"
#include "lists/io/io_card_views.h"
#include "lists/reports/project_reports.h"
#include "lists/statements/statement_lists.h"
#include "lists/text/list_text.h"
#include "lists/variables/variable_lists.h"
#include "lists/windows/element_list_kinds.h"
#include "project/files/file_names.h"
#include "ui/framework/views/view_painters.h"

namespace valdoran {

// A setting of 0 means that no colour is chosen and leaves the display colour as it is. The
// colours live in the shared ListDisplay, so painters call this before they draw, and a colour
// taken earlier stays in force when its setting goes back to 0.
void TakeListColours(const TProgramOptions& options) {
    TListDisplay& d = ListDisplay();
    if (options.tableRowColour != 0) d.lineColor = TColorRef(options.tableRowColour);
    if (options.tableHeadColour != 0) d.headerColor = TColorRef(options.tableHeadColour);
    if (options.tableTitleColour != 0) d.titleColor = TColorRef(options.tableTitleColour);
}

void InstallElementLists(ValdoranProgram& program, TKeywordUse keywordUse) {
    // The painters keep this pointer after the function has returned, so the program must live as
    // long as they can be called.
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewVariablen, [p](const TViewTarget& target, const TRect&) {
        if (!PainterUserMode()) return;  // a list control outside user mode
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        const auto& order = m.nameIndexes.variablen;
        // Entry 0 of the name order is not counted, hence the size less 1. The smaller bound wins:
        // with 10 variables but 8 entries, last is 7, and no entry past the end is read.
        const int last = std::min<int>(int(m.variablen.Count()), int(order.entries.size()) - 1);
        ListUserVariableValues(m, 1, 1, target.firstLine, order.entries, target.currentLine, last);
    });
    RegisterViewPainter(kViewSysVars, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        const ProjectModel& m = p->Model();
        const auto& order = m.nameIndexes.sysVariablen.entries;
        // The span includes entry 0, so 5 system variables need 6 entries. Taking the smaller of
        // this and the real size keeps first() within the order, which it requires.
        const std::size_t size = std::min(m.sysvars.Count() + 1, order.size());
        ListSystemVariables(m, 1, 1, target.firstLine, std::span(order).first(size),
                            target.currentLine);
    });
    RegisterViewPainter(kViewKalibrieren, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        const int n = target.currentLine;
        // The window's line serves as the number of the IO variable, counted from 1. With no such
        // variable, as in an empty project, nothing is drawn.
        if (n < 1 || n > int(m.iovars.Count())) return;
        ListCalibrationData(2, 1, 0, m.iovars[std::size_t(n)], kIOSkalierungen);
    });
    RegisterViewPainter(kViewAnweisungsPool, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        WriteStatementTextList(false, false, 1, *m.anweisungen, m.nameIndexes.anweisungen.entries,
                               target.currentLine, target.firstLine, target.firstColumn,
                               TextScreen.TextRowCount, 1);
    });
    RegisterViewPainter(kViewIOKarteInfo, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        CardDescription(p->Model(), 2, 2, target.currentLine);
    });
    RegisterViewPainter(kViewIOKarteDaten, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        const int card = target.currentLine;
        // These values stay when the card is out of range or LocateChannelLine finds no channel.
        // No channel has kind -1, so no row is then drawn as selected.
        int kind = -1, channel = 0;
        if (card >= 1 && card <= int(m.ioKarten.Count()))
            LocateChannelLine(m.IOKarteRun(card), SelectedChannelLine(), kind, channel);
        // The kept table can belong to a card viewed earlier. Its values are used only when the
        // card numbers agree; otherwise the list gets an empty set, from which each channel reads
        // as 0.
        const TCardChannelTable& table = CardChannelTable();
        const TChannelValues none{iokarte{}};
        ListCardChannels(m, 1, 1, card, table.card == card ? table.values : none, channel, kind,
                         4 - target.firstLine);
    });
    RegisterViewPainter(kViewIOEingaenge, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        const TCardReadIn& read = CardReadIn();
        // The card comes from the stored read-in and not from the window's current line, so the
        // values always match the card they were read from. Only the scroll position is taken from
        // the window.
        ListCardInputs(p->Model(), read.card, read.onlyBound, read.values, 4 - target.firstLine, 1,
                       1, read.selector);
    });
    RegisterViewPainter(kViewVersionen, [p](const TViewTarget&, const TRect&) {
        const ProjectModel& m = p->Model();
        WriteTextAt(1, 1, "Projekt:");
        {
            // The inner block limits the data scope to the file name, so that it has ended before
            // the next heading is written.
            const ElementDataScope data;
            WriteTextAtRaw(9, 1, p->FileNames().Name(pfName));
        }
        WriteTextAt(2, 2, "Versionen:");
        DataVersionList(m, 2, 3, m.versionen);
        WriteTextAt(40, 2, "AG-Versionen:");
        DataVersionList(m, 40, 3, m.versionenAG);
    });
    RegisterViewPainter(kViewMax, [p](const TViewTarget&, const TRect&) {
        TakeListColours(p->Data().options);
        LoadReport(p->Model(), 1, 1);
    });
    RegisterViewPainter(kViewRecordSizes,
                        [](const TViewTarget&, const TRect&) { RecordSizeReport(2, 2); });
    // An empty function would throw when called, so the view gets its painter only when there is a
    // counter to ask.
    if (keywordUse)
        RegisterViewPainter(
            kViewPascalElemente, [p, keywordUse](const TViewTarget& target, const TRect&) {
                TakeListColours(p->Data().options);
                // The uses are counted anew on each paint, so the cost of keywordUse is part of
                // drawing this view.
                const auto counts = keywordUse();
                WriteLanguageUsageList(1, 1, 40, counts, target.currentLine, target.firstLine);
            });
}

// Takes the colours first, as the painters do, because the summary is drawn outside the registered
// views. The folder is shown without its closing backslash.
void DrawProjectSummary(ValdoranProgram& program) {
    TakeListColours(program.Data().options);
    ProjectSummary(program.Model(), program.FileNames().Name(pfProjekt),
                   StripTrailingChar(program.FileNames().Name(pfFolder), '\\'), 2, 1);
}

// The set is made on the first call and shared by all callers; the slots own their windows, and an
// empty slot means that the list does not exist.
TElementListWindows& ElementListWindows() {
    static TElementListWindows windows;
    return windows;
}

// Assigning an empty set destroys every list window. References returned earlier by the Create
// functions are invalid afterwards.
void ClearElementListWindows() {
    ElementListWindows() = TElementListWindows{};
}

namespace {

// The new window is complete before the assignment destroys the one that was in the slot, so for a
// moment both exist. The slot keeps ownership; the returned reference holds until the slot is
// replaced or cleared.
TElementListWindow& Create(std::unique_ptr<TElementListWindow>& slot, TWindow& window,
                           ProjectModel& m, TElementListKind kind) {
    slot = std::make_unique<TElementListWindow>(window, m, std::move(kind));
    slot->Fill();
    return *slot;
}

}  // namespace

namespace {

using TListSlot = std::unique_ptr<TElementListWindow> TElementListWindows::*;

// The slot is given as a pointer to a member, so one function serves the lists whose kind depends
// on the model alone. makeKind is called once, here, and whatever switches it reads are taken as
// they stand at that moment.
template <class MakeKind>
TElementListWindow& CreateIn(TListSlot slot, ValdoranProgram& program, TWindow& window,
                             MakeKind makeKind) {
    ProjectModel& m = program.Model();
    return Create(ElementListWindows().*slot, window, m, makeKind(m));
}

}  // namespace

// The number is used directly as the index into the counts. A number outside them gives 0 instead
// of an invalid read, so the text-variable list can ask for any row, even when the counts hold
// fewer entries than the model has variables.
std::uint32_t TextVariableUses(int n) {
    const auto& counts = ElementUse().textvars;
    return n >= 0 && n < int(counts.size()) ? counts[std::size_t(n)] : 0u;
}

// Returned by reference so that callers can both read and set it. Setting it does not touch an
// existing list; RefreshVariableList must follow.
bool& VariableListShort() {
    static bool shortColumns = false;
    return shortColumns;
}

// Replaces the kind of the existing window instead of making a new one, so references to the
// window stay valid. Without a window nothing happens, and the switch is read when the list is
// next created.
void RefreshVariableList(ValdoranProgram& program) {
    if (TElementListWindow* list = ElementListWindows().variables.get())
        list->SetKind(VariableListKind(program.Model(), VariableListShort()));
}

TElementListWindow& CreateVariableListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::variables, program, window,
                    [](ProjectModel& m) { return VariableListKind(m, VariableListShort()); });
}

bool& IOListDescription() {
    static bool description = false;
    return description;
}

int& IOListCard() {
    static int card = 0;
    return card;
}

namespace {

// The card has precedence: while one is chosen, the description switch has no effect on the list.
// Creation and refresh both go through this function, so they cannot choose different kinds for
// the same settings.
TElementListKind CurrentIOListKind(ProjectModel& m) {
    if (IOListCard() > 0) return IOChannelListKind(m, IOListCard());
    return IOVariableListKind(m, IOListDescription());
}

}  // namespace

TElementListWindow& CreateIOVariableListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::ioVariables, program, window, CurrentIOListKind);
}

// Must run after a change of the card or the description switch, both of which are read here again
// for the existing window.
void RefreshIOVariableList(ValdoranProgram& program) {
    if (TElementListWindow* list = ElementListWindows().ioVariables.get())
        list->SetKind(CurrentIOListKind(program.Model()));
}

void FillIOListByCard(ValdoranProgram& program, int card) {
    // Negative numbers become 0, the name order. The card has to be stored before the refresh,
    // which reads it to choose the kind.
    IOListCard() = std::max(card, 0);
    RefreshIOVariableList(program);
}

tvxlistview& CreateRunTraceList(TWindow& window, TListViewPtr& list) {
    TListViewColumns columns;
    columns.titles = {"A/B/Zeit", "Bemerkung"};
    columns.widths = {20 * 8, 80 * 8};
    return CreateListView(window, 0, false, nullptr, columns, nullptr, nullptr, nullptr, list);
}

void AddRunTraceLine(tvxlistview& list, const std::string& where, const std::string& remark) {
    const std::string texts[] = {where, remark};
    AddListViewRow(&list, 0, texts);
}

// The two lists with switches get a new kind, so that their columns follow the current settings;
// the others keep their kind and are only filled again. Slots without a window are skipped.
void RebuildStandardLists(ValdoranProgram& program) {
    TElementListWindows& w = ElementListWindows();
    RefreshIOVariableList(program);
    RefreshVariableList(program);
    for (auto* slot : {&w.systemElements, &w.procedures, &w.functions, &w.conditions,
                       &w.statements})
        if (*slot) (*slot)->Fill();
}

TElementListKind ProgramAddinListKind(ProjectModel& m) {
    // The functions below keep this pointer and read the model whenever they are called, so added
    // or removed entries show at the next fill. The model must outlive every window that uses the
    // kind.
    ProjectModel* model = &m;
    return NumberedListKind(
        59,
        [](TListColumnsRec& c) { c.Set({{"NR", 4}, {"Datei", 40}, {"Beschreibung", 60}}); },
        [model] { return int(model->addIns.Count()); },
        [model](int n, TListRowRec& row) {
            row.Clear();
            const TAddInRec& a = model->addIns[std::size_t(n)];
            row.cells[0] = PadStrLeft(3, std::to_string(n));
            row.cells[1] = a.pfad.view();
            row.cells[2] = a.beschreibung.view();
            return 2;
        });
}

TElementListKind ProjectAddinListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    return NumberedListKind(
        60, [](TListColumnsRec& c) { c.Set({{"NR", 4}, {"Name", 60}}); },
        [model] { return std::clamp<int>(model->param.addInZahl, 0, kMaxProjektAddIns); },
        [model](int n, TListRowRec& row) {
            row.Clear();
            row.cells[0] = PadStrLeft(3, std::to_string(n));
            // Rows count from 1 but the array from 0: row 1 shows entry 0.
            row.cells[1] = model->param.addIns[std::size_t(n - 1)].view();
            return 1;
        });
}

TElementListWindow& CreateProgramAddinListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::programAddins, program, window, ProgramAddinListKind);
}

TElementListWindow& CreateProjectAddinListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::projectAddins, program, window, ProjectAddinListKind);
}

TElementListWindow& CreateProcessVariableListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::processVariables, program, window,
                    ProcessVariableListKind);
}

TElementListWindow& CreateStatementListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::statements, program, window, StatementListKind);
}

TElementListWindow& CreateConditionListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::conditions, program, window, ConditionListKind);
}

TElementListWindow& BuildTextVarListControl(ValdoranProgram& program, TWindow& window,
                                            int fontSlot) {
    auto& slot = ElementListWindows().textVariables;
    // Unlike Create, this destroys the old window before it builds the new one, so the two never
    // exist together.
    slot.reset();
    slot = std::make_unique<TElementListWindow>(
        window, program.Model(), TextVariableListKind(program.Model(), TextVariableUses));
    // The font slot is set between construction and Fill so that it is already in place for the
    // first fill. This step is why the function does not use Create.
    slot->fontSlot = fontSlot;
    slot->Fill();
    return *slot;
}

TElementListWindow& CreateProcedureListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::procedures, program, window, ProcedureListKind);
}

TElementListWindow& CreateFunctionListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::functions, program, window, FunctionListKind);
}

TElementListWindow& CreateSystemElementListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::systemElements, program, window, SystemElementListKind);
}

TElementListWindow& CreateDriverListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::drivers, program, window, DriverListKind);
}

TElementListWindow& CreateIOCardListWindow(ValdoranProgram& program, TWindow& window) {
    return CreateIn(&TElementListWindows::ioCards, program, window, IOCardListKind);
}

// User mode limits the list to the first three fonts. The font list takes this number when it is
// created, so a later change of mode shows only in a list made anew.
int FontKindCount(ValdoranProgram& program) {
    return program.Data().param.anwendermodus != 0 ? 3 : kProgramFontSlots;
}

TElementListWindow& CreateFontListWindow(ValdoranProgram& program, TWindow& window) {
    ValdoranProgram* p = &program;
    return Create(ElementListWindows().fonts, window, program.Model(),
                  FontListKind([p](int k) -> const std::uint8_t* {
                      // Font numbers start at 1; a number outside the slots gives null instead of
                      // a read past the settings.
                      return k >= 1 && k <= kProgramFontSlots ? p->Data().param.Font(k) : nullptr;
                  }, FontKindCount(program)));
}

// The pool belongs to the program's data and not to the model, so both are passed. The pool
// pointer is dereferenced here and must be set before the call; the same holds for the function
// pool.
TElementListWindow& CreatePoolProcedureListWindow(ValdoranProgram& program, TWindow& window) {
    return Create(ElementListWindows().poolProcedures, window, program.Model(),
                  PoolProcedureListKind(program.Model(), *program.Data().lists.procs));
}

TElementListWindow& CreatePoolFunctionListWindow(ValdoranProgram& program, TWindow& window) {
    return Create(ElementListWindows().poolFunctions, window, program.Model(),
                  PoolFunctionListKind(program.Model(), *program.Data().lists.funcs));
}

// Updates values in place and neither adds nor removes rows; a change in the number of elements
// needs a fill. The font list and the two pool lists are not part of this pass. A new slot whose
// values change during a run has to be added here.
void RefreshElementListValues() {
    TElementListWindows& w = ElementListWindows();
    for (auto* slot : {&w.variables, &w.ioVariables, &w.processVariables, &w.statements,
                       &w.conditions, &w.textVariables, &w.procedures, &w.functions,
                       &w.systemElements, &w.drivers, &w.ioCards, &w.programAddins,
                       &w.projectAddins})
        if (*slot) (*slot)->RefreshValues();
}

}  // namespace valdoran
