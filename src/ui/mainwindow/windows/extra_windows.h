#pragma once
// The floating extra windows (tzusatzform): tree windows, the text viewer,
// the editable text window, the help window, the camera, position and
// light-source panels with their scroll bars, the information panels and
// the soft keyboard. A window's kind byte decides its frame, its menu, what
// it draws and what closing it asks.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/numbers/real6.h"
#include "ui/mainwindow/windows/soft_keyboard.h"

class QMenuBar;
class QPushButton;
class QScrollBar;
class QTextEdit;

namespace valdoran {

class TMainMenu;
class TTreeControl;
class tdlgmemo;
struct TSceneSettings;

enum TZusatzKind : std::uint8_t {
    zkTree = 0,            // "Menübaum", "Objektbaum", "Elementbaum"
    zkSysTree = 1,         // "Systemelementbaum" at 5, 5
    zkSysTreeCaller = 2,   // "Systemelementbaum" with the caller's bounds
    zkObjektInfo = 3,      // "3D-Objekt-Info"
    zkHandbuch = 4,
    zkKamera = 5,          // "Kameraeinstellung"
    zkAutoauslesen = 6,
    zkTextViewer = 7,      // read-only text windows such as "Codeinfo"
    zkPosition = 9,
    zkSoftKeyboard = 10,
    zkLicht = 11,          // "Lichtquelle"
    zkTextEdit = 12,       // editable text window (the screenplay)
    zkBesetzung = 13,
    zkHilfe = 20,
};

// The window menu of a kind (0 for none).
int ZusatzMenuNumber(TZusatzKind kind);

// The automatic read-out of the slave as the "Autoauslesen" window shows
// it: the project's read-out activated, the read-out switched on (861,
// 862), the interval in seconds, the time of the next read-out and the
// current time (linear times in seconds).
struct AutoReadoutState {
    bool active = false;
    bool on = false;
    std::int32_t intervalS = 0;
    std::int32_t next = 0;
    std::int32_t now = 0;
};
// The window's rows 2 to 5 and, while active, row 6 with the time left.
std::vector<std::string> AutoReadoutRows(const AutoReadoutState& state);
// The options of an extra window's popup (code, caption); the read-out
// window's switch the read-out on and off and repaint.
std::vector<std::pair<int, std::string>> ZusatzPopupOptions(TZusatzKind kind);

class tzusatzform;
// The commands of the extra windows' menus: 861 and 862 switch the
// automatic read-out on and off, 891 and 892 repaint, 70 and 71 expand and
// collapse the window's tree; the other tree codes go to the window's own
// handler.
void ElementTreeMenuClick(tzusatzform& form, int code);
// Builds (or, for a kind without one, frees) the window menu of the form's
// kind from the program's menu catalogue.
void BuildZusatzMenu(tzusatzform& form);
// A tree view filling a tree window below its menu bar, made into tree
// (which the caller owns); 70 and 71 of the window's menu act on it.
class tvxtreeview;
tvxtreeview& AttachZusatzTree(tzusatzform& form, std::unique_ptr<tvxtreeview>& tree);

// Window tags.
inline constexpr int kTagTextViewer = 508;
inline constexpr int kTagHilfe = 510;
inline constexpr int kTagKamera = 506;
inline constexpr int kTagPosition = 511;
inline constexpr int kTagLicht = 512;
inline constexpr int kTagSoftKeyboard = 513;

// The lift, turn and tilt angles and the position of a 3D object.
struct TObjektLage {
    Extended hub = 0;
    Extended dreh = 0;
    Extended kipp = 0;
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};

// What the extra windows ask of the program; each may be empty.
struct TExtraWindowHooks {
    std::function<bool()> projectRunning;
    std::function<bool()> modalBlocked;       // a modal state blocks the panels
    std::function<void()> storeUndo;          // an undo state of the visualisations
    std::function<void()> repaintMain;
    std::function<TObjektLage*()> chosenObject;  // nullptr: none chosen
    std::function<AutoReadoutState()> autoReadState;
    std::function<bool()> autoReadActive;
    std::function<void()> autoReadOn;  // only while a slave connection is set up
    std::function<void()> autoReadOff;
    std::function<bool()> shuttingDown;
    std::function<void()> screenplayChanged;
    // The soft keyboard's "ENTER": the text into the list row.
    std::function<void(int row, const std::string& text)> keyboardEnter;
};
TExtraWindowHooks& ExtraWindowHooks();

class tzusatzform : public QWidget {
  public:
    tzusatzform(QWidget* owner, int tag);
    ~tzusatzform() override;

    int tag() const { return tag_; }
    int general = 0;
    QPointer<tdlgmemo> memo;
    QPointer<QTextEdit> rich;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    TSoftKeyboard keyboard;
    TZusatzKind kind = zkTree;
    std::array<QScrollBar*, 10> bars{};  // slots 1..9
    std::string fileName;                // the file of a text window
    // The window menu of the kind (96, 97, 98, 99 or 214) and its bar.
    std::unique_ptr<TMainMenu> menu;
    QPointer<QMenuBar> menuBar;
    // The tree a tree window shows (expanded and collapsed by 70 and 71),
    // and the owner's handler of the other tree commands.
    TTreeControl* tree = nullptr;
    std::function<void(int code)> treeCommand;
    // The client area below the menu bar.
    QRect ClientRect() const;

    // The scroll handler of the setting panels: a bar's new position.
    // False when the id is not one of the panel's.
    bool Scrolled(int id, int position);
    // The soft keyboard's left button at a client point.
    void KeyboardClick(int x, int y);
    // The lines the panel kinds draw (label, value), for painting and tests.
    std::vector<std::pair<std::string, std::string>> PanelTexts() const;
    // The text rows of the information kinds (the read-out state), from row 2.
    std::vector<std::string> InfoRows() const;
    // The window's popup at a screen point (kinds with popup options only).
    void ShowPopup(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void PaintKeyboard(class QPainter& painter);
    int tag_;
};

// Frees the form the variable holds and makes a new one of the kind: the
// tool-window set-up with the caption cut to 80 characters and the bounds,
// the buffer cleared, the cursor at 1; shown.
void CreateZusatzform(QWidget* owner, TZusatzKind kind, std::string_view caption,
                      QPointer<tzusatzform>& form, int tag, int width, int height, int top,
                      int left);

// The three setting panels, hidden.
void CreateCameraSettingWindow(QWidget* owner, QPointer<tzusatzform>& form);
void CreatePositionWindow(QWidget* owner, QPointer<tzusatzform>& form);
void CreateLightSourceWindow(QWidget* owner, QPointer<tzusatzform>& form);
// The scroll bars from the current values.
void UpdateCameraSettingScrollBars(tzusatzform* form, const TSceneSettings& scene);
void UpdatePositionScrollBars(tzusatzform* form);
void UpdateLightScrollBars(tzusatzform* form, const TSceneSettings& scene);

// The program's standard extra windows.
struct TStandardExtraWindows {
    QPointer<tzusatzform> kamera;
    QPointer<tzusatzform> position;
    QPointer<tzusatzform> licht;
    QPointer<tzusatzform> textViewer;
    QPointer<tzusatzform> textEdit;
    QPointer<tzusatzform> hilfe;
    QPointer<tzusatzform> softKeyboard;
    QPointer<tzusatzform> autoauslesen;
};
TStandardExtraWindows& ExtraWindows();

// The program's label for the labelled viewer and the end marker.
extern std::string ViewerLabel;
extern std::string ViewerEndLabel;

// A read-only text window of the kind, made on first use and reused.
void ShowTextViewer(QWidget* owner, std::string_view caption, TZusatzKind kind, bool useLabel,
                    QPointer<tzusatzform>& form, const std::string& fileName, bool header);
// An editable one: caption + ":" + the file's name without its path.
void ShowTextEditWindow(QWidget* owner, std::string_view caption, TZusatzKind kind,
                        const std::string& fileName, QPointer<tzusatzform>& form);
// The help window ("Hilfe"): each call replaces its text.
void ShowHelpText(QWidget* owner, std::string_view text);

// The "Autoauslesen" window (kind 6, tag 507): made hidden at start-up,
// shown by the read-out settings command, redrawn by the background tick.
inline constexpr int kTagAutoauslesen = 507;
void CreateAutoReadoutWindow(QWidget* owner);
void ShowAutoReadoutWindow(QWidget* owner);
void RefreshAutoReadoutWindow();

// Shows the soft keyboard for a list row's text.
void OpenSoftKeyboard(QWidget* owner, std::string_view rowText, int row, bool doubleByte);

}  // namespace valdoran
