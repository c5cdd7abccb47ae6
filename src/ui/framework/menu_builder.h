#pragma once
// The menu builder: main menus, nested pull-downs and popup menus made from
// the entries that a menu catalogue returns for a menu number, and the
// search of a built menu for the entry of a command code.
//
// The builder does not know the catalogue: every build gets the catalogue
// callback and the click handler that every entry calls. A menu number for
// which the catalogue returns no entry still gets one blank entry; at most
// 25 entries of a menu are used. A submenu entry names, through its submenu
// number, the menu that the catalogue fills for its pull-down.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/menus.h"
#include "ui/framework/menu_defs.h"

namespace valdoran {

// Fills entries 1..count for a menu number and returns count (0..25).
using TMenuCatalogue = std::function<int(int menuNumber, TMenuItemDefs& entries)>;
// Gets the clicked entry; its tag is the command code.
using TMenuClickHandler = std::function<void(TMenuItem& item)>;

// The pictures a build may give its entries: the icon list (by an entry's
// image index) and the menu bitmaps (by its icon number, only where a
// build asks for bitmaps). The program's menus use neither.
struct TMenuImages {
    const std::vector<TBitmap>* icons = nullptr;
    const std::vector<TBitmap>* bitmaps = nullptr;
};

// Pull-downs built so far; each is named "Pulldown" + this count.
extern int PulldownCounter;

// Tag and help context = code; caption with " A" (marked) or else " C"
// (checked) behind it; check mark, default, enabled, group, hint, radio,
// auto-check (radio or marked), shortcut, visibility, break and picture.
void ApplyMenuItemDef(const TMenuItemDefRec& entry, TMenuItem& item,
                      const TMenuImages& images = {});
std::unique_ptr<TMenuItem> CreateMenuItem(const TMenuItemDefRec& entry,
                                          const TMenuClickHandler& onClick);
// A plain entry of a main menu: the entry with its picture from the icon
// list, no bitmap of its own.
std::unique_ptr<TMenuItem> CreatePlainMenuItem(const TMenuItemDefRec& entry,
                                               const TMenuClickHandler& onClick,
                                               const TMenuImages& images = {});
// With useBitmap and an icon number 1..bitmap count, the item shows its own
// copy of bitmap (icon - 1).
std::unique_ptr<TMenuItem> CreateMenuItemWithImage(bool useBitmap, const TMenuImages& images,
                                                   const TMenuItemDefRec& entry,
                                                   const TMenuClickHandler& onClick);

// One pull-down item with its submenu tree: the entries of menuNumber, each
// a submenu (recursively) or a plain entry (a radio entry when radio is set).
std::unique_ptr<TMenuItem> kilnbuildpulldownmenu2(const TMenuCatalogue& catalogue, bool radio,
                                                  int helpContext, std::string_view caption,
                                                  const TMenuClickHandler& onClick, int menuNumber,
                                                  const TMenuImages& images = {});

// A window's main menu; the caller shows it in the window.
std::unique_ptr<TMainMenu> BuildMainMenu(int menuNumber, const TMenuCatalogue& catalogue,
                                         const TMenuClickHandler& onClick,
                                         const TMenuImages& images = {});

// A popup of the plain entries 1..count (submenu entries are left out).
std::unique_ptr<TPopupMenu> BuildPopupMenu(std::string_view name, bool animate,
                                           const TMenuItemDefs& entries, int count,
                                           const TMenuClickHandler& onClick,
                                           const TMenuImages& images = {});
// The popup of a menu number, named "pum" + the number.
std::unique_ptr<TPopupMenu> BuildPopupFromCatalogue(const TMenuCatalogue& catalogue, int menuNumber,
                                                    bool animate, const TMenuClickHandler& onClick,
                                                    const TMenuImages& images = {});

// A multi-line text control as its context popup works on it.
class IMemoActions {
  public:
    virtual ~IMemoActions() = default;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void SelectAll() = 0;
    virtual void Undo() = 0;
    virtual void Replace() = 0;
};
// The host gets every code the popup does not perform itself (85, the search).
using TMemoHost = std::function<void(int code, IMemoActions& memo)>;
// The six fixed entries; 80..84 act on the memo, the rest go to the host.
// The memo must outlive the popup.
std::unique_ptr<TPopupMenu> BuildMemoPopup(IMemoActions& memo, TMemoHost host);
// The context popup that the multi-line text controls of the dialogs show;
// none until the main window installs it at its set-up.
extern std::function<std::unique_ptr<TPopupMenu>(IMemoActions& memo)> MemoPopupHook;

// Depth first, in order: the first entry without entries whose tag is code.
TMenuItem* FindMenuItemByCode(TMenuItem& root, int code);
TMenuItem* FindMenuItemByCode(TMainMenu* menu, int code);
// The check mark of the entry with the code; nothing without menu or entry.
void SetMenuItemChecked(TMainMenu* menu, int code, bool checked);
void SetMainMenuChecked(TMainMenu* menu, int code, bool checked);

}  // namespace valdoran
