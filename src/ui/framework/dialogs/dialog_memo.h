#pragma once
// The multi-line edit of memo items. Its commands: 80 copy, 81 paste,
// 82 select all, 83 undo, 84 replace a name (asks for the old and the new
// name and replaces it as a whole word in every line); every other command
// goes to the memo command hook, and a click sends it command 85. Its
// context menu is the program's memo popup once the main window has
// installed it, else a menu of the five commands.

#include <QPlainTextEdit>
#include <memory>

#include "ui/framework/menu_builder.h"

namespace valdoran {

inline constexpr int kMemoCopy = 80;
inline constexpr int kMemoPaste = 81;
inline constexpr int kMemoSelectAll = 82;
inline constexpr int kMemoUndo = 83;
inline constexpr int kMemoReplaceName = 84;
inline constexpr int kMemoClicked = 85;

class tdlgmemo : public QPlainTextEdit, public IMemoActions {
  public:
    explicit tdlgmemo(QWidget* parent);
    void Command(int command);

    // What the program's memo popup asks of the memo.
    void Copy() override { Command(kMemoCopy); }
    void Paste() override { Command(kMemoPaste); }
    void SelectAll() override { Command(kMemoSelectAll); }
    void Undo() override { Command(kMemoUndo); }
    void Replace() override { Command(kMemoReplaceName); }

    // A popup of the memo's own; while set it replaces the program's memo
    // popup. Its entries call Command.
    std::unique_ptr<TPopupMenu> ownPopup;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace valdoran
