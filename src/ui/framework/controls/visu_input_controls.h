#pragma once
// vxklprc: the controls of the input elements of visualisations and control
// panels, placed over the painted picture of their window: one class per
// kind of input element, each built from a parameter record
// (TVisuCtlParamRec) of which it keeps a copy, and the three handler
// procedures through which the controls report what the user did. The
// controls decide nothing about what an input means; the installed handler
// finds the element by the control's number (its Tag) and takes the value.
//
//   tvxedit2       value input field (kind 1)
//   tvxcheckbox    check box (2)
//   tvxparbutton   button (3)
//   tvxpscrollbar  horizontal (4) and vertical (5) slider
//   tvxmemo        text input field (23)
//   tvxcombobox    selection field of field kind 0 (41)
//   tvxlistbox     selection field of any other field kind (41)
//
// Typing in an edit or memo sets the typing flag of the control's copy
// (the copy's modified byte) and the status line says "Wert geändert";
// Enter reports the control through VisuClickProc and clears the flag;
// leaving the field with the flag set puts the stored text back, so
// unconfirmed input is dropped. Texts are Windows-1252.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/canvas.h"
#include "foundation/numbers/real6.h"
#include "platform/scroll_bar.h"


namespace valdoran {

class TWindow;

// The platform controls the classes are made of.
using TEdit = QLineEdit;
using TMemo = QPlainTextEdit;
using TCheckBox = QCheckBox;
using TButton = QPushButton;
using TComboBox = QComboBox;
using TListBox = QListWidget;

// The parameter record a control is built from; cleared, then filled, its
// further value 1.0 unless the creator sets another.
struct TVisuCtlParamRec {
    std::int16_t objectNumber = 0;  // the element's number in its data set
    std::string caption;            // at most 80
    std::string text;               // at most 40: edit, memo and list box text
    std::string unit;               // at most 20
    TColorRef fontColour = 0;       // the colour of the element font
    std::uint8_t password = 0;      // 1: "*" for every character
    std::uint8_t modified = 0;      // typing flag of edits and memos
    std::uint8_t enabled = 0;       // 0 builds a disabled control
    std::uint8_t built = 1;
    std::uint8_t flag = 0;
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t controlNumber = 0;  // becomes the control's Tag
    TReal6 buttonValue;             // buttons: the value a click sets
    TReal6 furtherValue = TReal6::From(1);
    TReal6 value;                   // the element's value property
    const TFont* font = nullptr;    // the element's font, or none
    std::string bitmapFile;         // buttons: at most 255, only an existing file
    std::uint8_t backgroundColour = 0;
    std::uint8_t colour = 0;
    std::uint8_t colour2 = 0;
    std::uint8_t buttonMode = 0;
    std::uint8_t reserved = 0;
    std::uint8_t extra1 = 0;
    std::uint8_t extra2 = 0;
};

// The field capacities of the record.
inline constexpr std::size_t kVisuCtlCaptionMax = 80;
inline constexpr std::size_t kVisuCtlTextMax = 40;
inline constexpr std::size_t kVisuCtlUnitMax = 20;
inline constexpr std::size_t kVisuCtlBitmapMax = 255;

// Slider scale: positions 0..VisuScrollMaximum (a program-wide setting;
// a value not above 0 counts as 2).
extern int VisuScrollMaximum;
int VisuScrollRangeMaximum();

class TVisuControl;
class tvxpscrollbar;

// The handler procedures; empty at start, set by the main window.
extern std::function<void(TVisuControl& sender)> VisuClickProc;
// The slider, the scroll code (0..3 line and page steps, 4 the thumb
// released at a position, 5 thumb tracking, 6 top, 7 bottom, 8 end of
// scrolling) and the position.
extern std::function<void(tvxpscrollbar& sender, int code, int position)> VisuScrollProc;
// A context-menu request on a control; handled set true when it was taken.
extern std::function<void(TVisuControl& sender, bool& handled)> VisuPopupProc;
// The live controls; raised and lowered by their creator and freer.
extern std::int32_t VisuControlCount;

// The status-line text of the main window; the main window shows it through
// the hook.
extern std::string StatusLineText;
extern std::function<void(std::string_view text)> ShowStatusLineTextHook;
void SetStatusLineText(std::string_view text);

// What every control has: its widget in the parent's client area, its Tag
// and the copy of the record it was built from.
class TVisuControl {
  public:
    virtual ~TVisuControl();
    TVisuControl(const TVisuControl&) = delete;
    TVisuControl& operator=(const TVisuControl&) = delete;

    std::int32_t Tag() const { return params_.controlNumber; }
    TVisuCtlParamRec& Params() { return params_; }
    const TVisuCtlParamRec& Params() const { return params_; }
    virtual QWidget* Widget() const = 0;

    void SetVisible(bool visible);
    bool Visible() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // left, top, right, bottom in the parent's client area.
    TRect Bounds() const;
    void SetBounds(int left, int top, int width, int height);
    void SetHint(std::string_view hint);
    bool ShowHint() const { return showHint_; }
    std::string Hint() const;
    // The control's own text (caption of check boxes and buttons, text of
    // edits, memos and list boxes).
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;

  protected:
    explicit TVisuControl(const TVisuCtlParamRec& params) : params_(params) {}
    // Parent, bounds, Tag, font, enabled state and the popup handler.
    void SetUpCommon(QWidget* widget, bool withPopup);
    // The context-menu request of the widget, handed to VisuPopupProc.
    void OnContextPopup();

  private:
    TVisuCtlParamRec params_;
    bool showHint_ = false;
};

class tvxedit2 : public TVisuControl {
  public:
    tvxedit2(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxedit2() override;
    QWidget* Widget() const override;
    TEdit* Edit() const { return edit_; }
    std::string Text() const override;
    void SetText(std::string_view text) override;
    // The control's Modified: typed since the last Enter or text set.
    bool Modified() const;
    void SetModified(bool modified);
    static constexpr int MaxLength = 250;
    static constexpr bool AutoSelect = false;
    static constexpr bool AutoSize = false;
    char PasswordChar() const { return Params().password != 0 ? '*' : '\0'; }

    // The event handlers (also what the widget's events call).
    void OnKeyPress(char key);
    void OnExit();

  private:
    QPointer<TEdit> edit_;
    std::unique_ptr<QObject> filter_;
};

class tvxmemo : public TVisuControl {
  public:
    tvxmemo(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxmemo() override;
    QWidget* Widget() const override;
    TMemo* Memo() const { return memo_; }
    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool Modified() const;
    void SetModified(bool modified);
    static constexpr bool WantReturns = false;
    // Its own font when the record carries one, else none.
    const TFont* FontRef() const { return Params().font; }
    void OnKeyPress(char key);
    void OnExit();

  private:
    QPointer<TMemo> memo_;
    std::unique_ptr<QObject> filter_;
};

class tvxcheckbox : public TVisuControl {
  public:
    tvxcheckbox(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxcheckbox() override;
    QWidget* Widget() const override;
    TCheckBox* Box() const { return box_; }
    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool Checked() const;
    void SetChecked(bool checked);  // reports nothing
    static constexpr TColorRef clBtnFace = 0xF0F0F0;
    static constexpr bool ParentCtl3D = true;
    static constexpr bool Ctl3D = true;

  private:
    QPointer<TCheckBox> box_;
};

class tvxparbutton : public TVisuControl {
  public:
    tvxparbutton(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxparbutton() override;
    QWidget* Widget() const override;
    TButton* Button() const { return button_; }
    std::string Text() const override;
    void SetText(std::string_view text) override;

  private:
    QPointer<TButton> button_;
};

// A slider of the scroll-bar class, kept where its bounds put it (not at
// an edge of the window).
class tvxpscrollbar : public tvxscrollbar, public TVisuControl {
  public:
    tvxpscrollbar(TWindow& parent, const TVisuCtlParamRec& params, bool horizontal);
    ~tvxpscrollbar() override;
    QWidget* Widget() const override;
    using TVisuControl::Bounds;
    using TVisuControl::SetBounds;
    using TVisuControl::Visible;
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = std::string(text); }
    // Sets the position without reporting it.
    void SetPositionQuiet(int position);
    static constexpr int LargeChange = 100;
    static constexpr int SmallChange = 20;
    static constexpr int PageSize = 10;
    // Align none, anchored left and top.
    static constexpr bool Anchors = true;

    // A user's scroll action (also what the widget's events call).
    void OnScroll(int code, int position);

  private:
    std::string text_;
    int lastAction_ = 0;
    bool quiet_ = false;
};

class tvxcombobox : public TVisuControl {
  public:
    tvxcombobox(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxcombobox() override;
    QWidget* Widget() const override;
    TComboBox* Combo() const { return combo_; }
    std::string Text() const override;
    void SetText(std::string_view text) override;
    void Clear();
    void Add(std::string_view entry);
    int Count() const;
    std::string Item(int index) const;
    int ItemIndex() const;  // -1 when nothing is chosen
    void SetItemIndex(int index);  // reports nothing
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    static constexpr bool Sorted = false;
    static constexpr bool AutoComplete = false;
    static constexpr bool AutoDropDown = false;
    void OnSelect();

  private:
    QPointer<TComboBox> combo_;
    int dropDownCount_ = 8;
};

class tvxlistbox : public TVisuControl {
  public:
    tvxlistbox(TWindow& parent, const TVisuCtlParamRec& params);
    ~tvxlistbox() override;
    QWidget* Widget() const override;
    TListBox* List() const { return list_; }
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = std::string(text); }
    void Clear();
    void Add(std::string_view entry);
    int Count() const;
    std::string Item(int index) const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    static constexpr bool Sorted = false;
    void OnClick();

  private:
    QPointer<TListBox> list_;
    std::string text_;
};

// The factories: the control of the class on the parent window.
std::unique_ptr<tvxedit2> CreateVisuEdit(TWindow& parent, const TVisuCtlParamRec& params);
std::unique_ptr<tvxmemo> CreateVisuMemo(TWindow& parent, const TVisuCtlParamRec& params);
std::unique_ptr<tvxcheckbox> CreateVisuCheckBox(TWindow& parent, const TVisuCtlParamRec& params);
std::unique_ptr<tvxparbutton> CreateVisuButton(TWindow& parent, const TVisuCtlParamRec& params);
// horizontal 1, vertical 0.
std::unique_ptr<tvxpscrollbar> CreateVisuScrollBar(TWindow& parent, const TVisuCtlParamRec& params,
                                                   int horizontal);
std::unique_ptr<tvxcombobox> CreateVisuComboBox(TWindow& parent, const TVisuCtlParamRec& params);
std::unique_ptr<tvxlistbox> CreateVisuListBox(TWindow& parent, const TVisuCtlParamRec& params);

}  // namespace valdoran
