/*
 * Translates between Qt keys and the virtual key codes that shortcuts and key handlers use.
 * Letters, digits and function keys are computed from their ranges, and the rest is looked up in
 * one table read in both directions. Number pad keys get codes of their own on the way in, but the
 * way back yields the plain Qt key, so a round trip can lose the pad.
 */
#include "platform/keys.h"

#include <Qt>
#include <array>
#include <utility>

namespace valdoran {

namespace {

// Keys whose virtual key is not their character.
constexpr std::array<std::pair<int, std::uint16_t>, 38> kNamedKeys{{
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},       {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},           {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},         {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},     {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Plus, VK_OEM_PLUS},     {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},   {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},   {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},  {Qt::Key_Asterisk, VK_MULTIPLY},
}};

// The number pad's own keys.
std::uint16_t KeypadKey(int qtKey) {
    // Key_5 on the pad gives 0x60 + 5 = 0x65, not the '5' (0x35) of the main row.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return std::uint16_t(VK_NUMPAD0 + qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        case Qt::Key_Enter:
            return VK_RETURN;
        default:
            // 0 sends the caller on to the general lookup, so Home on the pad still becomes
            // VK_HOME.
            return 0;
    }
}

}  // namespace

std::uint16_t VirtualKeyOfQtKey(int qtKey, bool keypad) {
    if (keypad) {
        // The pad must be tried first, because Qt uses one key value for both places: plus is
        // VK_ADD on the pad but VK_OEM_PLUS elsewhere.
        if (const std::uint16_t key = KeypadKey(qtKey)) return key;
    }
    // Qt's letter and digit keys have the values of their upper-case characters, which are also
    // the virtual key codes.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return std::uint16_t(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return std::uint16_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == qtKey) return vk;
    return 0;
}

int QtKeyOfVirtualKey(std::uint16_t key) {
    // Only upper-case letters may match here: the codes of lower-case ones belong to other keys,
    // for example 'a' (0x61) is number pad 1.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    if (key >= VK_F1 && key < VK_F1 + 24) return Qt::Key_F1 + (key - VK_F1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return Qt::Key_0 + (key - VK_NUMPAD0);
    switch (key) {
        case VK_ADD:
            return Qt::Key_Plus;
        case VK_SUBTRACT:
            return Qt::Key_Minus;
        case VK_DECIMAL:
            return Qt::Key_Period;
        case VK_DIVIDE:
            return Qt::Key_Slash;
        default:
            break;
    }
    // The table's order matters here, since the first match wins: VK_RETURN gives Key_Return
    // rather than Key_Enter, VK_TAB gives Key_Tab, and VK_OEM_PLUS gives Key_Plus.
    for (const auto& [qt, vk] : kNamedKeys)
        if (vk == key) return qt;
    return 0;
}

// Modifiers other than these three are dropped, and the mouse button bits are left at 0.
TShiftState ShiftOfQtModifiers(int modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShift;
    if (modifiers & Qt::ControlModifier) shift |= kCtrl;
    if (modifiers & Qt::AltModifier) shift |= kAlt;
    return shift;
}

int QtKeysOfShortCut(TShortCut shortcut) {
    // The low byte is the key: 0x4043 splits into 0x43 ('C') and kShortCutCtrl and becomes Key_C |
    // Qt::CTRL. Modifiers without a known key give 0, not a bare modifier.
    const int key = QtKeyOfVirtualKey(shortcut & 0xFF);
    if (key == 0) return 0;
    int combined = key;
    if (shortcut & kShortCutShift) combined |= Qt::SHIFT;
    if (shortcut & kShortCutCtrl) combined |= Qt::CTRL;
    if (shortcut & kShortCutAlt) combined |= Qt::ALT;
    return combined;
}

}  // namespace valdoran
