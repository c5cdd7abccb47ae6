#pragma once
// "Text-Datei bearbeiten": a text file chosen by the user is edited in the
// window itself (view 536, menu 235); "Speichern" writes it back (a failure
// says why and keeps the file), and leaving the view offers to save a
// changed text and frees the editor.

#include <cstdint>
#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class tdlgmemo;

inline constexpr std::uint16_t kViewTextFileEdit = 536;

// Registers 911, the save of 881 in the editing view and the view's
// clean-up; the earlier handler of 881 keeps every other view.
void RegisterTextFileEditCommands(TCommandRegistry& registry);

// The editor of the window and the file it edits (nullptr / "" for none).
tdlgmemo* EditedTextMemo(TACW& window);
std::string EditedTextFile(TACW& window);

}  // namespace valdoran
