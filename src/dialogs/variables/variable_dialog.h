#pragma once
// The dialog of a user variable ("Daten der Variable eingeben", dialog 130)
// and the creation of a new variable from any field that names one.
//
// The dialog edits a copy of the record and writes it back only when every
// read and check passed; a failed OK or cancel leaves the record as it was.

#include <string>

#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/display_kinds.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// Item ids of the inputs.
enum TVarDlgItem : int {
    vdName = 300,
    vdEinheit = 301,
    vdAnfangswert = 302,
    vdKonstante = 303,
    vdArt = 304,
    vdWertZuStartwert = 305,
    vdZulVon = 306,
    vdZulBis = 307,
    vdZulUeberwachen = 308,
    vdBetrVon = 309,
    vdBetrBis = 310,
    vdBetrUeberwachen = 311,
    vdAnwendername = 312,
    vdAnwenderzugaenglich = 313,
    vdAnwenderinitialisierbar = 314,
};

inline constexpr Extended kVarLimitRange = 100000000.0L;

class TvartypDlg : public Tvxdialog {
  public:
    // number: the variable's place in the table (count + 1 for a new one).
    TvartypDlg(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    AVAR& rec_;
    int number_;
};

// The start value text by the variable's value type, else as a plain value
// (each failure shows its conversion message); false when neither reads.
bool ReadStartValueText(std::string_view text, TValueDisplayKind kind, TReal6& value);

// The dialog on the record; true on OK.
bool EditUserVariable(TWindowRef owner, const ProjectModel& model, AVAR& rec, int number);

// A new user variable through its dialog on place count + 1: on OK it is
// appended, the index sorted and the variable section marked changed; number
// is its place. With 400 variables nothing is created and the user is told.
bool CreateNewVariable(TWindowRef owner, ProjectModel& model, int& number);

// The same with the input-error boxes kept quiet and the dialog nesting
// counter raised for the time of the dialog (the entry the other dialogs
// use).
bool CreateNewVariableQuiet(TWindowRef owner, ProjectModel& model, int& number);

// The reduced dialog of user mode ("Parameter der Variable eingeben",
// dialog 125): start value, unit and user name of a copy, written back when
// the start value reads.
enum TUserVarDlgItem : int {
    uvAnfangswert = 300,
    uvEinheit = 301,
    uvAnwendername = 302,
};

// The user-mode items of a variable or IO variable dialog: the internal
// name, start value, unit and user name with their edit fields of the given
// widths, the standard buttons at column x, and the header.
void BuildUserVariableItems(Tvxdialog& d, const std::string& name, int startWidth,
                            int unitWidth, int nameWidth, int x, std::string_view header,
                            std::string_view headerHint);

class TuservartypDlg : public Tvxdialog {
  public:
    TuservartypDlg(TWindowRef owner, AVAR& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    AVAR& rec_;
};

bool ShowUserVarTypeDlg(TWindowRef owner, AVAR& rec);

// The text a variable field offers for creating a variable on the spot.
inline constexpr std::string_view kNeueVariable = "NEUE VARIABLE";

// The variable a combo box names (its selected entry or the typed text):
// "NEUE VARIABLE" creates one (class 1); any other text is looked up by
// title or name.
struct TVariableField {
    int cls = 0;
    int number = 0;
    std::string name;
    bool found = false;
};
TVariableField ReadVariableField(Tvxdialog& dialog, ProjectModel& model, int id);

// The 14 value type names 0..13; the IO cards of the project.
void FillValueTypeCombo(Tvxdialog& dialog, int id);
void FillIOCardCombo(Tvxdialog& dialog, const ProjectModel& model, int id);

}  // namespace valdoran
