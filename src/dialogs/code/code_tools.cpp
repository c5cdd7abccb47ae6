/*
 * Gives dialogs with a code field their editing tools: inserting variables and routine calls at
 * the caret, jumping to a definition and a popup menu. BindCodeTools connects the buttons to these
 * functions. InsertRoutineCall writes an empty argument list and stores the number of open
 * arguments in TRoutineArgs; InsertOperandName then fills one gap per call and moves the caret to
 * the next. Two further functions convert line ends between the memo and the stored text.
 */
#include "dialogs/code/code_tools.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "dialogs/names/name_lists.h"
#include "dialogs/variables/variable_dialog.h"
#include "dialogs/variables/variable_tree.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/menu_defs.h"
#include "foundation/messages/messages.h"
#include "ui/framework/generic/text_dialog.h"

namespace valdoran {

namespace {

int Caret(QWidget* edit) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) return line->cursorPosition();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(edit)) return memo->textCursor().position();
    return 0;
}

void SetCaret(QWidget* edit, int at) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setCursorPosition(at);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(edit)) {
        QTextCursor c = memo->textCursor();
        // characterCount includes the closing paragraph mark, so the last valid position is one
        // less; an empty memo has a count of 1 and allows just position 0.
        c.setPosition(std::clamp(at, 0, memo->document()->characterCount() - 1));
        memo->setTextCursor(c);
    }
}

// The text goes in at the caret (a selection stays untouched); the caret
// is left where it was.
void InsertAt(QWidget* edit, int at, std::string_view text) {
    const QString t = ToQString(text);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        QString all = line->text();
        at = std::clamp(at, 0, int(all.size()));
        all.insert(at, t);
        line->setText(all);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(edit)) {
        QTextCursor c = memo->textCursor();
        c.setPosition(std::clamp(at, 0, memo->document()->characterCount() - 1));
        c.insertText(t);
    }
}

}  // namespace

// Without a blank, find gives npos and substr returns the whole text. A text that starts with a
// blank gives an empty word.
std::string FirstWord(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return std::string(text.substr(0, blank));
}

void InsertOperandName(TWindowRef owner, ProjectModel& m, QWidget* edit, TRoutineArgs& args,
                       std::string_view name) {
    if (!edit) return;
    std::string text(name);
    if (text == kNeueVariable) {
        int number = 0;
        // If no variable was created, the code field and the pending arguments stay as they are.
        if (!CreateNewVariableQuiet(owner, m, number)) return;
        text = GetVariableName(m, number);
    }
    text = FirstWord(text);
    const int at = std::max(Caret(edit), 0);
    InsertAt(edit, at, text);
    // The caret counts QString characters, so the length is taken after conversion and not from
    // the byte string.
    int caret = at + int(ToQString(text).size());
    // Behind the last argument stand ")" and ";", behind the others one comma. For "F(,,);" with
    // the caret at 2 and pending 3, inserting A, B and C puts the caret at 4, 6 and 9, the last
    // being the end of the call. This assumes the caret still stands in the next gap.
    if (args.pending == 1) ++caret;
    if (args.pending != 0) {
        ++caret;
        --args.pending;
    }
    SetCaret(edit, caret);
    edit->setFocus();
}

void InsertRoutineCall(const ProjectModel& m, QWidget* edit, TRoutineArgs& args,
                       std::string_view name) {
    if (!edit) return;
    const int n = GetRoutineParamCount(m, name);
    std::string call = std::string(name) + "(";
    const int at = std::max(Caret(edit), 0);
    const int behindBracket = at + int(ToQString(call).size());
    // n parameters need n - 1 commas: three give "F(,,);", none or one gives "F();".
    for (int k = 1; k < n; ++k) call += ",";
    call += ");";
    InsertAt(edit, at, call);
    args.pending = n;
    SetCaret(edit, behindBracket);
    edit->setFocus();
}

void InsertChosenVariable(TWindowRef owner, ProjectModel& m, QWidget* edit, TRoutineArgs& args) {
    int cls = 0;
    int number = 0;
    if (!AskVariableForCode(owner, m, cls, number)) return;
    // An invalid operand is dropped before its text is looked up.
    if (!IsOperandNrValid(m, cls, number)) return;
    InsertOperandName(owner, m, edit, args, GetOperandText(m, cls, number));
}

void ShowCompileInfo(TWindowRef owner, int lines, std::string_view text) {
    ShowInfoText(owner, 60, lines, "Fehlerinfo", 4000, text);
}

// Each line feed becomes CR LF. Existing carriage returns are dropped first, so a text that
// already has CR LF does not get a second CR. RecordToMemo undoes this by removing the CRs.
std::string MemoToRecord(std::string_view memo) {
    std::string out;
    for (char c : memo) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string RecordToMemo(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

void AttachCodePopup(QWidget* control) {
    // The cast also gives null for a missing control, so both cases end in the message.
    auto* memo = dynamic_cast<tdlgmemo*>(control);
    if (memo == nullptr) {
        ShowInfoIf(true, "Edfeld=nil");
        return;
    }
    memo->ownPopup.reset();
    TMenuItemDefs entries;
    ClearMenuItemDefs(entries);
    InitMenuItemDef("Definition", "", kCodePopupDefinition, entries[1]);
    InitMenuItemDef("Benutzung", "", kCodePopupBenutzung, entries[2]);
    InitMenuItemDef("-", "", 0, entries[3]);
    // The first three entries are taken, so the general memo items are appended from 4 on; counter
    // then goes to BuildPopupMenu.
    int counter = 4;
    AddMemoPopupItems(counter, entries);
    // The handler keeps a plain pointer to the memo. The memo holds the popup itself, so the menu
    // goes away with it.
    memo->ownPopup = BuildPopupMenu("MEMOPOPUP2", false, entries, counter,
                                    [memo](TMenuItem& item) { memo->Command(item.tag); });
}

// An id of 0 means that the dialog lacks this tool. The button handlers keep pointers to the
// dialog, the project and args, so these must live as long as the buttons can be pressed; ids and
// services are copied and may be temporary.
void BindCodeTools(Tvxdialog& dialog, ProjectModel& m, const TCodeToolIds& ids,
                   const TCodeDialogServices& services, TRoutineArgs& args) {
    if (ids.code != 0) AttachCodePopup(dialog.FindControl(ids.code));
    if (ids.routines != 0) {
        QWidget* combo = dialog.FindControl(ids.routines);
        // The combo's width in character columns. The lower limits prevent a division by zero and
        // a negative title width: 280 pixels at colwidth 7 give 40 and so 37 for the title.
        const int width = combo ? std::max(combo->width() / std::max<int>(dialog.colwidth, 1), 3) : 30;
        AddUserRoutineTitles(m, combo, width - 3);
    }
    auto bind = [&dialog](int id, std::function<void()> action) {
        if (id == 0) return;
        // A control that is missing or not a button is passed over.
        if (auto* b = qobject_cast<QAbstractButton*>(dialog.FindControl(id)))
            dialog.SetButtonHandler(b, std::move(action));
    };
    Tvxdialog* d = &dialog;
    ProjectModel* model = &m;
    TRoutineArgs* pending = &args;
    const TCodeToolIds at = ids;
    // Read at the time of the click, so it follows the current selection; the routine's name is
    // the first word of the entry.
    auto chosenRoutine = [d, at] {
        std::string text;
        ReadComboTextSel(*d, at.routines, text);
        return FirstWord(text);
    };
    bind(ids.insertVariable, [d, model, pending, at] {
        InsertChosenVariable(d->Owner(), *model, d->FindControl(at.code), *pending);
    });
    bind(ids.newVariable, [d, model] {
        int number = 0;
        CreateNewVariableQuiet(d->Owner(), *model, number);
    });
    bind(ids.insertCall, [d, model, pending, at, chosenRoutine] {
        const std::string name = chosenRoutine();
        if (!name.empty()) InsertRoutineCall(*model, d->FindControl(at.code), *pending, name);
    });
    bind(ids.definition, [model, services, chosenRoutine] {
        const TNameHit hit = FindRoutineByName(*model, chosenRoutine());
        // A name that is not found, or a dialog without this service, makes the button do nothing.
        if (hit.found && services.showDefinition) services.showDefinition(hit.cls, hit.number);
    });
    bind(ids.systemElements, [d, services, at] {
        if (!services.showSystemElements) return;
        const QWidget* form = d->Form();
        // The horizontal middle of the form, or 0 when there is no form.
        const int x = form ? form->x() + form->width() / 2 : 0;
        services.showSystemElements(x, 10, at.systemElementsKind);
    });
}

}  // namespace valdoran
