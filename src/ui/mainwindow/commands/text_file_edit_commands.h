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

// The DOS target's resource folder (a program-wide path) and the
// screenplay's file.
extern std::string DosResourceFolder;
std::string& ScreenplayFile();

// Edits an existing file in the window (the view type with the caption and
// menu); a missing file says so.
void OpenTextFileInWindow(TACW& window, std::uint16_t viewType, std::uint16_t menu,
                          const std::string& caption, const std::string& file);
// Asks for an existing file (starting from fileName, which receives the
// choice; it also becomes the current text file), then edits it.
void EditTextFileInWindow(TACW& window, const std::string& caption, const std::string& ext,
                          std::string& fileName, std::uint16_t menu);

// Registers 911, 957, 982 and 954, the save of 881 in the editing view and the view's
// clean-up; the earlier handler of 881 keeps every other view.
void RegisterTextFileEditCommands(TCommandRegistry& registry);

// The editor of the window and the file it edits (nullptr / "" for none).
tdlgmemo* EditedTextMemo(TACW& window);
std::string EditedTextFile(TACW& window);

}  // namespace valdoran
