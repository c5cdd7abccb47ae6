#pragma once
// The program's own message boxes, built on the base dialog: a text area
// sized to the text, an optional picture and up to three buttons. Boxes
// are modal (the result is the pressed button's result) or modeless (at
// most one is open; the next one closes it first).
//
// Notes, questions and errors pass through the message switches: the
// translation of texts, the message listener (speech output), message
// boxes off (the text goes to the status bar) and questions off (answered
// yes, or no when the question destroys data: DestructiveQuestionScope).
//
// Sizes are in columns and rows of the box's metrics.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

class IBitmap;
struct TFont;

using TBoxClick = std::function<void(class Tboxdlg& box)>;

struct TBoxButtons {
    int count = 0;  // 0..3
    std::array<std::string, 3> captions;
    std::array<int, 3> ids = {0, 0, 0};
    std::array<TBoxClick, 3> clicks;
};

struct TBoxRequest {
    std::string text;
    std::string text2;
    std::string caption;
    TBoxButtons buttons;
    TColorRef colourA = 0;
    TColorRef colourB = 0;
    int bevel = 0;
    int rows = 1;
    int width = 50;
    int maxLength = 255;
    int x = 0;  // relative to the owner's client origin; 0, 0 = centred
    int y = 0;
    const IBitmap* picture = nullptr;
    const TFont* font2 = nullptr;
    const TFont* font = nullptr;
    bool modal = true;
};

class Tboxdlg : public Tvxdialog {
  public:
    Tboxdlg(TWindowRef owner, const TBoxRequest& request);
    ~Tboxdlg() override;

    void SetupWindow() override;
    void CloseByFrame() override;
    int HeadlessResult() override;
    // Clears the box-pending flag and agrees.
    virtual bool clearboxpending();

    const std::string& boxtext() const { return request_.text; }
    const std::string& boxtext2() const { return request_.text2; }
    const std::string& boxcaption() const { return request_.caption; }
    std::uint16_t maxrows = 0;
    bool modal() const { return request_.modal; }
    // The ids of the three buttons and their optional click handlers.
    std::int32_t buttonid1 = 0;
    std::int32_t buttonid2 = 0;
    std::int32_t buttonid3 = 0;
    TBoxClick onbutton1;
    TBoxClick onbutton2;
    TBoxClick onbutton3;

    // The button of the id (nullptr for none); Return presses the default
    // button (the first OK or yes, else the first), Escape the cancel
    // answer (cancel, else no, else the only button; without buttons the
    // box closes as by its close box).
    QAbstractButton* Button(int id) const;
    QAbstractButton* DefaultButton() const;
    QAbstractButton* EscapeButton() const;
    void PressReturn();
    void PressEscape();

  private:
    void BuildBoxItems(int rows, int width, int textStart);
    // The text control as large as its whole text needs (wrapped to the
    // screen's width, scrolling beyond its height), the buttons as wide as
    // their captions, the box as wide as its caption.
    void FitToText();
    QAbstractButton* ButtonAt(int j) const;  // j = 1..3
    TBoxRequest request_;
    int buttonFirst_ = 0;
};

// Program-wide box state.
struct TBoxState {
    Tboxdlg* modelessBox = nullptr;
    bool modelessOpen = false;
    bool boxPending = false;  // set by the main window's commands
};
extern TBoxState BoxState;

// Text measure: width w becomes the longest line's need when it is less
// than 2 w (L div 2 + 10); rows = lines + 1 (two-text boxes: lines).
struct TBoxSize {
    int width;
    int rows;
};
TBoxSize MeasureBoxText(std::string_view text, int width, bool twoText);

// Creates, measures and shows a box; the button's result (modeless: 0).
int ShowTextBox(TWindowRef owner, TBoxRequest request);
int ShowTwoTextBox(TWindowRef owner, TBoxRequest request);
// Translated, to the listener, then ShowTextBox; message boxes off: the
// status bar and 0.
int ShowBoxText(TWindowRef owner, TBoxRequest request);
int ShowBox(TWindowRef owner, TBoxRequest request);

void ShowNoteBox(TWindowRef owner, std::string_view text);
// The note hook of the main window when installed, else ShowNoteBox.
void ShowNote(TWindowRef owner, std::string_view text);
bool AskYesNoBox(TWindowRef owner, int x, int y, std::string_view text);
bool AskYesNoWithOwner(TWindowRef owner, std::string_view text);
bool AskQuestion(TWindowRef owner, std::string_view text);
bool AskYesNoBoxEx(TWindowRef owner, int width, int maxLength, std::string_view text,
                   std::string_view caption, TColorRef colourA, TColorRef colourB,
                   const TFont* font);
bool AskYesNoBoxSized(TWindowRef owner, int width, int maxLength, std::string_view text,
                      std::string_view caption, TColorRef colourA, TColorRef colourB);
void ShowPlainTextBox(TWindowRef owner, TColorRef colourA, TColorRef colourB, std::string_view text,
                      std::string_view caption, int y, int x, int maxLength, int width, bool modal);
void ShowTextBoxModal(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                      std::string_view caption);
void ShowTextBoxModeless(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                         std::string_view caption);
void ShowInfoBox(TWindowRef owner, int width, int maxLength, std::string_view text,
                 std::string_view caption, const IBitmap* picture, const TFont* font);
void ShowTextWindow(TWindowRef owner, int width, const TFont* font, std::string_view text,
                    std::string_view caption, const IBitmap* picture);
void ErrorBoxPChar(TWindowRef owner, int maxLength, std::string_view caption,
                   std::string_view text);
void ErrorBoxStr(TWindowRef owner, int maxLength, std::string_view caption, std::string_view text);
void ShowErrorBoxWithCaption(TWindowRef owner, std::string_view caption, std::string_view text);
// Translated and heard once each (the listener), then the box or the status bar.
void ErrorBoxTranslated(TWindowRef owner, int maxLength, std::string_view caption,
                        std::string_view text);
void ShowErrorBox(TWindowRef owner, std::string_view text);
bool ShowWarningMsg(TWindowRef owner, std::string_view text);
// An error in a box with the caption, with or without an owner (heard
// once; message boxes off: the status bar).
void ShowErrorBoxCaptioned(TWindowRef owner, std::string_view caption, std::string_view text);
// The first input error of a dialog in a box captioned "Eingabefehler".
void ShowInputErrorBox(TWindowRef owner, std::string_view text);
void CloseModelessBox();

}  // namespace valdoran
