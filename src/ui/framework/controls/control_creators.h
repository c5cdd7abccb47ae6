#pragma once
// The other controls that windows and dialogs make at run time, with the
// program's fixed settings: the date picker, memos, splitters and the
// progress bar. Each takes its owner first and a variable receiving the
// control last (a control already held there is freed first); positions
// are in pixels. Alignment codes: 0 none (placed by the bounds), 1 top,
// 2 bottom, 3 left, 4 right, 5 filling the owner; an aligned control
// follows the owner's size.

#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "foundation/time/dates.h"

class QComboBox;
class QDateTimeEdit;
class QFrame;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace valdoran {

enum TControlAlign : int {
    caNone = 0,
    caTop = 1,
    caBottom = 2,
    caLeft = 3,
    caRight = 4,
    caClient = 5,
};

// --- date picker ------------------------------------------------------------

// The picker's day value of a packed date (day 0 is 30 December 1899, so
// 1 January 1980 is 29221), and back.
double DatePickerValue(TPackedDate date);
TPackedDate PackedDateOfPickerValue(double value);

// A drop-down date picker in the short date format, its date checked, shown.
QDateTimeEdit* CreateDatePicker(QWidget* owner, int left, int top, int width, int height,
                                QPointer<QDateTimeEdit>& picker);
// Nothing when highest < lowest; otherwise the date is held within the
// range (the caller's variable changes) and the picker gets the range and
// the date.
void SetDatePickerRange(TPackedDate lowest, TPackedDate highest, TPackedDate& date,
                        QDateTimeEdit* picker);
void ReadDatePicker(const QDateTimeEdit* picker, TPackedDate& date);

// --- memos ------------------------------------------------------------------

struct TMemoOptions {
    TColorRef colour = 0;         // 0: the default background
    const TFont* font = nullptr;  // none: the owner's
    bool horizontalBar = false;
    bool verticalBar = true;
    bool wordWrap = true;
    bool readOnly = false;
};

// A multi-line text that accepts tabs and keeps its selection visible;
// placed by the bounds unless it fills the owner.
QPlainTextEdit* CreateMemoEx(QWidget* owner, int alignment, int left, int top, int width,
                             int height, const TMemoOptions& options,
                             QPointer<QPlainTextEdit>& memo);
// At the owner's bottom edge, as wide as the screen.
QPlainTextEdit* CreateBottomMemo(QWidget* owner, int top, int height, const TMemoOptions& options,
                                 QPointer<QPlainTextEdit>& memo);
// At the owner's right edge, as high as the screen.
QPlainTextEdit* CreateRightMemo(QWidget* owner, int left, int width, const TMemoOptions& options,
                                QPointer<QPlainTextEdit>& memo);

// --- splitter and progress bar -------------------------------------------------

// A beveled bar the user drags to resize the control aligned beside it
// (never below 10 pixels); kind 1 resizes while dragging, 2 and 3 at the
// release, any other not at all.
QFrame* CreateSplitter(QWidget* owner, int alignment, int kind, int left, int top, int width,
                       int height, QPointer<QFrame>& splitter);

QProgressBar* CreateProgressBar(QWidget* owner, int left, int top, int width, int height,
                                int alignment, int minimum, int maximum, int step, int position,
                                QPointer<QProgressBar>& bar);
// One step of the bar (the step given at its creation).
void StepProgressBar(QProgressBar* bar);

// --- drive and folder boxes ------------------------------------------------------

// The drives of the drive combo box. Linux has no drive letters: the
// program's drives are folders of the one file tree (path_map.h), so the
// box offers the root of each drive that has a root of its own (C: first,
// "C:\" for the file system's root) and every mounted volume below them,
// each in the Windows form the program stores ("C:\media\usb").
std::vector<std::string> DriveComboEntries();
// A drive combo box with a sunken (3D) frame, on the entry of the drive's
// root (the first entry when no entry is that root).
QComboBox* CreateDriveCombo(QWidget* owner, int left, int top, int width, int height, char drive,
                            QPointer<QComboBox>& box);
// The folder (Windows form) of the entry the combo shows.
std::string DriveComboFolder(const QComboBox* box);

// A directory list box: the folders from the drive's root down to the
// directory, one level deeper each, then the directory's own sub-folders;
// the directory is the selected entry. A double click (or Return) opens the
// folder of the entry; onChange then gets the new directory.
class TDirListBox : public QListWidget {
  public:
    explicit TDirListBox(QWidget* parent);
    // A directory in the Windows form; one that does not exist is refused
    // (false, nothing changes).
    bool SetDirectory(std::string_view directory);
    const std::string& Directory() const { return directory_; }
    // The folder (Windows form) of entry row.
    std::string FolderOf(int row) const;
    std::function<void(const std::string& directory)> onChange;

  protected:
    // Return opens the current folder and goes no further (not to the
    // dialog's OK).
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::string directory_;
};
// The box on the drive and directory (80 characters; a directory without a
// drive or leading "\" lies on the drive's root), sunken (3D) frame; the
// parent holds it (the owner when there is no parent).
TDirListBox* CreateDirListBox(QWidget* owner, QWidget* parent, int left, int top, int width,
                              int height, char drive, std::string_view directory,
                              QPointer<TDirListBox>& box);

}  // namespace valdoran
