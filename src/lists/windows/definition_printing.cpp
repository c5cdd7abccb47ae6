/*
 * Runs print jobs and prints lists of definitions such as instructions, system routines and user
 * routines. PrintJob asks for confirmation and settings through PreparePrintJob, then lets
 * PrintPages call a page painter. TDefinitionListPages is such a painter's state: each Page call
 * goes on where the last one stopped and has WriteDefinitionText write only the lines that fit.
 * ListDisplay, PrintNextItem and PrintedAtText are shared outside the job, so PrintJob sets them
 * before the first page.
 */
#include "lists/windows/definition_printing.h"

#include <algorithm>
#include <utility>

#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_buffer.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "lists/routines/routine_print_lists.h"
#include "lists/routines/routine_texts.h"
#include "lists/text/list_text.h"
#include "project/code/sys_routine_view.h"
#include "project/model/message_shortcuts.h"
#include "project/names/sorted_indexes.h"
#include "ui/framework/generic/print_choice.h"

namespace valdoran {

namespace {

constexpr std::size_t kCodePiece = 80;
constexpr std::size_t kHelpWidth = 70;
// The rows above a definition list's first line.
constexpr int kFirstDefinitionRow = kListPrintFirstRow;

// The line filter of the definition writer.
struct TLineWriter {
    // The window of line numbers to write, counted from 1 within one definition.
    int first, last, col;
    // Goes up for lines outside the window too, so the caller learns the full length and can tell
    // whether the definition goes on.
    int& count;
    // Moves only when a line is written, so the next definition starts right below.
    int& row;
    void operator()(std::string_view text) {
        ++count;
        if (count >= first && count <= last) WriteTextAtRaw(col, row++, text);
    }
};

// The loop relies on GetNextPCharLine moving pos forward. Empty pieces are dropped and take no
// line number.
void WriteCodeText(TLineWriter& line, const std::string& code) {
    for (std::size_t pos = 0; pos < code.size();) {
        const std::string piece = GetNextPCharLine(kCodePiece, code, pos);
        if (!piece.empty()) line(piece);
    }
}

// Gives the element numbers in the order of the index, whose positions count from 1. Entries
// outside 1..count are dropped, and an index shorter than count just gives fewer numbers.
std::vector<int> IndexOrder(const TNameIndex& index, int count) {
    std::vector<int> order;
    for (int pos = 1; pos <= count && pos < int(index.entries.size()); ++pos)
        if (const int n = index.entries[std::size_t(pos)]; n >= 1 && n <= count) order.push_back(n);
    return order;
}

TSysRoutineTable SysTable(int viewType) {
    return viewType == 11 ? TSysRoutineTable::Functions : TSysRoutineTable::Procedures;
}

}  // namespace

// One string for the whole program, handed out by reference; PrintJob sets it once per job, so all
// pages show the same time.
std::string& PrintedAtText() {
    static std::string text;
    return text;
}

// The steps go from cheap to costly: an empty list ends with a message, then comes the question,
// and only after a yes the settings dialog. settings is not filled before that.
bool PreparePrintJob(TWindowRef owner, std::string_view title, int count,
                     TPrintDlgSettingsRec& settings) {
    const std::string cut = ClipText(std::string(title), 80);
    if (count <= 0) {
        ShowErrorCaption(owner, "Fehler", cut + " nicht vorhanden");
        return false;
    }
    if (!AskFrage(cut + " drucken?")) return false;
    InitPrintDlgSettings(kMaxPrintJobPages, settings);
    return AskPrintSettings(owner, settings);
}

int PrintJob(TWindowRef owner, std::string_view title, std::string_view jobName, int count,
             const TFontDesc& font, const TPrintPageProc& painter) {
    TPrintDlgSettingsRec settings;
    if (!PreparePrintJob(owner, title, count, settings)) return 0;
    PrintNextItem = 1;
    PrintedAtText() = ClipText(LinZeitToStr(GetNowLinZeit()), 40);
    const bool range = settings.printRange == 2;
    // A range is put in order rather than refused: from 0 to 4 becomes 1 to 4, and from 5 to 3
    // prints page 5 alone, as far as the page limit allows.
    const int firstPage = range ? std::max<int>(settings.fromPage, 1) : 1;
    const int lastPage =
        std::min(range ? std::max<int>(settings.toPage, firstPage) : kMaxPrintJobPages,
                 kMaxPrintJobPages);
    // A full copy, put back after success and after an exception alike; otherwise lists shown
    // later would still take the printing state.
    const TListDisplay saved = ListDisplay();
    ListDisplay().printing = true;
    int pages = 0;
    try {
        pages = PrintPages(false, false, 0, 0, 0, 0, firstPage, lastPage, settings, font,
                           ClipText(std::string(jobName), 80), painter);
    } catch (...) {
        ListDisplay() = saved;
        throw;
    }
    ListDisplay() = saved;
    return pages;
}

void WriteDefinitionText(int first, int last, int col, const ProjectModel& m, int n, int viewType,
                         int& lineCount, int& row) {
    // Set first, so an unknown view type or a missing element reports 0 lines and Page moves on to
    // the next one.
    lineCount = 0;
    TLineWriter line{first, last, col, lineCount, row};
    const ElementDataScope data;
    switch (viewType) {
        case 5: {
            const TAnweisungTable& t = *m.anweisungen;
            if (n < 1 || n > std::min<int>(t.count, kMaxAnweisungIndex)) return;
            line("Anweisung " + std::to_string(n));
            WriteCodeText(line, RoutineText(t.items[n].text));
            return;
        }
        case 10:
        case 11: {
            const TSysRoutineRec* r = SysRoutineView().Routine(SysTable(viewType), n);
            if (!r) return;
            line((viewType == 10 ? "Systemprozedur " : "Systemfunktion ") + RoutineSignature(*r));
            // A copy, because SplitFirstLine takes each piece off the front until nothing is left.
            std::string help = r->helpText.str();
            while (!help.empty())
                if (const std::string piece = SplitFirstLine(kHelpWidth, help); !piece.empty())
                    line(piece);
            return;
        }
        case 16:
        case 17: {
            const procfunctyp* r = (viewType == 16 ? *m.uprocs : *m.ufuncs).Find(n);
            if (!r || n > (viewType == 16 ? m.uprocs->count : m.ufuncs->count)) return;
            // WriteRoutineCode gets the window itself and does its own counting, so the line
            // writer above is not used for user routines.
            int counted = 0;
            WriteRoutineCode(first, last, col, *r, counted, row);
            lineCount = counted;
            return;
        }
        default: return;
    }
}

std::string DefinitionKindName(int viewType) {
    switch (viewType) {
        case 5: return "Anweisungen";
        case 10: return "Systemprozeduren";
        case 11: return "Systemfunktionen";
        case 12: return "Systemvariable";
        case 13: return "Variable";
        case 14: return "IO-Variable";
        case 15: return "Textvariable";
        case 16: return "Prozeduren";
        case 17: return "Funktionen";
        default: return {};
    }
}

// View types without a case give an empty list, even those that DefinitionKindName can name.
std::vector<int> DefinitionElements(const ProjectModel& m, int viewType) {
    const TNameIndexes& ix = m.nameIndexes;
    switch (viewType) {
        case 5: return IndexOrder(ix.anweisungen, std::min<int>(m.anweisungen->count, kMaxAnweisungIndex));
        case 10: return IndexOrder(ix.sysProcedures, SysRoutineView().Count(TSysRoutineTable::Procedures));
        case 11: return IndexOrder(ix.sysFunctions, SysRoutineView().Count(TSysRoutineTable::Functions));
        case 16: return IndexOrder(ix.uprocs, std::min<int>(m.uprocs->count, kProcFuncCapacity));
        case 17: return IndexOrder(ix.ufuncs, std::min<int>(m.ufuncs->count, kProcFuncCapacity));
        default: return {};
    }
}

// The title stays "?" when the routine is not found or the view type has no case.
std::string DefinitionElementTitle(const ProjectModel& m, int viewType, int n) {
    std::string title = "?";
    switch (viewType) {
        case 10:
        case 11:
            if (const TSysRoutineRec* r = SysRoutineView().Routine(SysTable(viewType), n))
                title = r->name.str();
            break;
        case 16:
            if (const procfunctyp* r = m.uprocs->Find(n)) title = "Prozedur " + r->head.name.str();
            break;
        case 17:
            if (const procfunctyp* r = m.ufuncs->Find(n)) title = "Funktion " + r->head.name.str();
            break;
        default: break;
    }
    return ClipText(title, 40);
}

TDefinitionListPages::TDefinitionListPages(const ProjectModel& m, int viewType,
                                           std::vector<int> elements, TListPrintHeader header,
                                           std::function<bool(int n)> ask)
    : m_(m), view_(viewType), elements_(std::move(elements)), header_(std::move(header)),
      ask_(std::move(ask)) {}

// The window counts lines of the current element, and pages must come in order from 1. With 60
// rows page 1 starts at 1..48. A 10-line element leaves 1..38 for the next; if that has 70 lines,
// page 2 goes on with 39..87, and after its end 87 - 70 = 17 lines remain.
bool TDefinitionListPages::Page(int page, int rows) {
    if (page == 1) {
        firstLine_ = 1;
        lastLine_ = rows - 12;
    }
    PrintPageHeader(kListPrintLeftColumn, kListPrintHeaderRow, header_, DefinitionKindName(view_),
                    page);
    int row = kFirstDefinitionRow;
    while (next_ < elements_.size()) {
        const int n = elements_[next_];
        // An element carried over from the last page is not asked about again. Without an ask
        // function every element is printed, and a refused one takes no rows.
        if (!continuing_ && ask_ && !ask_(n)) {
            ++next_;
            continue;
        }
        int total = 0;
        WriteDefinitionText(firstLine_, lastLine_, kListPrintLeftColumn, m_, n, view_, total, row);
        if (total <= lastLine_) {
            // Ended on this page: the next element fills the rows left.
            ++next_;
            continuing_ = false;
            lastLine_ -= total;
            firstLine_ = 1;
            continue;
        }
        // Goes on at the top of the next page.
        continuing_ = true;
        // When the page was already full, lastLine_ is 0 and nothing of this element was written;
        // firstLine_ then becomes 1 and it starts whole on the next page.
        firstLine_ = lastLine_ + 1;
        lastLine_ += rows - 11;
        break;
    }
    // The position from 1 of the element the next page begins with, held to what 16 bits can take;
    // after the last element it is one past the end.
    PrintNextItem = std::uint16_t(std::min<std::size_t>(next_ + 1, 65535));
    return next_ < elements_.size();
}

}  // namespace valdoran
