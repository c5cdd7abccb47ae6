#pragma once
// Four small dialogs of the measurement data and media tools:
//   TdarstellartDlg ("Darstellung"): the digit count, fixed point, pulse
//     display, visibility and evaluation kind of one table column;
//   TfktbearbeitDlg: one function of the graph window, with the inputs the
//     caller's block asks for;
//   TspfilekopierDlg ("Kopierparameter wählen"): the records to copy out of
//     a storage file;
//   TwavcutDlg ("Cut"): the start and end of a cut in a sound file.
// Each writes its results only when every input passed.

#include <cstdint>

#include "foundation/files/records.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

struct TFunktionsgrafikRec;

enum TDarstellartDlgItem : int {
    daStellen = 300,
    daFestkomma = 301,
    daImpuls = 302,
    daSichtbar = 303,
    daAuswertung = 304,
};
// The function edit dialog: the list is 300, inputs 2..5 are 301..304.
inline constexpr int feListe = 300;
inline constexpr int feEingabe = 301;
enum TCopyRangeDlgItem : int { crAb = 300, crBis = 301 };
enum TWavCutDlgItem : int { wcStart = 300, wcEnd = 301 };

VALDORAN_PACKED_BEGIN
// The caller's block of the function edit dialog.
struct VALDORAN_PACKED TFunktionEditBlock {
    std::uint8_t exists[5] = {};         // 0: list, first and second real, first and second text
    std::uint8_t spare5[5] = {};         // 5
    TShortStr<40> caption;               // 10
    std::int16_t preselected = 0;        // 51
    std::int16_t chosen = 0;             // 53
    TReal6 value1;                       // 55
    TReal6 value2;                       // 61
    TShortStr<20> labels[4];             // 67: labels of inputs 2..5
    TShortStr<40> text1;                 // 151
    TShortStr<40> text2;                 // 192
};
VALDORAN_PACKED_END
static_assert(offsetof(TFunktionEditBlock, caption) == 10);
static_assert(offsetof(TFunktionEditBlock, preselected) == 51);
static_assert(offsetof(TFunktionEditBlock, value1) == 55);
static_assert(offsetof(TFunktionEditBlock, labels) == 67);
static_assert(offsetof(TFunktionEditBlock, text1) == 151);
static_assert(offsetof(TFunktionEditBlock, text2) == 192);

class TdarstellartDlg : public Tvxdialog {
  public:
    TdarstellartDlg(TWindowRef owner, std::uint8_t& visible, std::uint8_t& format,
                    std::uint8_t& aggregate);
    void SetupWindow() override;
    bool canclose() override;

  private:
    std::uint8_t& visible_;
    std::uint8_t& format_;
    std::uint8_t& aggregate_;
};

class TfktbearbeitDlg : public Tvxdialog {
  public:
    TfktbearbeitDlg(TWindowRef owner, const TFunktionsgrafikRec& graph, TFunktionEditBlock& block);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const TFunktionsgrafikRec& graph_;
    TFunktionEditBlock& block_;
};

class TspfilekopierDlg : public Tvxdialog {
  public:
    TspfilekopierDlg(TWindowRef owner, std::int32_t& first, std::int32_t& last);
    void SetupWindow() override;
    bool canclose() override;

  private:
    std::int32_t& first_;
    std::int32_t& last_;
    std::int32_t highest_;
};

class TwavcutDlg : public Tvxdialog {
  public:
    TwavcutDlg(TWindowRef owner, std::int32_t& start, std::int32_t& end);
    void SetupWindow() override;
    bool canclose() override;

  private:
    std::int32_t& start_;
    std::int32_t& end_;
};

// The records a copy spans at least: 4 further ones, fewer when the file
// holds fewer.
int CopyRangeGap(std::int32_t highest);

void ShowDarstellartDlg(TWindowRef owner, std::uint8_t& visible, std::uint8_t& format, bool& ok,
                        std::uint8_t& aggregate);
void ShowFunctionEditDlg(TWindowRef owner, const TFunktionsgrafikRec& graph,
                         TFunktionEditBlock& block, bool& ok);
// first and last in, the last record passed in the highest one.
void ShowCopyRangeDlg(TWindowRef owner, std::int32_t& first, std::int32_t& last, bool& ok);
void ShowWavCutDlg(TWindowRef owner, std::int32_t& start, std::int32_t& end, bool& ok);

}  // namespace valdoran
