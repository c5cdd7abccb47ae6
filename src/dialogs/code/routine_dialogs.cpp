/*
 * Edits the head and the body of a user routine in two steps. EditRoutine carries one working copy
 * through the name dialog, where it is needed, and the code dialog, and hands it back only after
 * both were accepted. In the code dialog SetupWindow spreads the record over the controls, and on
 * OK canclose has ValidateProcfunc gather them into a fresh copy, check the names and compile the
 * body. The compiler sees the model through TEditedRoutineProject, which puts the head just typed
 * in place of the stored one, so the head must be complete in the copy before compilation starts.
 */
#include "dialogs/code/routine_dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>

#include "dialogs/code/routine_head.h"
#include "dialogs/names/name_lists.h"
#include "dialogs/variables/variable_dialog.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/element_name_check.h"
#include "engine/compiler/model_compile_project.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "project/code/source_text.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kCodeWidth = 72;
constexpr int kToolX = 76;
constexpr int kDialogWidth = 110;
constexpr int kButtonRow = 32;
constexpr std::size_t kBodyMax = kRoutineTextField - 1;  // 1000

// The stored count is capped because it is used as an index limit for paramNames and paramKinds
// and as the number of controls to lay out.
int ParamCount(const procfunctyp& r) {
    return std::min<int>(r.head.paramCount, int(kMaxRoutineParams));
}

// The length is bounded by the field, so a text that fills it without a closing zero is still read
// correctly.
std::string BodyText(const procfunctyp& r) {
    return std::string(r.text, strnlen(r.text, sizeof r.text));
}

int NameKind(bool isFunction) {
    return isFunction ? kIdentUfunc : kIdentUproc;
}

// The project as the compiler sees it while a routine is edited: the
// routine being edited stands at its number with the dialog's head.
class TEditedRoutineProject : public ModelCompileProject {
  public:
    TEditedRoutineProject(const ProjectModel& m, const procfunctyp& edited, int number)
        : ModelCompileProject(m), edited_(edited), number_(number),
          kind_(edited.head.isFunction ? TNameKind::UserFunction : TNameKind::UserProcedure) {}
    // A new routine is not in the table yet. With 4 stored routines and number_ 5 this gives 5, so
    // a search up to the count reaches the edited one; for an existing number the count stays as
    // it is.
    int Count(TNameKind kind) const override {
        const int count = ModelCompileProject::Count(kind);
        return kind == kind_ ? std::max(count, number_) : count;
    }
    std::string Name(TNameKind kind, int n) const override {
        if (kind == kind_ && n == number_) return edited_.head.name.str();
        return ModelCompileProject::Name(kind, n);
    }
    // The pointer leads into the copy being validated, not into the model. That copy has to
    // outlive this object and everything that keeps the pointer.
    const TSysRoutineRec* Routine(TNameKind kind, int n) const override {
        if (kind == kind_ && n == number_) return &edited_.head;
        return ModelCompileProject::Routine(kind, n);
    }

  private:
    const procfunctyp& edited_;
    int number_;
    TNameKind kind_;
};

void StoreBody(procfunctyp& r, std::string_view body) {
    SetRoutineText(r.text, body.substr(0, std::min(body.size(), kBodyMax)));
}

// Accepts "x_1" but not "", "1x" or "_x". The ranges are spelled out so that umlauts are refused
// whatever the locale; the length is not checked here.
bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
               u == '_';
    });
}

// All slots are written, not just the used ones: going from 5 parameters to 2 clears the names of
// the other three. params may hold at most kMaxRoutineParams entries, which ParseRoutineHead and
// the capped shownParams_ both ensure.
void SetParams(procfunctyp& r, const std::vector<TRoutineHeadParam>& params) {
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) {
        r.head.paramKinds[k] = k < params.size() ? params[k].kind : std::uint16_t(pkValue);
        r.head.paramNames[k] = k < params.size() ? params[k].name : std::string();
    }
    r.head.paramCount = std::uint8_t(params.size());
}

}  // namespace

// --- the name dialog -------------------------------------------------------------

Tprocfunctypnamedlg::Tprocfunctypnamedlg(TWindowRef owner, const ProjectModel& model,
                                         procfunctyp& rec, int kind, int number)
    : Tvxdialog(owner), model_(model), rec_(rec), kind_(kind), number_(number) {
    dialogid = 129;
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 15, "Name", p[i++]);
    AddDlgLabel(1, 3, 1, 15, "Parameterzahl", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(17, 1, 0, 40, p[i]);
    p[i++].hint = "Den Nemen der Prozedur eingeben.";
    AddDlgSpinEdit(17, 3, 1, 8, 0, 8, "", p[i]);
    p[i++].hint = "Die Anzahl der Prozedurparameter eingeben.";
    inputcount = std::uint16_t(i - 1 - labelcount);
    AddDlgWeiterButton(25, 8, p[i]);
    p[i++].hint =
        "Den Dialog beenden, die eingegebenen Werte übernehmen und einen weiteren Dialog aufrufen."_cp;
    AddDlgCancelButton(50, 8, p[i++]);
    itemcount = std::uint16_t(i - 1);
    SetDlgHeader(75, 12, "Parameter eingeben", p[0]);
    SetupWindow();
}

void Tprocfunctypnamedlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, rnName, rec_.head.name.str(), 20);
    SetDlgSpinValue(*this, rnParamCount, ParamCount(rec_), 2, 0, 8);
}

bool Tprocfunctypnamedlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    bool ok = true;
    int errorId = 0;
    const std::string name = ReadDlgItemStr(*this, rnName, 20);
    if (!CheckElementName(model_, kind_, number_, name)) {
        ok = false;
        errorId = rnName;
    }
    std::uint8_t count = std::uint8_t(ParamCount(rec_));
    bool countOk = true;  // the read sets its own flag
    ReadDlgByteInRange(*this, rnParamCount, count, 0, std::uint8_t(kMaxRoutineParams), countOk,
                       errorId);
    // Name and count are both checked before either is stored, so a good name beside a bad count
    // changes nothing in rec_.
    if (!ok || !countOk) {
        FocusInputError(errorId, true);
        return false;
    }
    rec_.head.name = name;
    rec_.head.paramCount = count;
    return true;
}

bool ShowProcFuncNameDlg(TWindowRef owner, const ProjectModel& model, procfunctyp& rec, int kind,
                         int number) {
    auto copy = std::make_unique<procfunctyp>(rec);
    Tprocfunctypnamedlg dialog(owner, model, *copy, kind, number);
    const int result = dialog.ShowModal();
    // The dialog is left through its "Weiter" button, so kIdOkWeiter counts as acceptance just
    // like kIdOk; with any other result the copy is dropped.
    if (result != kIdOk && result != kIdOkWeiter) return false;
    rec = *copy;
    return true;
}

// --- the code dialog -------------------------------------------------------------

Tprocfuncdlg::Tprocfuncdlg(TWindowRef owner, ProjectModel& model, procfunctyp& rec,
                           const TCodeDialogServices& services, int number, bool headLine)
    : Tvxdialog(owner), model_(model), rec_(rec), services_(services), number_(number),
      headLine_(headLine), shownParams_(headLine ? 0 : ParamCount(rec)) {
    SetDialogId(127);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    const int count = shownParams_;
    int i = 1;
    int memoRow = 2;
    int memoLines = 26;
    if (headLine_) {
        AddDlgLabel(1, 1, 0, 40, "Code", p[i]);
        p[i++].hint = "Der Code der Prozedur bzw. Funktion";
    } else {
        // block is the row of the code label below the parameters. For 5 parameters it is 10: the
        // memo starts at row 11 with 20 lines and so ends above the button row 32. A larger block
        // shortens the memo by the same amount.
        const int block = count >= 2 ? count + 5 : 2 * count + 4;
        // Rounded up, so the left column takes the odd one: 5 parameters give 3 on the left in
        // rows 2, 4 and 6, and 2 on the right in rows 2 and 4.
        const int perColumn = count > 1 ? (count + 1) / 2 : count;
        AddDlgGroupBox(1, 1, 1, count <= 2 ? 36 : kCodeWidth, block - 2, "Parameter", p[i++]);
        for (int k = 0; k < count; ++k) {
            const int x = k < perColumn ? 2 : 38;
            const int y = 2 + 2 * (k < perColumn ? k : k - perColumn);
            AddDlgLabel(x, y, 10 + k, 3, std::to_string(k + 1) + ":", p[i++]);
        }
        AddDlgLabel(1, block, 2, 40, "Code (rechte Maustaste:Popup-Menü)"_cp, p[i]);
        p[i++].hint = "Der Code der Prozedur bzw. Funktion";
        memoRow = block + 1;
        memoLines = (block >= 25 && block <= 30) ? 6 : 30 - block;
    }
    AddDlgGroupBox(kToolX, 1, 3, 32, 5, "Variable", p[i++]);
    AddDlgGroupBox(kToolX, 7, 4, 32, 11, "Prozeduren und Funktionen", p[i++]);
    labelcount = std::uint16_t(i - 1);

    AddDlgMemo(1, memoRow, 0, kCodeWidth, memoLines, "", p[i++]);
    if (!headLine_) {
        // The positions are worked out a second time because labels and inputs are counted as
        // separate runs of the array, labels first. Both loops must use the same formula, or the
        // numbers no longer stand beside their fields. The number given to each input is its id in
        // TRoutineDlgItem less 300.
        const int perColumn = count > 1 ? (count + 1) / 2 : count;
        for (int k = 0; k < count; ++k) {
            const int x = k < perColumn ? 2 : 38;
            const int y = 2 + 2 * (k < perColumn ? k : k - perColumn);
            AddDlgEmptyEdit(x + 4, y, 1 + k, 15, p[i]);
            p[i++].hint = "Parameter " + std::to_string(k + 1);
            AddDlgCheckBox(x + 20, y, 11 + k, 15, "ist Var-Parameter", p[i]);
            p[i++].hint = "Parameter " + std::to_string(k + 1) + " ist Variablenparameter";
        }
    }
    AddDlgButton(false, kToolX + 1, 2, 20, 30, "Variable einfügen"_cp, p[i]);
    p[i++].hint = "Liste der Variablen zeigen.";
    AddDlgButton(false, kToolX + 1, 4, 21, 30, "neue Variable", p[i++]);
    AddDlgButton(false, kToolX + 1, 8, 22, 30, "gewählte Proc/Func in Code einfügen"_cp, p[i]);
    p[i++].hint = "Fügt den Namen der gewählten Prozedur oder Funktion in den Code ein."_cp;
    AddDlgButton(false, kToolX + 1, 10, 23, 30, "Definition der gewählten Proc/Func zeige"_cp,
                 p[i]);
    p[i++].hint = "Zeigt die Definition der gewählten Prozedur oder Funktion."_cp;
    AddDlgComboBox(kToolX + 1, 12, 24, 30, 19, 0, p[i]);
    p[i++].hint = "Liste der Prozeduren und Funktionen.";
    AddDlgButton(false, kToolX + 1, 15, 25, 30, "Systemelemente", p[i]);
    p[i++].hint = "Liste der Systemelemente zeigen";
    inputcount = std::uint16_t(i - 1 - labelcount);

    int buttons = 2;
    AddDlgStdButtons(kDialogWidth, kButtonRow, i, buttons, p);
    itemcount = std::uint16_t(i + buttons - 1);
    SetDlgHeader(kDialogWidth, kButtonRow + 3, "Proc/Func eingeben", p[0]);
    // Has to come after the last item is laid out, since it fills the controls by their ids.
    SetupWindow();
    const std::string caption = rec.head.isFunction ? "Daten der Funktion eingeben"
                                                    : "Daten der Prozedur eingeben";
    if (Form()) Form()->setWindowTitle(ToQString(caption + ":" + rec.head.name.str()));
}

void Tprocfuncdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    const std::string body = BodyText(rec_);
    if (headLine_) {
        // The head line is made from the record each time and is not part of the stored body;
        // ValidateProcfunc cuts it off again at bodyStart.
        SetDlgItemStr(*this, rdCode, RecordToMemo(RoutineHeadLine(rec_.head) + body));
    } else {
        for (int k = 0; k < shownParams_; ++k) {
            SetDlgItemStrMax(*this, rdParamName + k, rec_.head.paramNames[k].str(), 10);
            SetDlgItemChecked(*this, rdParamVar + k, rec_.head.paramKinds[k] > 1);
        }
        SetDlgItemStr(*this, rdCode, RecordToMemo(body));
    }
    BindTools();
}

void Tprocfuncdlg::BindTools() {
    BindCodeTools(*this, model_,
                  {.code = rdCode, .insertVariable = rdInsertVariable, .newVariable = rdNewVariable,
                   .insertCall = rdInsertCall, .definition = rdDefinition, .routines = rdRoutines,
                   .systemElements = rdSystemElements, .systemElementsKind = 51},
                  services_, args_);
}

TCompileResult CompileRoutineCode(TCompileContext& context, procfunctyp& routine, bool isFunction,
                                  int number, std::string_view body) {
    const TCompileResult result =
        CompileProcFuncBody(context, isFunction, number, body, routine.code);
    // The error is recognised by its wording, so this string must stay equal to the compiler's
    // message. Other errors are left to the caller, who gets the failed result in either case.
    if (!result.ok && context.ErrorText() == "Funktionsresultat nicht definiert")
        ShowFehlerMeldung(context.ErrorText());
    return result;
}

// Writes into copy as it goes, even when a later check fails; that is harmless only because
// canclose throws the copy away on false. With parameter fields the routine's name is not read
// here and stays as the record has it.
bool Tprocfuncdlg::ValidateProcfunc(procfunctyp& copy, int& errorId) {
    const bool isFunction = copy.head.isFunction != 0;
    bool ok = true;
    copy.head.addInLibrary = 0;
    std::string body;
    if (headLine_) {
        const std::string text = MemoToRecord(ReadDlgItemStrRaw(*this, rdCode, int(kBodyMax)));
        const THeadParse head = ParseRoutineHead(text, isFunction);
        for (const std::string& message : head.messages) InfoMessageBox(message);
        ok = head.ok;
        // The name is checked only once the head has parsed, as a broken head may give an empty or
        // partial name. The parameter loop then goes on after a bad name, so one OK reports all of
        // them.
        if (ok && !CheckElementName(model_, NameKind(isFunction), number_, head.name)) ok = false;
        if (ok) {
            for (const TRoutineHeadParam& param : head.params) {
                if (!IsIdentifier(param.name)) {
                    ShowFehlerMeldung(param.name + ":unzulässiger Name"_cp);
                    ok = false;
                }
            }
        }
        if (!ok) {
            errorId = rdCode;
            return false;
        }
        copy.head.name = head.name;
        SetParams(copy, head.params);
        body = text.substr(std::min(head.bodyStart, text.size()));
    } else {
        std::vector<TRoutineHeadParam> params;
        for (int k = 0; k < shownParams_; ++k) {
            TRoutineHeadParam param;
            param.name = ReadDlgItemStr(*this, rdParamName + k, 10);
            param.kind = ReadDlgItemChecked(*this, rdParamVar + k) ? pkVar : pkValue;
            if (!IsIdentifier(param.name)) {
                ok = false;
                // Keeps the first bad field, which then gets the focus, while the loop still reads
                // the rest.
                if (errorId == 0) errorId = rdParamName + k;
            }
            params.push_back(param);
        }
        if (!ok) return false;
        SetParams(copy, params);
        body = MemoToRecord(ReadDlgItemStrRaw(*this, rdCode, int(kBodyMax)));
    }
    // Turning "\n" into "\r\n" can make the text longer than the limit it was read with. It is cut
    // again before storing and compiling, so both work on the same text.
    body = body.substr(0, std::min(body.size(), kBodyMax));
    StoreBody(copy, body);
    if (body.find_first_not_of(" \r\n\t") == std::string::npos) {
        // Nothing to compile: say so instead of refusing OK without a word
        // (a head line alone is no routine).
        DialogState.pendingInputError = "Kein Code eingegeben";
        errorId = rdCode;
        return false;
    }
    // project refers to copy and takes the routine's kind from its head, so it is made only after
    // the parameters were set. The compiled code goes into the same copy.
    TEditedRoutineProject project(model_, copy, number_);
    TCompileContext context(project);
    const TCompileResult result = CompileRoutineCode(context, copy, isFunction, number_, body);
    if (result.ok) return true;
    ShowCompileInfo(Owner(), 15,
                    "Fehler in Zeile " + std::to_string(FindErrorLine(body, result.position)) +
                        ": " + context.ErrorText() + "\r\n" + NumberSourceLines(body));
    errorId = rdCode;
    return false;
}

bool Tprocfuncdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<procfunctyp>(rec_);
    int errorId = 0;
    if (!ValidateProcfunc(*copy, errorId)) {
        FocusInputError(errorId == 0 ? rdCode : errorId, true);
        return false;
    }
    rec_ = *copy;
    return true;
}

bool ShowProcFuncDlg(TWindowRef owner, ProjectModel& model, procfunctyp& rec,
                     const TCodeDialogServices& services, int number, bool headLine) {
    // The record is passed without a copy because canclose assigns it only after validation has
    // succeeded.
    Tprocfuncdlg dialog(owner, model, rec, services, number, headLine);
    return dialog.ShowModal() == kIdOk;
}

bool EditRoutine(TWindowRef owner, ProjectModel& model, procfunctyp& rec, bool isFunction,
                 int number, bool headLine, const TCodeDialogServices& services) {
    auto work = std::make_unique<procfunctyp>(rec);
    // Set before any dialog opens: the caption, the head keyword and the compiler's view of the
    // project all depend on this flag, and a new record need not carry it yet.
    work->head.isFunction = isFunction ? 1 : 0;
    const TProcFuncTable& table = isFunction ? *model.ufuncs : *model.uprocs;
    // With 4 routines in the table, number 5 is new and number 4 is an existing one, which goes
    // straight to the code dialog. The table itself is not changed here.
    const bool isNew = number > table.count;
    if (isNew && !headLine &&
        !ShowProcFuncNameDlg(owner, model, *work, NameKind(isFunction), number))
        return false;
    if (!ShowProcFuncDlg(owner, model, *work, services, number, headLine)) return false;
    rec = *work;
    return true;
}

}  // namespace valdoran
