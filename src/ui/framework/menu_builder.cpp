/*
 * Turns entry records into menu items and joins them into main menus, pull-downs and popups.
 * BuildMainMenu fetches the entries of a menu number and passes those with a submenu number to
 * kilnbuildpulldownmenu2, which fetches the next menu and calls itself for deeper levels; popups
 * stay flat. ApplyMenuItemDef stores the command code as the item's tag, which the memo popup's
 * handler switches on and FindMenuItemByCode searches for. The builders return unique_ptrs, so the
 * caller owns the finished menu.
 */
#include "ui/framework/menu_builder.h"

#include <algorithm>
#include <string>

#include "foundation/text/strings.h"

namespace valdoran {

// Not reset here, so menus built again get new names.
int PulldownCounter = 0;
std::function<std::unique_ptr<TPopupMenu>(IMemoActions& memo)> MemoPopupHook;

namespace {

// The catalogue's entries for a menu number, never none.
int FetchEntries(const TMenuCatalogue& catalogue, int menuNumber, TMenuItemDefs& entries) {
    ClearMenuItemDefs(entries);
    int count = catalogue ? catalogue(menuNumber, entries) : 0;
    // The result is thus 1 to kMaxMenuOptions and a pull-down has at least one item, which lets
    // FindMenuItemByCode tell it from a plain entry by Count().
    if (count <= 0) {
        entries[1] = BlankMenuItemDef();
        count = 1;
    }
    return std::min(count, kMaxMenuOptions);
}

}  // namespace

void ApplyMenuItemDef(const TMenuItemDefRec& entry, TMenuItem& item, const TMenuImages& images) {
    item.tag = entry.code;
    item.menuBreak = entry.menuBreak;
    std::string caption = entry.caption.str();
    if (entry.marked)
        caption += " A";
    else if (entry.checked)
        caption += " C";
    item.SetCaption(caption);
    item.SetRadio(entry.radio);
    item.SetChecked(entry.checked);
    item.SetDefault(entry.isDefault);
    item.SetEnabled(entry.enabled);
    item.groupIndex = entry.groupIndex;
    item.SetHint(entry.hint.view());
    item.SetAutoCheck(entry.radio || entry.marked);
    item.SetShortCut(entry.shortcut);
    item.SetVisible(entry.visible);
    // imageIndex counts from 0: with 3 icons, 0 to 2 are taken and other values set no icon. The
    // sign is tested before the cast, which would turn -1 into a huge number.
    if (images.icons && entry.imageIndex >= 0 &&
        std::size_t(entry.imageIndex) < images.icons->size())
        item.SetIcon((*images.icons)[std::size_t(entry.imageIndex)]);
    item.helpContext = entry.code;
}

std::unique_ptr<TMenuItem> CreateMenuItem(const TMenuItemDefRec& entry,
                                          const TMenuClickHandler& onClick) {
    auto item = std::make_unique<TMenuItem>();
    ApplyMenuItemDef(entry, *item);
    item->onClick = onClick;
    return item;
}

std::unique_ptr<TMenuItem> CreatePlainMenuItem(const TMenuItemDefRec& entry,
                                               const TMenuClickHandler& onClick,
                                               const TMenuImages& images) {
    auto item = std::make_unique<TMenuItem>();
    ApplyMenuItemDef(entry, *item, images);
    item->onClick = onClick;
    return item;
}

std::unique_ptr<TMenuItem> CreateMenuItemWithImage(bool useBitmap, const TMenuImages& images,
                                                   const TMenuItemDefRec& entry,
                                                   const TMenuClickHandler& onClick) {
    auto item = std::make_unique<TMenuItem>();
    ApplyMenuItemDef(entry, *item, images);
    // icon counts from 1: with 3 bitmaps, 1 to 3 select bitmaps[0] to bitmaps[2], and 0 selects
    // none. This comes after ApplyMenuItemDef, so the bitmap is set over an icon chosen by
    // imageIndex.
    if (useBitmap && images.bitmaps && entry.icon >= 1 &&
        std::size_t(entry.icon) <= images.bitmaps->size())
        item->SetIcon((*images.bitmaps)[std::size_t(entry.icon - 1)]);
    item->onClick = onClick;
    return item;
}

// The recursion ends at entries whose submenu is 0, so the catalogue must not let a menu lead back
// to itself. A submenu entry contributes its caption, radio flag, help context and menu number;
// its code is not applied to the pull-down.
std::unique_ptr<TMenuItem> kilnbuildpulldownmenu2(const TMenuCatalogue& catalogue, bool radio,
                                                  int helpContext, std::string_view caption,
                                                  const TMenuClickHandler& onClick, int menuNumber,
                                                  const TMenuImages& images) {
    TMenuItemDefs entries;
    const int count = FetchEntries(catalogue, menuNumber, entries);
    auto pulldown = std::make_unique<TMenuItem>(ClipText(caption, 80));
    for (int n = 1; n <= count; ++n) {
        // A copy, as radio is overwritten below: a plain entry takes the flag of its pull-down,
        // while a submenu entry's own flag is handed down to its children.
        TMenuItemDefRec entry = entries[n];
        if (entry.submenu != 0) {
            pulldown->Add(kilnbuildpulldownmenu2(catalogue, entry.radio, entry.submenuHelpContext,
                                                 entry.caption.view(), onClick, entry.submenu,
                                                 images));
        } else {
            entry.radio = radio;
            pulldown->Add(CreateMenuItemWithImage(true, images, entry, onClick));
        }
    }
    // Counted after the children, so inner pull-downs get the lower numbers: in a first pull-down
    // with two plain submenus, these become Pulldown1 and Pulldown2 and the outer one Pulldown3.
    ++PulldownCounter;
    pulldown->name = "Pulldown" + std::to_string(PulldownCounter);
    pulldown->helpContext = helpContext;
    return pulldown;
}

std::unique_ptr<TMainMenu> BuildMainMenu(int menuNumber, const TMenuCatalogue& catalogue,
                                         const TMenuClickHandler& onClick,
                                         const TMenuImages& images) {
    TMenuItemDefs entries;
    const int count = FetchEntries(catalogue, menuNumber, entries);
    auto menu = std::make_unique<TMainMenu>();
    for (int n = 1; n <= count; ++n) {
        // Unlike in a pull-down, a plain entry keeps its own radio flag here.
        const TMenuItemDefRec& entry = entries[n];
        if (entry.submenu != 0)
            menu->Items().Add(kilnbuildpulldownmenu2(catalogue, entry.radio,
                                                     entry.submenuHelpContext, entry.caption.view(),
                                                     onClick, entry.submenu, images));
        else
            menu->Items().Add(CreatePlainMenuItem(entry, onClick, images));
    }
    return menu;
}

std::unique_ptr<TPopupMenu> BuildPopupMenu(std::string_view name, bool /*animate*/,
                                           const TMenuItemDefs& entries, int count,
                                           const TMenuClickHandler& onClick,
                                           const TMenuImages& images) {
    auto popup = std::make_unique<TPopupMenu>(name);
    // Submenu entries are skipped, so a positive count can still yield nothing; this flag, not
    // count, decides whether the blank entry is added.
    bool any = false;
    for (int n = 1; n <= std::min(count, kMaxMenuOptions); ++n) {
        if (entries[n].submenu != 0) continue;
        popup->Items().Add(CreateMenuItemWithImage(true, images, entries[n], onClick));
        any = true;
    }
    if (!any)
        popup->Items().Add(CreateMenuItemWithImage(true, images, BlankMenuItemDef(), onClick));
    return popup;
}

std::unique_ptr<TPopupMenu> BuildPopupFromCatalogue(const TMenuCatalogue& catalogue, int menuNumber,
                                                    bool animate, const TMenuClickHandler& onClick,
                                                    const TMenuImages& images) {
    TMenuItemDefs entries;
    ClearMenuItemDefs(entries);
    // A count of 0 may pass, since BuildPopupMenu supplies the blank entry.
    const int count = catalogue ? catalogue(menuNumber, entries) : 0;
    return BuildPopupMenu("pum" + std::to_string(menuNumber), animate, entries, count, onClick,
                          images);
}

std::unique_ptr<TPopupMenu> BuildMemoPopup(IMemoActions& memo, TMemoHost host) {
    TMenuItemDefs entries;
    ClearMenuItemDefs(entries);
    int counter = 1;
    AddMemoPopupItems(counter, entries);
    IMemoActions* target = &memo;
    // The handler owns host, which may be empty: codes without a case then do nothing.
    auto onClick = [target, host = std::move(host)](TMenuItem& item) {
        switch (item.tag) {
            case kCmdMemoCopy:
                target->Copy();
                break;
            case kCmdMemoPaste:
                target->Paste();
                break;
            case kCmdMemoSelectAll:
                target->SelectAll();
                break;
            case kCmdMemoUndo:
                target->Undo();
                break;
            case kCmdMemoReplace:
                target->Replace();
                break;
            default:
                if (host) host(item.tag, *target);
        }
    };
    return BuildPopupMenu("memopopup", false, entries, counter, onClick);
}

TMenuItem* FindMenuItemByCode(TMenuItem& root, int code) {
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem& item = root.Item(i);
        // A miss inside a pull-down goes on with the next sibling; the pull-down's own tag is not
        // compared. The returned pointer still belongs to the menu.
        if (item.Count() > 0) {
            if (TMenuItem* found = FindMenuItemByCode(item, code)) return found;
        } else if (item.tag == code) {
            return &item;
        }
    }
    return nullptr;
}

TMenuItem* FindMenuItemByCode(TMainMenu* menu, int code) {
    return menu ? FindMenuItemByCode(menu->Items(), code) : nullptr;
}

void SetMenuItemChecked(TMainMenu* menu, int code, bool checked) {
    if (TMenuItem* item = FindMenuItemByCode(menu, code)) item->SetChecked(checked);
}

void SetMainMenuChecked(TMainMenu* menu, int code, bool checked) {
    SetMenuItemChecked(menu, code, checked);
}

}  // namespace valdoran
