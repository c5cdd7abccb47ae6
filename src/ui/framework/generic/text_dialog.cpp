/*
 * Shows a long text in its own window and, where editing is allowed, brings the changed text back.
 * The entry functions prepare a TTextDlgParams and build a tmultlineinputdlg, whose constructor
 * works out the height, fills the item array and calls SetupWindow to load the control.
 * RunTextWindow then waits for a modal window and frees it, or shows a modeless one and moves it
 * into the caller's variable. On closing, canclose reads an edited text back. A modeless window
 * keeps a pointer to the caller's alive flag, so the flag must outlive it.
 */
#include "ui/framework/generic/text_dialog.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "foundation/drawing/environment.h"
#include "foundation/messages/messages.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/short_string.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kIdText = 200;
constexpr std::uint32_t kTextStyle = 0x201004;  // multi-line, Enter, vertical scroll bar
constexpr std::uint32_t kHScrollStyle = 0x100000;
constexpr TColorRef kInfoTipColour = MakeColorRef(255, 255, 225);

}  // namespace

// A line takes its length divided by the width, rounded up, and an empty line takes one: at width
// 10, 20 characters need 2 lines and 25 need 3.
int TextLinesWrapped(std::string_view text, int width) {
    const std::size_t w = std::size_t(std::max(1, width));
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t length = end - start;
        if (length > 0 && text[start + length - 1] == '\r') --length;
        // "abc" with a line end gives 1, not 2; the test on lines still lets an empty text count
        // as 1.
        if (end == text.size() && length == 0 && lines > 0) break;  // after the last line end
        lines += int(length / w) + (length % w == 0 && length > 0 ? 0 : 1);
        start = end + 1;
    }
    return std::max(1, lines);
}

// SetupWindow runs at the end of this constructor, so the item array, the counts and the header
// must be complete before it. params_ is a copy; changing it does not reach the caller.
tmultlineinputdlg::tmultlineinputdlg(TWindowRef owner, const TTextDlgParams& params,
                                     std::string_view text, std::string* writeBack,
                                     std::uint8_t* alive)
    : Tvxdialog(owner), params_(params), text_(text), writeBack_(writeBack), alive_(alive) {
    if (params_.font) Form()->setFont(QtCanvas::MakeQFont(*params_.font));
    if (alive_) *alive_ = 1;
    GetDlgMetricsRowLine();
    const int w = std::max(1, params_.width);
    int lines = std::max(1, params_.lines);
    if (!params_.editable) lines = TextLinesWrapped(text_, w);
    // With a screen of 1000 pixels and lines of 20 this is 50 - 5 = 45. A read-only text of 45
    // lines keeps its height, as (45 + 5) * 20 is not above 1000; one of 46 gets 45. The inner max
    // prevents a division by zero.
    const int screenLines = std::max(1, Environment.ScreenHeight / std::max<int>(1, lineheight) - 5);
    if (params_.editable || (lines + 5) * lineheight > Environment.ScreenHeight)
        lines = screenLines;
    lines_ = lines;
    if (params_.editable) params_.buttons = true;
    TDlgItemArray& p = *par;
    TDlgItemRec& t = p[1];
    t.kind = params_.rich ? dkRichText : dkEdit;
    t.id = kIdText;
    t.x = 2;
    t.y = 1;
    t.width = std::int16_t(w);
    t.height = std::uint16_t(lines);
    // The cast is to 16 bits, so the limit is clamped first: 70000 becomes 65535 instead of
    // wrapping to 4464.
    t.cols = std::uint16_t(std::clamp(params_.maxLength, 1, 65535));
    t.style = kTextStyle | (params_.hScroll ? kHScrollStyle : 0);
    t.colour = params_.colour;
    int count = 1;
    int height = lines + 2;
    if (params_.buttons) {
        if (params_.editable) {
            AddDlgOkButton((w + 5) / 3, lines + 2, p[2]);
            AddDlgCancelButton(2 * ((w + 5) / 3), lines + 2, p[3]);
            count = 3;
        } else {
            AddDlgOkButton((w + 5) / 2, lines + 2, p[2]);
            count = 2;
        }
        height = lines + 6;
    }
    labelcount = 0;
    inputcount = 1;
    itemcount = std::uint16_t(count);
    SetDlgHeader(w + 5, height, "Information", p[0]);
    SetupWindow();
}

tmultlineinputdlg::~tmultlineinputdlg() {
    if (modeless && alive_) *alive_ = 0;
}

void tmultlineinputdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    QWidget* control = FindControl(kIdText);
    // The control gets the text without CR; canclose puts CR LF back when it reads the text out.
    const QString text = ToQString(WithoutCr(text_));
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
        memo->setReadOnly(!params_.editable);
        memo->setLineWrapMode(params_.hScroll ? QPlainTextEdit::NoWrap
                                              : QPlainTextEdit::WidgetWidth);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
        rich->setReadOnly(!params_.editable);
    }
    std::string caption = ClipText(params_.caption, 80);
    if (params_.rich) caption = "rich:" + caption;
    Form()->setWindowTitle(ToQString(caption));
    if (params_.x != 0 || params_.y != 0) Form()->move(params_.x, params_.y);
}

bool tmultlineinputdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    if (params_.editable) {
        std::string text = WithCrLf(WindowStr(FindControl(kIdText)));
        // The limit applies after the conversion, so a line end counts as two: "ab", a line end
        // and "cd" make 6, and a maxLength of 5 drops the d.
        if (int(text.size()) > params_.maxLength) text.resize(std::size_t(params_.maxLength));
        text_ = text;
        if (writeBack_) *writeBack_ = text;
    }
    if (modeless) Form()->close();
    return true;
}

void tmultlineinputdlg::CloseByFrame() {
    Tvxdialog::CloseByFrame();
    if (modeless && alive_) *alive_ = 0;  // the user closed the free-standing window
}

namespace {

// Modal: waits, frees the window and clears the alive flag; ok = OK.
// Modeless: shows it, sets the alive flag and hands it to the variable.
bool RunTextWindow(std::unique_ptr<tmultlineinputdlg> made, bool modal, std::uint8_t& alive,
                   TTextWindowRef& window) {
    if (modal) {
        const bool ok = made->ShowModal() == kIdOk;
        made.reset();
        alive = 0;
        return ok;
    }
    // Set before showing, as canclose, CloseByFrame and the destructor test it.
    made->modeless = 1;
    made->ShowModeless();
    alive = 1;
    // A window still held in the variable is destroyed by this assignment, and its destructor
    // clears its flag; with a shared flag the variable must be empty beforehand.
    window = std::move(made);
    return true;
}

}  // namespace

void ShowTextDlg(TWindowRef owner, TTextDlgParams params, std::string_view text,
                 std::uint8_t& alive, TTextWindowRef& window) {
    params.editable = false;
    params.sizeable = false;
    RunTextWindow(std::make_unique<tmultlineinputdlg>(owner, params, text, nullptr, &alive),
                  params.modal, alive, window);
}

bool ShowTextDlgEx(TWindowRef owner, const TTextDlgParams& params, std::string& text,
                   std::uint8_t& alive, TTextWindowRef& window) {
    // This setting lives outside the dialog, so it is on just for this construction; left on, it
    // would still be set when the next dialog is made.
    DialogSettings.sizeableNext = params.sizeable;
    // A modeless window outlives this call and perhaps the caller's string, so it gets no
    // write-back buffer.
    auto made = std::make_unique<tmultlineinputdlg>(owner, params, text,
                                                    params.modal ? &text : nullptr, &alive);
    DialogSettings.sizeableNext = false;
    return RunTextWindow(std::move(made), params.modal, alive, window);
}

void ShowInfoText(TWindowRef owner, int width, int lines, std::string_view caption,
                  int maxLength, std::string_view text) {
    if (text.empty()) {
        ShowMessageText("Keine Information vorhanden");
        return;
    }
    TTextDlgParams p;
    p.colour = kInfoTipColour;
    p.width = width;
    p.lines = lines;
    p.caption = caption;
    p.maxLength = maxLength;
    std::uint8_t alive = 0;
    TTextWindowRef none;
    // A negative maxLength would become a huge std::size_t and keep the whole text, hence the max
    // with 0.
    ShowTextDlg(owner, p, text.substr(0, std::size_t(std::max(0, maxLength))), alive, none);
}

void ShowTextWindow(TWindowRef owner, TTextDlgParams params, std::string_view text,
                    std::uint8_t& alive, TTextWindowRef& window) {
    window.reset();  // a window still open goes first (its destructor clears the flag)
    // Needed when the variable was already empty, as no destructor ran then.
    alive = 0;
    params.modal = false;
    ShowTextDlg(owner, params, text, alive, window);
}

void ShowTextWithFont(TWindowRef owner, TTextDlgParams params, std::string_view text) {
    params.modal = true;
    std::uint8_t alive = 0;
    TTextWindowRef none;
    ShowTextDlg(owner, params, text, alive, none);
}

bool EditTextModal(TWindowRef owner, int width, int lines, int maxLength,
                   std::string_view caption, std::string& text) {
    TTextDlgParams p;
    p.width = width;
    p.lines = lines;
    p.maxLength = maxLength;
    p.caption = caption;
    p.editable = true;
    p.buttons = true;
    p.hScroll = true;
    // Editing works on a copy, so text stays as it was unless OK is chosen.
    std::string edited = text;
    std::uint8_t alive = 0;
    TTextWindowRef none;
    if (!ShowTextDlgEx(owner, p, edited, alive, none)) return false;
    text = edited;
    return true;
}

}  // namespace valdoran
