#pragma once
// The camera dialog (help id 111): the 17 entries of a camera parameter
// block in the property grid of the camera kind (60), without the kind
// line, name, process number and description. With links allowed each row
// offers its variable and link; without, only the value cells. The zoom
// row shows the stored value divided by 300. The block is written back
// only when every row reads; Cancel leaves it untouched.
//
// Grid row r is bound to entry offset GetVisuRowEntry(r) - 454 of the
// block: rows 1..14 at 36, 54, 72, 90, 108, 162, 180, 126, 0, 18, 144, 216,
// 234, 252. Item ids are those of the element dialog.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/kamera_param.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "visu/schema/visu_row_schema.h"

namespace valdoran {

class Tvokameradlg : public Tvxdialog {
  public:
    Tvokameradlg(TWindowRef owner, ProjectModel& model, TKameraParamRec& kamera, bool linksAllowed,
                 const std::string& title);
    void SetupWindow() override;
    bool canclose() override;

    const TVisuRowSchema& Schema() const { return schema_; }
    std::uint8_t RowState(int row) const { return states_.at(static_cast<std::size_t>(row)); }
    void ChooseRowVariable(int row);

  private:
    ProjectModel& model_;
    TKameraParamRec& kamera_;
    TKameraParamRec copy_;
    bool links_ = true;
    std::string title_;
    TVisuRowSchema schema_;
    std::array<std::uint8_t, 21> states_{};
};

// The block offset of grid row 1..14.
std::size_t KameraRowOffset(int row);

// Copies the title (at most 80 characters) and shows the dialog on the
// block; true on OK.
bool ShowKameraDialog(TWindowRef owner, ProjectModel& model, bool linksAllowed, const std::string& title,
                      TKameraParamRec& kamera);

}  // namespace valdoran
