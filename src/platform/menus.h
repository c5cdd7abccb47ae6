#pragma once
// Menus: entries in a tree, a window's main menu and popup menus.
//
// An entry has a caption ("&" marks the access key; the caption "-" makes a
// separator line), a tag (the command code), a hint, a check mark, an
// enabled and a visible switch, an optional icon drawn by our own code, and a
// click handler. An entry with entries of its own opens them as a submenu.
// Clicking an entry toggles its check mark only when it checks itself
// (autoCheck); a radio entry that gets its check mark takes it from the
// entries of its group index beside it.
//
// Menus are built whole and then shown; a main menu is built again rather
// than edited while a window shows it.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/keys.h"

namespace valdoran {

class TWindow;

class TMenuItem {
  public:
    explicit TMenuItem(std::string_view caption = {}, int tag = 0);
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // --- the tree (entries count from 0) ---
    TMenuItem& Add(std::unique_ptr<TMenuItem> item);
    TMenuItem& Add(std::string_view caption, int tag = 0);
    int Count() const { return int(items_.size()); }
    TMenuItem& Item(int index) { return *items_.at(std::size_t(index)); }
    const TMenuItem& Item(int index) const { return *items_.at(std::size_t(index)); }
    TMenuItem* Parent() const { return parent_; }
    void Clear();

    // --- properties ---
    void SetCaption(std::string_view caption);
    const std::string& Caption() const { return caption_; }
    bool IsSeparator() const { return caption_ == "-"; }
    int tag = 0;
    int helpContext = 0;
    std::uint8_t groupIndex = 0;
    std::uint8_t menuBreak = 0;  // kept for the callers; the entries stay in one column
    std::string name;
    void SetHint(std::string_view hint);
    const std::string& Hint() const { return hint_; }
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    void SetRadio(bool radio);
    bool Radio() const { return radio_; }
    void SetAutoCheck(bool autoCheck);
    bool AutoCheck() const { return autoCheck_; }
    void SetDefault(bool isDefault);  // shown in bold
    bool Default() const { return default_; }
    void SetShortCut(TShortCut shortcut);
    TShortCut ShortCut() const { return shortcut_; }
    void SetIcon(const TBitmap& icon);
    void ClearIcon();
    const std::optional<TBitmap>& Icon() const { return icon_; }

    std::function<void(TMenuItem&)> onClick;

    // As the user's click, at once: nothing for a disabled entry, a separator
    // or one with entries; else the check mark as the entry's kind says,
    // then onClick. A click in a shown menu runs the same from the message
    // loop after the menu has closed.
    void Click();

    // The entry's action in its menu (for an entry with entries, the one of
    // its submenu).
    QAction* Action() { return submenu_ ? submenu_->menuAction() : action_.get(); }
    // The submenu of the entries; nullptr while there are none.
    QMenu* SubMenu() { return submenu_.get(); }

  private:
    void MakeSubMenu();
    void SyncCheck();
    void TakeCheckFromGroup();
    void Triggered();
    void Activate();

    std::string caption_;
    std::string hint_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool radio_ = false;
    bool autoCheck_ = false;
    bool default_ = false;
    TShortCut shortcut_ = 0;
    std::optional<TBitmap> icon_;
    TMenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> submenu_;
    std::vector<std::unique_ptr<QActionGroup>> groups_;  // radio looks of the entries
};

// The menu bar of a window: the entries of Items() are its titles.
class TMainMenu {
  public:
    TMainMenu() = default;
    ~TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    TMenuItem& Items() { return root_; }
    TWindow* Window() const { return window_; }

  private:
    friend class TWindow;
    TMenuItem root_;
    TWindow* window_ = nullptr;  // the window that shows the menu
};

class TPopupMenu {
  public:
    explicit TPopupMenu(std::string_view name = {});
    TMenuItem& Items() { return root_; }
    std::string name;
    // Opens the menu with its top left corner at the screen point; returns at
    // once, the chosen entry's click comes later from the message loop.
    void Popup(int screenX, int screenY);
    // The same, returning when the menu has closed (after the chosen
    // entry's click).
    void PopupAndWait(int screenX, int screenY);
    bool IsOpen() const;
    void CloseMenu();
    QMenu* Menu();

  private:
    TMenuItem root_;
};

}  // namespace valdoran
