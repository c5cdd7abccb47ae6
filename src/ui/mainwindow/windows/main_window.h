#pragma once
// The main window: the child windows' owner, with the status bar of the
// program, the menu icons, the graph and extra windows and the six timers.
// setupwindow builds everything the user sees; canclose is the close
// question and, when it is answered yes, all the work of the program's end.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "platform/bitmap.h"
#include "platform/timers.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/menus/menu_icons.h"

namespace valdoran {

// The timer tags.
inline constexpr int kTimerBackground = 101;
inline constexpr int kTimerRunCycle = 102;
inline constexpr int kTimerIOTest = 103;
inline constexpr int kTimerProfileData = 104;
inline constexpr int kTimerReplay = 105;
inline constexpr int kTimerVisuRefresh = 106;
inline constexpr int kBackgroundInterval = 4000;

// One entry of the external software table.
struct TExternalSoftware {
    std::string address;  // at most 80
    std::string name;     // at most 80
};

class TAW : public TACW {
  public:
    // The main window (index 0) with its icon list and the icon form.
    TAW();
    ~TAW() override;

    void setupwindow() override;
    void ExecMenuCommand(int code) override;
    // The close query: true when the program may end, after the end's work.
    virtual bool canclose();

    // --- what setupwindow builds
    TMenuIconList icons;
    std::unique_ptr<TForm1> iconForm;
    TBitmap background;
    std::array<std::unique_ptr<TACW>, kChildWindowCount + 1> children;         // 1..18
    std::array<std::unique_ptr<TWindow>, kGraphWindowCount + 1> graphWindows;  // 1..4
    std::vector<std::unique_ptr<TWindow>> extraWindows;
    TTimerSet timers;
    TFont fontSmall;  // Arial 10
    TFont fontLarge;  // Arial 20
    std::array<TExternalSoftware, 3> externalSoftware;
    // Per window (0 the main window): not 0 while a dialog of it is open.
    std::array<std::uint16_t, kChildWindowCount + 1> openDialogMarks{};
    std::array<char, 2560> testText{};
    // The screen and the standard child size (half the screen).
    int screenWidth = 1024, screenHeight = 768;
    int childWidth = 512, childHeight = 384;
    bool flowLayoutRequested = false;
    bool mainMenuPending = true;  // the first background tick shows the main menu
    // Another instance was marked: its warning comes once the loop runs.
    bool instanceWarningPending = false;

    // The extra window of a caption; nullptr when there is none.
    TWindow* ExtraWindow(std::string_view caption);
    // The main menu (170, or 150 in user-program mode) built and shown.
    void ShowMainMenu();

  private:
    void setupactions();
    // The main window over the screen's work area, its frame included.
    void FillWorkArea();
    void CreateChildWindows();
    void CreateChild(int n);
    void CheckSingleInstance();
    void ShowInstanceWarning();
    void SetStandardLayouts();
    void CreateExtraWindows();
    void ReadStartFiles();
    void CreateTimers();
    void OnTimer(int tag);
    void PaintMain(ICanvas& canvas);
};

// The main window while it exists (entry 0 of the window table).
TAW* MainWindow();

}  // namespace valdoran
