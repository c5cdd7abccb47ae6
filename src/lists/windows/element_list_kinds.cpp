/*
 * Builds the descriptions by which an element list window lists statements, conditions, text
 * variables, routines, fonts, system elements, drivers and IO cards. A kind is a set of functions
 * over tables that stay outside it: the window calls count, then order for a position, then row
 * for the element found there. The functions hold pointers, so the model, the pools and the
 * indexes must outlive the kind. The row helpers return a number of cells, and 1 is taken off to
 * get the index of the last one, so -1 means no row.
 */
#include "lists/windows/element_list_kinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "editing/usage/element_use.h"
#include "engine/language/keywords.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "lists/io/io_card_views.h"
#include "lists/reports/report_lines.h"
#include "project/names/sorted_indexes.h"
#include "lists/io/io_lists.h"
#include "lists/routines/routine_lists.h"
#include "lists/routines/routine_print_lists.h"
#include "lists/statements/statement_rows.h"
#include "lists/variables/text_variable_lists.h"
#include "lists/windows/system_element_list.h"
#include "project/code/sys_routine_view.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// Shared by the project's routines and the pools. The count is held to kProcFuncCapacity whatever
// the table's counter says, and an element that Find does not know gives -1, which makes the
// window leave the row out.
TElementListKind RoutineListKind(int tag, TProcFuncTable& table, const TNameIndex& index) {
    TProcFuncTable* t = &table;
    TElementListKind kind = NameOrderedListKind(
        tag, UserRoutineColumns, [t] { return std::min<int>(t->count, kProcFuncCapacity); }, index,
        [t](int n, TListRowRec& row) {
            const procfunctyp* routine = t->Find(n);
            return routine ? UserRoutineRow(n, *routine, row) - 1 : -1;
        });
    kind.liveCells = {3};  // the execution count
    return kind;
}

// The statement-language elements of the system element list.
constexpr std::pair<int, int> kLanguageElementRanges[] = {{18, 44}, {47, 52}, {60, 62}};
// Lies above the codes of the other three kinds, which use the thousands 1 to 3, so element / 1000
// tells them apart: token 18 becomes 9018 and gives 9.
constexpr int kLanguageElementBase = 9000;

// The row of a statement-language element (no row for a token without a
// title).
int LanguageElementRow(int token, std::uint16_t uses, TListRowRec& row) {
    return PascalElementRow(token, uses, row);
}

// One element while the list is being sorted: key is the name as compared, kind breaks ties, and
// number is the place in the element's own table.
struct TSystemEntry {
    std::string key;
    int kind;
    int number;
};

}  // namespace

// Starts with bit 0 set, so at first no group is held back. The system element kind reads the
// filter at each count, so a change shows at the next fill.
TSysGroupFilter& SystemElementGroupFilter() {
    static TSysGroupFilter filter{1};
    return filter;
}

// Bit 0 lets all groups through: with bits 0 and 4 set, group 7 passes too. The range check stands
// before the test because a group outside the filter has no bit to read; it counts as not
// selected.
bool SysGroupInFilter(const TSysGroupFilter& filter, int group) {
    return filter.test(0) || (group >= 0 && group < int(filter.size()) && filter.test(std::size_t(group)));
}

// Gathers the three tables into one sorted run, then appends the statement-language elements in
// token order, neither sorted by name nor subject to the filter.
std::vector<int> FillSystemElementList(const ProjectModel& m, const TSysGroupFilter& filter) {
    std::vector<TSystemEntry> entries;
    const TSysRoutineView& routines = SysRoutineView();
    // The key is cut to 40 characters and put in upper case, so case plays no part in the order.
    const auto add = [&](int kind, std::string_view name, int n) {
        entries.push_back({UpperCaseStr(name.substr(0, 40)), kind, n});
    };
    for (int n = 1; n <= routines.Count(TSysRoutineTable::Procedures); ++n)
        if (const TSysRoutineRec* r = routines.Routine(TSysRoutineTable::Procedures, n))
            if (SysGroupInFilter(filter, r->category)) add(kSystemElementProcedure, r->name.view(), n);
    for (int n = 1; n <= routines.Count(TSysRoutineTable::Functions); ++n)
        if (const TSysRoutineRec* r = routines.Routine(TSysRoutineTable::Functions, n))
            if (SysGroupInFilter(filter, r->category)) add(kSystemElementFunction, r->name.view(), n);
    for (std::size_t n = 1; n <= m.sysvars.Count(); ++n)
        if (m.sysvars[n].category != 0 && SysGroupInFilter(filter, m.sysvars[n].category))
            add(kSystemElementVariable, m.sysvars[n].name.view(), int(n));
    // Entries equal in name and kind keep the order in which they were added, that is by number.
    std::stable_sort(entries.begin(), entries.end(), [](const TSystemEntry& a, const TSystemEntry& b) {
        return a.key != b.key ? a.key < b.key : a.kind < b.kind;
    });
    std::vector<int> order;
    // Procedure 12 becomes 1012 and variable 7 becomes 3007. The row function splits the code with
    // / and % 1000, so a number has to stay below 1000.
    for (const TSystemEntry& e : entries) order.push_back(e.kind * 1000 + e.number);
    // A scratch row: the call below only finds out whether the token has a row, and the cells are
    // not used.
    TListRowRec row;
    for (const auto& [first, last] : kLanguageElementRanges)
        for (int t = first; t <= last; ++t)
            if (LanguageElementRow(t, 0, row) != 0) order.push_back(kLanguageElementBase + t);
    return order;
}

// Read at each order call, so a switch takes effect at the next Fill without a new kind.
bool StatementListSorted = true;

TElementListKind StatementListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    const auto count = [model] { return std::min<int>(model->anweisungen->count, kMaxAnweisungIndex); };
    TElementListKind kind = NameOrderedListKind(
        5, StatementColumns, count, m.nameIndexes.anweisungen,
        [model](int n, TListRowRec& row) { return StatementRow(*model->anweisungen, n, row) - 1; });
    // Replaces the plain name order set above. Both branches give 0 for position 0, which Fill
    // accepts there as statement 0, and 0 for a position past the count, which it skips.
    kind.order = [model, count](int position) {
        if (StatementListSorted) return OrderedElement(model->nameIndexes.anweisungen, count(), position);
        return position >= 1 && position <= count() ? position : 0;
    };
    kind.firstPosition = 0;
    kind.liveCells = {3};  // the use count
    return kind;
}

// Slot 0 belongs to condition 0, so the highest number is kBedingungSlots - 1. The name index
// orders the rest, and firstPosition 0 puts condition 0 in front.
TElementListKind ConditionListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    TElementListKind kind = NameOrderedListKind(
        6, ConditionColumns,
        [model] { return std::min<int>(model->bedingungen->count, kBedingungSlots - 1); },
        m.nameIndexes.bedingungen,
        [model](int n, TListRowRec& row) { return ConditionRow(*model->bedingungen, n, row) - 1; });
    kind.firstPosition = 0;
    kind.liveCells = {3};
    return kind;
}

// An empty uses function is allowed and shows 0 uses. It is kept in the kind and called again at
// each refresh, so whatever it refers to must live as long as the list.
TElementListKind TextVariableListKind(ProjectModel& m, TTextVarUses uses) {
    ProjectModel* model = &m;
    TElementListKind kind = NumberedListKind(
        15, TextVariableColumns, [model] { return int(model->textvars.Count()); },
        [model, uses](int n, TListRowRec& row) {
            return TextVariableRow(*model, n, uses ? uses(n) : 0, row) - 1;
        });
    kind.liveCells = {2, 3};  // the use count, the text with the values it embeds
    return kind;
}

TElementListKind ProcedureListKind(ProjectModel& m) {
    return RoutineListKind(16, *m.uprocs, m.nameIndexes.uprocs);
}

TElementListKind FunctionListKind(ProjectModel& m) {
    return RoutineListKind(17, *m.ufuncs, m.nameIndexes.ufuncs);
}

namespace {

// A pool in name order; its index is sorted anew on each fill.
TElementListKind PoolListKind(int tag, TProcFuncTable& pool, TNameIndex& index) {
    TElementListKind kind = RoutineListKind(tag, pool, index);
    TProcFuncTable* t = &pool;
    TNameIndex* ix = &index;
    // Only kind.count is replaced: the order function keeps its own copy of the plain count, so
    // looking up a position does not sort again. The index must be sorted before the first order
    // call, which holds because Fill asks for the count first.
    kind.count = [t, ix] {
        SortTableIndex(*t, *ix);
        return std::min<int>(t->count, kProcFuncCapacity);
    };
    return kind;
}

}  // namespace

TElementListKind PoolProcedureListKind(ProjectModel& m, TProcFuncTable& pool) {
    return PoolListKind(69, pool, m.nameIndexes.poolProcs);
}

TElementListKind PoolFunctionListKind(ProjectModel& m, TProcFuncTable& pool) {
    return PoolListKind(68, pool, m.nameIndexes.poolFuncs);
}

TElementListKind FontListKind(std::function<const std::uint8_t*(int kind)> font, int kinds) {
    return NumberedListKind(
        44, WindowFontColumns, [kinds] { return kinds; },
        [font](int n, TListRowRec& row) {
            TFontDesc desc{};
            // Without bytes the zeroed description is used, so the font kind still gets its row.
            // Otherwise the bytes must hold a whole TFontDesc.
            if (const std::uint8_t* bytes = font(n)) desc = LoadAt<TFontDesc>(bytes, 0);
            return WindowFontRow(n, desc, row) - 1;
        });
}

// count fills the shared state that order and row read, so it has to run first; until then the
// order is empty and the keyword uses are 0.
TElementListKind SystemElementListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    // The order and the keyword uses, taken on each fill.
    struct TState {
        std::vector<int> order;
        std::array<std::uint16_t, 80> keywordUses{};
    };
    // Held by shared pointer so that count, order and row, and also copies of the kind, see the
    // same state after this function has returned.
    auto state = std::make_shared<TState>();
    TElementListKind kind;
    kind.tag = 12;
    kind.columns = SystemRoutineColumns;
    kind.count = [model, state] {
        state->order = FillSystemElementList(*model, SystemElementGroupFilter());
        state->keywordUses = ElementUseAnalysis(*model).CountKeywordUse();
        return int(state->order.size());
    };
    kind.order = [state](int position) {
        const auto& order = state->order;
        return position >= 1 && position <= int(order.size()) ? order[std::size_t(position - 1)] : 0;
    };
    // Given here so that a click or a refresh need not call count, which would build the list and
    // count the keywords again.
    kind.isElement = [](int element) { return element >= 1000; };
    kind.row = [model, state](int element, TListRowRec& row) {
        const int n = element % 1000;
        const TSysRoutineView& routines = SysRoutineView();
        switch (element / 1000) {
            case kSystemElementProcedure:
            case kSystemElementFunction: {
                const auto table = element / 1000 == kSystemElementProcedure
                                       ? TSysRoutineTable::Procedures
                                       : TSysRoutineTable::Functions;
                const TSysRoutineRec* r = routines.Routine(table, n);
                return r ? SystemRoutineRow(n, *r, row) - 1 : -1;
            }
            case kSystemElementVariable:
                if (n < 1 || n > int(model->sysvars.Count())) return -1;
                return SystemVariableElementRow(n, model->sysvars[std::size_t(n)], row) - 1;
            // Codes from 9000 end up here: 9018 is token 18 and reads uses[17]. The uses date from
            // the last count call, so a refresh between two fills shows them unchanged.
            default: {
                const int token = element - kLanguageElementBase;
                const auto& uses = state->keywordUses;
                const std::uint16_t count =
                    token >= 1 && token <= int(uses.size()) ? uses[std::size_t(token - 1)] : 0;
                return LanguageElementRow(token, count, row) - 1;
            }
        }
    };
    kind.liveCells = {2, 3};  // uses and executions
    return kind;
}

// Listed by number and without live cells, so RefreshValues writes nothing in these rows.
TElementListKind DriverListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    return NumberedListKind(
        20, DriverColumns, [model] { return int(model->treiber.Count()); },
        [model](int n, TListRowRec& row) {
            return DriverRow(n, model->treiber[std::size_t(n)], row) - 1;
        });
}

TElementListKind IOCardListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    return NumberedListKind(
        21, IOCardColumns, [model] { return int(model->ioKarten.Count()); },
        [model](int n, TListRowRec& row) { return IOCardRow(*model, n, row) - 1; });
}

}  // namespace valdoran
