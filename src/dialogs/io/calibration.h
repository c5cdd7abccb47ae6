#pragma once
// Calibration of scaled IO variables: physical = factor * (system - offset).
//
// An IO variable keeps the five newest calibrations, newest first, in its
// scaling entries (32 bytes each from offset 92: date, time of day in
// seconds, the two system values of a two-point calibration, factor,
// offset) and their count at offset 293. The conversion uses entry 1.
//
// The one-point dialog (Tkalibdlg, "Kalibrierdaten eingeben") takes factor
// and offset directly; the two-point dialog (Tkalibdlg2, "Kalibrier-
// Wertepaare eingeben") computes them from two pairs of system and
// physical values. The guided procedures obtain the pairs from the card:
// CalibrateByMeasuring reads an analog input ten times per point while the
// user applies a known signal, CalibrateByOutput writes two values to an
// analog output and asks what was measured. Equal physical values are
// refused before anything is computed, and a failed read or write ends a
// procedure without storing anything.
//
// Hooks (members of CalibrationHooks(); empty ones act as noted):
//   readRaw     reads the raw value of the variable's channel; empty: fails
//   writeRaw    writes a raw value to the variable's channel; empty: fails
//   cardUsable  the card number belongs to the project and is not locked;
//               empty: no card is usable
//   waitMs      waits between two readings; empty: no wait
//   markChanged marks the project's IO variables changed; empty: nothing

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"
#include "foundation/messages/ui_hooks.h"
#include "project/variables/variables.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

struct TCalibrationHooks {
    std::function<bool(IOVAR& var, TReal6& raw)> readRaw;
    std::function<bool(IOVAR& var, const TReal6& raw)> writeRaw;
    std::function<bool(int card)> cardUsable;
    std::function<void(int ms)> waitMs;
    std::function<void()> markChanged;
};
TCalibrationHooks& CalibrationHooks();

inline constexpr int kKalibEntries = kIOSkalierungen;  // 5
inline constexpr std::size_t kKalibCountAt = 293;
inline constexpr Extended kKalibEpsilon = 0.000001L;
inline constexpr Extended kKalibLimit = 100000000.0L;
inline constexpr Extended kKalibInputLimit = 1000000.0L;

// The calibrations in use (0..5).
int KalibCount(const IOVAR& var);
void SetKalibCount(IOVAR& var, int count);
// Entry e (1..5): date and time of day, the two system values.
std::int32_t KalibDate(const IOVAR& var, int e);
std::int32_t KalibSeconds(const IOVAR& var, int e);
Extended KalibSystemValue(const IOVAR& var, int e, int point);

// The history moved down one place (entry 5 dropped, the count raised
// unless it is 5); entry 1 keeps what it held and gets today's date and
// the time of day. Both store routines start with it.
void ShiftCalibrations(IOVAR& var);
// A new entry 1 with the two system values, factor and offset; marks the
// IO variables changed.
void StoreCalibration(IOVAR& var, Extended system1, Extended system2, Extended factor,
                      Extended offset);
// Deletes entry 1 after the question, the older ones moving up; "nicht
// möglich" with fewer than 2 entries. True when an entry was deleted.
bool DeleteNewestCalibration(TWindowRef owner, IOVAR& var);

// Factor and offset from the points (s1, p1) and (s2, p2); ok false when
// the physical values are equal (nothing is divided) or the factor would
// be null ("Der berechnete Faktor ist null!").
void CalcCalibration(Extended s1, Extended p1, Extended s2, Extended p2, Extended& factor,
                     Extended& offset, bool& ok);
// The points of the two-point dialog: equal physical values ("Die phys.
// Werte sind identisch!") or equal system values ("Die System-Werte sind
// identisch!") are refused; both tests run.
void CheckEnteredPoints(TWindowRef owner, Extended s1, Extended s2, Extended p1, Extended p2,
                        bool& ok);
// The same for the procedure by measuring, with its own texts.
void CheckMeasuredPoints(TWindowRef owner, Extended s1, Extended s2, Extended p1, Extended p2,
                         bool& ok);
// Computes, asks "Faktor= ... Werte übernehmen?" and stores on yes.
void ConfirmAndStoreCalibration(TWindowRef owner, IOVAR& var, Extended s1, Extended s2,
                                Extended p1, Extended p2, bool& ok);

// The guided procedures; locked: the project's IO actions are off (or the
// program runs without hardware).
void CalibrateByMeasuring(TWindowRef owner, bool locked, IOVAR& var, bool& ok);
void CalibrateByOutput(TWindowRef owner, bool locked, IOVAR& var, bool& ok);

// Item ids of the calibration dialogs.
enum TKalibDlgItem : int {
    kdOffset = 300,
    kdFaktor = 301,
};
enum TKalib2DlgItem : int {
    kd2System1 = 300,
    kd2System2 = 301,
    kd2Phys1 = 302,
    kd2Phys2 = 303,
};

class Tkalibdlg : public Tvxdialog {
  public:
    Tkalibdlg(TWindowRef owner, IOVAR& var);
    void SetupWindow() override;
    bool canclose() override;

  private:
    IOVAR& var_;
};

class Tkalibdlg2 : public Tvxdialog {
  public:
    // The four values start at 0 and hold what was entered afterwards.
    Tkalibdlg2(TWindowRef owner, IOVAR& var, Extended& phys1, Extended& phys2, Extended& system1,
               Extended& system2);
    void SetupWindow() override;
    bool canclose() override;

  private:
    IOVAR& var_;
    Extended& phys1_;
    Extended& phys2_;
    Extended& system1_;
    Extended& system2_;
};

// The dialogs on the variable; ok: a calibration was stored.
void ShowKalibDlg(TWindowRef owner, IOVAR& var, bool& ok);
void ShowKalib2Dlg(TWindowRef owner, IOVAR& var, bool& ok);

}  // namespace valdoran
