#pragma once
// Keys and mouse buttons as the windows above see them: virtual key codes
// and shift states of the window system whose codes the program's
// shortcuts and key handlers are written in, and the Qt keys they come from.

#include <cstdint>

namespace valdoran {

// Virtual key codes. Letters and digits are their upper-case characters
// ('A' = 65, '0' = 48).
inline constexpr std::uint16_t VK_BACK = 0x08;
inline constexpr std::uint16_t VK_TAB = 0x09;
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_SHIFT = 0x10;
inline constexpr std::uint16_t VK_CONTROL = 0x11;
inline constexpr std::uint16_t VK_MENU = 0x12;  // Alt
inline constexpr std::uint16_t VK_PAUSE = 0x13;
inline constexpr std::uint16_t VK_CAPITAL = 0x14;
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_SPACE = 0x20;
inline constexpr std::uint16_t VK_PRIOR = 0x21;  // Page Up
inline constexpr std::uint16_t VK_NEXT = 0x22;   // Page Down
inline constexpr std::uint16_t VK_END = 0x23;
inline constexpr std::uint16_t VK_HOME = 0x24;
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr std::uint16_t VK_INSERT = 0x2D;
inline constexpr std::uint16_t VK_DELETE = 0x2E;
inline constexpr std::uint16_t VK_NUMPAD0 = 0x60;  // .. VK_NUMPAD9 = 0x69
inline constexpr std::uint16_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint16_t VK_ADD = 0x6B;
inline constexpr std::uint16_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint16_t VK_DECIMAL = 0x6E;
inline constexpr std::uint16_t VK_DIVIDE = 0x6F;
inline constexpr std::uint16_t VK_F1 = 0x70;  // .. VK_F24 = 0x87
inline constexpr std::uint16_t VK_NUMLOCK = 0x90;
inline constexpr std::uint16_t VK_SCROLL = 0x91;
inline constexpr std::uint16_t VK_OEM_1 = 0xBA;  // ;
inline constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr std::uint16_t VK_OEM_COMMA = 0xBC;
inline constexpr std::uint16_t VK_OEM_MINUS = 0xBD;
inline constexpr std::uint16_t VK_OEM_PERIOD = 0xBE;
inline constexpr std::uint16_t VK_OEM_2 = 0xBF;  // /
inline constexpr std::uint16_t VK_OEM_3 = 0xC0;  // `
inline constexpr std::uint16_t VK_OEM_4 = 0xDB;  // [
inline constexpr std::uint16_t VK_OEM_5 = 0xDC;  // backslash
inline constexpr std::uint16_t VK_OEM_6 = 0xDD;  // ]
inline constexpr std::uint16_t VK_OEM_7 = 0xDE;  // '

// Shift state bits of key and mouse events.
using TShiftState = std::uint8_t;
inline constexpr TShiftState kShift = 1;
inline constexpr TShiftState kAlt = 2;
inline constexpr TShiftState kCtrl = 4;
inline constexpr TShiftState kLeftButton = 8;
inline constexpr TShiftState kRightButton = 16;
inline constexpr TShiftState kMiddleButton = 32;
inline constexpr TShiftState kDoubleClick = 64;

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// A keyboard shortcut as menu entries store it: the virtual key in the low
// byte and the modifier bits above.
using TShortCut = std::uint16_t;
inline constexpr TShortCut kShortCutShift = 0x2000;
inline constexpr TShortCut kShortCutCtrl = 0x4000;
inline constexpr TShortCut kShortCutAlt = 0x8000;

constexpr TShortCut MakeShortCut(std::uint16_t key, TShiftState shift) {
    return TShortCut((key & 0xFF) | (shift & kShift ? kShortCutShift : 0) |
                     (shift & kCtrl ? kShortCutCtrl : 0) | (shift & kAlt ? kShortCutAlt : 0));
}

// A key event: the virtual key (0 for a key without one) and the shift state.
struct TKeyEvent {
    std::uint16_t key = 0;
    TShiftState shift = 0;
};

// The virtual key of a Qt key (Qt::Key); keypad says the key is on the
// number pad. 0 for a key without a virtual key.
std::uint16_t VirtualKeyOfQtKey(int qtKey, bool keypad);
// The Qt key of a virtual key; 0 for none.
int QtKeyOfVirtualKey(std::uint16_t key);
// Shift bits of Qt keyboard modifiers (Qt::KeyboardModifiers as int).
TShiftState ShiftOfQtModifiers(int modifiers);
// A Qt key combination (QKeyCombination::toCombined()) for a shortcut; 0 for
// none or a key that Qt lacks.
int QtKeysOfShortCut(TShortCut shortcut);

}  // namespace valdoran
