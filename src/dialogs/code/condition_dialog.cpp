/*
 * Lets the user edit one condition. The constructor lays out the item array and then calls
 * SetupWindow, which fills the controls from rec_; on OK, canclose reads them back and compiles
 * the text against the model. A failed compilation hands the compiler's position to TextAtError
 * for the message and keeps the dialog open. Success replaces rec_ as a whole, so ShowConditionDlg
 * needs no copy of its own.
 */
#include "dialogs/code/condition_dialog.h"

#include <QAbstractButton>
#include <memory>

#include "dialogs/code/statement_dialog.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"
#include "foundation/text/char_class.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

std::string TextAtError(std::string_view text, int position) {
    // The first loop walks back to the start of a word: in "A + foo" position 7 goes back to 4 and
    // gives "foo". In "x>1;" position 4 is the end with no letter before it, so the second loop
    // steps back once and gives ";". An empty text stays empty.
    std::size_t at = std::size_t(std::clamp<int>(position, 0, int(text.size())));
    while (at > 0 && IsLetterOrDigit(text[at - 1])) --at;
    while (at > 0 && at == text.size()) --at;  // the end: show the last character
    return std::string(text.substr(at, 80));
}

TbedingungDlg::TbedingungDlg(TWindowRef owner, ProjectModel& model, bedingung& rec)
    : Tvxdialog(owner), model_(model), rec_(rec) {
    SetDialogId(407);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 10, "Code", p[i++]);
    AddDlgLabel(1, 3, 1, 10, "Name", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(12, 1, 0, 60, p[i++]);
    AddDlgEmptyEdit(12, 3, 1, 40, p[i++]);
    AddDlgCheckBox(1, 5, 2, 40, "Den Namen aus dem Bedingungstext erzeugen", p[i++]);
    AddDlgButton(true, 37, 8, 3, 15, "Variable Einfügen"_cp, p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(74, 12, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(74, 16, "Bedingung eingeben", p[0]);
    SetupWindow();
}

void TbedingungDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, cdCode, rec_.text.str(), kConditionTextMax);
    SetDlgItemStrMax(*this, cdName, rec_.name.str(), 20);
    // The record keeps no name-from-text flag (its last byte marks a
    // condition made in the list): the box starts checked while the name is
    // empty or the one made from the text.
    const std::string name = rec_.name.str();
    SetDlgItemChecked(*this, cdNameFromText,
                      name.empty() || name == MakeNameFromText(20, rec_.text.str()));
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(cdVariable)))
        SetButtonHandler(b, [this] {
            InsertChosenVariable(Owner(), model_, FindControl(cdCode), args_);
        });
}

bool TbedingungDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<bedingung>(rec_);
    std::string text = ReadDlgItemStr(*this, cdCode, kConditionTextMax);
    const std::string name = ReadDlgItemStr(*this, cdName, 19);
    const bool fromText = ReadDlgItemChecked(*this, cdNameFromText) || name.empty();
    // The ";" is added before compiling, so the compiler's position counts in the same string that
    // TextAtError quotes and the record stores.
    if (text.empty() || text.back() != ';') text += ';';
    ModelCompileProject project(model_);
    TCompileContext context(project);
    TCodeRec code = copy->code;
    if (!CompileBedingung(context, text, code)) {
        ShowFehlerMeldung("Fehlerhafter Code:" + TextAtError(text, context.position) + ": " +
                          context.ErrorText());
        FocusInputError(cdCode, false);
        return false;
    }
    copy->code = code;
    copy->text = text;
    copy->name = fromText ? MakeNameFromText(20, text) : name;
    copy->kind = kBedingungCode;
    // rec_ is written only here; each refusal above returns before it.
    rec_ = *copy;
    return true;
}

bool ShowConditionDlg(TWindowRef owner, ProjectModel& model, bedingung& rec) {
    TbedingungDlg dialog(owner, model, rec);
    return dialog.ShowModal() == kIdOk;
}

}  // namespace valdoran
