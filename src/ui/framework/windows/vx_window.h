#pragma once
// The program's generic top-level window: a window with a vertical and a
// horizontal scroll state, a help file, a title and a stack of saved
// sub-views (TVxWindowState), so that a descendant can switch into a
// sub-view and come back to where it was.
//
// A window is made by CreateNew (white) or Create (the window's own
// colour); both run the common set-up and then SetupWindow, so that a
// descendant's SetupWindow runs at the end of construction. A descendant
// makes its bars in SetupWindow (usually CreateScrollBars), whose scroll
// events reach vscroll and hscroll.
//
// Help messages (from the window's menu entries or keys): 91 the help file
// at the help keyword (F1), 92 the help topic of the help context (Ctrl+F1;
// nothing for context 0), 93 the help file's index while help is on
// (Shift+F1), 94 the index of "WINHELP.HLP", 95 the help cursor on or off.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/window.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/windows/scroll_bar_helpers.h"
#include "ui/framework/windows/window_state.h"

namespace valdoran {

inline constexpr const char* kDefaultHelpFile = "WINHELP.HLP";

inline constexpr int kHelpKeywordMessage = 91;
inline constexpr int kHelpContextMessage = 92;
inline constexpr int kHelpIndexMessage = 93;
inline constexpr int kHelpSystemIndexMessage = 94;
inline constexpr int kHelpCursorMessage = 95;

class TVxwindow : public TWindow {
  public:
    template <class W = TVxwindow, class... Args>
    static std::unique_ptr<W> CreateNew(TWindow* owner, Args&&... args) {
        std::unique_ptr<W> w(new W(owner, std::forward<Args>(args)...));
        w->Construct(true);
        return w;
    }
    template <class W = TVxwindow, class... Args>
    static std::unique_ptr<W> Create(TWindow* owner, Args&&... args) {
        std::unique_ptr<W> w(new W(owner, std::forward<Args>(args)...));
        w->Construct(false);
        return w;
    }
    ~TVxwindow() override;

    // Scroll events of the bars (sender, the window system's code, position).
    virtual void vscroll(TScrollBarEx* sender, int code, std::int32_t& position);
    virtual void hscroll(TScrollBarEx* sender, int code, std::int32_t& position);
    // The window becomes the current output window of the cursor helpers.
    virtual void SetupWindow();
    // True (the close question of the window).
    virtual bool canclose();
    // A sub-view with the bars hidden; submenurange then ranges the
    // vertical state; submenuende goes back.
    virtual void submenu(std::int16_t viewKind, std::int16_t menuNumber, std::string_view subTitle);
    virtual void submenurange(std::int16_t viewKind, std::int16_t menuNumber,
                              std::string_view subTitle, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t largeChange,
                              std::int32_t smallChange, std::int32_t position);
    virtual void submenuende();

    void SetVScrollState(std::int32_t minimum, std::int32_t maximum, std::int32_t largeChange,
                         std::int32_t smallChange, std::int32_t position) {
        state.SetVScrollState(minimum, maximum, largeChange, smallChange, position);
    }
    void SyncVScrollPos() { state.SyncVScrollPos(); }
    // The click handler of a menu whose entries stop a long operation.
    void RequestStop() { state.RequestStop(); }

    // The vertical and the horizontal bar with the tags, ranged by the
    // scroll states and bound to vscroll and hscroll.
    void CreateScrollBars(int verticalTag, int horizontalTag);

    // Messages 91..95; false for any other number.
    bool HelpMessage(int message);
    // The menu of a menu number: entries 91..95 send their help message,
    // the others go to onMenuCommand.
    void BuildWindowMenu(int menuNumber, const TMenuCatalogue& catalogue);
    std::function<void(int code)> onMenuCommand;

    // The answers to docking: the program-wide docking switch.
    bool DragOverAccepted() const;
    bool UndockAllowed() const;

    TVxWindowState state;
    bool helpCursor = false;
    std::uint8_t windowNumber = 0;
    std::int16_t helpOn = 0;
    TScrollBarPtr verticalBar;
    TScrollBarPtr horizontalBar;

  protected:
    explicit TVxwindow(TWindow* owner = nullptr);

  private:
    void Construct(bool createNew);
    void Initialise();
    std::unique_ptr<TMainMenu> menu_;
};

}  // namespace valdoran
