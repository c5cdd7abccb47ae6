// Virtual keys, shift states and shortcuts against Qt's keys.
#include <gtest/gtest.h>

#include <QKeySequence>

#include "platform/keys.h"

namespace valdoran {
namespace {

// Qt has one code for a digit wherever it is typed, so the keypad flag decides: Key_7 gives
// VK_NUMPAD0 + 7 with it and '7' without. A result of 0 means that the key has no virtual key.
TEST(KeysTest, QtKeysGiveTheirVirtualKeys) {
    struct Case {
        int qtKey;
        bool keypad;
        std::uint16_t key;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 'A'},
        {Qt::Key_Z, false, 'Z'},
        {Qt::Key_0, false, '0'},
        {Qt::Key_9, false, '9'},
        {Qt::Key_0, true, VK_NUMPAD0},
        {Qt::Key_7, true, VK_NUMPAD0 + 7},
        {Qt::Key_F1, false, VK_F1},
        {Qt::Key_F12, false, VK_F1 + 11},
        {Qt::Key_Return, false, VK_RETURN},
        {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_Escape, false, VK_ESCAPE},
        {Qt::Key_Delete, false, VK_DELETE},
        {Qt::Key_PageUp, false, VK_PRIOR},
        {Qt::Key_PageDown, false, VK_NEXT},
        {Qt::Key_Left, false, VK_LEFT},
        {Qt::Key_Down, false, VK_DOWN},
        {Qt::Key_Plus, true, VK_ADD},
        {Qt::Key_Minus, true, VK_SUBTRACT},
        {Qt::Key_Minus, false, VK_OEM_MINUS},
        {Qt::Key_Asterisk, false, VK_MULTIPLY},
        {Qt::Key_Comma, true, VK_DECIMAL},
        {Qt::Key_Space, false, VK_SPACE},
        {Qt::Key_Backtab, false, VK_TAB},
        {Qt::Key_Shift, false, VK_SHIFT},
        {Qt::Key_Adiaeresis, false, 0},
        {Qt::Key_VolumeUp, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOfQtKey(c.qtKey, c.keypad), c.key) << std::hex << c.qtKey;
}

TEST(KeysTest, ShortcutsBecomeQtKeySequences) {
    struct Case {
        TShortCut shortcut;
        const char* sequence;  // as Qt writes it; empty: none
    };
    // The keypad is lost on the way to Qt: VK_NUMPAD0 + 5 comes out as a plain "5".
    const Case cases[] = {
        {MakeShortCut(VK_F1, 0), "F1"},
        {MakeShortCut(VK_F1, kCtrl), "Ctrl+F1"},
        {MakeShortCut(VK_F1, kShift), "Shift+F1"},
        {MakeShortCut('S', kCtrl | kAlt), "Ctrl+Alt+S"},
        {MakeShortCut(VK_DELETE, kShift), "Shift+Del"},
        {MakeShortCut(VK_NUMPAD0 + 5, 0), "5"},
        {0, ""},
        {MakeShortCut(0xE7, kCtrl), ""},  // a key Qt lacks
    };
    for (const Case& c : cases) {
        // A result of 0 stands for no shortcut and is compared as an empty text, as the last two
        // rows expect.
        const int keys = QtKeysOfShortCut(c.shortcut);
        const QString text =
            keys ? QKeySequence(QKeyCombination::fromCombined(keys)).toString() : QString();
        EXPECT_EQ(text.toStdString(), c.sequence) << std::hex << c.shortcut;
    }
}

// Goes from virtual key to Qt key and back over the whole byte range, leaving out 0, which means
// no key.
TEST(KeysTest, EveryVirtualKeyWithAQtKeyComesBack) {
    for (int key = 1; key < 256; ++key) {
        const int qt = QtKeyOfVirtualKey(std::uint16_t(key));
        if (qt == 0) continue;
        // The keypad's digits and operators lie in one block from VK_NUMPAD0 to VK_DIVIDE. Without
        // the flag a keypad digit would come back as the digit of the main row.
        const bool keypad = key >= VK_NUMPAD0 && key <= VK_DIVIDE;
        EXPECT_EQ(VirtualKeyOfQtKey(qt, keypad), key) << key;
    }
}

TEST(KeysTest, ShiftStatesOfModifiers) {
    EXPECT_EQ(ShiftOfQtModifiers(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftOfQtModifiers(Qt::ShiftModifier | Qt::ControlModifier), kShift | kCtrl);
    // The keypad modifier adds no shift state of its own.
    EXPECT_EQ(ShiftOfQtModifiers(Qt::AltModifier | Qt::KeypadModifier), kAlt);
    // The key sits in the low byte, 'A' being 0x41; the three shift states together fill the top
    // three bits, 0xE000.
    EXPECT_EQ(MakeShortCut('A', kShift | kCtrl | kAlt), 0xE041);
}

}  // namespace
}  // namespace valdoran
