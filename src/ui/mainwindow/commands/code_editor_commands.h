#pragma once
// The code editor's import and apply, and the identifier look-up of the
// text editors: a click in the text shows the element under the caret as
// the editor's hint; its context menu shows the element's uses and
// definition.

#include <string>

class QPlainTextEdit;

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// "Code importieren?": on yes the project's code file read into the project.
bool ImportCode(ValdoranProgram& program, TACW& window);
// A changed editor text, when the user agrees to "Geänderten Code
// übernehmen?", written to the code file and read back into the project.
bool ApplyCodeEditor(ValdoranProgram& program, TACW& window);

// The element under the caret (or the selected text) of the editor: its list
// view type and number; view 0 when the text names none.
struct TIdentifierAt {
    std::string word;
    int view = 0;
    int number = 0;
};
TIdentifierAt IdentifierAt(ValdoranProgram& program, const QPlainTextEdit& editor);
// Code 85 (a click): the hint; 359 where-used; 236 the definition; other
// codes only the hint.
void IdentifierLookup(ValdoranProgram& program, TACW& window, QPlainTextEdit& editor, int code);
void InstallIdentifierLookup(ValdoranProgram& program, TACW& window, QPlainTextEdit& editor);

void RegisterCodeEditorCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
