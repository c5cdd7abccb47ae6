/*
 * Edits a text variable, whose text may embed other variables as #name. SetupWindow turns the
 * stored record into readable text; canclose parses that text back into a copy, checks name and
 * length, and assigns the record only when all of it holds. The model supplies the names for both
 * directions and for the name check.
 */
#include "dialogs/storage/text_variable_dialog.h"

#include <QAbstractButton>

#include "dialogs/dialog_show.h"
#include "engine/compiler/element_name_check.h"
#include "foundation/text/cp1252.h"
#include "project/names/identifier_lookup.h"
#include "project/variables/text_var_refs.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 72;
constexpr int kHeight = 20;
constexpr std::size_t kNameFromTextChars = 20;

}  // namespace

// Cuts to 20 characters first and drops blanks afterwards, so the result can be shorter: "Druck im
// Kessel ist hoch" gives "DruckimKesselist". Other characters stay, which is why canclose still
// checks the result as a name.
std::string TextVarNameFromText(std::string_view text) {
    std::string name;
    for (char c : text.substr(0, std::min(text.size(), kNameFromTextChars)))
        if (c != ' ') name += c;
    return name;
}

TtextvarDlg::TtextvarDlg(TWindowRef owner, ProjectModel& model, TTextVarRec& rec, int number)
    : Tvxdialog(owner), model_(model), rec_(rec), number_(number) {
    SetDialogId(310);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 8, "Text:", p[i++]);
    AddDlgLabel(1, 9, 1, 8, "Name:", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgMemo(10, 1, 0, 60, 5, "", p[i]);
    p[i++].hint =
        "Der Text der Textvariablen mit den eingebetteten Variablen.Eine Variable wird in den "
        "Text eingefügt, indem #<Name der Variablen> in den Text eingefügt wird."_cp;
    AddDlgEmptyEdit(10, 9, 1, 20, p[i]);
    p[i++].hint =
        "Der Name der Textvariablen. Der Name muss den Namenskonventionen entsprechen."_cp;
    AddDlgButton(false, 40, 9, 2, 20, "Variablenname", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(kWidth, kHeight - 5, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(kWidth, kHeight, "Daten der Textvariable eingeben", p[0]);
    p[0].hint = "Die Daten der Textvariable ändern"_cp;
    // Must follow the layout above, as it looks up the controls by their ids and attaches the
    // button handler.
    SetupWindow();
}

void TtextvarDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, tvText, FormatTextWithRefs(model_, 0, rec_), kTextVarEntryMax);
    SetDlgItemStrMax(*this, tvName, rec_.name.str(), 20);
    // qobject_cast gives null when the control is missing or is no button, and no handler is
    // attached then. The handler captures this, so it must not outlive the dialog; the text
    // control is looked up anew at each click.
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(tvVariable)))
        SetButtonHandler(b, [this] {
            InsertChosenVariable(Owner(), model_, FindControl(tvText), args_);
        });
}

bool TtextvarDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TTextVarRec copy = rec_;
    const std::string text = ReadDlgItemStr(*this, tvText, kTextVarEntryMax + 1);
    std::string name = ReadDlgItemStr(*this, tvName, 20);
    // A name left empty is built from the text before the check, so typed and derived names obey
    // the same rules.
    if (name.empty()) name = TextVarNameFromText(text);
    if (!CheckElementName(model_, kIdentTextVar, number_, name)) {
        FocusInputError(tvName, false);
        return false;
    }
    copy.name = name;
    // Fills the copy's text from the input; on failure the focus goes to the text and rec_ keeps
    // its old content.
    if (!ParseTextRefs(model_, text, true, copy)) {
        FocusInputError(tvText, false);
        return false;
    }
    // The segments are stored in 249 characters: a text that does not come
    // back whole from the record would lose its end.
    if (FormatTextWithRefs(model_, 0, copy).size() != text.size())
        return RefuseDlgInput(*this, tvText,
                              "Der Text ist zu lang: ohne die Variablennamen höchstens 249 Zeichen"_cp);
    rec_ = copy;
    return true;
}

// Needs no copy of its own, because canclose writes rec only as its last step.
bool ShowTextVarDlg(TWindowRef owner, ProjectModel& model, int number, TTextVarRec& rec) {
    return ShowDialogAndRepaint<TtextvarDlg>(owner, model, rec, number);
}

}  // namespace valdoran
