#pragma once
// Menus as plain data: a pull-down definition of up to 25 options (what the
// menu catalogue fills for one menu number) and the menu entries made from
// it, which the menu builder turns into menu objects.
//
// Options and entries count from 1; index 0 of every array is not used.
// Texts are Windows-1252.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kMaxMenuOptions = 25;

// Option flags.
inline constexpr std::uint16_t kMenuOptChecked = 8;
inline constexpr std::uint16_t kMenuOptSubmenu = 16;
inline constexpr std::uint16_t kMenuOptRadio = 32;   // with kMenuOptSubmenu
inline constexpr std::uint16_t kMenuOptMarked = 64;  // on/off switch
inline constexpr std::uint16_t kMenuOptDisabled = 128;
inline constexpr std::uint16_t kMenuOptSeparator = 2048;  // the whole flags word

// The definition of one menu (held in memory only).
struct TPulldownDefRec {
    std::uint8_t count = 0;
    std::array<std::int16_t, kMaxMenuOptions + 1> codes{};
    std::array<std::int16_t, kMaxMenuOptions + 1> targetMenus{};  // read by the menu tree only
    std::array<std::uint16_t, kMaxMenuOptions + 1> flags{};
    std::array<TShortStr<40>, kMaxMenuOptions + 1> captions{};
    std::array<TShortStr<120>, kMaxMenuOptions + 1> hints{};
};

// Icon numbers of options 1..25 (0 = none), beside a definition.
using TMenuIconArray = std::array<std::int16_t, kMaxMenuOptions + 1>;

// One menu entry as the catalogue callback returns it.
struct TMenuItemDefRec {
    std::int16_t code = 0;     // the entry's tag and help context
    std::int16_t submenu = 0;  // menu number the entry opens; 0 = plain entry
    std::int16_t icon = 0;
    std::uint16_t shortcut = 0;
    bool checked = false;
    bool isDefault = false;
    bool enabled = true;
    bool radio = false;
    bool marked = false;
    bool visible = true;
    std::int16_t imageIndex = -1;
    std::int16_t submenuHelpContext = 0;
    std::uint8_t groupIndex = 0;
    std::uint8_t menuBreak = 0;
    TShortStr<80> caption;
    TShortStr<255> hint;
};

using TMenuItemDefs = std::array<TMenuItemDefRec, kMaxMenuOptions + 1>;

// --- filling a definition (an option number above 25 is taken as 25) ------

void InitPulldownDef(TPulldownDefRec& def);
// Caption clipped to 40; the hint, or the caption when the hint is empty,
// clipped to 120; then TranslatePulldownOption.
void SetPulldownOption(int n, std::int16_t code, std::string_view caption, TPulldownDefRec& def,
                       std::string_view hint);
void SetPulldownOptionNoHint(int n, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def);
// counter + 1, then the Set operation on that option.
void AddPulldownOption(int& counter, std::int16_t code, std::string_view caption,
                       TPulldownDefRec& def, std::string_view hint);
void AddPulldownOptionNoHint(int& counter, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def);
// The caption with ".." appended.
void SetPulldownOptionDots(int n, std::int16_t code, std::string_view caption, TPulldownDefRec& def,
                           std::string_view hint);
// An option opening the submenu of the menu number.
void SetPulldownSubmenu(int n, std::int16_t menuNumber, std::string_view caption,
                        TPulldownDefRec& def);
void AddPulldownSubmenu(int& counter, std::int16_t menuNumber, std::string_view caption,
                        TPulldownDefRec& def);
// An on/off switch option.
void SetPulldownOptionMarked(int n, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def, std::string_view hint);
// counter + 1 (not beyond 25), the option, and its icon number.
void AddPulldownOptionIcon(int& counter, std::int16_t code, std::int16_t icon,
                           TMenuIconArray& icons, TPulldownDefRec& def, std::string_view hint,
                           std::string_view caption);
void SetPulldownSeparator(int n, TPulldownDefRec& def);
void AddPulldownSeparator(int& counter, TPulldownDefRec& def);
// Context help 92, contents 91, search 93 as options counter, counter + 1 and
// counter + 2; the counter ends at the last of them.
void AddHelpOptions(int& counter, TPulldownDefRec& def);
// While translation is active: caption and hint of option n through the
// translation hook, clipped to 40 and 120.
void TranslatePulldownOption(int n, TPulldownDefRec& def);

// A caption or hint as plain text: the access-key mark "&" before a
// character is dropped, "&&" stands for one "&"; a lone "&" at the end or
// before a blank stays.
std::string WithoutAccessKeyMarks(std::string_view text);

// --- entries ----------------------------------------------------------------

// All zero but the code, caption (clipped to 40), hint, enabled, visible and
// image index -1.
void InitMenuItemDef(std::string_view caption, std::string_view hint, std::int16_t code,
                     TMenuItemDefRec& entry);
// The two stand-in entries: "Fehler" and the blank " ".
TMenuItemDefRec ErrorMenuItemDef();
TMenuItemDefRec BlankMenuItemDef();
// Every entry becomes the error entry.
void ClearMenuItemDefs(TMenuItemDefs& entries);
// Options 1..count of the definition as entries 1..count; returns the count.
int MakeMenuItemDefs(const TPulldownDefRec& def, const TMenuIconArray& icons,
                     TMenuItemDefs& entries);

// The six entries of a text control's context popup as entries counter ..
// counter + 5; the counter ends at the last of them.
void AddMemoPopupItems(int& counter, TMenuItemDefs& entries);

// Codes of the fixed entries.
inline constexpr std::int16_t kCmdMemoCopy = 80;
inline constexpr std::int16_t kCmdMemoPaste = 81;
inline constexpr std::int16_t kCmdMemoSelectAll = 82;
inline constexpr std::int16_t kCmdMemoUndo = 83;
inline constexpr std::int16_t kCmdMemoReplace = 84;
inline constexpr std::int16_t kCmdMemoFind = 85;
inline constexpr std::int16_t kCmdHelpContents = 91;
inline constexpr std::int16_t kCmdContextHelp = 92;
inline constexpr std::int16_t kCmdHelpSearch = 93;

}  // namespace valdoran
