#pragma once
// The tab-sheet dialog: a page control of up to 20 sheets above "OK",
// "Übernehmen", "Abbruch" (and "Hilfe"). It has no inputs of its own: the
// caller hosts one ordinary dialog on each sheet (DialogState.hostForNext =
// Sheet(i) while that dialog is made) and stores its id in sheetids. Two
// callbacks take the data over: checksheets (0 = all valid, else the
// 1-based number of the first invalid sheet) for "OK", acceptsheet (the
// 1-based sheet number; its answer becomes the sheet's flag) for
// "Übernehmen". The active sheet's dialog id is the help context.

#include <array>
#include <cstdint>
#include <functional>

#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/base_dialog.h"

class QTabWidget;

namespace valdoran {

inline constexpr int kMaxSheets = 20;
using TSheetNames = std::array<TShortStr<40>, kMaxSheets + 1>;  // 0: the dialog's caption
using TSheetFlags = std::array<std::uint8_t, kMaxSheets>;       // 1: the data were taken over

class ttabsheetdlg : public Tvxdialog {
  public:
    using TAcceptSheet = std::function<std::uint8_t(int sheet)>;
    using TCheckSheets = std::function<int()>;

    ttabsheetdlg(TWindowRef owner, TSheetNames& names, TSheetFlags& flags,
                 TAcceptSheet acceptsheet, TCheckSheets checksheets, int count, int tabsPerRow,
                 int heightRows, int widthColumns, bool help);
    void SetupWindow() override;
    bool canclose() override;
    void zusatzbutton() override;

    // The host of sheet i (0-based); nullptr beyond the count.
    QWidget* Sheet(int i) const;
    // Makes sheet i (0-based) the active one.
    void SelectSheet(int i);

    std::int16_t currentsheet = 0;
    std::uint8_t sheetcount = 0;
    std::uint8_t tabsperrow = 0;
    std::array<QWidget*, kMaxSheets> sheets{};  // none before SetupWindow
    QTabWidget* pagecontrol = nullptr;
    TSheetNames& sheetnames;
    std::array<std::uint16_t, kMaxSheets> sheetids{};
    TCheckSheets checksheets;
    TAcceptSheet acceptsheet;
    TSheetFlags& sheetflags;

  private:
    // The button row at row h - 5 ("Hilfe" with the help flag) and the
    // header at column 10, row 10, w columns wide and h rows high.
    void BuildTabDialogItems(int w, int h, bool help);
    void SheetChanged(int index);
};

}  // namespace valdoran
