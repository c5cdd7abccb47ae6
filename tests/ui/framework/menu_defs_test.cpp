// Filling pull-down definitions and turning them into menu entries.
#include "ui/framework/menu_defs.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {
namespace {

TEST(PulldownDefTest, OptionTakesCaptionAsHintAndClipsBoth) {
    TPulldownDefRec def;
    // An empty hint falls back to the caption, but not to the caption as it is stored: the
    // fallback is taken at an earlier stage, so the two fields can end up with different lengths.
    // For "&Neu" nothing is cut and they agree, access mark included.
    SetPulldownOption(1, 111, "&Neu", def, "");
    EXPECT_EQ(def.codes[1], 111);
    EXPECT_EQ(def.captions[1].str(), "&Neu");
    EXPECT_EQ(def.hints[1].str(), "&Neu");

    const std::string longCaption(90, 'c');
    const std::string longHint(130, 'h');
    // The 90-character caption is stored with 40 characters and the 130-character hint with 100.
    // In the next call the hint is empty, and the same caption reaches the hint with 80 characters
    // although the caption field keeps 40.
    SetPulldownOption(2, 5, longCaption, def, longHint);
    EXPECT_EQ(def.captions[2].size(), 40u);
    EXPECT_EQ(def.hints[2].size(), 100u);  // the hint is accepted up to 100
    SetPulldownOption(3, 5, longCaption, def, "");
    EXPECT_EQ(def.hints[3].str(), std::string(80, 'c'));  // the caption as accepted

    // An index past the end is pulled back to 25 and overwrites what stood there, so the call
    // stays inside the arrays but can replace an option already set.
    SetPulldownOption(40, 7, "x", def, "");  // beyond 25: the last option
    EXPECT_EQ(def.codes[25], 7);
}

TEST(PulldownDefTest, AddVariantsCountAndSetFlags) {
    TPulldownDefRec def;
    int counter = 0;
    // The Add calls raise the counter first and then fill that slot, so from 0 this option lands
    // in 1, the separator in 2 and the submenu in 3. The two Set calls after them name their slot
    // themselves and leave the counter at 3.
    AddPulldownOption(counter, 60, "&Variable", def, "Variablen zeigen");
    AddPulldownSeparator(counter, def);
    AddPulldownSubmenu(counter, 55, "&Projekt", def);
    SetPulldownOptionMarked(4, 300, "Auto-Def.-Box ein/aus", def, "");
    SetPulldownOptionDots(5, 112, "Ändern"_cp, def, "");
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(def.flags[2], kMenuOptSeparator);
    EXPECT_EQ(def.flags[3], kMenuOptSubmenu);
    EXPECT_EQ(def.codes[3], 55);
    EXPECT_EQ(def.flags[4], kMenuOptMarked);
    EXPECT_EQ(def.captions[5].str(), "Ändern.."_cp);

    TMenuIconArray icons{};
    // With the counter already at 25 there is no next slot: it stays at 25 and the last option is
    // filled. The icon goes into the parallel array under the same index, which keeps the option
    // and its picture together.
    int iconCounter = 25;
    AddPulldownOptionIcon(iconCounter, 113, 35, icons, def, "weg", "Löschen"_cp);
    EXPECT_EQ(iconCounter, 25);
    EXPECT_EQ(icons[25], 35);
    EXPECT_EQ(def.codes[25], 113);

    int help = 6;
    // Unlike the single Add calls, this one starts at the counter's present value: with 6 going
    // in, the three options take 6, 7 and 8, and the counter is left on the last one used.
    AddHelpOptions(help, def);
    EXPECT_EQ(help, 8);
    EXPECT_EQ(def.codes[6], 92);
    EXPECT_EQ(def.codes[7], 91);
    EXPECT_EQ(def.codes[8], 93);
    EXPECT_EQ(def.hints[7].str(), "&Inhalt  F1");
}

TEST(PulldownDefTest, TranslationRunsOnlyWhileActive) {
    // The hook is installed before the first option but the switch is still off, so option 1 keeps
    // its text. Both are needed for a translation.
    TranslateHook = [](std::string_view s) { return "T:" + std::string(s); };
    TPulldownDefRec def;
    SetPulldownOptionNoHint(1, 1, "Beenden", def);
    EXPECT_EQ(def.captions[1].str(), "Beenden");
    TranslationActive = true;
    SetPulldownOptionNoHint(2, 1, "Beenden", def);
    // The texts are translated while an option is being set, so the hook and the switch can be put
    // back before the checks. Both are global and would otherwise reach into later tests.
    ResetTextHooks();
    TranslationActive = false;
    EXPECT_EQ(def.captions[2].str(), "T:Beenden");
    EXPECT_EQ(def.hints[2].str(), "T:Beenden");  // the caption became the hint before
}

TEST(MenuItemDefsTest, FlagsBecomeEntries) {
    TPulldownDefRec def;
    TMenuIconArray icons{};
    int n = 0;
    AddPulldownOption(n, 111, "&Neu", def, "#NEU Ein neues Element");  // 1
    AddPulldownSeparator(n, def);                                      // 2
    AddPulldownSubmenu(n, 55, "&Projekt", def);                        // 3
    AddPulldownSubmenu(n, 56, "&Aus", def);                            // 4 disabled submenu
    // The flag is added with OR so that the submenu bit set by the Add call survives; the entry
    // has to be both a submenu and disabled for this case.
    def.flags[4] |= kMenuOptDisabled;
    AddPulldownSubmenu(n, 57, "&Wahl", def);  // 5 radio submenu
    def.flags[5] |= kMenuOptRadio;
    AddPulldownOption(n, 70, "Gewählt"_cp, def, "abc");  // 6 checked, short hint
    def.flags[6] |= kMenuOptChecked;
    AddPulldownOption(n, 71, "&Schalter", def, "ab");  // 7 marked
    def.flags[7] |= kMenuOptMarked;
    icons[1] = 36;
    // The counter stands on the last slot filled, and since slots start at 1 it is also the number
    // of options, here 7.
    def.count = std::uint8_t(n);

    TMenuItemDefs entries;
    ASSERT_EQ(MakeMenuItemDefs(def, icons, entries), 7);
    // The first four characters "#NEU" are taken off the hint, and the rest is kept unchanged,
    // including the blank that followed them.
    EXPECT_EQ(entries[1].hint.str(), " Ein neues Element");  // the blank stays
    EXPECT_EQ(entries[1].icon, 36);
    EXPECT_EQ(entries[1].imageIndex, -1);
    EXPECT_EQ(entries[2].caption.str(), "-");
    // A submenu's caption gets a trailing "»". Entry 4 gets it too, although its submenu number is
    // dropped because it is disabled.
    EXPECT_EQ(entries[3].caption.str(), "&Projekt»"_cp);
    EXPECT_EQ(entries[3].submenu, 55);
    EXPECT_EQ(entries[4].caption.str(), "&Aus»"_cp);
    EXPECT_EQ(entries[4].submenu, 0);  // disabled: built as a plain entry
    EXPECT_FALSE(entries[4].enabled);
    EXPECT_TRUE(entries[5].radio);
    EXPECT_EQ(entries[6].hint.str(), "Gewählt"_cp);  // a hint of 3 characters gives way
    EXPECT_TRUE(entries[6].checked);
    EXPECT_TRUE(entries[7].marked);
    // The hint "ab" is too short and is replaced by the caption, just as for entry 6; here the
    // caption carries an access mark, which must not show up in a hint.
    EXPECT_EQ(entries[7].hint.str(), "Schalter");   // the caption without "&"
    EXPECT_EQ(entries[8].caption.str(), "Fehler");  // beyond the count
}

// A single "&" goes when a non-blank character follows, and a doubled one becomes one literal "&".
// "&&&A" shows the reading order from the left: the first two give "&", the third marks the A and
// disappears, which leaves "&A".
TEST(MenuItemDefsTest, AccessKeyMarksLeaveThePlainText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"&Projekt", "Projekt"},
        {"Prozess&daten..", "Prozessdaten.."},
        {"Ein && Aus", "Ein & Aus"},
        {"Ein & Aus", "Ein & Aus"},  // a blank after it: not a mark
        {"Am Ende&", "Am Ende&"},
        {"&&&A", "&A"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutAccessKeyMarks(c.text), c.plain) << c.text;
}

TEST(MenuItemDefsTest, MemoEntries) {
    TMenuItemDefs entries;
    ClearMenuItemDefs(entries);
    // The counter goes in as the first slot to fill and comes out as the last one filled: from 1,
    // six entries take 1 to 6. A caller with entries of its own must pass the next free slot.
    int counter = 1;
    AddMemoPopupItems(counter, entries);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(entries[1].caption.str(), "Kopieren");
    EXPECT_EQ(entries[2].caption.str(), "Einfügen"_cp);
    EXPECT_EQ(entries[4].code, 83);
    EXPECT_EQ(entries[6].hint.str(), "FIND");
}

}  // namespace
}  // namespace valdoran
