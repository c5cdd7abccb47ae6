/*
 * Computes the factor and offset of an IO variable and keeps them in the variable's own bytes,
 * newest entry first. Two measured or typed points pass a check of the pairs, then
 * CalcCalibration, then a question, and only a yes reaches StoreCalibration; the one-point dialog
 * writes its two numbers straight into entry 1. Both ways call ShiftCalibrations before filling
 * entry 1, since the newest calibration would otherwise be overwritten. Card access goes through
 * the shared hooks, which must be set before a guided procedure can succeed.
 */
#include "dialogs/io/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

// Entries and count are reached by fixed byte offsets, so a changed record layout has to stop the
// build here. Five entries of 32 bytes from offset 92 end at 92 + 160 = 252, and the count byte
// lies 41 bytes further, at 293.
static_assert(offsetof(IOVAR, skalierung) == 92);
static_assert(sizeof(TIOSkalierung) == 32);
static_assert(offsetof(IOVAR, further252) + 41 == kKalibCountAt);

namespace {

// Places inside the further0 bytes of an entry. Date and seconds take 4 bytes each, so the first
// system value starts at 8; it is a 6-byte real, which puts the second at 14.
constexpr std::size_t kDateAt = 0;
constexpr std::size_t kSecondsAt = 4;
constexpr std::size_t kSystem1At = 8;
constexpr std::size_t kSystem2At = 14;

std::uint8_t& CountByte(IOVAR& var) {
    return reinterpret_cast<std::uint8_t*>(&var)[kKalibCountAt];
}

// Entry e (1..5) of the history.
TIOSkalierung& Entry(IOVAR& var, int e) {
    // The clamp comes before the conversion to size_t, so 0 or a negative e gives entry 1 and 9
    // gives entry 5, not an index outside the array.
    return var.skalierung[std::size_t(std::clamp(e, 1, kKalibEntries) - 1)];
}
const TIOSkalierung& Entry(const IOVAR& var, int e) {
    return var.skalierung[std::size_t(std::clamp(e, 1, kKalibEntries) - 1)];
}

void MarkChanged() {
    // Calling an empty std::function throws, hence the test first; the other hooks are tested the
    // same way.
    if (CalibrationHooks().markChanged) CalibrationHooks().markChanged();
}

TReal6 Real(Extended x) {
    return TReal6::TryFrom(x).value_or(TReal6{});
}

// "6 places, 2 decimals".
std::string Two(Extended x) {
    return RealToStrFixed(x, 6, 2);
}

std::string Pair(Extended a, Extended b) {
    return " " + Two(a) + " " + Two(b);
}

void ErrorBox(TWindowRef owner, std::string_view text) {
    ShowErrorBoxCaptioned(owner, "Fehler", text);
}

// A value input of the procedures; false when cancelled.
bool AskValue(TWindowRef owner, std::string_view caption, std::string_view prompt, Extended& x) {
    // x goes in as the starting value and is replaced only after a confirmed input, so a cancel
    // leaves it as it was. The range of -1000000 to 1000000 is tighter than that of the
    // calibration dialogs.
    TReal6 value = Real(x);
    if (!AskRealValue(owner, caption, prompt, DefaultNumberFormat.decimals,
                      TReal6::From(-kKalibInputLimit), TReal6::From(kKalibInputLimit), value))
        return false;
    x = value.ToExtended();
    return true;
}

std::string NameAndUnit(const IOVAR& var) {
    return var.name.str() + "(" + var.einheit.str() + ")";
}

bool CardUsable(int card) {
    return CalibrationHooks().cardUsable && CalibrationHooks().cardUsable(card);
}

}  // namespace

TCalibrationHooks& CalibrationHooks() {
    // Created on the first call and shared by all callers, so a hook set in one place takes effect
    // everywhere.
    static TCalibrationHooks hooks;
    return hooks;
}

int KalibCount(const IOVAR& var) {
    // The byte comes straight from the record; a value above 5, say 200, is capped so that loops
    // over the history stay inside the array.
    return std::min<int>(reinterpret_cast<const std::uint8_t*>(&var)[kKalibCountAt], kKalibEntries);
}

void SetKalibCount(IOVAR& var, int count) {
    // Clamped before the narrowing to a byte: -1 gives 0, where a bare cast would give 255.
    CountByte(var) = std::uint8_t(std::clamp(count, 0, kKalibEntries));
}

std::int32_t KalibDate(const IOVAR& var, int e) {
    return LoadAt<std::int32_t>(Entry(var, e).further0, kDateAt);
}

std::int32_t KalibSeconds(const IOVAR& var, int e) {
    return LoadAt<std::int32_t>(Entry(var, e).further0, kSecondsAt);
}

Extended KalibSystemValue(const IOVAR& var, int e, int point) {
    return LoadAt<TReal6>(Entry(var, e).further0, point == 1 ? kSystem1At : kSystem2At)
        .ToExtended();
}

void ShiftCalibrations(IOVAR& var) {
    const int count = KalibCount(var);
    if (count < kKalibEntries) SetKalibCount(var, count + 1);
    // Copying starts at the oldest place: 4 to 5, then 3 to 4, down to 1 to 2. The other direction
    // would overwrite entry 2 before it was passed on and fill the history with entry 1.
    for (int e = kKalibEntries; e >= 2; --e) Entry(var, e) = Entry(var, e - 1);
    TIOSkalierung& first = Entry(var, 1);
    StoreAt<std::int32_t>(first.further0, kDateAt, GetTodayPacked());
    StoreAt<std::int32_t>(first.further0, kSecondsAt, GetTimeOfDaySecs());
}

void StoreCalibration(IOVAR& var, Extended system1, Extended system2, Extended factor,
                      Extended offset) {
    // The shift must come before the four values are written, because it copies the old entry 1 to
    // place 2. The system values are stored beside the result, where KalibSystemValue can read
    // them.
    MarkChanged();
    ShiftCalibrations(var);
    TIOSkalierung& first = Entry(var, 1);
    StoreAt<TReal6>(first.further0, kSystem1At, Real(system1));
    StoreAt<TReal6>(first.further0, kSystem2At, Real(system2));
    first.faktor = Real(factor);
    first.offset = Real(offset);
}

bool DeleteNewestCalibration(TWindowRef owner, IOVAR& var) {
    const int count = KalibCount(var);
    // One calibration has to remain, because the conversion takes its factor and offset from entry
    // 1.
    if (count < 2) {
        InfoMessageBoxOwner(owner, "nicht möglich"_cp);
        return false;
    }
    const std::string when = DateToStr(KalibDate(var, 1)) + " " + TimeSpanToStr(KalibSeconds(var, 1));
    if (!AskFrage(InsertTextArg("Kalibrierung mit Datum # löschen?"_cp, when))) return false;
    // With a count of 3, entry 2 goes to place 1 and entry 3 to place 2, and the count falls to 2.
    // The old bytes in place 3 stay but lie beyond the count.
    for (int e = 1; e < count; ++e) Entry(var, e) = Entry(var, e + 1);
    SetKalibCount(var, count - 1);
    MarkChanged();
    return true;
}

// Both points satisfy p = factor * (s - offset); dividing one equation by the other removes the
// factor and leaves the offset formula. For (2, 10) and (4, 30) the offset is (2 * 30 - 4 * 10) /
// 20 = 1 and the factor 10 / (2 - 1) = 10; the second point agrees, 10 * (4 - 1) = 30. On failure
// factor and offset keep the caller's values.
void CalcCalibration(Extended s1, Extended p1, Extended s2, Extended p2, Extended& factor,
                     Extended& offset, bool& ok) {
    ok = false;
    // The offset formula divides by the difference of the physical values.
    if (std::fabs(p2 - p1) < kKalibEpsilon) return;
    const Extended o = (s1 * p2 - s2 * p1) / (p2 - p1);
    // A point with physical value 0 cannot give the factor. For (4, 0) and (20, 100) the offset is
    // 4, so s1 - o is 0 and the second point is used: 100 / (20 - 4) = 6.25. Equal system values,
    // say 5 and 5, give an offset of 5, fail both tests and end in the message.
    if (std::fabs(s1 - o) > kKalibEpsilon) {
        factor = p1 / (s1 - o);
    } else if (std::fabs(s2 - o) > kKalibEpsilon) {
        factor = p2 / (s2 - o);
    } else {
        ShowFehlerMeldung("Der berechnete Faktor ist null!");
        return;
    }
    offset = o;
    ok = true;
}

void CheckEnteredPoints(TWindowRef owner, Extended s1, Extended s2, Extended p1, Extended p2,
                        bool& ok) {
    // ok starts true and each test can only clear it, so two bad pairs bring two messages.
    // Differences below 0.000001 count as equal.
    ok = true;
    if (std::fabs(p1 - p2) < kKalibEpsilon) {
        ok = false;
        ErrorBox(owner, "Die phys. Werte sind identisch!" + Pair(p1, p2));
    }
    if (std::fabs(s1 - s2) < kKalibEpsilon) {
        ok = false;
        ErrorBox(owner, "Die System-Werte sind identisch!" + Pair(s1, s2));
    }
}

void CheckMeasuredPoints(TWindowRef owner, Extended s1, Extended s2, Extended p1, Extended p2,
                         bool& ok) {
    // Unlike in CheckEnteredPoints, a pair that passes is shown too, so the user sees the numbers
    // before the result is computed.
    ok = true;
    if (std::fabs(s1 - s2) < kKalibEpsilon) {
        ok = false;
        ShowFehlerMeldung("Die Meßwerte sind identisch!"_cp + Pair(s1, s2));
    } else {
        InfoMessageBoxOwner(owner, "Meßwerte:"_cp + Pair(s1, s2));
    }
    if (std::fabs(p1 - p2) < kKalibEpsilon) {
        ok = false;
        ErrorBox(owner, "Die eingegebenen Werte sind identisch!" + Pair(p1, p2));
    } else {
        InfoMessageBoxOwner(owner, "Eingegebene Werte:" + Pair(p1, p2));
    }
}

void ConfirmAndStoreCalibration(TWindowRef owner, IOVAR& var, Extended s1, Extended s2,
                                Extended p1, Extended p2, bool& ok) {
    Extended factor = 1;
    Extended offset = 0;
    // CalcCalibration takes the values point by point, while this routine and the checks take both
    // system values first. All are Extended, so the compiler does not notice a swap.
    CalcCalibration(s1, p1, s2, p2, factor, offset, ok);
    if (!ok) {
        ErrorBox(owner, "Kalibierung konnte nicht durchgeführt werden!"_cp);
        return;
    }
    ok = AskFrage("Faktor= " + RealToStrDefault(factor) + "  Offset= " + Two(offset) +
                  ". Werte übernehmen?"_cp);
    // ok now carries the user's answer: a no reports false and leaves the history untouched.
    if (ok) StoreCalibration(var, s1, s2, factor, offset);
}

namespace {

// Ten readings of the channel, averaged; false (after the message) when a
// reading failed: a failed read must not become a calibration point.
bool MeasurePoint(TWindowRef owner, IOVAR& var, Extended& system) {
    Extended sum = 0;
    bool allRead = true;
    for (int k = 1; k <= 10; ++k) {
        TReal6 raw;
        const bool read = CalibrationHooks().readRaw && CalibrationHooks().readRaw(var, raw);
        // A failure does not end the loop: the remaining readings are still taken and shown and
        // the average is still written to system, but the false result makes the caller drop it.
        if (!read) allRead = false;
        sum += raw.ToExtended();
        if (CalibrationHooks().waitMs) CalibrationHooks().waitMs(2);
        InfoMessageBoxOwner(owner, "Wert" + LongToStr(k) + " " + Two(raw.ToExtended()));
    }
    system = sum / 10;
    if (!allRead) ErrorBox(owner, "Fehler beim Einlesen des Messwerts!");
    return allRead;
}

}  // namespace

void CalibrateByMeasuring(TWindowRef owner, bool locked, IOVAR& var, bool& ok) {
    ok = false;
    if (!CardUsable(var.karte) || locked) {
        ErrorBox(owner, "IO-Karte oder IO-Aktionen  gesperrt.");
        return;
    }
    InfoMessageBoxOwner(owner,
                        "Die Kalibrierung erfolgt durch Anlegen zweier verschiedener Signale. Die "
                        "Messung erfolgt jeweils nach Drücken des Ok-Buttons der Werteingabe."_cp);
    Extended p1 = 0, p2 = 0, s1 = 0, s2 = 0;
    // The reading follows directly on the confirmed input, so the signal must be applied before
    // the user presses OK.
    if (!AskValue(owner, "1. Wert eingeben", NameAndUnit(var), p1)) return;
    if (!MeasurePoint(owner, var, s1)) return;
    if (!AskValue(owner, "2. Wert eingeben", NameAndUnit(var), p2)) return;
    if (!MeasurePoint(owner, var, s2)) return;
    CheckMeasuredPoints(owner, s1, s2, p1, p2, ok);
    if (ok) ConfirmAndStoreCalibration(owner, var, s1, s2, p1, p2, ok);
}

void CalibrateByOutput(TWindowRef owner, bool locked, IOVAR& var, bool& ok) {
    ok = false;
    if (!CardUsable(var.karte)) {
        ErrorBox(owner, "IO-Karte gesperrt oder falsche Kartennr.");
        return;
    }
    if (locked) {
        ErrorBox(owner, "Die IO-Aktionen sind gesperrt!");
        return;
    }
    InfoMessageBoxOwner(owner,
                        "Die Kalibrierung erfolgt durch Ausgeben zweier verschiedener Signale. Die "
                        "Ausgabe erfolgt jeweils nach Drücken des Ok-Buttons der Werteingabe."_cp);
    // An empty hook counts as a failed output, so the procedure stops before it asks for a
    // measurement of a signal that was not written.
    const auto write = [&](Extended s) {
        return CalibrationHooks().writeRaw && CalibrationHooks().writeRaw(var, Real(s));
    };
    Extended p1 = 0, p2 = 0, s1 = 0, s2 = 0;
    // The roles are reversed against CalibrateByMeasuring: the system value is typed in and sent
    // out, and the physical one is what the user measures afterwards. Each output therefore has to
    // precede its question.
    if (!AskValue(owner, "1. Wert eingeben", "1.Wert", s1)) return;
    if (!write(s1)) {
        ErrorBox(owner, "Fehler bei der Ausgabe des 1. Analogwerts!");
        return;
    }
    if (!AskValue(owner, "Messwert eingeben", NameAndUnit(var), p1)) return;
    if (!AskValue(owner, "2. Wert eingeben", "2.Wert", s2)) return;
    if (!write(s2)) {
        ErrorBox(owner, "Fehler bei der Ausgabe des 2. Analogwerts!");
        return;
    }
    if (!AskValue(owner, "Meßwert eingeben"_cp, NameAndUnit(var), p2)) return;
    // Equal measured values would make the computation divide by zero.
    CheckEnteredPoints(owner, s1, s2, p1, p2, ok);
    if (ok) ConfirmAndStoreCalibration(owner, var, s1, s2, p1, p2, ok);
}

// --- the one-point dialog

Tkalibdlg::Tkalibdlg(TWindowRef owner, IOVAR& var) : Tvxdialog(owner), var_(var) {
    dialogid = 123;
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    // p[0] is the header, so the items start at 1. After two labels i is 3 and labelcount 2; after
    // two edits i is 5 and inputcount 5 - 1 - 2 = 2. The labels must come before the inputs for
    // this to hold.
    int i = 1;
    AddDlgLabel(1, 1, 0, 10, "Offset", p[i++]);
    AddDlgLabel(1, 3, 1, 10, "Faktor", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(14, 1, 0, 12, p[i]);
    p[i++].hint =
        "Den Umrechnungsoffset wählen. Die Berechnung erfolgt in der Form faktor*(wert-offset)"_cp;
    AddDlgEmptyEdit(14, 3, 1, 12, p[i]);
    p[i++].hint =
        "Den Umrechnungsfaktor wählen. Die Berechnung erfolgt in der Form faktor*(wert-offset)"_cp;
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(40, 6, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(40, 9, "Kalibrierdaten eingeben", p[0]);
    p[0].hint = "Die Kalibrierdaten ändern"_cp;
    SetupWindow();
}

void Tkalibdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // Entry 1 is shown without a look at the count, so with no calibration in use the fields start
    // from whatever that entry holds.
    SetDlgItemReal(*this, kdOffset, Entry(var_, 1).offset.ToExtended(), 3);
    SetDlgItemReal(*this, kdFaktor, Entry(var_, 1).faktor.ToExtended(), 3);
}

bool Tkalibdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TReal6 offset = Entry(var_, 1).offset;
    TReal6 factor = Entry(var_, 1).faktor;
    bool ok = true;
    int errorId = 0;
    ReadDlgRealInRange(*this, kdOffset, offset, TReal6::From(-kKalibLimit),
                       TReal6::From(kKalibLimit), ok, errorId);
    ReadDlgRealInRange(*this, kdFaktor, factor, TReal6::From(-kKalibLimit),
                       TReal6::From(kKalibLimit), ok, errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    // Reached only with both numbers in range, so a refused input adds nothing to the history. An
    // accepted one adds an entry even when neither number changed.
    ShiftCalibrations(var_);
    Entry(var_, 1).offset = offset;
    Entry(var_, 1).faktor = factor;
    return true;
}

void ShowKalibDlg(TWindowRef owner, IOVAR& var, bool& ok) {
    Tkalibdlg dialog(owner, var);
    ok = dialog.ShowModal() == kIdOk;
}

// --- the two-point dialog

Tkalibdlg2::Tkalibdlg2(TWindowRef owner, IOVAR& var, Extended& phys1, Extended& phys2,
                       Extended& system1, Extended& system2)
    : Tvxdialog(owner),
      var_(var),
      phys1_(phys1),
      phys2_(phys2),
      system1_(system1),
      system2_(system2) {
    SetDialogId(33);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 14, "Systemwert 1:", p[i++]);
    AddDlgLabel(1, 3, 1, 14, "Systemwert 2:", p[i++]);
    AddDlgLabel(1, 5, 2, 14, "Phys. Wert 1:", p[i++]);
    AddDlgLabel(1, 7, 3, 14, "Phys. Wert 2:", p[i++]);
    labelcount = std::uint16_t(i - 1);
    const char* hints[] = {"1. Messwert in Systemeinheiten", "2. Messwert in Systemeinheiten",
                           "1. Messwert in physikalischen Einheiten",
                           "2. Messwert in physikalischen Einheiten"};
    for (int k = 0; k < 4; ++k) {
        AddDlgEmptyEdit(17, 1 + 2 * k, k, 15, p[i]);
        p[i++].hint = hints[k];
    }
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(50, 10, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(50, 13, "Kalibrier-Wertepaare eingeben", p[0]);
    SetupWindow();
}

void Tkalibdlg2::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemReal(*this, kd2System1, system1_, 4);
    SetDlgItemReal(*this, kd2System2, system2_, 4);
    SetDlgItemReal(*this, kd2Phys1, phys1_, 4);
    SetDlgItemReal(*this, kd2Phys2, phys2_, 4);
}

bool Tkalibdlg2::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // The values, the ids and the assignments further down share one order: both system values,
    // then both physical ones. A change of order has to be made in all three.
    TReal6 v[4] = {Real(system1_), Real(system2_), Real(phys1_), Real(phys2_)};
    const int ids[4] = {kd2System1, kd2System2, kd2Phys1, kd2Phys2};
    bool ok = true;
    int errorId = 0;
    for (int k = 0; k < 4; ++k)
        ReadDlgRealInRange(*this, ids[k], v[k], TReal6::From(-kKalibLimit),
                           TReal6::From(kKalibLimit), ok, errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    // Written back before the pairs are judged, so the caller's variables hold the typed numbers
    // even when the check or the question refuses them.
    system1_ = v[0].ToExtended();
    system2_ = v[1].ToExtended();
    phys1_ = v[2].ToExtended();
    phys2_ = v[3].ToExtended();
    CheckEnteredPoints(Owner(), system1_, system2_, phys1_, phys2_, ok);
    if (!ok) return false;
    // Storing happens inside canclose. A no to the question gives false, so the dialog does not
    // close and the pairs can be corrected.
    ConfirmAndStoreCalibration(Owner(), var_, system1_, system2_, phys1_, phys2_, ok);
    return ok;
}

void ShowKalib2Dlg(TWindowRef owner, IOVAR& var, bool& ok) {
    // The locals are declared before the dialog because it holds references to them and must be
    // destroyed first. Its constructor takes the physical values ahead of the system values, the
    // reverse of the check and store routines.
    Extended p1 = 0, p2 = 0, s1 = 0, s2 = 0;
    Tkalibdlg2 dialog(owner, var, p1, p2, s1, s2);
    ok = dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
