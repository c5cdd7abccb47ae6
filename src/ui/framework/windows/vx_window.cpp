/*
 * Ties a widget window to a TVxWindowState, which holds the scroll values and the sub-view stack.
 * Construct runs Initialise, which resets that state, gives it callbacks for caption and repaint,
 * and ends in the virtual SetupWindow. Scroll events run from a bar through vscroll or hscroll
 * into the state, which asks for a repaint through its callback. F1 keys and menu entries meet in
 * HelpMessage. The window owns its bars and menu, while the state only points at the bars.
 */
#include "ui/framework/windows/vx_window.h"

#include <cstdint>

#include "foundation/drawing/cursors.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/trace.h"
#include "foundation/text/short_string.h"
#include "platform/keys.h"
#include "ui/framework/window_switches.h"

namespace valdoran {

namespace {

void ConstructionTrace(TWindow& window, std::string_view text, std::uint8_t number,
                       std::size_t capacity) {
    // The text is built only with the switch on. std::to_string turns the one-byte number into
    // digits; appended directly it would be a character.
    if (ConstructionTraceSwitch)
        WriteTraceText(window.Ref(), ClipText(std::string(text) + std::to_string(number), capacity));
}

}  // namespace

TVxwindow::TVxwindow(TWindow* owner) : TWindow(owner) {}

TVxwindow::~TVxwindow() {
    TraceIf(WindowTraceSwitch, "Vxwindow destroy");
    // Another window may have become the output control since, and then keeps that role. The menu
    // is detached as well, because menu_ is freed only after this body ends.
    if (OutputControl() == this) SetOutputControl(nullptr);
    SetMenu(nullptr);
}

void TVxwindow::Construct(bool createNew) {
    if (createNew) {
        ConstructionTrace(*this, "vor vxwindow.createnew ", windowNumber, 63);
        // Set before Initialise, so that a SetupWindow which picks another colour has the last
        // word.
        SetColor(kColorRefWhite);
        Initialise();
        ConstructionTrace(*this, "nach vxwindow.createnew ", windowNumber, 64);
    } else {
        ConstructionTrace(*this, "vor vxwindow.create ", windowNumber, 60);
        Initialise();
        ConstructionTrace(*this, "nach vxwindow.create ", windowNumber, 61);
    }
}

void TVxwindow::Initialise() {
    helpCursor = false;
    // The fresh state has empty callbacks and null bars, so the callbacks are set after this line,
    // and all before SetupWindow, where a descendant may already use them.
    state = TVxWindowState();
    state.helpFile = kDefaultHelpFile;
    state.setCaption = [this](std::string_view caption) { SetCaption(caption); };
    state.invalidate = [this] { Invalidate(); };
    onCloseQuery = [this] { return canclose(); };
    onShortCut = [this](const TKeyEvent& key) {
        if (key.key != VK_F1) return false;
        // Other bits of the shift state are masked off. Ctrl+Shift+F1 equals none of the three
        // cases and counts as not handled.
        const TShiftState s = key.shift & (kShift | kCtrl | kAlt);
        if (s == 0) return HelpMessage(kHelpKeywordMessage);
        if (s == kCtrl) return HelpMessage(kHelpContextMessage);
        if (s == kShift) return HelpMessage(kHelpIndexMessage);
        return false;
    };
    SetupWindow();
}

void TVxwindow::vscroll(TScrollBarEx*, int code, std::int32_t& position) {
    state.VScroll(code, position);
}

void TVxwindow::hscroll(TScrollBarEx*, int code, std::int32_t& position) {
    state.HScroll(code, position);
}

void TVxwindow::SetupWindow() {
    DebugMessage("vor vxwindow.setupwindow " + std::to_string(windowNumber));
    SetOutputControl(this);
    DebugMessage("nach vxwindow.setupwindow " + std::to_string(windowNumber));
}

bool TVxwindow::canclose() {
    TraceIf(WindowTraceSwitch, "Vxwindow.canclose");
    return true;
}

void TVxwindow::submenu(std::int16_t viewKind, std::int16_t menuNumber, std::string_view subTitle) {
    DebugMessage("vor vxwindow.submenu");
    state.EnterSubView(viewKind, menuNumber, subTitle, true);
    DebugMessage("nach vxwindow.submenu");
}

void TVxwindow::submenurange(std::int16_t viewKind, std::int16_t menuNumber,
                             std::string_view subTitle, std::int32_t minimum,
                             std::int32_t maximum, std::int32_t largeChange,
                             std::int32_t smallChange, std::int32_t position) {
    // Goes through the virtual submenu, so an override runs here too. The range comes second
    // because submenu hides the bars and SetVScrollState shows the vertical one again from a
    // maximum of 21.
    submenu(viewKind, menuNumber, subTitle);
    SetVScrollState(minimum, maximum, largeChange, smallChange, position);
}

void TVxwindow::submenuende() {
    DebugMessage("vor vxwindow.submenuende");
    state.LeaveSubView();
    DebugMessage("nach vxwindow.submenuende");
}

void TVxwindow::CreateScrollBars(int verticalTag, int horizontalTag) {
    // The create helpers free a bar made earlier, so the state drops its pointers first and gets
    // the new ones once both bars are made and bound.
    state.verticalBar = nullptr;
    state.horizontalBar = nullptr;
    TScrollBarEx* v =
        &CreateVScrollBar(*this, verticalTag, state.vertical.minimum, state.vertical.maximum,
                          state.vertical.smallChange, state.vertical.largeChange, verticalBar);
    TScrollBarEx* h = &CreateHScrollBar(*this, horizontalTag, state.horizontal.minimum,
                                        state.horizontal.maximum, state.horizontal.smallChange,
                                        state.horizontal.largeChange, horizontalBar);
    v->onScrollCode = [this, v](int code, int position) {
        std::int32_t p = position;
        vscroll(v, code, p);
    };
    h->onScrollCode = [this, h](int code, int position) {
        std::int32_t p = position;
        hscroll(h, code, p);
    };
    state.verticalBar = v;
    state.horizontalBar = h;
}

// Returns true for each known message even when nothing is opened, as with a help context of 0, so
// that the key counts as handled and a menu entry is not passed on to onMenuCommand.
bool TVxwindow::HelpMessage(int message) {
    const auto handle = reinterpret_cast<std::uintptr_t>(this);
    switch (message) {
        case kHelpKeywordMessage:
            ShowHelpKeyword(handle, state.helpFile, state.helpKeyword);
            return true;
        case kHelpContextMessage:
            if (state.helpContext != 0) ShowHelpContext(state.helpContext);
            return true;
        case kHelpIndexMessage:
            if (helpOn != 0) ShowHelpFile(handle, state.helpFile);
            return true;
        case kHelpSystemIndexMessage:
            ShowHelpFile(handle, kDefaultHelpFile);
            return true;
        case kHelpCursorMessage:
            helpCursor = !helpCursor;
            SetOutputCursor(helpCursor ? crHelp : crArrow);
            return true;
        default:
            return false;
    }
}

void TVxwindow::BuildWindowMenu(int menuNumber, const TMenuCatalogue& catalogue) {
    auto menu = BuildMainMenu(menuNumber, catalogue, [this](TMenuItem& item) {
        if (HelpMessage(item.tag)) return;
        if (onMenuCommand) onMenuCommand(item.tag);
    });
    // The window is switched to the new menu before the assignment below frees the old one.
    SetMenu(menu.get());
    menu_ = std::move(menu);
}

bool TVxwindow::DragOverAccepted() const {
    return DockingSwitch;
}

bool TVxwindow::UndockAllowed() const {
    return DockingSwitch;
}

}  // namespace valdoran
