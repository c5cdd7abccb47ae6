/*
 * Fills pull-down definitions option by option and turns a finished definition into menu entries.
 * The texts of a definition go through StoreOption, which clips them and runs the translation,
 * while the Set and Add functions choose the option number and the flags. A definition should
 * start with InitPulldownDef, because the text setters leave old flags in place. None of the
 * setters writes count, so the filler has to store it before MakeMenuItemDefs, which otherwise
 * makes no entries.
 */
#include "ui/framework/menu_defs.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

// Keeps each array access in range: option 26 lands on 25 and overwrites what is there, while 0
// and negative numbers land on the unused index 0.
int OptionIndex(int n) {
    return std::clamp(n, 0, kMaxMenuOptions);
}

// The caption is taken as given (the callers cut it to what they accept).
void StoreOption(int n, std::int16_t code, std::string_view caption, TPulldownDefRec& def,
                 std::string_view hint) {
    const int i = OptionIndex(n);
    def.codes[i] = code;
    def.captions[i] = ClipText(caption, 40);
    // The fallback uses the caption as passed in, not the stored one cut to 40. A caption of 60
    // characters without a hint is stored with 40 characters, but its hint keeps all 60.
    def.hints[i] = ClipText(hint.empty() ? ClipText(caption, 100) : std::string(hint), 120);
    TranslatePulldownOption(i, def);
}

}  // namespace

void InitPulldownDef(TPulldownDefRec& def) {
    def = TPulldownDefRec{};
}

void SetPulldownOption(int n, std::int16_t code, std::string_view caption, TPulldownDefRec& def,
                       std::string_view hint) {
    StoreOption(n, code, ClipText(caption, 80), def, ClipText(hint, 100));
}

void SetPulldownOptionNoHint(int n, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def) {
    SetPulldownOption(n, code, caption, def, {});
}

void AddPulldownOption(int& counter, std::int16_t code, std::string_view caption,
                       TPulldownDefRec& def, std::string_view hint) {
    // The counter itself is not limited here. After 25 it runs on to 26, 27 and so on, while the
    // options all go to slot 25.
    ++counter;
    SetPulldownOption(counter, code, caption, def, hint);
}

void AddPulldownOptionNoHint(int& counter, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def) {
    ++counter;
    SetPulldownOptionNoHint(counter, code, caption, def);
}

void SetPulldownOptionDots(int n, std::int16_t code, std::string_view caption, TPulldownDefRec& def,
                           std::string_view hint) {
    // The dots are added before the cut to 40 in StoreOption, so a caption of 39 characters keeps
    // one dot and one of 40 keeps none. The limit of 82 leaves room for 80 characters and the dots
    // in the fallback hint.
    StoreOption(n, code, ClipText(std::string(caption) + "..", 82), def, ClipText(hint, 100));
}

// The menu number is stored in codes, not in targetMenus; the submenu flag makes MakeMenuItemDefs
// read the code as the menu to open.
void SetPulldownSubmenu(int n, std::int16_t menuNumber, std::string_view caption,
                        TPulldownDefRec& def) {
    SetPulldownOptionNoHint(n, menuNumber, caption, def);
    def.flags[OptionIndex(n)] |= kMenuOptSubmenu;
}

void AddPulldownSubmenu(int& counter, std::int16_t menuNumber, std::string_view caption,
                        TPulldownDefRec& def) {
    ++counter;
    SetPulldownSubmenu(counter, menuNumber, caption, def);
}

void SetPulldownOptionMarked(int n, std::int16_t code, std::string_view caption,
                             TPulldownDefRec& def, std::string_view hint) {
    SetPulldownOption(n, code, caption, def, hint);
    def.flags[OptionIndex(n)] |= kMenuOptMarked;
}

void AddPulldownOptionIcon(int& counter, std::int16_t code, std::int16_t icon,
                           TMenuIconArray& icons, TPulldownDefRec& def, std::string_view hint,
                           std::string_view caption) {
    // Unlike the other Add functions this one holds the counter at 25, so the counter, the option
    // and its icon keep naming the same slot.
    counter = std::min(counter + 1, kMaxMenuOptions);
    SetPulldownOption(counter, code, ClipText(caption, 40), def, hint);
    icons[OptionIndex(counter)] = icon;
}

void SetPulldownSeparator(int n, TPulldownDefRec& def) {
    // Assigned rather than or-ed, because MakeMenuItemDefs compares the whole flags word with this
    // value; one further bit would turn the separator into an ordinary option.
    def.flags[OptionIndex(n)] = kMenuOptSeparator;
}

void AddPulldownSeparator(int& counter, TPulldownDefRec& def) {
    ++counter;
    SetPulldownSeparator(counter, def);
}

// The first option goes to the counter's present number, so the caller must already have advanced
// it to a free one. Starting at 5, the options are 5, 6 and 7.
void AddHelpOptions(int& counter, TPulldownDefRec& def) {
    SetPulldownOptionNoHint(counter, kCmdContextHelp, "&Kontexthilfe Ctrl-F1", def);
    ++counter;
    SetPulldownOptionNoHint(counter, kCmdHelpContents, "&Inhalt  F1", def);
    ++counter;
    SetPulldownOptionNoHint(counter, kCmdHelpSearch, "&Suchen Shift-F1", def);
}

// Works on the stored texts, so the hook sees a caption already cut to 40. StoreOption calls it
// for each option it stores; calling it again would send the translated text through the hook a
// second time.
void TranslatePulldownOption(int n, TPulldownDefRec& def) {
    if (!TranslationActive) return;
    const int i = OptionIndex(n);
    if (!def.captions[i].empty())
        def.captions[i] = ClipText(ApplyTranslateHook(def.captions[i].view()), 40);
    if (!def.hints[i].empty())
        def.hints[i] = ClipText(ApplyTranslateHook(def.hints[i].view()), 120);
}

void InitMenuItemDef(std::string_view caption, std::string_view hint, std::int16_t code,
                     TMenuItemDefRec& entry) {
    entry = TMenuItemDefRec{};
    entry.code = code;
    entry.caption = ClipText(caption, 40);
    entry.hint = hint;
    entry.enabled = true;
    entry.visible = true;
    entry.imageIndex = -1;
    entry.menuBreak = 0;
}

TMenuItemDefRec ErrorMenuItemDef() {
    TMenuItemDefRec entry;
    InitMenuItemDef("Fehler", {}, 0, entry);
    return entry;
}

TMenuItemDefRec BlankMenuItemDef() {
    TMenuItemDefRec entry;
    InitMenuItemDef(" ", {}, 0, entry);
    return entry;
}

void ClearMenuItemDefs(TMenuItemDefs& entries) {
    entries[1] = ErrorMenuItemDef();
    // Index 0 is left as it was.
    for (int n = 2; n <= kMaxMenuOptions; ++n) entries[n] = entries[1];
}

std::string WithoutAccessKeyMarks(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks one character ahead: "&Datei" gives "Datei", "A && B" gives "A & B", and "A & B"
        // is unchanged. Stepping over the mark also keeps the second "&" of a pair from being
        // taken as a mark itself.
        const bool mark = text[i] == '&' && i + 1 < text.size() && text[i + 1] != ' ';
        if (mark) ++i;  // the marked character (or the second "&") stays
        plain += text[i];
    }
    return plain;
}

int MakeMenuItemDefs(const TPulldownDefRec& def, const TMenuIconArray& icons,
                     TMenuItemDefs& entries) {
    // Entries above count remain error entries, and fields not set in the loop, such as
    // imageIndex, keep the values given here.
    ClearMenuItemDefs(entries);
    const int count = std::min<int>(def.count, kMaxMenuOptions);
    for (int n = 1; n <= count; ++n) {
        TMenuItemDefRec& entry = entries[n];
        const std::uint16_t flags = def.flags[n];
        std::string caption = def.captions[n].str();
        // A hint of one to three characters counts as none and gives way to the caption without
        // its "&".
        if (def.hints[n].size() > 3) {
            std::string hint = def.hints[n].str();
            DeleteHashToken(hint);
            entry.hint = hint;
        } else if (!caption.empty()) {
            std::string hint = caption;
            DeleteAllChar(hint, '&');
            entry.hint = hint;
        }
        entry.enabled = (flags & kMenuOptDisabled) == 0;
        entry.submenu = 0;
        if (flags & kMenuOptSubmenu) {
            caption += "»"_cp;
            // A disabled submenu option still shows the "»" but gets submenu 0, so it opens
            // nothing.
            if (entry.enabled) entry.submenu = def.codes[n];
            if (flags & kMenuOptRadio) entry.radio = true;
        }
        entry.checked = (flags & kMenuOptChecked) != 0;
        entry.marked = (flags & kMenuOptMarked) != 0;
        // Tests for equality, not for a bit. The caption is replaced only here, after the hint was
        // taken from the original one.
        if (flags == kMenuOptSeparator) caption.assign(1, '-');
        entry.caption = caption;
        entry.icon = icons[n];
        entry.code = def.codes[n];
    }
    return count;
}

void AddMemoPopupItems(int& counter, TMenuItemDefs& entries) {
    struct Item {
        const char* caption;
        std::int16_t code;
        const char* hint;
    };
    static constexpr Item kItems[] = {
        {"Kopieren", kCmdMemoCopy, "COPY"},
        {"Einfügen", kCmdMemoPaste, "PASTE"},
        {"Alles auswählen", kCmdMemoSelectAll, "SELECTALL"},
        {"Rückgängig", kCmdMemoUndo, "UNDO"},
        {"Ersetzen", kCmdMemoReplace, "REPLACE"},
        {"Suchen", kCmdMemoFind, "FIND"},
    };
    bool first = true;
    for (const Item& item : kItems) {
        // The first item uses the counter as it stands, so a counter of 1 fills entries 1 to 6 and
        // ends at 6. From 22 on there is no room for all six: the last ones overwrite each other
        // in entry 25.
        if (!first) ++counter;
        first = false;
        const int i = OptionIndex(counter);
        InitMenuItemDef(Cp1252(item.caption), item.hint, item.code, entries[i]);
    }
}

}  // namespace valdoran
