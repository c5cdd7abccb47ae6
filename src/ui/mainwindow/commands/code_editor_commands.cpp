/*
 * Links the code editor with the project: its text is read into the model, and identifiers in it
 * can be looked up. Text reaches the model through the code file, so ApplyCodeEditor saves the
 * editor before ReadCodeFile runs. For the look-up, an event filter on the editor turns clicks and
 * menu choices into codes for IdentifierLookup, which finds the element with IdentifierAt and
 * shows a hint, its usage or its definition. The filter is installed after the start command has
 * run, and leaving the view applies the text before the editor is closed.
 */
#include "ui/mainwindow/commands/code_editor_commands.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "editing/code/code_text_file.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "lists/install_element_lists.h"
#include "platform/qt_convert.h"
#include "project/model/change_flags.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "project/names/identifier_lookup.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/code_editor.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdCodeeditorStarten = 873;
constexpr TCommandCode kCmdCodeImportieren = 906;
constexpr int kCodeClick = 85;
constexpr int kCodeUsage = 359;
constexpr int kCodeDefinition = 236;

// Import and apply share this name, so both read the same file: base LINE1 gives LINE1.ex.
std::string CodeFileName(ValdoranProgram& p) {
    return p.Session().base + ".ex";
}

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The editor's clicks and context menu go to the look-up.
class TLookupFilter : public QObject {
  public:
    // The editor is the parent, so Qt deletes the filter together with it and e_ stays valid for
    // the filter's life. The program and the window are plain references and must outlive the
    // editor.
    TLookupFilter(ValdoranProgram& p, TACW& w, QPlainTextEdit& e) : QObject(&e), p_(p), w_(w), e_(e) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The look-up waits for the release because the press has placed the caret by then.
            // The event is not consumed, so the editor still handles it.
            IdentifierLookup(p_, w_, e_, kCodeClick);
        } else if (event->type() == QEvent::ContextMenu) {
            auto* menu = e_.createStandardContextMenu();
            menu->addSeparator();
            QAction* usage = menu->addAction(ToQString("Benutzung"));
            QAction* definition = menu->addAction(ToQString("Definition"));
            QAction* chosen = menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            // The menu is gone before a look-up opens anything. chosen is just compared by address
            // afterwards, not followed; it is null when the menu was dismissed and then matches
            // neither entry.
            delete menu;
            if (chosen == usage) IdentifierLookup(p_, w_, e_, kCodeUsage);
            else if (chosen == definition) IdentifierLookup(p_, w_, e_, kCodeDefinition);
            // Reports the event as handled, otherwise the editor would open its own menu after
            // this one.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    ValdoranProgram& p_;
    TACW& w_;
    QPlainTextEdit& e_;
};

}  // namespace

bool ImportCode(ValdoranProgram& program, TACW& window) {
    if (!AskQuestion(window.Ref(), "Code importieren?")) return false;
    if (!ReadCodeFile(program.Model(), CodeFileName(program))) return false;
    // Code can touch elements of different kinds, so the lists are all marked before the repaint.
    MarkAllListsChanged(program.Model().listChanged);
    RepaintWindow(window);
    return true;
}

bool ApplyCodeEditor(ValdoranProgram& program, TACW& window) {
    QPlainTextEdit* editor = CodeEditorOf(window);
    // Unchanged text ends here, so leaving the editor without an edit asks nothing.
    if (editor == nullptr || !editor->document()->isModified()) return false;
    if (!AskQuestion(window.Ref(), "Geänderten Code übernehmen?"_cp)) return false;
    if (!SaveCodeEditor(window)) return false;
    if (!ReadCodeFile(program.Model(), CodeFileName(program))) return false;
    // Cleared only after saving and reading have both succeeded; after a refusal or a failure the
    // text still counts as changed.
    editor->document()->setModified(false);
    MarkAllListsChanged(program.Model().listChanged);
    return true;
}

TIdentifierAt IdentifierAt(ValdoranProgram& program, const QPlainTextEdit& editor) {
    TIdentifierAt at;
    QTextCursor cursor = editor.textCursor();
    std::string text = FromQString(cursor.selectedText());
    TrimStr(text);
    // Fills at by reference and reports whether the word leads to a view. The search uses the
    // upper-case form, while at.word keeps the spelling of the text.
    auto lookUp = [&](const std::string& word) {
        at.word = word;
        const TIdentifierHit hit = FindIdentifierText(program.Model(), UpperCaseStr(word));
        if (hit.found) {
            at.view = IdentifierViewOfClass(hit.kind);
            at.number = hit.number;
        }
        return at.view != 0;
    };
    // A selection comes first; if it names nothing with a view, the word at the caret is tried
    // instead.
    if (!text.empty() && lookUp(text)) return at;
    // The word at the caret.
    const QString block = cursor.block().text();
    // Both ends start at the caret and move outwards over word characters. In "a=Pos_1;" with the
    // caret at 4, from stops at 2 and to at 7, which gives "Pos_1". A caret away from any word
    // gives an empty text.
    int from = cursor.positionInBlock();
    int to = from;
    while (from > 0 && IsWordChar(block[from - 1])) --from;
    while (to < block.size() && IsWordChar(block[to])) ++to;
    lookUp(FromQString(block.mid(from, to - from)));
    return at;
}

void IdentifierLookup(ValdoranProgram& program, TACW& window, QPlainTextEdit& editor, int code) {
    const TIdentifierAt at = IdentifierAt(program, editor);
    if (at.view == 0) return;
    SetElementHint(&editor, program.Model(), at.view, at.number);
    // A plain click matches neither code, so it ends with the hint set above.
    if (code == kCodeUsage) ShowUsageForView(program, window, at.view, at.number);
    else if (code == kCodeDefinition) ShowElementInfo(program, window, at.view, at.number);
}

void InstallIdentifierLookup(ValdoranProgram& program, TACW& window, QPlainTextEdit& editor) {
    // The filter has no meta object of its own, so it is found by its name:
    // a typed search would take any child (the viewport) for it.
    static constexpr const char* kName = "identifierLookup";
    // One filter per editor: a second one would carry out each look-up twice.
    if (editor.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new TLookupFilter(program, window, editor);
    filter->setObjectName(kName);
    // Qt delivers the mouse events of a scroll area to its viewport, while a context menu called
    // by key goes to the focused editor, so the filter watches both.
    editor.viewport()->installEventFilter(filter);
    editor.installEventFilter(filter);
}

void RegisterCodeEditorCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    registry.Register(TDispatcher::Main, kCmdCodeImportieren,
                      [p](TACW& w, TCommandCode) { ImportCode(*p, w); });
    const TCommandHandler* found = registry.Find(TDispatcher::Main, kCmdCodeeditorStarten);
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Main, kCmdCodeeditorStarten, [p, before](TACW& w, TCommandCode c) {
        // The earlier handler runs first so that an editor it opens is already there for
        // CodeEditorOf. Repeated starts are harmless because InstallIdentifierLookup skips an
        // editor that has its filter.
        if (before) before(w, c);
        if (QPlainTextEdit* editor = CodeEditorOf(w)) InstallIdentifierLookup(*p, w, *editor);
    });
    // Leaving the editor offers to take a changed text into the project; the
    // text is kept in the code file either way.
    RegisterViewCleanup(kViewCodeText, [p](TACW& w, std::uint16_t) {
        // Must come before the closing, since it reads the live editor. Its result is not used:
        // the view is left whatever the answer was.
        ApplyCodeEditor(*p, w);
        CloseCodeEditor(w);
    });
}

}  // namespace valdoran
