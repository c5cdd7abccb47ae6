#pragma once
// The about dialog: up to 25 centred lines under an icon, and "OK". Empty
// lines are skipped, so the labels at the end stay empty.

#include <array>
#include <cstdint>

#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

class IBitmap;

inline constexpr int kAboutLines = 25;
using TAboutLines = std::array<TShortStr<80>, kAboutLines + 1>;  // 0: the caption
using TAboutFlags = std::array<std::uint8_t, kAboutLines + 1>;   // 1: translate the line

class Taboutdlg2 : public Tvxdialog {
  public:
    Taboutdlg2(TWindowRef owner, const IBitmap* icon, const IBitmap* picture, int width, int n,
               const TAboutFlags& flags, const TAboutLines& lines);
    void SetupWindow() override;

  private:
    int n_;
    TAboutLines lines_;
    TAboutFlags flags_;
};

bool ShowAboutDlg(TWindowRef owner, const IBitmap* icon, const IBitmap* picture, int width, int n,
                  const TAboutFlags& flags, const TAboutLines& lines);

}  // namespace valdoran
