/*
 * Prints definitions of statements and routines, and lists of the system routines, from child
 * window commands. Each command works out a view number and the elements to print, then hands a
 * page painter to RunJob, which starts the print job and repaints the window. A painter draws one
 * page per call and returns whether another page follows. The view number, not the window, decides
 * which table the elements come from, so the commands for a fixed view rely on the window's
 * current line counting in that same table.
 */
#include "ui/mainwindow/commands/definition_print_commands.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/drawing/fonts.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "lists/routines/routine_print_lists.h"
#include "lists/windows/definition_printing.h"
#include "project/code/sys_routine_view.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/print_commands.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr int kViewAnweisungen = 5;
constexpr int kViewSysProcs = 10;
constexpr int kViewSysFuncs = 11;
constexpr int kViewUprocs = 16;
constexpr int kViewUfuncs = 17;
// The lines of a definition that its own page prints.
constexpr int kDefinitionPageLines = 100;

// Courier New has one width for all characters, so the columns and indents of the printed code
// line up.
TFontDesc PrintFont() {
    TFontDesc font;
    MakeFontDesc("Courier New", 9, false, 0, font);
    return font;
}

// Runs the job; a failing printer is reported.
void RunJob(TACW& window, const std::string& title, const std::string& jobName, int count,
            const TPrintPageProc& painter) {
    // An exception from the job ends here as a message, so it does not leave the command handler.
    // The repaint after the block runs in both cases. Exceptions not derived from std::exception
    // still pass through.
    try {
        PrintJob(window.Ref(), title, jobName, count, PrintFont(), painter);
    } catch (const std::exception& e) {
        ShowFehlerMeldung(e.what());
    }
    RepaintWindow(window);
}

// The highest element number that may be printed for a view. Counts of the project's own tables
// are capped by their capacity, and an unknown view gives 0, which makes PrintSelectedDefinition
// refuse every line.
int ElementCount(const ProjectModel& m, int view) {
    switch (view) {
        case kViewAnweisungen: return std::min<int>(m.anweisungen->count, kMaxAnweisungIndex);
        case kViewSysProcs: return SysRoutineView().Count(TSysRoutineTable::Procedures);
        case kViewSysFuncs: return SysRoutineView().Count(TSysRoutineTable::Functions);
        case kViewUprocs: return std::min<int>(m.uprocs->count, kProcFuncCapacity);
        case kViewUfuncs: return std::min<int>(m.ufuncs->count, kProcFuncCapacity);
        default: return 0;
    }
}

// The selected element's definition: one page, lines 1..100.
void PrintSelectedDefinition(ValdoranProgram& p, TACW& window, int view, const char* title,
                             const char* jobName) {
    ProjectModel& m = p.Model();
    const int n = window.currentLine;
    // Element numbers start at 1, so a current line of 0 means nothing is selected and the command
    // ends without a message.
    if (n < 1 || n > ElementCount(m, view)) return;
    const TListPrintHeader header = PrintHeaderOf(p);
    // The painter refers to local variables of this function, so it must not be kept beyond the
    // call of RunJob.
    RunJob(window, title, jobName, 1, [&](std::uint16_t page, std::uint16_t, TPrintArea&) {
        PrintPageHeader(kListPrintLeftColumn, kListPrintHeaderRow, header, "", page);
        int row = kListPrintFirstRow;
        int lines = 0;
        WriteDefinitionText(1, kDefinitionPageLines, kListPrintLeftColumn, m, n, view, lines, row);
        return false;
    });
}

void PrintDefinitions(ValdoranProgram& p, TACW& window, int view, std::vector<int> elements,
                      bool individual) {
    ProjectModel& m = p.Model();
    // Taken before the vector is moved into the page object below; afterwards its size could no
    // longer be relied on.
    const int count = int(elements.size());
    // With individual choice each element is put to the user by its title; an empty function means
    // that all elements are printed without asking.
    auto ask = individual ? std::function<bool(int)>([&m, view](int n) {
        return AskFrage(DefinitionElementTitle(m, view, n) + " drucken?");
    })
                          : std::function<bool(int)>();
    // The page object keeps its place in the list from one page to the next. It is shared because
    // the painter is stored as a copyable function, and all copies must go on from the same place.
    auto pages = std::make_shared<TDefinitionListPages>(m, view, std::move(elements),
                                                        PrintHeaderOf(p), std::move(ask));
    RunJob(window, "Definitionsliste", "DEFLISTE" + std::to_string(int(window.viewType)), count,
           [pages](std::uint16_t page, std::uint16_t rows, TPrintArea&) {
               return pages->Page(page, rows);
           });
}

// "Alle # drucken" or "Individuell auswählen" over the window's kind.
void PrintDefinitionList(ValdoranProgram& p, TACW& window) {
    const int view = int(window.viewType);
    std::vector<int> elements = DefinitionElements(p.Model(), view);
    if (elements.empty() || DefinitionKindName(view).empty()) {
        ShowErrorCaption(window.Ref(), "Fehler", "Definitionsliste nicht vorhanden");
        return;
    }
    TChoiceTextArray texts{};
    TChoiceTextArray hints{};
    texts[0] = InsertTextArg("Alle # drucken", std::to_string(elements.size()));
    texts[1] = "Individuell auswählen"_cp;
    // Choice 0 prints all elements and is preset; choice 1 asks for each one.
    std::int16_t index = 0;
    if (!AskChoiceRadio(window.Ref(), 0, 30, "Definitionsliste drucken", "", 0, 1, texts, hints,
                        index))
        return;
    PrintDefinitions(p, window, view, std::move(elements), index == 1);
}

// The system procedures or functions, from the first up to a number.
void PrintSysRoutineDefinitions(ValdoranProgram& p, TACW& window) {
    std::int16_t index = 0;
    if (!AskChoiceOfTwo(window.Ref(), 10, 30, "Definitionen drucken", "Art", "Systemprozeduren",
                        "Systemfunktionen", index))
        return;
    const int view = index == 1 ? kViewSysFuncs : kViewSysProcs;
    std::vector<int> elements = DefinitionElements(p.Model(), view);
    if (elements.empty()) {
        ShowErrorCaption(window.Ref(), "Fehler", "Definitionsliste nicht vorhanden");
        return;
    }
    // The question is preset with the number of the last routine, so confirming it unchanged
    // prints them all.
    std::int32_t last = std::int32_t(elements.size());
    if (!AskLongint(window.Ref(), "Drucken bis", "bis:", 1, last, last)) return;
    // The limit keeps resize from adding zero elements or emptying the list. With 40 routines, an
    // answer of 12 keeps the first 12 entries and an answer of 50 would keep 40. The list is not
    // empty here, so the bounds 1 and size are in order.
    elements.resize(std::size_t(std::clamp<std::int32_t>(last, 1, std::int32_t(elements.size()))));
    PrintDefinitions(p, window, view, std::move(elements), false);
}

// The system procedure (function) list under the page header. The list
// writes its own title and column captions above its lines, so a page holds
// rows - 13 routines and the last one still stands on the page.
void PrintSysRoutineList(ValdoranProgram& p, TACW& window, bool functions) {
    const TSysRoutineTable table =
        functions ? TSysRoutineTable::Functions : TSysRoutineTable::Procedures;
    const int count = SysRoutineView().Count(table);
    const TNameIndex& index =
        functions ? p.Model().nameIndexes.sysFunctions : p.Model().nameIndexes.sysProcedures;
    const TListPrintHeader header = PrintHeaderOf(p);
    const char* subtitle = functions ? "System-Funktionen" : "System-Prozeduren";
    RunJob(window, functions ? "Systemfunktionen" : "Systemprozeduren",
           functions ? "SYSFUNCLISTE" : "SYSPROCLISTE", count,
           [&](std::uint16_t page, std::uint16_t rows, TPrintArea&) {
               // At least one routine a page, because with 0 or fewer the start number would not
               // advance from page to page.
               const int perPage = std::max(int(rows) - kListPrintFirstRow - 2, 1);
               // The range follows from the page number alone. With 60 rows a page holds 47
               // routines: page 2 starts at 1 + 47 = 48 and ends at 94, and of 100 routines page 3
               // prints 95 to 100.
               const int next = 1 + (int(page) - 1) * perPage;
               // With an empty table page 1 would start at 1, beyond the count of 0, so not even
               // the header is drawn.
               if (next > count) return false;
               const int last = std::min(next + perPage - 1, count);
               PrintPageHeader(kListPrintLeftColumn, kListPrintHeaderRow, header, subtitle, page);
               PrintSystemRoutineList(functions, kListPrintLeftColumn, kListPrintFirstRow, next,
                                      {index.entries.data(), index.entries.size()}, 0, last);
               // The shared print position is left on the routine after the last one printed.
               PrintNextItem = std::uint16_t(last + 1);
               return last < count;
           });
}

}  // namespace

void RegisterDefinitionPrintCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    // The handlers keep this pointer, so the program object must live as long as the registry can
    // call them.
    ValdoranProgram* p = &program;
    r.Register(D::Child, TCommandCode(340),
               [p](TACW& w, TCommandCode) { PrintSysRoutineList(*p, w, false); });
    r.Register(D::Child, TCommandCode(341),
               [p](TACW& w, TCommandCode) { PrintSysRoutineList(*p, w, true); });
    r.Register(D::Child, TCommandCode(347), [p](TACW& w, TCommandCode) {
        PrintSelectedDefinition(*p, w, kViewUfuncs, "Funktion", "UFUNCDEF");
    });
    r.Register(D::Child, TCommandCode(348), [p](TACW& w, TCommandCode) {
        PrintSelectedDefinition(*p, w, kViewUprocs, "Proc", "UPROCDEF");
    });
    r.Register(D::Child, TCommandCode(349), [p](TACW& w, TCommandCode) {
        PrintSelectedDefinition(*p, w, kViewAnweisungen, "Anweisung", "ANWEISDEF");
    });
    // Unlike the three commands above, this one takes the view from the window itself.
    r.Register(D::Child, TCommandCode(360),
               [p](TACW& w, TCommandCode) { PrintDefinitionList(*p, w); });
    r.Register(D::Child, TCommandCode(361),
               [p](TACW& w, TCommandCode) { PrintSysRoutineDefinitions(*p, w); });
}

}  // namespace valdoran
