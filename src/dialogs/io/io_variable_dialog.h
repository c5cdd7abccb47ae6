#pragma once
// The dialogs of an IO variable: the full one ("Daten der IO-Variable
// eingeben", dialog 116) with card, IO type and channel, scaling, the two
// monitored ranges, simulation and user data, and the reduced one of user
// mode ("Parameter der IO-Variable eingeben", dialog 127).
//
// Both edit a copy of the record and write all of it back only when every
// read and check passed. A channel that the card's driver does not offer
// for the IO type is refused unless the variable is simulated; a card whose
// driver is not loaded offers no channels.
//
// The simulation list holds the user functions without parameters (input
// types) or the user procedures with one parameter (output types) of the
// IO type the dialog opened with. When the IO type is changed between an
// input and an output type, the routine chosen in that list cannot serve
// the new type: it is reset to "keine" and the user is told.

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TIOVarDlgItem : int {
    ivName = 300,
    ivEinheit = 301,
    ivAnfangswert = 302,
    ivArt = 303,
    ivWertZuStartwert = 304,
    ivKalibrierbar = 305,
    ivKarte = 306,
    ivIOTyp = 307,
    ivKanal = 308,
    ivBetrVon = 309,
    ivBetrBis = 310,
    ivBetrUeberwachen = 311,
    ivZulVon = 312,
    ivZulBis = 313,
    ivZulUeberwachen = 314,
    ivSimulieren = 315,
    ivSimulFunktion = 316,
    ivAnwendername = 317,
    ivAnwenderzugaenglich = 318,
};

enum TUserIOVarDlgItem : int {
    uiAnfangswert = 300,
    uiEinheit = 301,
    uiAnwendername = 302,
};

inline constexpr int kIOVarMaxKanal = 400;

class TiovarDlg : public Tvxdialog {
  public:
    // number: the variable's place in the table (count + 1 for a new one).
    TiovarDlg(TWindowRef owner, ProjectModel& model, IOVAR& rec, int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    ProjectModel& model_;
    IOVAR& rec_;
    int number_;
    int storedSimType_ = 0;
};

class TuseriovarDlg : public Tvxdialog {
  public:
    TuseriovarDlg(TWindowRef owner, IOVAR& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    IOVAR& rec_;
};

// The dialogs on the record; true on OK.
bool ShowIOVarDlg(TWindowRef owner, ProjectModel& model, IOVAR& rec, int number);
bool ShowUserIOVarDlg(TWindowRef owner, IOVAR& rec);

// The 12 IO type names, the type selected; the type of a name (0 when none).
void FillIOTypeCombo(Tvxdialog& dialog, int id, int type);
int IOTypeFromName(std::string_view name);
// The user functions without parameters, or the user procedures with one
// parameter, in number order after "keine"; position: the list position
// (from 1 among the routines, 0 = "keine") of routine `routine`.
void FillSimulFunctionList(Tvxdialog& dialog, const ProjectModel& model, int id, int routine,
                           int& position);
void FillSimulProcedureList(Tvxdialog& dialog, const ProjectModel& model, int id, int routine,
                            int& position);
// The routine number at list position (0 for "keine" or a position beyond
// the list).
int SimulRoutineAt(const ProjectModel& model, bool procedures, int position);

// The channel check of the dialog: the text of the refusal, empty when
// the channel is offered (n: the card's channels of the type).
std::string ChannelRefusal(int channel, int n);

}  // namespace valdoran
