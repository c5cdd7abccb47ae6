#pragma once
// The program-wide text hooks: translation of the texts that reach the user,
// the insertion of arguments into message texts, and diagnostic lines.
//
// Hooks declared here (installed by higher layers at start-up):
// - TranslateHook: the dictionary service installs its translator; the
//   default gives the text unchanged. TranslationActive is set by the same
//   service while a language other than German is active; only then do the
//   message helpers call the hook.
// - DiagnosticLineHook: the main window installs the writer of the project
//   protocol file; empty at start, so diagnostic lines go nowhere.

#include <functional>
#include <string>
#include <string_view>

namespace valdoran {

// Takes a text of up to 255 characters and gives its translation.
using TTranslateHook = std::function<std::string(std::string_view)>;
extern TTranslateHook TranslateHook;
extern bool TranslationActive;

// Takes one diagnostic text line.
using TDiagnosticLineHook = std::function<void(std::string_view)>;
extern TDiagnosticLineHook DiagnosticLineHook;

// The text through TranslateHook (an empty hook gives it unchanged), both cut
// to 255 characters.
std::string ApplyTranslateHook(std::string_view text);

// The message (translated first while TranslationActive) with its first "#"
// replaced by a blank, the argument and a blank; a message without "#" comes
// back as translated. At most 255 characters.
std::string InsertTextArg(std::string_view message, std::string_view arg);

// The same with the first "#" taking the first argument and the next "#" of
// the message the second; a "#" inside the first argument is text, not a
// place for the second.
std::string InsertTextArgs(std::string_view message, std::string_view arg1, std::string_view arg2);

// Hands the line to DiagnosticLineHook when one is installed; else nothing.
void WriteDiagnosticLine(std::string_view line);

// The hooks back to their start: no translation, no diagnostic writer.
void ResetTextHooks();

}  // namespace valdoran
