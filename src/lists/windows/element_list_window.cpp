/*
 * Turns an element kind into the rows of a list control and leads clicks and edits on those rows
 * back to the elements. Fill asks the kind for its columns, its count, and then the order and row
 * of each position, and notes in rowElements_ which element each row shows. Refreshing, rewriting
 * and the click handlers all go by that table, so it must match the control row for row. The
 * handlers hold a pointer to the window object, which therefore must not move or go away while its
 * list can still call them. The general builders for number and name order stand here too, beside
 * the variable and IO kinds.
 */
#include "lists/windows/element_list_window.h"

#include <algorithm>
#include <memory>

#include "foundation/drawing/fonts.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "lists/variables/variable_lists.h"
#include "lists/variables/variable_print_lists.h"
#include "project/records/io_cards.h"

namespace valdoran {

namespace {

// Captions and widths count from 1 in the record, while the view's columns are simply appended. A
// width of 10 becomes 80.
TListViewColumns ViewColumns(const TListColumnsRec& rec) {
    TListViewColumns columns;
    for (int k = 1; k <= rec.count; ++k) {
        columns.titles.push_back(rec.captions[std::size_t(k)].str());
        columns.widths.push_back(rec.widths[std::size_t(k)] * 8);
    }
    return columns;
}

}  // namespace

// Entry 0 of the index is not used, so position 1 reads entries[1]. The number found is checked as
// well: an index that still holds element 7 when the count is 5 gives 0, and Fill skips that
// position.
int OrderedElement(const TNameIndex& index, int count, int position) {
    if (position < 1 || position >= int(index.entries.size())) return 0;
    const int n = index.entries[std::size_t(position)];
    return n >= 1 && n <= count ? n : 0;
}

TElementListKind NumberedListKind(int tag, std::function<void(TListColumnsRec&)> columns,
                                  std::function<int()> count,
                                  std::function<int(int n, TListRowRec& row)> row) {
    TElementListKind kind;
    kind.tag = tag;
    kind.columns = std::move(columns);
    kind.count = std::move(count);
    kind.order = [](int position) { return position; };
    kind.row = std::move(row);
    return kind;
}

TElementListKind NameOrderedListKind(int tag, std::function<void(TListColumnsRec&)> columns,
                                     std::function<int()> count, const TNameIndex& index,
                                     std::function<int(int n, TListRowRec& row)> row) {
    const TNameIndex* order = &index;
    // count is copied here, not moved, because the order function below needs it too. That copy
    // stays in force even if a caller later replaces kind.count.
    TElementListKind kind = NumberedListKind(tag, std::move(columns), count, std::move(row));
    kind.order = [order, count](int position) { return OrderedElement(*order, count(), position); };
    return kind;
}

// Not built on the name order helper, but with the same lookup through OrderedElement. The
// position count comes from the variables themselves, so an index not yet sorted after a change
// leaves out rows rather than reading past the table.
TElementListKind VariableListKind(ProjectModel& m, bool shortColumns) {
    ProjectModel* model = &m;
    TElementListKind kind;
    kind.tag = 13;
    kind.renamable = true;
    kind.columns = shortColumns ? UserVariableShortColumns : UserVariableColumns;
    kind.count = [model] { return int(model->variablen.Count()); };
    kind.order = [model](int position) {
        return OrderedElement(model->nameIndexes.variablen, int(model->variablen.Count()), position);
    };
    kind.row = [model, shortColumns](int n, TListRowRec& row) {
        const AVAR& var = model->variablen[std::size_t(n)];
        return (shortColumns ? UserVariableShortRow(*model, var, row)
                             : UserVariableRow(*model, true, var, row)) -
               1;
    };
    // These are cell indexes of the full column set; the short set has no live cells, so its rows
    // change only when filled or rewritten.
    if (!shortColumns) kind.liveCells = {kVariableValueCell, 10, 11};
    return kind;
}

TElementListKind IOVariableListKind(ProjectModel& m) {
    return IOVariableListKind(m, false);
}

TElementListKind IOVariableListKind(ProjectModel& m, bool description) {
    ProjectModel* model = &m;
    TElementListKind kind;
    kind.tag = 14;
    kind.columns = [description](TListColumnsRec& columns) {
        IOVariableSheetColumns(description, columns);
    };
    kind.count = [model] { return int(model->iovars.Count()); };
    kind.order = [model](int position) {
        return OrderedElement(model->nameIndexes.ioVariablen, int(model->iovars.Count()), position);
    };
    kind.row = [model, description](int n, TListRowRec& row) {
        // The result is used as the last cell index as it stands, without the 1 taken off
        // elsewhere, because the cells of this sheet start at 1 (see firstCell).
        return IOVariableSheetRow(*model, n, description, model->iovars[std::size_t(n)], row);
    };
    kind.firstCell = 1;
    kind.liveCells = description ? std::vector<int>{9} : std::vector<int>{9, 13, 14, 15};
    return kind;
}

// An unknown card or a project without ioKartenRun gives an empty list. Cards count from 1 but
// their run records from 0, hence card - 1.
std::vector<int> IOChannelRowCodes(const ProjectModel& m, int card) {
    std::vector<int> codes;
    if (card < 1 || card > int(m.ioKarten.Count()) || !m.ioKartenRun) return codes;
    const iokarte& run = (*m.ioKartenRun)[std::size_t(card - 1)];
    for (int t = 0; t < 12; ++t)
        for (int k = 1; k <= GetIOKarteWord(run, t); ++k) {
            bool bound = false;
            // The search does not stop at the first match: two variables bound to one channel give
            // two rows, in number order.
            for (std::size_t n = 1; n <= m.iovars.Count(); ++n) {
                const IOVAR& v = m.iovars[n];
                if (v.karte == card && v.kanal == k && v.ioType == t) {
                    codes.push_back(int(n));
                    bound = true;
                }
            }
            // Kind 2, channel 5 becomes 2 * 1000 + 5 + 1000 = 3005. The smallest such code is
            // 1001, so variable numbers must stay below 1000 to be told apart from empty channels.
            if (!bound) codes.push_back(t * 1000 + k + kEmptyChannelBase);
        }
    return codes;
}

TElementListKind IOChannelListKind(ProjectModel& m, int card) {
    ProjectModel* model = &m;
    // Shared by count, order and isElement: count writes the codes and the others read them, so
    // count must run first.
    auto codes = std::make_shared<std::vector<int>>();
    TElementListKind kind;
    kind.tag = 14;
    kind.columns = IOChannelColumns;
    kind.count = [model, card, codes] {
        *codes = IOChannelRowCodes(*model, card);
        return int(codes->size());
    };
    kind.order = [codes](int position) {
        return position >= 1 && position <= int(codes->size()) ? (*codes)[std::size_t(position - 1)]
                                                               : 0;
    };
    // Looks in the codes of the last count instead of building them anew. Empty channels are found
    // too, so the actions also work on their rows and receive a code of 1000 or more.
    kind.isElement = [codes](int code) {
        return code > 0 && std::find(codes->begin(), codes->end(), code) != codes->end();
    };
    kind.row = [model](int code, TListRowRec& row) {
        // Undoes the coding of IOChannelRowCodes: 3005 - 1000 = 2005 gives kind 2 and channel 5.
        // The row is then written with number 0 and no variable.
        if (code >= kEmptyChannelBase) {
            const int t = (code - kEmptyChannelBase) / 1000;
            const int k = (code - kEmptyChannelBase) % 1000;
            return IOChannelRow(*model, 0, nullptr, t, k, row) - 1;
        }
        const IOVAR& var = model->iovars[std::size_t(code)];
        return IOChannelRow(*model, code, &var, var.ioType, var.kanal, row) - 1;
    };
    return kind;
}

TElementListKind ProcessVariableListKind(ProjectModel& m) {
    ProjectModel* model = &m;
    TElementListKind kind;
    kind.tag = 62;
    kind.columns = SystemVariableColumns;
    kind.count = [model] {
        const int stored = int(model->sysvars.Count()) - kFirstProzessVariable;
        // A table with fewer entries than kFirstProzessVariable gives a negative difference, which
        // becomes an empty list; a longer one stops at kProzessVariablen.
        return std::clamp(stored, 0, kProzessVariablen);
    };
    kind.order = [](int position) { return position; };
    kind.row = [model](int p, TListRowRec& row) {
        // varAccessProzess is read for each row, so after a change of process the next
        // RefreshValues shows the values of the new one.
        return SystemVariableRow(*model, model->varAccessProzess, p, row) - 1;
    };
    kind.liveCells = {6, 7, 8};
    return kind;
}

// Only stores its arguments. There is no list until the first Fill, and RefreshValues and
// RewriteRows do nothing before that.
TElementListWindow::TElementListWindow(TWindow& window, ProjectModel& model, TElementListKind kind)
    : window_(window), model_(model), kind_(std::move(kind)) {}

// Rows count from 0. The result is 0 both for a row outside the table and for one without actions,
// such as statement 0, so callers need a single test.
int TElementListWindow::ElementOfRow(std::uint16_t row) const {
    const int n = row < rowElements_.size() ? rowElements_[row] : 0;
    return IsElement(n) ? n : 0;
}

// Without an isElement function this calls count each time, so a kind whose count is costly should
// bring its own.
bool TElementListWindow::IsElement(int n) const {
    if (kind_.isElement) return kind_.isElement(n);
    return n >= 1 && n <= kind_.count();
}

// Empty when last lies before firstCell. The first text is the caption and the others are the
// sub-items.
std::vector<std::string> TElementListWindow::RowTexts(const TListRowRec& row, int last) const {
    std::vector<std::string> texts;
    for (int k = kind_.firstCell; k <= last; ++k) texts.push_back(row.cells[std::size_t(k)].str());
    return texts;
}

void TElementListWindow::Fill() {
    TListColumnsRec rec;
    kind_.columns(rec);
    auto click = [this](std::uint16_t, std::uint16_t row) { OnClick(row); };
    // The hook is read when the click comes, not now, so hooks set after Fill still work.
    auto doubleClick = [this](std::uint16_t, std::uint16_t row) { Act(row, editElement); };
    auto rightClick = [this](std::uint16_t, std::uint16_t row) { Act(row, showUses); };
    // A slot outside 1..kProgramFontSlots gives no font object, and the control keeps its own
    // font.
    const TFont* font = fontSlot >= 1 && fontSlot <= kProgramFontSlots
                            ? ProgramFontObject(fontSlot).get()
                            : nullptr;
    if (kind_.renamable)
        CreateEditListView(window_, kind_.tag, false, false, font, ViewColumns(rec), click,
                           doubleClick, rightClick,
                           [this](std::uint16_t, std::uint16_t row, std::string& text) {
                               OnEdited(row, text);
                           },
                           list_);
    else
        CreateListView(window_, kind_.tag, false, font, ViewColumns(rec), click, doubleClick,
                       rightClick, list_);
    rowElements_.clear();
    // Must come before the first order call, since some kinds build or sort their order in count.
    const int count = kind_.count();
    int selectedRow = 0;
    for (int pos = kind_.firstPosition; pos <= count; ++pos) {
        const int n = kind_.order(pos);
        // Element 0 is allowed only at position 0, where it stands for statement 0 or condition 0;
        // elsewhere it means that the position is empty.
        if (n == 0 && pos != 0) continue;
        TListRowRec row;
        const int last = kind_.row(n, row);
        if (last < kind_.firstCell) continue;
        AddListViewRowIndexed(list_.get(), std::uint16_t(n), RowTexts(row, last));
        // Noted only for rows really added, so skipped positions do not shift the table against
        // the control.
        rowElements_.push_back(n);
        // The size after the push is the row counted from 1, which leaves 0 free to mean that the
        // selected element is not shown.
        if (n != 0 && n == selected_) selectedRow = int(rowElements_.size());
    }
    if (selectedRow > 0) SetListViewIndex(list_.get(), selectedRow);
}

bool TElementListWindow::RefreshValues() {
    if (!list_) return false;
    bool changed = false;
    for (std::size_t r = 0; r < rowElements_.size(); ++r) {
        const int n = rowElements_[r];
        // Skips rows whose element is gone since the last Fill, and element 0, whose row is
        // therefore not refreshed.
        if (!IsElement(n)) continue;
        TListRowRec row;
        kind_.row(n, row);
        for (int cell : kind_.liveCells) {
            // Cell firstCell is the caption; the next ones are sub-items 0, 1 ...
            const int sub = cell - kind_.firstCell - 1;
            const std::string value = row.cells[std::size_t(cell)].str();
            // Only cells that differ are written, so the result tells whether anything changed and
            // the control is left alone otherwise.
            if (GetListViewSubItem(list_.get(), int(r), sub) == value) continue;
            SetListViewSubItem(list_.get(), int(r), sub, value);
            changed = true;
        }
    }
    return changed;
}

// Rows are neither added nor removed, and their order stays; only Fill does that. The loop ends at
// the shorter of the table and the control.
void TElementListWindow::RewriteRows() {
    if (!list_) return;
    TListControl& control = list_->control;
    for (std::size_t r = 0; r < rowElements_.size() && int(r) < control.RowCount(); ++r) {
        TListRowRec row;
        const int last = kind_.row(rowElements_[r], row);
        const std::vector<std::string> texts = RowTexts(row, std::max(last, kind_.firstCell));
        control.SetCaption(int(r), texts.empty() ? std::string() : texts[0]);
        // Covers the longer of the old and the new row: with 6 old sub-items and 4 new ones, the
        // last two are set to empty text instead of keeping old values.
        const int subs = std::max<int>(int(texts.size()) - 1, control.SubItemCount(int(r)));
        for (int sub = 0; sub < subs; ++sub) {
            const std::string text = std::size_t(sub + 1) < texts.size() ? texts[std::size_t(sub + 1)] : "";
            if (sub < control.SubItemCount(int(r)))
                control.SetSubItem(int(r), sub, text);
            else
                control.AddSubItem(int(r), text);
        }
    }
}

// selected_ is kept, so the new kind must number its elements as the old one did for Fill to
// select the same element again.
void TElementListWindow::SetKind(TElementListKind kind) {
    kind_ = std::move(kind);
    Fill();
}

void TElementListWindow::OnClick(std::uint16_t row) {
    const int n = ElementOfRow(row);
    if (n == 0) return;
    // Set before the action runs, so the action already finds the new element through Selected().
    selected_ = n;
    // The actions run on copies: they may free this window (a view change).
    if (const auto action = selected) action(n);
}

void TElementListWindow::OnEdited(std::uint16_t row, std::string& text) {
    const int n = ElementOfRow(row);
    if (n == 0 || !renameElement) {
        // Nothing to rename: the row keeps its name.
        TListRowRec cells;
        if (n != 0) kind_.row(n, cells);
        text = cells.cells[std::size_t(kind_.firstCell)].str();
        return;
    }
    // A copy for the same reason as in OnClick. The text belongs to the caller, so rename can set
    // it back without this object.
    const auto rename = renameElement;
    rename(n, text);
}

// A row without an element is passed over in silence; the message appears only when the element is
// valid but no hook is set.
void TElementListWindow::Act(std::uint16_t row, std::function<void(int)> action) {
    const int n = ElementOfRow(row);
    if (n == 0) return;
    if (action)
        action(n);
    else
        BeepOrInfo(0, "Nicht möglich"_cp);
}

}  // namespace valdoran
