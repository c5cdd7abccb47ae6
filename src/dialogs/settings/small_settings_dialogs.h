#pragma once
// The small settings dialogs: the visualisation editor's grid, snap and
// names ("Grafikeditor-Einstellungen"), the user-mode options ("Benutzer-
// parameter wählen", 387), the project's add-in slots ("Addin wählen",
// 106), the user-program data and 3D title ("Benutzerdaten wählen", 387)
// and the slave's automatic read-out ("Autoauslesen").
//
// Each reads into a working copy and writes its record only when every
// check passed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/files/records.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/time/dates.h"
#include "project/model/model.h"
#include "project/program/program_param.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// --- the visualisation editor ---------------------------------------------

enum TVisuEditorItem : int {
    veRaster = 300,
    veSnap = 301,
    veRasterZeigen = 302,
    veNamenZeigen = 303,
    veAuswahlBeschriften = 304,
};
inline constexpr std::size_t kVisuNamesAll = 526;
inline constexpr std::size_t kVisuNameSelected = 528;

class Tvisudlg : public Tvxdialog {
  public:
    Tvisudlg(TWindowRef owner, TProgParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TProgParamRec& rec_;
};
// True on OK; the owner is repainted.
bool ShowVisuEditorSettingsDlg(TWindowRef owner, TProgParamRec& rec);

// --- user-mode options ----------------------------------------------------

inline constexpr int kUserModeOptions = 16;
class TUserparamDlg1 : public Tvxdialog {
  public:
    TUserparamDlg1(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TProjektParamRec& rec_;
};
// The offset in the project settings of user-mode option k (0..15), and
// its check box id 300 + k.
std::size_t UserModeOptionOffset(int k);
bool ShowUserModeOptionsDlg(TWindowRef owner, TProjektParamRec& rec);

// --- the project's add-ins ------------------------------------------------

class Tprojaddinwahldlg : public Tvxdialog {
  public:
    Tprojaddinwahldlg(TWindowRef owner, const ProjectModel& model, int preselect, int& chosen);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    int preselect_;
    int& chosen_;
};
inline constexpr int kAddinListId = 300;
// Chooses an installed add-in for the project's slot (1-based). ok: an
// add-in was taken into the slot; a name another slot of the project holds
// already is refused with "Addin ist bereits im Projekt vorhanden!".
void ChooseProjectAddin(TWindowRef owner, int slot, ProjectModel& model, bool& ok);

// --- user-program data ----------------------------------------------------

enum TUserparam0Item : int {
    upProgrammname = 300,
    upHersteller,
    upHerstelleradresse,
    upBeschreibung,
    upSchriftfaktor,
    upBitmapdatei,
    upWavdatei,
    upKaeufer,
    upSchrift1,
    upSchrift2,
    upSchrift3,
    upExtrusion,
    upTextfarbe1,
    upTextfarbe2,
    upTextfarbe3,
    upHintergrund,
    upTitel3D,
    upBitmap,
    upSound,
    upBitmapSuchen,
    upWavSuchen,
};
class TUserparamDlg0 : public Tvxdialog {
  public:
    TUserparamDlg0(TWindowRef owner, TProjektParamRec& rec, bool embedded);
    void SetupWindow() override;
    bool canclose() override;
    // Reads every item into t; false with the failing item reported.
    bool ReadInto(TProjektParamRec& t);

  private:
    TProjektParamRec& rec_;
};
bool ShowUserTextsDlg(TWindowRef owner, TProjektParamRec& rec);

// --- the slave's automatic read-out ---------------------------------------

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TAutoAuslesenSettings {
    std::uint8_t aktiv = 0;       // 2348
    std::int32_t abstandS = 0;    // 2349: interval in seconds
    TLinZeit ersteAuslesung = 0;  // 2353: first read-out
};
VALDORAN_PACKED_END
static_assert(sizeof(TAutoAuslesenSettings) == 9);
static_assert(offsetof(TAutoAuslesenSettings, abstandS) == 1);
static_assert(offsetof(TAutoAuslesenSettings, ersteAuslesung) == 5);
inline constexpr std::size_t kAutoAuslesenOffset = 2348;

TAutoAuslesenSettings GetAutoAuslesen(const TProjektParamRec& rec);
void SetAutoAuslesen(TProjektParamRec& rec, const TAutoAuslesenSettings& s);

enum TAutoauslesenItem : int {
    aaDatum = 300,
    aaZeit = 301,
    aaAbstand = 302,
    aaAktiv = 303,
};
class Tautoauslesedlg : public Tvxdialog {
  public:
    Tautoauslesedlg(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TProjektParamRec& rec_;
};
void ShowAutoAuslesenDlg(TWindowRef owner, TProjektParamRec& rec, bool& ok);

}  // namespace valdoran
