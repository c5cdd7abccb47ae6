#pragma once
// The list of an element list window: one row per element of a kind in its
// display order, as a list view with the kind's columns, the value cells
// kept up to date while a project runs.
//
// Actions: a click selects the element (and tells `selected`); a right
// click shows where it is used and a double click opens its change dialog,
// through the hooks below (empty: "Nicht möglich").

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lists/text/list_text.h"
#include "project/model/model.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {

class TWindow;

// What a list window lists.
struct TElementListKind {
    int tag = 0;  // the view type
    std::function<void(TListColumnsRec& columns)> columns;
    std::function<int()> count;              // positions firstPosition..count
    std::function<int(int position)> order;  // the element at a position (0: none)
    // 0: position 0 is listed too (statement 0, condition 0), with no
    // actions on its row.
    int firstPosition = 1;
    // The rows the actions act on; empty: the elements 1..count.
    std::function<bool(int element)> isElement;
    // Fills the row of element n; the index of the last cell filled.
    std::function<int(int n, TListRowRec& row)> row;
    int firstCell = 0;           // the cell of the first column (0, or 1 for the IO sheet)
    std::vector<int> liveCells;  // the cells that follow the run
    // The first column can be edited in place (the rename of a variable).
    bool renamable = false;
};

// The element at a position 1.. of a name index; 0 outside 1..count.
int OrderedElement(const TNameIndex& index, int count, int position);
// A kind whose elements 1..count are listed in number order.
TElementListKind NumberedListKind(int tag, std::function<void(TListColumnsRec&)> columns,
                                  std::function<int()> count,
                                  std::function<int(int n, TListRowRec& row)> row);

// A kind whose elements 1..count are listed in the order of a name index.
TElementListKind NameOrderedListKind(int tag, std::function<void(TListColumnsRec&)> columns,
                                     std::function<int()> count, const TNameIndex& index,
                                     std::function<int(int n, TListRowRec& row)> row);

// The user variables in name order; the short column set with the flag.
TElementListKind VariableListKind(ProjectModel& m, bool shortColumns);
// The IO variables in name order as the IO variable sheet; with the
// description flag the short sheet with the description.
TElementListKind IOVariableListKind(ProjectModel& m);
TElementListKind IOVariableListKind(ProjectModel& m, bool description);
// The IO list by card: for each IO kind 0..11 and each channel of that
// kind on the card the IO variables bound to it, or one empty-channel row
// whose element is kind x 1000 + channel + 1000.
inline constexpr int kEmptyChannelBase = 1000;
std::vector<int> IOChannelRowCodes(const ProjectModel& m, int card);
TElementListKind IOChannelListKind(ProjectModel& m, int card);
// The process variables 1..150 with the values of the process whose
// process variables an unqualified access uses.
TElementListKind ProcessVariableListKind(ProjectModel& m);

class TElementListWindow {
  public:
    TElementListWindow(TWindow& window, ProjectModel& model, TElementListKind kind);

    // Frees and creates the list, one row per element in display order, and
    // selects the selected element's row again.
    void Fill();
    // The live cells of every row from the elements' current values; true
    // when a cell changed. Nothing else is touched.
    bool RefreshValues();
    // Every cell of the rows shown written anew from the elements, the list
    // control kept (safe from inside one of the list's own actions, which
    // Fill is not: it makes a new control).
    void RewriteRows();
    // Another kind (column set) for the same elements; refills.
    void SetKind(TElementListKind kind);

    tvxlistview* List() { return list_.get(); }
    // What the list lists (its columns and rows), for printing.
    const TElementListKind& Kind() const { return kind_; }
    int Selected() const { return selected_; }

    std::function<void(int element)> selected;
    std::function<void(int element)> showUses;
    std::function<void(int element)> editElement;
    // The new text of an edited first column; may set it back.
    std::function<void(int element, std::string& text)> renameElement;
    // The program font slot (1..9) the list is drawn with; 0: the
    // control's own font. Taken at each Fill.
    int fontSlot = 0;

  private:
    void OnClick(std::uint16_t row);
    // The action is a copy: it may free this window.
    void Act(std::uint16_t row, std::function<void(int)> action);
    void OnEdited(std::uint16_t row, std::string& text);
    int ElementOfRow(std::uint16_t row) const;
    bool IsElement(int n) const;
    std::vector<std::string> RowTexts(const TListRowRec& row, int last) const;

    TWindow& window_;
    ProjectModel& model_;
    TElementListKind kind_;
    TListViewPtr list_;
    std::vector<int> rowElements_;  // the element of each row
    int selected_ = 0;
};

// The value column of the full variable list (cell index).
inline constexpr int kVariableValueCell = 9;

}  // namespace valdoran
