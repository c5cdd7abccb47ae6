/*
 * Edits what a step's condition does (wait, jump or be ignored) and an optional wait before the
 * step. SetupWindow fills the controls from a copy of the logic block; canclose reads them into a
 * fresh local block and assigns that only when everything passed. ShowStepConditionDlg checks the
 * step, runs the dialog and afterwards reduces the gates of an ignored condition.
 */
#include "dialogs/process/step_condition_dialog.h"

#include "dialogs/dialog_show.h"
#include "dialogs/process/step_list.h"
#include "dialogs/process/wait_variable_field.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 25;

}  // namespace

TSchrittbeddlg::TSchrittbeddlg(TWindowRef owner, ProjectModel& model, const Prozess& process,
                               TLogikblockRec& block, int stepCount, int step)
    : Tvxdialog(owner),
      model_(model),
      process_(process),
      block_(block),
      copy_(std::make_unique<TLogikblockRec>(block)),
      stepCount_(stepCount),
      step_(step) {
    dialogid = 121;
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgGroupBox(1, 1, 0, 46, 9, "Art der Bedingung", p[i++]);
    AddDlgGroupBox(1, 11, 1, 46, 10, "Warten", p[i++]);
    AddDlgLabel(2, 16, 2, 21, "Wartedauer(ms)", p[i]);
    p[i++].hint = "Die Wartedauer eingeben.";
    AddDlgLabel(2, 18, 3, 21, "Wartedauer verknüpfen mit"_cp, p[i]);
    p[i++].hint = "Die Wartezeit dem aktuelle Wert der Variable entnehmen.";
    // i - 1 is 4 here, counting the two group boxes as labels; the inputs are counted from this
    // point on.
    labelcount = std::uint16_t(i - 1);

    AddDlgRadioButton(2, 4, 0, 40, "Wartebedingung", p[i]);
    p[i++].hint =
        "Eine Wartebedingung bewirkt, daß der Prozess wartet, bis die Wartebedingung erfüllt ist."_cp;
    AddDlgRadioButton(2, 6, 1, 27, "Sprungbedingung zu Schritt", p[i]);
    p[i++].hint =
        "Eine Sprungbedingung bewirkt, daß der Prozess zum angegebenen Schritt springt, wenn die "
        "Wartebedingung erfüllt ist."_cp;
    AddDlgDropDownList(30, 6, 2, 15, 10, p[i]);
    p[i++].hint = "Den Sprungschritt wählen."_cp;
    AddDlgRadioButton(2, 8, 3, 40, "ignorierte Bedingung", p[i]);
    p[i++].hint =
        "Eine ignorierte Bedingung kann verwendet werden, wenn kein Sprung und kein Warten "
        "stattfinden soll.";
    AddDlgCheckBox(2, 14, 4, 40, "vor Schritt warten", p[i]);
    p[i++].hint = "Vor Ausführung des Schritts die angegebene Zeit warten."_cp;
    AddDlgSpinEdit(24, 16, 5, 8, 0, 65535, "", p[i]);
    p[i++].hint = "Die Wartedauer eingeben.";
    AddDlgComboBox(24, 18, 6, 20, 12, 0, p[i]);
    p[i++].hint = "Die mit der Wartezeit verknüpfte Variable wählen."_cp;
    inputcount = std::uint16_t(i - 1 - labelcount);

    int count = 2;
    AddDlgStdButtons(kWidth, 22, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(kWidth, kHeight, "Schrittbedingung ändern"_cp, p[0]);
    p[0].hint = "Die Schrittbedingung ändern"_cp;
    SetupWindow();
}

void TSchrittbeddlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const TLogikblockRec& b = *copy_;
    const int kind = b.condKind;
    SetDlgItemChecked(*this, scWarten, kind == kCondWait);
    // A parallel branch has no button of its own and shows as a jump; canclose turns it back into
    // a branch.
    SetDlgItemChecked(*this, scSprung, kind == kCondJumpToStep || kind == kCondParallelBranch);
    SetDlgItemChecked(*this, scIgnoriert, kind == kCondIgnored);
    FillStepList(*this, scSprungSchritt, process_, false);
    const int target = b.jumpStep;
    // This list has no "ohne" entry, so step 4 is entry 3. A target of 0 or beyond the last step
    // falls back to entry 0, which is step 1.
    SetDlgComboSel(*this, scSprungSchritt, target >= 1 && target <= stepCount_ ? target - 1 : 0);
    SetDlgItemChecked(*this, scVorSchrittWarten, b.waitBeforeStep != 0);
    // The time is held in a signed 16-bit field but means 0 to 65535: 60000 is stored as -5536,
    // and the cast brings it back.
    SetDlgSpinValue(*this, scWartedauer, std::uint16_t(b.waitTime), 5, 0, 65535);
    FillWaitVariableChoice(*this, scWartevariable, model_);
    SelectWaitVariable(*this, scWartevariable, model_, b.waitLinkClass, b.waitLinkNr);
}

bool TSchrittbeddlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from the block itself keeps all the fields this dialog doesn't show, and a refused
    // attempt leaves no trace in it.
    TLogikblockRec b = block_;
    bool ok = true;
    int errorId = 0;
    if (ReadDlgItemChecked(*this, scWarten)) b.condKind = kCondWait;
    if (ReadDlgItemChecked(*this, scSprung)) b.condKind = kCondJumpToStep;
    if (ReadDlgItemChecked(*this, scIgnoriert)) b.condKind = kCondIgnored;
    const bool wait = ReadDlgItemChecked(*this, scVorSchrittWarten);
    b.waitBeforeStep = wait ? 1 : 0;
    // A block on a parallel branch accepts only the jump choice, which becomes kCondParallelBranch
    // with target 0 and so skips the reading of the target below. Any other choice shows a message
    // and keeps the dialog open.
    if (block_.parallelBranch != 0) {
        if (b.condKind == kCondJumpToStep) {
            b.condKind = kCondParallelBranch;
            b.jumpStep = 0;
        } else {
            ShowFehlerMeldung(Cp1252(kAlternativzweigText));
            ok = false;
            errorId = scSprung;
        }
    }
    if (ok && b.condKind == kCondJumpToStep) {
        const int sel = ReadDlgComboSel(*this, scSprungSchritt);
        // Entry 2 gives step 3. Without a valid selection the earlier target stays.
        if (sel >= 0 && sel < stepCount_) b.jumpStep = std::uint8_t(sel + 1);
    }
    // The time and its variable are read only when the wait is switched on; otherwise their stored
    // values stay as they were and a bad entry doesn't block OK.
    if (ok && wait) {
        std::uint16_t time = std::uint16_t(b.waitTime);
        ReadDlgWordInRange(*this, scWartedauer, time, 0, 65535, ok, errorId);
        b.waitTime = std::int16_t(time);
        // The effective time must follow the entered one, or the block would keep the previous
        // value there.
        b.effWaitTime = b.waitTime;
        int cls = 0;
        int number = 0;
        if (ReadWaitVariableField(*this, scWartevariable, model_, cls, number)) {
            b.waitLinkClass = std::int16_t(cls);
            b.waitLinkNr = std::int16_t(number);
        } else {
            ok = false;
            if (errorId == 0) errorId = scWartevariable;
        }
    }
    if (errorId != 0) FocusInputError(errorId, true);
    if (!ok) return false;
    block_ = b;
    return true;
}

bool ShowStepConditionDlg(TWindowRef owner, ProjectModel& model, int process, int step) {
    Prozess& p = model.prozesse[process];
    if (step < 1 || step > p.UsedSteps()) return false;
    TLogikblockRec& block = p.Logikblock(step);
    const bool ok = ShowDialogAndRepaint<TSchrittbeddlg>(owner, model, p, block, p.UsedSteps(), step);
    // Runs after the dialog has written the block, since it depends on the new kind. An ignored
    // condition is cut down to gate 0 with a single input of source 0; a cancelled dialog leaves
    // the gates alone.
    if (ok && block.condKind == kCondIgnored) {
        block.lastGate = 0;
        block.gates[0].inputCount = 1;
        block.gates[0].inputs[0].source = 0;
    }
    return ok;
}

}  // namespace valdoran
