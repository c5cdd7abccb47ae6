#pragma once
// The dialogs of the copy parameters and the visualisation background
// (unit kyrvidlg2).
//
// The copy dialogs are standard dialogs that ask the counts and steps of
// many copies of one element: a row of copies of a 2D element (dialog 200)
// or of a 3D element (201), an array of rows and columns (202), copies on a
// circle and in a 3D grid (202), and copies turned by an angle (208). Each
// call starts from the fixed defaults; Cancel leaves the out values at them
// and gives false.
//
// Tvisibhgdlg (dialog 142) edits the background of a visualisation or
// control panel on a private copy of the data set's head record: picture
// file, size, position, visibility, centring, background colour and line
// marking. Only OK writes the copy back; a visible picture must exist, and
// a chosen picture lies in the project folder (kept relative to it).

#include <cstdint>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "visu/editing/visu_copies.h"

namespace valdoran {

// The standard-dialog ids and items the copy dialogs use (inputs 300 + i).
inline constexpr int kDlgVisu2DCopy = 200;
inline constexpr int kDlgVisu3DCopy = 201;
inline constexpr int kDlgVisuArrayCopy = 202;
inline constexpr int kDlgVisuRotatedCopy = 208;
inline constexpr int kDlgVisuBackground = 142;

bool AskVisu2DCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& dx, TReal6& dy);
bool AskVisu3DCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& dx, TReal6& dy, TReal6& dz);
// The 3D dialog for a 3D body, 3D definition or 3D reference of the group's
// current set, else the 2D one (dz then 0).
bool AskVisuCopyParams(TWindowRef owner, VisuDatasets& sets, int group, int element, bool& ok,
                       std::uint16_t& count, TReal6& dx, TReal6& dy, TReal6& dz);
bool AskVisuArrayCopyParams(TWindowRef owner, bool& ok, std::uint16_t& rows, std::uint16_t& columns, TReal6& dx,
                            TReal6& dy);
bool AskVisu3DCircleCopyParams(TWindowRef owner, bool& ok, std::uint16_t& startAngle, std::uint16_t& endAngle,
                               std::uint16_t& perCircle, TReal6& radius, std::uint16_t& layers, TReal6& dz);
bool AskVisu3DArrayCopyParams(TWindowRef owner, bool& ok, std::uint16_t& nx, std::uint16_t& ny, std::uint16_t& nz,
                              TReal6& dx, TReal6& dy, TReal6& dz);
bool AskRotatedCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& angle);

// The copy hooks of the element commands on these dialogs.
TVisuCopyHooks MakeVisuCopyDialogHooks(TWindowRef owner, VisuDatasets& sets);

// Item ids of the background dialog.
inline constexpr int kBgFile = 301;
inline constexpr int kBgSize = 302;
inline constexpr int kBgRelative = 303;
inline constexpr int kBgVisible = 304;
inline constexpr int kBgCentre = 305;
inline constexpr int kBgX = 306;
inline constexpr int kBgY = 307;
inline constexpr int kBgColour = 308;
inline constexpr int kBgLineMark = 309;
inline constexpr int kBgChange = 11;

class Tvisibhgdlg : public Tvxdialog {
  public:
    // projectFolder: the folder picture names are kept relative to.
    Tvisibhgdlg(TWindowRef owner, VisuRecordSpan head, const std::string& projectFolder);
    ~Tvisibhgdlg() override;
    void SetupWindow() override;
    bool canclose() override;
    void zusatzbutton() override;
    const VisibobjektBytes& Copy() const { return *copy_; }

  private:
    std::string Relative(const std::string& file) const;
    VisuRecordSpan head_;
    std::string folder_;
    VisibobjektBytes* copy_;
};

// Shows the dialog on the head record; ok when closed with OK. The owner is
// repainted afterwards.
void ShowVisuBackgroundDlg(TWindowRef owner, VisuRecordSpan head, bool& ok);

}  // namespace valdoran
