#pragma once
// The dialogs of a profile and of the graphic monitor:
//   Tprofilparamdlg ("Profilparameter ändern", 114): name, interpolation
//     kind and number of functions; "Weiter" (116) leads on to the
//     function variables.
//   Tprofilfktdlg (114): the variable of each function column.
//   Tprofildatensatzdlg ("Profildatensatz eingeben", 36): one row of values.
//   Tgrafikmonvardlg2 ("Grafikmonitor-Parameter wählen", 148): the sampling
//     interval and the shown time range of the graphic monitor.
// Each works on a copy and writes back only when every check passed.

#include "foundation/messages/ui_hooks.h"
#include "measure/profiles/profile_records.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TProfilparamDlgItem : int {
    ppName = 300,
    ppInterpolation = 301,
    ppFunktionen = 302,
};
// The combo of function k (1..19) is pfFunktion + k - 1; the edit of
// column c (1..20) is pdWert + c - 1.
inline constexpr int pfFunktion = 300;
inline constexpr int pdWert = 300;
enum TGrafikMonDlgItem : int {
    gmAbstand = 300,
    gmBereich = 301,
};

inline constexpr int kProfilMaxFunktionen = 7;

class Tprofilparamdlg : public Tvxdialog {
  public:
    // number: the profile edited (1..8), or the number a new one gets; the
    // name may be no other profile's.
    Tprofilparamdlg(TWindowRef owner, const ProjectModel& model, TProfilparamRec& rec, int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    TProfilparamRec& rec_;
    int number_;
};

class Tprofilfktdlg : public Tvxdialog {
  public:
    // all: every variable is listed, not only those released to the user.
    Tprofilfktdlg(TWindowRef owner, ProjectModel& model, TProfilparamRec& rec, bool all);
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    TProfilparamRec& rec_;
    bool all_;
};

class Tprofildatensatzdlg : public Tvxdialog {
  public:
    Tprofildatensatzdlg(TWindowRef owner, const ProjectModel& model, TProfilDatensatz& row,
                        const TProfilparamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TProfilDatensatz& row_;
    const TProfilparamRec& rec_;
};

// The 69 bytes from offset 455 of the project settings.
struct TGrafikMonitorBlock {
    std::uint8_t bytes[69] = {};
};

class Tgrafikmonvardlg2 : public Tvxdialog {
  public:
    Tgrafikmonvardlg2(TWindowRef owner, TGrafikMonitorBlock& block, int flag);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TGrafikMonitorBlock& block_;
};

// The row label of column c (2..count) of the row dialog: the source's
// display text, then " [" unit "]" when it has a unit.
std::string ProfilColumnLabel(const ProjectModel& model, const TProfilparamRec& rec, int c);

// True on OK or "Weiter" (116).
bool ShowProfilParamDlg(TWindowRef owner, const ProjectModel& model, TProfilparamRec& rec,
                        int number);
bool ShowProfilFktDlg(TWindowRef owner, ProjectModel& model, bool all, TProfilparamRec& rec);
bool ShowProfildatensatzDlg(TWindowRef owner, const ProjectModel& model,
                            const TProfilparamRec& rec, TProfilDatensatz& row);
// On the graphic monitor block of the project settings.
bool ShowGrafikMonitorDlg(TWindowRef owner, TProjektParamRec& param, bool userMode);

}  // namespace valdoran
