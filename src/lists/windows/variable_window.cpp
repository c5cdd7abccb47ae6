/*
 * Shows the user variables as list view rows and maps each row back to its variable. Fill builds
 * the view and rowVariables_ in the same pass, and the mouse handlers and RefreshValues depend on
 * the two staying in step. The selection is held as a variable number, not a row, so it survives a
 * refill or a change of columns.
 */
#include "lists/windows/variable_window.h"

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "lists/variables/variable_lists.h"

namespace valdoran {

namespace {

TListViewColumns ViewColumns(const TListColumnsRec& rec) {
    TListViewColumns columns;
    // The record's captions and widths start at index 1, and a width in characters is scaled by 8:
    // 10 becomes 80.
    for (int k = 1; k <= rec.count; ++k) {
        columns.titles.push_back(rec.captions[std::size_t(k)].str());
        columns.widths.push_back(rec.widths[std::size_t(k)] * 8);
    }
    return columns;
}

std::vector<std::string> RowTexts(const TListRowRec& row, int cells) {
    std::vector<std::string> texts;
    for (int k = 0; k < cells; ++k) texts.push_back(row.cells[std::size_t(k)].str());
    return texts;
}

void NotPossible() {
    BeepOrInfo(0, "Nicht möglich"_cp);
}

}  // namespace

TVariableListWindow::TVariableListWindow(TWindow& window, ProjectModel& model)
    : window_(window), model_(model) {}

int TVariableListWindow::VariableOfRow(std::uint16_t row) const {
    // Rows past the end give 0, which the callers reject with their n < 1 test.
    return row < rowVariables_.size() ? rowVariables_[row] : 0;
}

void TVariableListWindow::Fill() {
    TListColumnsRec rec;
    if (shortColumns_)
        UserVariableShortColumns(rec);
    else
        UserVariableColumns(rec);
    // The three handlers capture this, so the object must stay at its address for as long as the
    // view can call them.
    CreateListView(
        window_, 13, false, ViewColumns(rec),
        [this](std::uint16_t, std::uint16_t row) { OnClick(row); },
        [this](std::uint16_t, std::uint16_t row) { OnEdit(row); },
        [this](std::uint16_t, std::uint16_t row) { OnUses(row); }, list_);
    rowVariables_.clear();
    const int count = int(model_.variablen.Count());
    const auto& order = model_.nameIndexes.variablen.entries;
    int selectedRow = 0;
    // Entry 0 of the name index is not used; the loop stops at the shorter of the variable count
    // and the index.
    for (int pos = 1; pos <= count && pos < int(order.size()); ++pos) {
        const int n = order[std::size_t(pos)];
        // An entry that names no existing variable is skipped, so a row's number can differ from
        // its position in the index.
        if (n < 1 || n > count) continue;
        TListRowRec row;
        const AVAR& var = model_.variablen[std::size_t(n)];
        const int cells = shortColumns_ ? UserVariableShortRow(model_, var, row)
                                        : UserVariableRow(model_, true, var, row);
        AddListViewRowIndexed(list_.get(), std::uint16_t(n), RowTexts(row, cells));
        rowVariables_.push_back(n);
        // Taken after the push_back, so the row counts from 1 and 0 is free to mean that the
        // selected variable was not found.
        if (n == selected_) selectedRow = int(rowVariables_.size());
    }
    if (selectedRow > 0) SetListViewIndex(list_.get(), selectedRow);
}

bool TVariableListWindow::RefreshValues() {
    // The short column set has only six columns and so no cell at kVariableValueCell to refresh.
    if (!list_ || shortColumns_) return false;
    bool changed = false;
    for (std::size_t r = 0; r < rowVariables_.size(); ++r) {
        const int n = rowVariables_[r];
        // The model may have shrunk since the last Fill; rows whose variable number is now out of
        // range keep their old text.
        if (n < 1 || n > int(model_.variablen.Count())) continue;
        TListRowRec row;
        UserVariableRow(model_, true, model_.variablen[std::size_t(n)], row);
        const std::string value = row.cells[kVariableValueCell].str();
        // Sub-item k - 1 is column k + 1: the value cell is sub-item 8.
        const int sub = kVariableValueCell - 1;
        // Only cells whose text differs are written, and only they make the result true.
        if (GetListViewSubItem(list_.get(), int(r), sub) == value) continue;
        SetListViewSubItem(list_.get(), int(r), sub, value);
        changed = true;
    }
    return changed;
}

void TVariableListWindow::SetShortColumns(bool shortColumns) {
    shortColumns_ = shortColumns;
    // The flag must be set first, because Fill reads it to choose the columns and the row builder.
    Fill();
}

void TVariableListWindow::OnClick(std::uint16_t row) {
    const int n = VariableOfRow(row);
    // A click outside the valid rows keeps the previous selection.
    if (n >= 1 && n <= int(model_.variablen.Count())) selected_ = n;
}

void TVariableListWindow::OnUses(std::uint16_t row) {
    const int n = VariableOfRow(row);
    if (n < 1 || n > int(model_.variablen.Count())) return;
    if (showUses)
        showUses(n);
    else
        NotPossible();
}

void TVariableListWindow::OnEdit(std::uint16_t row) {
    const int n = VariableOfRow(row);
    if (n < 1 || n > int(model_.variablen.Count())) return;
    if (editVariable)
        editVariable(n);
    else
        NotPossible();
}

}  // namespace valdoran
