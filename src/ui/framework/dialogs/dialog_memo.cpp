/*
 * Carries out the memo's commands by number. Command does the editing ones on the widget itself
 * and passes other numbers to the memoCommand hook if one is set, while a mouse press goes to that
 * hook directly. A context menu request tries the memo's own popup, then the program's, then a
 * plain menu whose entries lead back into Command.
 */
#include "ui/framework/dialogs/dialog_memo.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>

#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/rename_dialog.h"
#include "ui/framework/generic/word_replace_keep_case.h"

namespace valdoran {

tdlgmemo::tdlgmemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void tdlgmemo::Command(int command) {
    switch (command) {
        case kMemoCopy:
            copy();
            return;
        case kMemoPaste:
            paste();
            return;
        case kMemoSelectAll:
            selectAll();
            return;
        case kMemoUndo:
            undo();
            return;
        case kMemoReplaceName: {
            // The selection, cut to 40 characters, only prefills both names; the replacement runs
            // over the whole text, not just the selection.
            std::string oldName = ClipText(FromQString(textCursor().selectedText()), 40);
            std::string newName = oldName;
            if (!AskRenameName(nullptr, oldName, newName)) return;
            const std::string text = FromQString(toPlainText());
            const std::string replaced = ReplaceWordKeepCase(oldName, newName, text);
            // setPlainText clears the undo history and resets the cursor, so it runs only when the
            // text really changed.
            if (replaced != text) setPlainText(ToQString(replaced));
            return;
        }
        default:
            if (const auto& hook = DialogHooks().memoCommand) hook(command, this);
            return;
    }
}

void tdlgmemo::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the hook finds the text cursor already moved by the click.
    QPlainTextEdit::mousePressEvent(event);
    if (const auto& hook = DialogHooks().memoCommand) hook(kMemoClicked, this);
}

void tdlgmemo::contextMenuEvent(QContextMenuEvent* event) {
    if (ownPopup) {
        ownPopup->PopupAndWait(event->globalPos().x(), event->globalPos().y());
        return;
    }
    if (MemoPopupHook) {
        // A hook that returns null falls through to the built-in menu.
        if (std::unique_ptr<TPopupMenu> popup = MemoPopupHook(*this)) {
            popup->PopupAndWait(event->globalPos().x(), event->globalPos().y());
            return;
        }
    }
    QMenu menu(this);
    const struct {
        const char* caption;
        int command;
    } entries[] = {{"Kopieren", kMemoCopy},
                   {"Einfügen", kMemoPaste},
                   {"Alles markieren", kMemoSelectAll},
                   {"Rückgängig", kMemoUndo},
                   {"Name ersetzen", kMemoReplaceName}};
    for (const auto& e : entries) {
        QAction* action = menu.addAction(QString::fromUtf8(e.caption));
        const int command = e.command;
        connect(action, &QAction::triggered, this, [this, command] { Command(command); });
    }
    menu.exec(event->globalPos());
}

}  // namespace valdoran
