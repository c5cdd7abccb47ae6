#pragma once
// "Daten des Elements ändern" (dialog 360): one element of a visualisation
// or control panel on a copy of its 760 bytes, the 14 property rows of its
// kind with value, variable and link, the name, the process number of
// process variables, the description and the extra properties (font,
// bitmaps, video file). The copy replaces the element only when every
// input is valid.
//
// Item ids: row r has its value cell at 298 + 3r, its variable button at
// 299 + 3r and its link box at 300 + 3r.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "visu/schema/visu_row_schema.h"

namespace valdoran {

inline constexpr int kVisuDlgName = 343;
inline constexpr int kVisuDlgProcess = 344;
inline constexpr int kVisuDlgDescription = 345;
inline constexpr int kVisuDlgExtra = 346;
inline constexpr int VisuDlgValueId(int row) { return 298 + 3 * row; }
inline constexpr int VisuDlgVariableId(int row) { return 299 + 3 * row; }
inline constexpr int VisuDlgLinkId(int row) { return 300 + 3 * row; }

class Tvisibobjektdlg : public Tvxdialog {
  public:
    Tvisibobjektdlg(TWindowRef owner, ProjectModel& model, VisuRecordSpan element, int number,
                    bool positionForm);
    void SetupWindow() override;
    bool canclose() override;
    void zusatzbutton() override;

    const VisibobjektBytes& Copy() const { return copy_; }
    const TVisuRowSchema& Schema() const { return schema_; }
    // The extra lines as shown (font, bitmap or video file).
    const std::array<std::string, 2>& ExtraLines() const { return extra_; }
    // The row of a variable button, then the variable chosen for it.
    void ChooseRowVariable(int row);

  private:
    VisuRecordSpan Span() { return VisuRecordSpan(copy_); }
    void FillExtraLines();
    bool ChooseFile(int slot, const char* title, const char* filter, const char* ext);

    ProjectModel& model_;
    VisuRecordSpan element_;
    VisibobjektBytes copy_{};
    int number_ = 0;
    bool linkColumns_ = true;
    TVisuRowSchema schema_;
    std::array<std::uint8_t, 21> states_{};
    std::array<std::string, 2> extra_{};
    int extraLines_ = 0;
    int extraLineIds_[2] = {0, 0};
};

// The items of grid row r at index i on: the value cell by the row's
// value kind and, with the link, the variable button and the link box.
void AddVisuGridRowItems(TDlgItemArray& p, int& i, const TVisuRowDef& row, int r, bool withLink);
// The value cell of grid row r: written by its value kind; read back with
// the row's range (rows 1..4 +-10000, 5..9 +-100000000, 10..14 +-1000000)
// and colour and choice checks; false with the failing item's id.
void ShowVisuGridValue(Tvxdialog& d, const TVisuRowDef& row, int r, Extended v);
bool ReadVisuGridValue(Tvxdialog& d, const TVisuRowDef& row, int r, Extended& value, int& errorId);

// The dialog on element n of the group's current data set; true on OK.
bool ShowVisuObjectDialog(TWindowRef owner, ProjectModel& model, VisuDatasets& sets, bool positionForm,
                          int n, int group);
// Opens the dialog; with undo an accepted change stores the undo state
// "Ändern" once (a cancelled one stores nothing).
bool EditVisuObjectDialog(TWindowRef owner, ProjectModel& model, VisuDatasets& sets, int group, int n,
                          bool withUndo);

// A file chosen for an element, made relative to the project folder; a
// file outside it is refused (empty).
std::string MakeVisuFileRelative(const std::string& projectFolder, const std::string& file);

// The folder that bitmap and video files are taken relative to.
void SetVisuDialogProjectFolder(const std::string& folder);
const std::string& VisuDialogProjectFolder();
// The cast whose persons an actor (kind 37) may play; none: no choice.
struct TCastTable;
void SetVisuDialogCast(TCastTable* cast);
// "Person wählen": "0 ohne", then "n name" of each person of the cast; true
// with the chosen number.
bool AskVisuPersonChoice(TWindowRef owner, const TCastTable& cast, std::uint8_t& person);
// How many dialogs are open now.
int& OpenVisuDialogCount();

}  // namespace valdoran
