#pragma once
// The base of every dialog: a form whose controls are built at run time
// from the dialog's item records.
//
// A concrete dialog creates the object, calls SetDialogId and one of the
// metric operations, fills `par` (or its own `par2`) and the three counts,
// and calls SetupWindow; its override of SetupWindow writes its values into
// the controls, its override of canclose reads them back. The caller shows
// it with ShowModal (through the installed dialog runner) and reads the
// result: the id of the closing button (1 OK, 2 cancel, 6 yes, 7 no, 116 OK
// and continue); the close box gives 2.
//
// After SetupWindow every control carries its item id as tag; the records
// keep their logical id in `altid` and the control's window id in `id`,
// which here is the same number, so the item operations find a control by
// the id the dialog gave it, before and after the exchange.

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dialogs/dialog_items.h"
#include "foundation/messages/ui_hooks.h"

class QAbstractButton;
class QContextMenuEvent;
class QWidget;

namespace valdoran {

class Tvxdialog;

// The form of a dialog ("dlgform"): the close box ends it as cancel,
// Escape presses its cancel button and Return its OK button (the dialog's
// CancelByKey and ConfirmByKey); F1 goes to the dialog's shortcut handler,
// a right click on the form itself to its context popup.
class TDialogForm : public QDialog {
  public:
    TDialogForm(Tvxdialog& dialog, QWidget* parent);
    ~TDialogForm() override;
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    Tvxdialog& dialog_;
};

// The push button of all dialogs.
class tdlgbutton : public QPushButton {
  public:
    using QPushButton::QPushButton;
};

// The key code of F1 as the shortcut handler receives it.
inline constexpr int kKeyF1 = 0x70;

class Tvxdialog {
  public:
    // owner: the window the dialog belongs to (none: the main window). The
    // dialog opens above it, modal to it, with the keyboard focus, which
    // goes back when it closes (platform/dialog_parent.h).
    explicit Tvxdialog(TWindowRef owner = nullptr);
    virtual ~Tvxdialog();
    Tvxdialog(const Tvxdialog&) = delete;
    Tvxdialog& operator=(const Tvxdialog&) = delete;

    // The dialog's number and help context; asks for the help button of
    // the next standard button row.
    void SetDialogId(int id);

    // Metrics from the dialog font (f its pixel height; without one the
    // text screen's character cell).
    void GetDlgMetrics();
    void GetDlgMetricsWide();
    void GetDlgMetricsWideBy(int rowBase);
    void GetDlgLineMetrics();
    void GetDlgMetricsScaled();
    void GetDlgMetricsRowLine();
    // Column width round(0.7 h) and line height round(1.4 h) of the font
    // (the row unit is the caller's).
    void GetFontMetrics(const TFont* font);

    virtual void SetupWindow();
    // Validates and reads back; true: the dialog may close.
    virtual bool canclose();
    virtual void zusatzbutton() {}
    virtual void helpbutton();
    virtual void dialoghelp();
    // The form's context popup: marks it handled and, when the dialog has
    // help, shows the topic of the current help context.
    virtual void contextpopup(bool& handled);
    // The form's shortcut handler: F1 opens the help page of the dialog's
    // id, else the topic "Übersicht" of the program's help file; true when
    // the key is handled.
    virtual bool shortcut(int key);
    // The form's help event, asked before every help call of the dialog:
    // with the dialog trace on, the information message "tvxdialog.onhelp";
    // true lets the call go on.
    virtual bool onhelp();
    virtual void menuitemproc(int command);
    // Reports the first input error: focus, signal and (show) the box.
    void FocusInputError(int id, bool show);

    // The button handlers the standard buttons are bound to.
    void okbutton();
    void okweiterbutton();
    void cancelbutton();
    void yesbutton();
    void nobutton();

    // Modal through the dialog runner; the modal result.
    int ShowModal();
    // Shown without waiting (modeless dialogs).
    void ShowModeless();
    // The close box (modal result 2).
    virtual void CloseByFrame();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    // What a run without a screen answers (the headless runner): cancel.
    virtual int HeadlessResult() { return 2; }

    TDialogForm* Form() const { return form_.get(); }
    QWidget* Host() const { return host_; }
    // Escape: the cancel button (id 2) is pressed as a click presses it;
    // without one the dialog ends as by its close box.
    void CancelByKey();
    // Return: the focused push button of the dialog, else the OK button
    // (id 1); nothing in a multi-line text; in a dialog without OK, an
    // edit passes the focus on to the next control.
    void ConfirmByKey(QWidget* focus);
    // The button whose tag is the id; nullptr for none.
    QAbstractButton* FindButton(int id) const;
    // The first control whose tag is the id; nullptr for none.
    QWidget* FindControl(int id) const;
    int FindComponentByTag(int tag) const;
    const std::vector<QWidget*>& Components() const { return components_; }
    QLabel* HintLine() const { return hintLine_.data(); }
    void SetHintLineText(const std::string& hint);
    std::string HintLineText() const;
    TWindowRef Owner() const { return owner_; }
    // The item record whose control has the id (logical after set-up).
    TDlgItemRec* RecordOf(int id);
    // The description of the dialog from its captions and hints.
    virtual std::string DescriptionText() const;
    // The description to the clipboard when it is longer than 10 characters.
    void CopyDescription();
    // The documentation text of the records into the file (more than 10
    // characters), then the message " Expodlg ok" or " expodlg failed".
    void WriteDocumentation(const std::string& fileName);

    // A click first sets the button's result (when not 0) as the modal
    // result, then runs its handler; a modal dialog ends with a result
    // other than 0.
    void SetButtonHandler(QAbstractButton* button, std::function<void()> handler);
    void SetButtonResult(QAbstractButton* button, int result);

    std::uint16_t dialogid = 0;
    std::uint16_t colwidth = 0;
    std::uint16_t lineheight = 0;
    std::uint16_t rowunit = 0;
    std::uint16_t labelcount = 0;
    std::uint16_t inputcount = 0;
    std::uint16_t itemcount = 0;
    std::uint16_t treeheight = 0;
    std::uint16_t imageleft = 5;
    std::uint16_t imagetop = 5;
    std::uint8_t modeless = 0;
    std::uint8_t helpon = 0;
    std::uint8_t hosted = 0;
    std::uint8_t placement = 1;               // 0 header position, 1 screen centre, 2 parent centre
    QWidget* itemwnd = nullptr;  // the host after SetupWindow: all item messages go to it
    QLabel* headerimage = nullptr;            // the picture of record 0
    std::unique_ptr<TDlgItemPairArray> par2;  // two-column dialogs allocate it
    std::unique_ptr<TDlgItemArray> par;
    int hintLevel = 0;  // the item hint level while this dialog is built

  protected:
    // Creates the control of one record on the host (kinds with a control).
    QWidget* CreateItemControl(TDlgItemRec& rec, const TDlgItemArray* groups);
    void ConfirmClose(int result);

  private:
    friend class TDialogForm;
    // Before it is shown: the form goes above its owner's window, or above
    // the modal dialog that the owner's window lies under.
    void OpenAboveOwner(bool modal);
    void FormGone(TDialogForm* form);
    void finishdlgparameter();
    void SetupSingle();
    void SetupPairs();
    void BindButtons();
    void ExchangeIds();
    void AddHintLine(int headerWidth, int& headerHeight, bool longestHint);
    void PlaceTopLevel(TDlgItemRec& header);
    void ColourGroups();
    void FollowFocusInHintLine();
    // The dialog's place in DialogState.hintLineDialogs.
    void TakeHintLine();
    void LeaveHintLine();

    struct TButtonBinding {
        std::function<void()> handler;
        int result = 0;
        bool connected = false;
    };
    void ButtonClicked(QAbstractButton* button);

    TWindowRef owner_ = nullptr;
    std::map<QAbstractButton*, TButtonBinding> buttons_;
    std::unique_ptr<TDialogForm> form_;
    QWidget* host_ = nullptr;
    QPointer<QWidget> hostAlive_;  // a host that went first took the controls with it
    std::vector<QWidget*> components_;
    QPointer<QLabel> hintLine_;  // a child of the host, gone with it
    int modalResult_ = 0;
    // The message count when the dialog's checks began (canclose): a check
    // that has said what is wrong needs no bare "Fehler" after it.
    std::uint32_t messagesAtCheck_ = 0;
};

// How dialogs are shown: the screen's modal loop in the program, a script
// or the headless answer in tests.
class IDialogRunner {
  public:
    virtual ~IDialogRunner() = default;
    // Runs the dialog until a button or the close box ends it; the result.
    virtual int RunModal(Tvxdialog& dialog) = 0;
    virtual void ShowModeless(Tvxdialog& dialog) = 0;
};

// The modal loop of the screen (timers go on firing inside it).
class TScreenDialogRunner : public IDialogRunner {
  public:
    int RunModal(Tvxdialog& dialog) override;
    void ShowModeless(Tvxdialog& dialog) override;
};

// Without a screen: every dialog gives its HeadlessResult.
class THeadlessDialogRunner : public IDialogRunner {
  public:
    int RunModal(Tvxdialog& dialog) override { return dialog.HeadlessResult(); }
    void ShowModeless(Tvxdialog&) override {}
};

IDialogRunner& DialogRunner();
// nullptr: the headless runner. The caller keeps ownership.
void InstallDialogRunner(IDialogRunner* runner);
bool DialogRunnerInstalled();
TScreenDialogRunner& ScreenDialogRunner();

}  // namespace valdoran
