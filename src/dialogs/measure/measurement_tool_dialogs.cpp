/*
 * Builds and runs four small input dialogs on values the caller passes by reference. Each
 * constructor describes its items in the par array, with the header in slot 0, then labels, inputs
 * and buttons, and ends with SetupWindow, which puts the current values into the items. On
 * closing, canclose reads into locals or a copy and assigns the caller's values only after the
 * range checks have passed, so a refused close changes nothing. The Show functions run a dialog
 * and report its outcome in ok.
 */
#include "dialogs/measure/measurement_tool_dialogs.h"

#include <algorithm>

#include "dialogs/dialog_show.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/cp1252.h"
#include "measure/graphs/function_set.h"
#include "measure/recording/storage_aggregates.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// Forwarding keeps the arguments as references, so the dialog is bound to the caller's own
// variables and its canclose writes straight into them. Passing them by value here would lose the
// user's input.
template <class D, class... Args>
void Show(TWindowRef owner, bool& ok, Args&&... args) {
    ok = ShowDialogAndRepaint<D>(owner, std::forward<Args>(args)...);
}

}  // namespace

// --- column display --------------------------------------------------------------

TdarstellartDlg::TdarstellartDlg(TWindowRef owner, std::uint8_t& visible, std::uint8_t& format,
                                 std::uint8_t& aggregate)
    : Tvxdialog(owner), visible_(visible), format_(format), aggregate_(aggregate) {
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    const char* digitsHint =
        "Setzt die Gesamt- bzw. Nachkommastellenzahl der Tabellenspalte (0=Projekt-Standard)";
    const char* kindHint =
        "Definiert die Auswertungsart dieser Funktion (Popup Messdaten\\Darstellen)";
    // Item 0 is kept for the header, so i starts at 1 and is the next free slot throughout.
    // labelcount and inputcount are taken from it, which is why all labels must be added before
    // the first input.
    int i = 1;
    AddDlgLabel(1, 2, 0, 12, "Stellenzahl", p[i]);
    p[i++].hint = digitsHint;
    AddDlgLabel(1, 10, 1, 12, "Auswertung", p[i]);
    p[i++].hint = kindHint;
    labelcount = std::uint16_t(i - 1);
    // The third argument of the input builders is the offset from id 300: 0 here is daStellen, 4
    // further down is daAuswertung. It has to stay in step with the enum in the header.
    AddDlgNumberEdit(14, 2, 0, 10, "", p[i]);
    p[i++].hint = digitsHint;
    AddDlgCheckBox(2, 4, 1, 20, "Festkomma", p[i]);
    p[i++].hint = "Zeigt die Tabellenspalte im Festkommaformat";
    AddDlgCheckBox(2, 6, 2, 30, "Impulsdarstellung(Grafik)", p[i]);
    p[i++].hint = "Keine lineare Interpolation in Messgrafik bei dieser Funktion";
    AddDlgCheckBox(2, 8, 3, 20, "Sichtbar", p[i]);
    p[i++].hint = "Setzt die Anfangs-Sichtbarkeit der Funktion in Messgrafik und Tabelle";
    AddDlgDropDownList(14, 10, 4, 20, 10, p[i]);
    p[i++].hint = kindHint;
    // With 2 labels and 5 inputs i is now 8, so this gives 8 - 1 - 2 = 5.
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(52, 13, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(52, 17, "Darstellung", p[0]);
    // Must come last, since it works on the items described above. A virtual call made in a
    // constructor runs this class's version, not one from a class derived from it.
    SetupWindow();
}

void TdarstellartDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    bool fixed = false, pulse = false;
    std::uint8_t digits = 0;
    // The one format byte carries the fixed point flag, the pulse flag and the digit count;
    // canclose packs the same three again.
    UnpackColumnFormat(format_, fixed, pulse, digits);
    SetDlgItemLong(*this, daStellen, digits, 2);
    SetDlgItemChecked(*this, daFestkomma, fixed);
    SetDlgItemChecked(*this, daImpuls, pulse);
    SetDlgItemChecked(*this, daSichtbar, visible_ != 0);
    for (int k = 0; k < kAggregateKinds; ++k)
        AddDlgComboString(*this, daAuswertung, GetColumnAggregateName(k));
    // The list position is the aggregate kind itself, as the names were added from 0 upwards. A
    // stored kind outside the table shows entry 0.
    SetDlgComboSel(*this, daAuswertung, aggregate_ < kAggregateKinds ? aggregate_ : 0);
}

bool TdarstellartDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    bool ok = true;
    int errorId = 0;
    std::uint8_t digits = 0;
    // Only the digit count can be refused, with 0 to 10 allowed. The check stands before the first
    // assignment, so visible, format and aggregate change together or not at all.
    ReadDlgByteInRange(*this, daStellen, digits, 0, 10, ok, errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    format_ = PackColumnFormat(ReadDlgItemChecked(*this, daFestkomma),
                               ReadDlgItemChecked(*this, daImpuls), digits);
    visible_ = ReadDlgItemChecked(*this, daSichtbar) ? 1 : 0;
    const int kind = ReadDlgComboSel(*this, daAuswertung);
    // The clamp keeps the result a valid kind even for a negative selection, which becomes 0
    // instead of wrapping round to a large byte.
    aggregate_ = std::uint8_t(std::clamp(kind, 0, kAggregateKinds - 1));
    return true;
}

void ShowDarstellartDlg(TWindowRef owner, std::uint8_t& visible, std::uint8_t& format, bool& ok,
                        std::uint8_t& aggregate) {
    Show<TdarstellartDlg>(owner, ok, visible, format, aggregate);
}

// --- one function of the graph ----------------------------------------------------------

TfktbearbeitDlg::TfktbearbeitDlg(TWindowRef owner, const TFunktionsgrafikRec& graph,
                                 TFunktionEditBlock& block)
    : Tvxdialog(owner), graph_(graph), block_(block) {
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    // Slots are handed out without gaps to the inputs the block asks for, whereas row and id
    // depend on n alone. If only input 4 exists, its edit field takes slot 2 after its label, but
    // still has offset 3, id 303, so SetupWindow and canclose can address it by a fixed id.
    int i = 1;
    if (block_.exists[0]) AddDlgLabel(1, 1, 0, 20, "speichern als Funktion", p[i++]);
    // labels has no text for input 1, whose label is fixed, so input n uses labels[n - 2].
    for (int n = 2; n <= 5; ++n)
        if (block_.exists[n - 1]) AddDlgLabel(1, 2 * n - 1, n - 1, 20, block_.labels[n - 2].view(), p[i++]);
    labelcount = std::uint16_t(i - 1);
    if (block_.exists[0]) AddDlgDropDownList(22, 1, 0, 20, 10, p[i++]);
    for (int n = 2; n <= 5; ++n)
        if (block_.exists[n - 1]) AddDlgEmptyEdit(22, 2 * n - 1, n - 1, 20, p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(85, 12, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(85, 16, block_.caption.view(), p[0]);
    SetupWindow();
}

void TfktbearbeitDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    if (block_.exists[0]) {
        // "Zeit" takes position 0, so the position of each curve equals its number: curve 3 named
        // "Druck" is shown as "3(Druck)" at position 3. Both preselected and chosen therefore are
        // curve numbers, with 0 for the time. The upper limit keeps k inside the table of curve
        // names.
        AddDlgComboString(*this, feListe, "Zeit");
        for (int k = 1; k <= std::min<int>(graph_.lastCurve, kFunktionsreihen - 1); ++k)
            AddDlgComboString(*this, feListe,
                              std::to_string(k) + "(" + graph_.curveName[std::size_t(k)].str() + ")");
        SetDlgComboSel(*this, feListe, block_.preselected);
    }
    if (block_.exists[1]) SetDlgItemReal(*this, feEingabe, block_.value1.ToExtended(), 2);
    if (block_.exists[2]) SetDlgItemReal(*this, feEingabe + 1, block_.value2.ToExtended(), 2);
    if (block_.exists[3]) SetDlgItemStrMax(*this, feEingabe + 2, block_.text1.str(), 40);
    if (block_.exists[4]) SetDlgItemStrMax(*this, feEingabe + 3, block_.text2.str(), 40);
}

bool TfktbearbeitDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Read into a copy: a failing input leaves the caller's block whole.
    TFunktionEditBlock copy = block_;
    bool ok = true;
    int errorId = 0;
    if (copy.exists[0]) copy.chosen = std::int16_t(ReadDlgComboSel(*this, feListe));
    if (copy.exists[1])
        ReadDlgRealInRange(*this, feEingabe, copy.value1, TReal6::From(-1000000),
                           TReal6::From(1000000), ok, errorId);
    if (copy.exists[2])
        ReadDlgRealInRange(*this, feEingabe + 1, copy.value2, TReal6::From(-1000000),
                           TReal6::From(1000000), ok, errorId);
    // The texts have no range to fail, so they are read only after both numbers have been
    // accepted.
    if (!ok) return false;
    if (copy.exists[3]) copy.text1 = ReadDlgItemStr(*this, feEingabe + 2, 40);
    if (copy.exists[4]) copy.text2 = ReadDlgItemStr(*this, feEingabe + 3, 40);
    block_ = copy;
    return true;
}

void ShowFunctionEditDlg(TWindowRef owner, const TFunktionsgrafikRec& graph,
                         TFunktionEditBlock& block, bool& ok) {
    Show<TfktbearbeitDlg>(owner, ok, graph, block);
}

// --- copy range ---------------------------------------------------------------------

int CopyRangeGap(std::int32_t highest) { return std::clamp<std::int32_t>(highest, 0, 4); }

// last comes in as the highest record number. highest_ keeps a copy of it, because last_ refers to
// the caller's variable and is overwritten on OK.
TspfilekopierDlg::TspfilekopierDlg(TWindowRef owner, std::int32_t& first, std::int32_t& last)
    : Tvxdialog(owner), first_(first), last_(last), highest_(last) {
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 30, "Kopieren ab", p[i++]);
    AddDlgLabel(1, 3, 1, 30, "Kopieren bis", p[i++]);
    AddDlgLabel(1, 5, 2, 30, "Bereich: 0 bis " + std::to_string(highest_), p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgNumberEdit(32, 1, 0, 20, "", p[i++]);
    AddDlgNumberEdit(32, 3, 1, 20, "", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(60, 8, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(60, 12, "Kopierparameter wählen"_cp, p[0]);
    SetupWindow();
}

void TspfilekopierDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemLong(*this, crAb, first_, 10);
    SetDlgItemLong(*this, crBis, last_, 10);
}

bool TspfilekopierDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // The two ends must lie gap records apart. With highest 10 the gap is 4: first may be 0 to 6,
    // and a first of 6 leaves only 10 for last. With highest 2 the gap shrinks to 2, so only 0 and
    // 2 pass.
    const int gap = CopyRangeGap(highest_);
    bool ok = true;
    int errorId = 0;
    std::int32_t first = first_, last = last_;
    ReadDlgLongInRange(*this, crAb, first, 0, highest_ - gap, ok, errorId);
    // The lower limit of the second input is built from the first, so it is read only once the
    // first is valid.
    if (ok) ReadDlgLongInRange(*this, crBis, last, first + gap, highest_, ok, errorId);
    // Cleared before the result is looked at, so it happens on success and on failure alike.
    DialogState.pendingInputError.clear();
    if (!ok) return false;
    first_ = first;
    last_ = last;
    return true;
}

void ShowCopyRangeDlg(TWindowRef owner, std::int32_t& first, std::int32_t& last, bool& ok) {
    Show<TspfilekopierDlg>(owner, ok, first, last);
}

// --- sound cut ---------------------------------------------------------------------

TwavcutDlg::TwavcutDlg(TWindowRef owner, std::int32_t& start, std::int32_t& end)
    : Tvxdialog(owner), start_(start), end_(end) {
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 12, "Cut Start at[ms]", p[i++]);
    AddDlgLabel(1, 3, 1, 12, "Cut End at[ms]", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgNumberEdit(15, 1, 0, 12, "", p[i++]);
    AddDlgNumberEdit(15, 3, 1, 12, "", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(37, 6, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(37, 10, "Cut", p[0]);
    SetupWindow();
}

void TwavcutDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The fields show the caller's current values in milliseconds, whatever they are; the limits
    // apply only on closing.
    SetDlgItemLong(*this, wcStart, start_, 10);
    SetDlgItemLong(*this, wcEnd, end_, 10);
}

bool TwavcutDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    bool ok = true;
    int errorId = 0;
    std::int32_t start = start_, end = end_;
    ReadDlgLongInRange(*this, wcStart, start, 0, 65535, ok, errorId);
    // The end must lie at least 4 ms after the start: a start of 100 allows 104 to 65535. As this
    // limit needs a valid start, the end is not read after a failed first input.
    if (ok) ReadDlgLongInRange(*this, wcEnd, end, start + 4, 65535, ok, errorId);
    DialogState.pendingInputError.clear();
    if (!ok) return false;
    start_ = start;
    end_ = end;
    return true;
}

void ShowWavCutDlg(TWindowRef owner, std::int32_t& start, std::int32_t& end, bool& ok) {
    Show<TwavcutDlg>(owner, ok, start, end);
}

}  // namespace valdoran
