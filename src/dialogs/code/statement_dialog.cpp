/*
 * Lets the user edit a code statement and accepts it only when its text compiles. The constructor
 * lays out the controls and calls SetupWindow, which fills them from a private copy of the record
 * and connects the code tools. canclose reads the controls back into that copy, compiles the text
 * and assigns the copy to the caller's record as its last step. EditAnweisung wraps the dialog and
 * afterwards derives the name from the text when the accepted record asks for it.
 */
#include "dialogs/code/statement_dialog.h"

#include "dialogs/dialog_entry_points.h"

#include <algorithm>
#include <cstring>

#include <QAbstractButton>

#include "dialogs/variables/variable_dialog.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/code/source_text.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 100;
// Left edge of the tool column, 100 - 35 = 65. The memo starts at 1 and is 100 - 39 = 61 wide, so
// it ends at 62, short of this column; change both offsets together.
constexpr int kToolX = kWidth - 35;

std::string ClipRecordText(std::string text) {
    // canclose clips before it compiles, so the text that was checked is the text that gets
    // stored, and an error position refers to that same text.
    if (text.size() > std::size_t(kStatementTextMax)) text.resize(kStatementTextMax);
    return text;
}

std::string RecordText(const anweisung& a) {
    // strnlen stops at the end of the field, so a text that fills it without a closing zero is
    // still read within bounds.
    return std::string(a.text, strnlen(a.text, sizeof a.text));
}

void StoreText(anweisung& a, std::string_view text) {
    // The field must have room for kStatementTextMax bytes, because n is limited by that constant
    // and not by sizeof a.text. Clearing the whole field first removes the tail of a longer
    // earlier text.
    const std::size_t n = std::min(text.size(), std::size_t(kStatementTextMax));
    std::memset(a.text, 0, sizeof a.text);
    std::memcpy(a.text, text.data(), n);
}

}  // namespace

std::string MakeNameFromText(std::size_t length, std::string_view text) {
    if (text.size() <= length) return std::string(text);
    // The three dots count towards length: with length 20, a text of 26 characters gives its first
    // 17 plus "...". The test on length keeps the unsigned subtraction from wrapping for lengths
    // below 3.
    return std::string(text.substr(0, length >= 3 ? length - 3 : 0)) + "...";
}

std::string MarkErrorPosition(std::string_view text, int position) {
    // Clamping keeps insert from throwing on a position outside the text: "a:=b" with position 2
    // becomes "a:####=b", and with position 99 the mark goes at the end.
    const std::size_t at = std::size_t(std::clamp<int>(position, 0, int(text.size())));
    std::string out(text);
    out.insert(at, "####");
    return out;
}

// rec is held by reference and must outlive the dialog. openName_ keeps the name as it was on
// opening, so that canclose can tell whether the user typed another one.
TanweiscodeinputDlg::TanweiscodeinputDlg(TWindowRef owner, ProjectModel& model, anweisung& rec,
                                         const TCodeDialogServices& services)
    : Tvxdialog(owner), model_(model), services_(services), rec_(rec),
      copy_(std::make_unique<anweisung>(rec)),
      openName_(rec.name.str()) {
    SetDialogId(311);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    // Index 0 is kept for the header, so controls start at 1. Labels and group boxes come first
    // because labelcount and inputcount are taken from the running index.
    int i = 1;
    AddDlgLabel(1, 1, 0, 40, "Code (rechte Maustaste:Popup-Menü)"_cp, p[i]);
    p[i++].hint = "Den Code der Anweisung eingeben.";
    AddDlgGroupBox(kToolX, 1, 1, 33, 6, "Anweisungs-Name", p[i]);
    p[i++].hint = "Der Namen der Anweisung";
    AddDlgGroupBox(kToolX, 8, 2, 33, 6, "Variable", p[i++]);
    AddDlgGroupBox(kToolX, 15, 3, 33, 9, "Prozeduren und Funktionen", p[i++]);
    labelcount = std::uint16_t(i - 1);

    // The number given to each input matches its TStatementDlgItem value less 300: 0 is sdCode, 7
    // is sdRoutinen. The order of adding may differ, as with 8 before 7, but the numbers must
    // agree with the enum.
    AddDlgMemo(1, 3, 0, kWidth - 39, 27, "", p[i++]);
    AddDlgEmptyEdit(kToolX + 2, 3, 1, 25, p[i]);
    p[i++].hint = "Den Namen der Anweisung wählen"_cp;
    AddDlgCheckBox(kToolX + 2, 5, 2, 31, "Den Namen aus dem Text erzeugen", p[i]);
    p[i++].hint =
        "Wird dieses Feld markiert, so wird der Name der Anweisung aus dem Anfang des Anweisungstexts erzeug";
    AddDlgButton(false, kToolX + 2, 9, 3, 29, "gewählte Variable in Code einfügen"_cp, p[i]);
    p[i++].hint = "Fügt den Namen der gewählten Variable in den Anweisungstext ein."_cp;
    AddDlgButton(false, kToolX + 2, 11, 4, 29, "Variable", p[i]);
    p[i++].hint = "Liste der Variable zeigen";
    AddDlgButton(false, kToolX + 2, 16, 5, 29, "gewählte Proc/Func in Code einfügen"_cp, p[i]);
    p[i++].hint = "Fügt den Namen der gewählten Prozedur oder Funktion in den Anweisungstext ein."_cp;
    AddDlgButton(false, kToolX + 2, 18, 6, 29, "Definition der Proc/Func zeigen", p[i++]);
    AddDlgButton(false, kToolX + 2, 26, 8, 29, "Neue Variable anlegen", p[i]);
    p[i++].hint = "eine neue Variable erzeugen";
    AddDlgComboBox(kToolX + 2, 21, 7, 29, 15, 0, p[i]);
    p[i++].hint = "Liste der Prozeduren und Funktionen zeigen";
    AddDlgButton(false, kToolX + 2, 28, 9, 29, "Systemelemente", p[i]);
    p[i++].hint = "Liste der Systemelemente zeigen";
    inputcount = std::uint16_t(i - 1 - labelcount);

    int count = 2;
    AddDlgStdButtons(kWidth, 33, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(kWidth, 37, "Anweisung eingeben", p[0]);
    SetupWindow();
}

void TanweiscodeinputDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, sdName, copy_->name.str(), 20);
    SetDlgItemStr(*this, sdCode, RecordText(*copy_));
    SetDlgItemChecked(*this, sdNameFromText, copy_->nameFollowsText != 0);
    // Item fields not named in the braces keep their defaults, so the second call below names just
    // the memo and one more button. Both calls share args_, a member that lives as long as the
    // dialog.
    BindCodeTools(*this, model_,
                  {.code = sdCode, .insertVariable = sdVariable, .newVariable = sdNeueVariable,
                   .insertCall = sdRoutineEinfuegen, .definition = sdDefinition,
                   .routines = sdRoutinen, .systemElements = sdSystemelemente,
                   .systemElementsKind = 50},
                  services_, args_);
    // "gewählte Variable in Code einfügen" opens the same choice as "Variable".
    BindCodeTools(*this, model_, {.code = sdCode, .insertVariable = sdGewaehlteVariable},
                  services_, args_);
}

bool TanweiscodeinputDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    anweisung& a = *copy_;
    const std::string text = ClipRecordText(MemoToRecord(WindowStr(FindControl(sdCode))));
    const std::string name = ReadDlgItemStr(*this, sdName, 20);
    StoreText(a, text);
    a.name = name;
    // A name that differs from the one on opening switches name-from-text off even if the box is
    // ticked; otherwise EditAnweisung would overwrite what the user typed.
    a.nameFollowsText = name != openName_ ? 0 : (ReadDlgItemChecked(*this, sdNameFromText) ? 1 : 0);
    // A text of nothing but blanks, tabs and line breaks is refused before the compiler is called.
    if (text.find_first_not_of(" \r\n\t") == std::string::npos) {
        BeepOrInfo(0, "");
        return false;
    }
    ModelCompileProject project(model_);
    TCompileContext context(project);
    // The compiler is handed the code field of the copy, so a failed attempt leaves the caller's
    // record as it was.
    const TCompileResult result = CompileAnweisung(context, text, a.code);
    if (!result.ok) {
        BeepOrInfo(0, "");
        ShowCompileInfo(Owner(), 10,
                        "# markiert den Fehler: " + context.ErrorText() + "\r\n" +
                            MarkErrorPosition(text, result.position));
        return false;
    }
    a.kind = kAnweisungCode;
    // Text, name, flag, kind and code reach the caller together, in one assignment.
    rec_ = a;
    return true;
}

bool EditAnweisung(TWindowRef owner, ProjectModel& model, anweisung& rec,
                   const TCodeDialogServices& services) {
    if (!ShowStatementCodeDlg(owner, model, rec, services)) return false;
    // The flag is read after OK, so it is the value canclose decided on. The name is limited to 20
    // characters, dots included.
    if (rec.nameFollowsText) rec.name = MakeNameFromText(20, GetAnweisungText(40, rec));
    return true;
}

}  // namespace valdoran
