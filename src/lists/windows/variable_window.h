#pragma once
// The list of the variable window (view 13): the user variables in name
// order as a list view with the full or the short column set, their current
// values kept up to date while a project runs.
//
// Actions: a click selects the variable; a right click shows where it is
// used and a double click opens its change dialog, through the hooks below
// (empty: "Nicht möglich").

#include <cstdint>
#include <functional>
#include <string>

#include "project/model/model.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {

class TWindow;

class TVariableListWindow {
  public:
    TVariableListWindow(TWindow& window, ProjectModel& model);

    // Frees and creates the list, one row per variable in name order, and
    // selects the selected variable's row again.
    void Fill();
    // The "Wert" cells of every row from the variables' current values;
    // true when a cell changed. Nothing else is touched.
    bool RefreshValues();
    // The column set: full (13 columns) or short (6); refills.
    void SetShortColumns(bool shortColumns);

    tvxlistview* List() { return list_.get(); }
    int Selected() const { return selected_; }

    std::function<void(int variable)> showUses;
    std::function<void(int variable)> editVariable;

  private:
    void OnClick(std::uint16_t row);
    void OnUses(std::uint16_t row);
    void OnEdit(std::uint16_t row);
    int VariableOfRow(std::uint16_t row) const;

    TWindow& window_;
    ProjectModel& model_;
    TListViewPtr list_;
    std::vector<int> rowVariables_;  // the variable of each row
    int selected_ = 0;
    bool shortColumns_ = false;
};

// The value column of the full column set (cell index).
inline constexpr int kVariableValueCell = 9;

}  // namespace valdoran
