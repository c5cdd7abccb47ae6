/*
 * Copies one statement or routine out of the project into a single shared work record and paints
 * the window from that record. A command handler maps the selected line or system element to a
 * kind and number, the record is filled, and the window is then switched to this view, scrolled to
 * the top and repainted. The painter takes no data of its own: it derives the text lines from the
 * record at each paint and puts the function block below them. The record must therefore be
 * complete before the window is repainted.
 */
#include "ui/mainwindow/windows/definition_window.h"

#include <algorithm>

#include "editing/elements/element_clipboard.h"
#include "editing/flow/flow_drawing.h"
#include "editing/flow/function_block.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/colours.h"
#include "foundation/drawing/text_screen.h"
#include "lists/routines/routine_texts.h"
#include "project/code/sys_routine_view.h"
#include "project/records/record_defaults.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdCodegrafik = 760;
// The definition text is never cut in this window.
constexpr std::size_t kNoLimit = 1000000;
// System element classes of a system procedure and a system function.
constexpr int kClassSysProzedur = 74;
constexpr int kClassSysFunktion = 75;

// Splits at line feeds, drops a carriage return at a line's end and removes empty lines at the end
// of the text, while empty lines in between stay. "a\r\n\r\nb\n\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool IsUserRoutine(TDefinitionKind kind) {
    return kind == dkwProzedur || kind == dkwFunktion;
}

void PaintDefinitionWindow(const TViewTarget& target) {
    const TDefinitionWindowRec& rec = DefinitionWindowData();
    if (rec.kind == dkwKeine || !rec.work) return;
    const std::vector<std::string> lines = DefinitionWindowLines(rec);
    // Scroll positions count from 1. A smaller first line is taken as 1, and the first column
    // becomes a zero-based offset into the text.
    const int first = std::max<int>(target.firstLine, 1);
    const int offset = std::max<int>(target.firstColumn, 1) - 1;
    const int rows = std::max<int>(TextScreen.TextRowCount, 1);
    int row = 1;
    // The last row is left free: with 10 text rows the lines fill rows 1 to 9 at most.
    for (int k = first; k <= int(lines.size()) && row < rows; ++k, ++row) {
        const std::string& line = lines[std::size_t(k - 1)];
        // A line that ends left of the scrolled column is written as empty text, which also keeps
        // substr within the line.
        WriteTextAtRaw(1, row, offset < int(line.size()) ? line.substr(std::size_t(offset)) : "");
    }
    ICanvas* canvas = OutputCanvas();
    if (!canvas) return;
    // The block of the element below its text.
    TFlowDrawing d;
    SetFlowChartCellSize(d, TextScreen.CharWidth, TextScreen.LineHeight);
    const int columns = std::max<int>(TextScreen.TextColumnCount, 1);
    // Half the window's columns, held between 20 and 60: 100 columns give 50, 30 give 20 and 200
    // give 60.
    const int blockColumns = std::clamp(columns / 2, 20, 60);
    std::vector<std::string> arguments;
    const TFunctionBlock block =
        FunctionBlockOfRoutine(*rec.work, rec.kind == dkwFunktion || rec.kind == dkwSysFunktion,
                               arguments);
    TFunctionBlock shown = block;
    if (rec.kind == dkwAnweisung) shown.caption = rec.title;
    const int y = CellToPixel(1, row + 1).y;
    const int x = CellToPixel(2, row).x + blockColumns * int(TextScreen.CharWidth) / 2;
    const int height = DrawFunctionBlock(*canvas, d, x, blockColumns, y, shown, 0, kColorRefWhite);
    // The block's pixel height is rounded up to whole rows, so what follows does not start inside
    // it. A height of 50 with lines of 16 gives (50 + 15) / 16 = 4 rows.
    int below = row + 2 + (height + int(TextScreen.LineHeight) - 1) / std::max<int>(TextScreen.LineHeight, 1);
    if (IsUserRoutine(rec.kind)) DrawDefinitionInterface(below + 1, columns, rec.variables);
}

}  // namespace

// One record serves the whole program. It is made at the first call, and ShowDefinitionWindow
// replaces its content each time.
TDefinitionWindowRec& DefinitionWindowData() {
    static TDefinitionWindowRec rec;
    return rec;
}

std::vector<std::string> DefinitionWindowLines(const TDefinitionWindowRec& rec) {
    std::vector<std::string> lines;
    if (rec.kind == dkwKeine || !rec.work) return lines;
    lines.push_back(rec.title);
    // System routines show their signature and, when there is one, the help text; the other kinds
    // go through RoutineDefinitionText.
    if (rec.kind == dkwSysProzedur || rec.kind == dkwSysFunktion) {
        lines.push_back(RoutineSignature(rec.work->head) + ";");
        const std::string help = rec.work->head.helpText.str();
        if (!help.empty()) {
            lines.push_back("Beschreibung:");
            for (std::string& l : SplitLines(help)) lines.push_back(std::move(l));
        }
        return lines;
    }
    for (std::string& l : SplitLines(RoutineDefinitionText(*rec.work, kNoLimit)))
        lines.push_back(std::move(l));
    return lines;
}

bool ShowDefinitionWindow(ValdoranProgram& program, int kind, int number) {
    ProjectModel& m = program.Model();
    // The work copy is built apart from the shared record and moved in only after kind and number
    // are accepted. A false return so leaves the window's present content alone.
    auto work = std::make_unique<procfunctyp>();
    ClearProcFuncRec(*work);
    std::string title;
    std::vector<TRoutineVariableUse> variables;
    switch (kind) {
        case dkwAnweisung:
            // Valid numbers run from 1 to the smaller of the stored count and kMaxAnweisungIndex.
            if (number < 1 || number > std::min<int>(m.anweisungen->count, kMaxAnweisungIndex))
                return false;
            ConvertAnweisungToProcfunctyp(m, number, *work);
            title = "Anweisung " + std::to_string(number);
            break;
        case dkwSysProzedur:
        case dkwSysFunktion: {
            const TSysRoutineTable table = kind == dkwSysFunktion ? TSysRoutineTable::Functions
                                                                 : TSysRoutineTable::Procedures;
            const TSysRoutineRec* r = SysRoutineView().Routine(table, number);
            if (!r) return false;
            MakeProcTypFromDescriptor(*r, *work);
            title = (kind == dkwSysFunktion ? "System-Funktion " : "System-Prozedur ") + r->name.str();
            break;
        }
        case dkwProzedur:
        case dkwFunktion: {
            const TProcFuncTable& t = kind == dkwFunktion ? *m.ufuncs : *m.uprocs;
            const procfunctyp* r = t.Find(number);
            // An entry that Find returns is still refused when its number lies beyond the table's
            // count.
            if (!r || number > int(t.count)) return false;
            *work = *r;
            title = (kind == dkwFunktion ? "Funktion " : "Prozedur ") + r->head.name.str();
            // The list of used elements is made again for this routine.
            for (const auto& [name, counts] :
                 ElementUseAnalysis(m).ListRoutineVariables(kind == dkwFunktion, number))
                variables.push_back({name, (counts >> 16) != 0, (counts & 0xFFFF) != 0});
            break;
        }
        default: return false;
    }
    TDefinitionWindowRec& rec = DefinitionWindowData();
    rec.kind = TDefinitionKind(kind);
    rec.number = number;
    rec.title = title;
    rec.work = std::move(work);
    rec.variables = std::move(variables);
    // Counted last, because DefinitionWindowLines reads the kind, title and work just stored.
    rec.lineCount = int(DefinitionWindowLines(rec).size());

    TACW* w = WindowTable[cwCodegrafik];
    // Without the window the record is still filled and the call counts as done.
    if (!w) return true;
    // The window's view is replaced (nothing saved), its caption names the
    // element.
    TACW* caller = WindowTable[0] ? WindowTable[0] : w;
    EnterView(*caller, w, kViewDefinitionWindow, kMenuDefinitionWindow, rec.title);
    // Scrolled back to the top, the lines counted anew.
    w->verticalRange.position = 1;
    w->horizontalRange.position = 1;
    // Twenty lines beyond the text leave room to scroll, since the painter draws the block below
    // the last line.
    SetLineRange(*w, 1, std::max(rec.lineCount + 20, 2), 0);
    SetColumnRange(*w, 1, 100, 0);
    ShowChildWindow(*w);
    RepaintWindow(*w);
    return true;
}

bool ShowSelectedInDefinitionWindow(ValdoranProgram& program, TACW& window) {
    // In the statement and routine lists the current line is itself the element number; the system
    // element view takes class and number from the tree's selection instead.
    const int n = window.currentLine;
    switch (window.viewType) {
        case kViewAnweisungen: return ShowDefinitionWindow(program, dkwAnweisung, n);
        case kViewSysVars:
            if (CurrentSysElementClass() == kClassSysProzedur)
                return ShowDefinitionWindow(program, dkwSysProzedur, CurrentSysElementNumber());
            if (CurrentSysElementClass() == kClassSysFunktion)
                return ShowDefinitionWindow(program, dkwSysFunktion, CurrentSysElementNumber());
            return false;
        case kViewProzeduren: return ShowDefinitionWindow(program, dkwProzedur, n);
        case kViewFunktionen: return ShowDefinitionWindow(program, dkwFunktion, n);
        default: return false;
    }
}

void RegisterDefinitionWindow(TCommandRegistry& registry, ValdoranProgram& program) {
    // The handler keeps a plain pointer, so the program must outlive its registration. The painter
    // captures nothing, as it reads the shared record.
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewDefinitionWindow,
                        [](const TViewTarget& target, const TRect&) { PaintDefinitionWindow(target); });
    registry.Register(TDispatcher::Child, kCmdCodegrafik, [p](TACW& window, TCommandCode) {
        ShowSelectedInDefinitionWindow(*p, window);
    });
}

}  // namespace valdoran
