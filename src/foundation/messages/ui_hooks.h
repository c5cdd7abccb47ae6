#pragma once
// What the foundation needs of the windows above it, as hooks with headless
// defaults. The UI fills them at start-up; tests install fakes.
//
//   TWindowRef              a window of the UI, opaque here (nullptr = none)
//   IStatusBar              a status bar with numbered panels
//   ProcessPendingMessages  lets the application handle its pending window
//                           messages (headless: nothing to handle)
//   BusyCounter             while not 0 the main window's timer ticks do no work

#include <cstdint>
#include <functional>
#include <string_view>

namespace valdoran {

using TWindowRef = void*;

class IStatusBar {
  public:
    virtual ~IStatusBar() = default;
    virtual int PanelCount() const = 0;
    // The panel's text, Windows-1252 bytes.
    virtual void SetPanelText(int panel, std::string_view text) = 0;
    // Paints the bar at once instead of at the next paint event.
    virtual void Repaint() = 0;
};

// Empty: pending messages are not handled (a program without windows has none).
extern std::function<void()> ProcessPendingMessagesHook;
void ProcessPendingMessages();

// Program-wide byte counter; raised around modal work so that timer ticks
// arriving in a nested message loop do nothing.
extern std::uint8_t BusyCounter;

// Raises BusyCounter for its lifetime.
class BusyScope {
  public:
    BusyScope() { ++BusyCounter; }
    ~BusyScope() { --BusyCounter; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace valdoran
