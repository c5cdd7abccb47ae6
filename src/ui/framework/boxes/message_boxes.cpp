#include "ui/framework/boxes/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"
#include "platform/bitmap.h"
#include "platform/qt_convert.h"
#include "platform/window.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

TBoxState BoxState;

namespace {

constexpr TColorRef kButtonFace = MakeColorRef(240, 240, 240);
constexpr TColorRef kInfoTip = MakeColorRef(255, 255, 225);

int Round(double v) {
    return int(std::lround(v));
}

void Listen(const std::string& text) {
    if (MessageListener) MessageListener(text);
}

TBoxButtons OneButton(std::string_view caption, int id) {
    TBoxButtons b;
    b.count = 1;
    b.captions[0] = caption;
    b.ids[0] = id;
    return b;
}

TBoxButtons YesNoButtons() {
    TBoxButtons b;
    b.count = 2;
    b.captions = {StandardCaptions.CaptionYes.str(), StandardCaptions.CaptionNo.str(), ""};
    b.ids = {kIdYes, kIdNo, 0};
    return b;
}

}  // namespace

// --- measuring ---------------------------------------------------------------------

namespace {

// Calls line(text) for each line of the text (cut at carriage returns, a
// line feed after one dropped).
template <class Line>
void ForEachLine(std::string_view text, Line line) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.front() == '\n') l.remove_prefix(1);
        line(l);
        if (end == text.size()) break;
        start = end + 1;
    }
}

}  // namespace

TBoxSize MeasureBoxText(std::string_view text, int width, bool twoText) {
    const int wide = 2 * std::max(1, width);
    int longest = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        int len = int(line.size());
        ++lines;
        if (len > wide) {
            lines += len / wide;
            len = wide;
        }
        longest = std::max(longest, len);
    });
    TBoxSize size{width, twoText ? lines : lines + 1};
    if (longest < wide) size.width = longest / 2 + 10;
    return size;
}

// --- the box ---------------------------------------------------------------------

Tboxdlg::Tboxdlg(TWindowRef owner, const TBoxRequest& request)
    : Tvxdialog(owner), request_(request) {
    hintLevel = 0;
    modeless = request_.modal ? 0 : 1;
    if (request_.font) {
        GetFontMetrics(request_.font);
        lineheight = std::uint16_t(lineheight + 4);
        rowunit = std::uint16_t(3 + lineheight / 2);
        (*par)[1].font = request_.font;
    } else {
        GetDlgMetricsWide();
    }
    maxrows =
        std::uint16_t(std::max(1, Environment.screenHeight / std::max<int>(1, lineheight) - 6));
    int v = 0;
    if (request_.picture && !request_.picture->Empty()) {
        (*par)[0].picture = request_.picture;
        v = (request_.picture->Width() + 5) / std::max<int>(1, colwidth) + 1;
    }
    BuildBoxItems(request_.rows, request_.width, v);
    SetupWindow();
    const TDlgItemRec& header = (*par)[0];
    TWindow* ownerWindow = TWindow::FromRef(owner);
    if (request_.x != 0 || request_.y != 0) {
        int ox = 0, oy = 0;
        if (ownerWindow && ownerWindow->ClientWidget()) {
            const QPoint origin = ownerWindow->ClientWidget()->mapToGlobal(QPoint(0, 0));
            ox = origin.x();
            oy = origin.y();
        }
        Form()->setGeometry(std::max(0, ox + request_.x), std::max(0, oy + request_.y),
                            header.width, header.height);
    } else {
        int w = Environment.screenWidth, h = Environment.screenHeight, ox = 0, oy = 0;
        if (ownerWindow && ownerWindow->ClientWidget() && ownerWindow->Visible()) {
            const QPoint origin = ownerWindow->ClientWidget()->mapToGlobal(QPoint(0, 0));
            ox = origin.x();
            oy = origin.y();
            w = ownerWindow->ClientSize().x;
            h = ownerWindow->ClientSize().y;
        }
        Form()->setGeometry(ox + std::max(0, (w - header.width) / 2),
                            oy + std::max(0, (h - header.height) / 2), header.width, header.height);
    }
}

Tboxdlg::~Tboxdlg() {
    if (!request_.modal && BoxState.modelessBox == this) BoxState.modelessOpen = false;
}

void Tboxdlg::CloseByFrame() {
    Tvxdialog::CloseByFrame();
    if (!request_.modal) BoxState.modelessOpen = false;
}

void Tboxdlg::BuildBoxItems(int rows, int width, int textStart) {
    TDlgItemArray& items = *par;
    int r = std::max(1, rows);
    const int w = std::max(1, width);
    const int n = std::clamp(request_.buttons.count, 0, 3);
    TDlgItemRec& text = items[1];
    if (r > maxrows) {
        r = maxrows;
        AddDlgItem(textStart + 2, 1, 200, dkEdit, w, Round(1.9 * r) + 2, "",
                   kStyleVScroll | kStyleMultiLine, text);
    } else {
        AddDlgItem(textStart + 2, 1, 200, dkLabel, w, Round(1.9 * r) + 2, "",
                   r < 3 ? kStyleCentred : kStyleVScroll, text);
    }
    text.colour = request_.colourB != 0 ? request_.colourB : request_.colourA;
    text.bevelkind = std::uint8_t(request_.bevel);
    int y = Round(1.9 * r) + 4;
    int texts = 1;
    if (!request_.text2.empty()) {
        TDlgItemRec& second = items[2];
        AddDlgItem(textStart + 2, y, 201, dkLabel, w, 10, "", kStyleCentred, second);
        second.colour = text.colour;
        second.bevelkind = text.bevelkind;
        second.font = request_.font2;
        y += 11;
        texts = 2;
    }
    buttonFirst_ = texts + 1;
    const int slot = (w + 6) / (n + 1);
    for (int j = 1; j <= n; ++j) {
        const std::string& caption = request_.buttons.captions[std::size_t(j - 1)];
        const int bw = GetTextColumns(caption, slot);
        AddDlgButtonCentred(std::max(1, j * slot), y, request_.buttons.ids[std::size_t(j - 1)], bw,
                            4, caption, items[std::size_t(texts + j)]);
    }
    SetDlgHeader(w + 6, y + 6 + (n > 0 ? 4 : 0), "", items[0]);
    itemcount = std::uint16_t(texts + n);
    labelcount = 0;
    inputcount = 1;
}

void Tboxdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStr(*this, 200, request_.text);
    if (!request_.text2.empty()) SetDlgItemStr(*this, 201, request_.text2);
    Form()->setWindowTitle(ToQString(TranslateUiText(request_.caption)));
    for (int j = 0; j < std::clamp(request_.buttons.count, 0, 3); ++j) {
        const int id = request_.buttons.ids[std::size_t(j)];
        auto* button =
            qobject_cast<QAbstractButton*>(Components().size() > std::size_t(buttonFirst_ - 1 + j)
                                               ? Components()[std::size_t(buttonFirst_ - 1 + j)]
                                               : nullptr);
        if (!button) continue;
        if (const TBoxClick& click = request_.buttons.clicks[std::size_t(j)])
            SetButtonHandler(button, [this, click] { click(*this); });
        const bool modalBox = request_.modal;
        if (id == kIdOk || id == kIdYes) {
            if (modalBox) {
                SetButtonResult(button, 1);
            } else {
                SetButtonHandler(button, [this] {
                    SetModalResult(1);
                    BoxState.modelessOpen = false;
                    Form()->close();
                });
            }
        } else if (id == kIdCancel || id == kIdNo) {
            if (id == kIdCancel && !modalBox) {
                SetButtonHandler(button, [this] {
                    BoxState.boxPending = false;
                    SetModalResult(2);
                    BoxState.modelessOpen = false;
                    Form()->close();
                });
            } else {
                SetButtonResult(button, 2);
            }
        } else {
            SetButtonResult(button, id);
        }
    }
}

bool Tboxdlg::clearboxpending() {
    BoxState.boxPending = false;
    return true;
}

int Tboxdlg::HeadlessResult() {
    // Without a screen the box goes to the message service's headless
    // record, and a question takes its answer from the script there.
    const TBoxButtons& b = request_.buttons;
    bool yes = false, no = false;
    for (int j = 0; j < b.count; ++j) {
        yes = yes || b.ids[std::size_t(j)] == kIdYes || b.ids[std::size_t(j)] == kIdOk;
        no = no || b.ids[std::size_t(j)] == kIdNo || b.ids[std::size_t(j)] == kIdCancel;
    }
    const bool question = yes && no;
    const std::string text =
        request_.text2.empty() ? request_.text : request_.text + "\r\n" + request_.text2;
    const int answer =
        HeadlessBoxes().SystemBox(request_.caption, text, question ? MB_YESNO : MB_OK);
    if (b.count == 0) return 0;
    auto has = [&](int id) {
        return std::find(b.ids.begin(), b.ids.begin() + b.count, id) != b.ids.begin() + b.count;
    };
    if (!question) return b.ids[0] == kIdOk || b.ids[0] == kIdYes ? 1 : b.ids[0];
    if (answer == IDYES) return has(kIdYes) ? kIdYes : kIdOk;
    return has(kIdNo) ? kIdNo : kIdCancel;
}

// --- showing ---------------------------------------------------------------------

namespace {

std::unique_ptr<Tboxdlg>& ModelessOwned() {
    static std::unique_ptr<Tboxdlg> box;
    return box;
}

// The open modeless box goes before the application does.
void FreeModelessBox() {
    BoxState.modelessBox = nullptr;
    BoxState.modelessOpen = false;
    ModelessOwned().reset();
}

// A measured box: modal, shown and freed; modeless, shown in place of the
// previous one (nothing when that one refuses to close).
int RunBox(TWindowRef owner, const TBoxRequest& request) {
    if (request.modal) {
        Tboxdlg box(owner, request);
        return box.ShowModal();
    }
    CloseModelessBox();
    if (BoxState.modelessOpen) return 0;
    static const bool registered = [] {
        qAddPostRoutine(FreeModelessBox);
        return true;
    }();
    (void)registered;
    ModelessOwned() = std::make_unique<Tboxdlg>(owner, request);
    Tboxdlg* box = ModelessOwned().get();
    BoxState.modelessBox = box;
    BoxState.modelessOpen = true;
    box->ShowModeless();
    return 0;
}

}  // namespace

int ShowTextBox(TWindowRef owner, TBoxRequest request) {
    const TBoxSize size = MeasureBoxText(request.text, request.width, false);
    request.width = size.width;
    request.rows = size.rows;
    return RunBox(owner, request);
}

int ShowTwoTextBox(TWindowRef owner, TBoxRequest request) {
    if (request.font) {
        const int h = std::max(1, std::abs(request.font->height));
        request.width = std::min(request.width, Environment.screenWidth / Round(1.4 * h) - 7);
    }
    const TBoxSize size = MeasureBoxText(request.text, request.width, true);
    request.width = size.width;
    request.rows = size.rows;
    return RunBox(owner, request);
}

int ShowBoxText(TWindowRef owner, TBoxRequest request) {
    request.text = ClipText(TranslateUiText(ClipText(request.text, 255)), 255);
    Listen(request.text);
    if (!MessagesOn) {
        ShowStatusText(request.text);
        return 0;
    }
    return ShowTextBox(owner, request);
}

int ShowBox(TWindowRef owner, TBoxRequest request) {
    request.modal = true;
    return ShowBoxText(owner, request);
}

// --- wrappers ---------------------------------------------------------------------

namespace {

int LongestLine(std::string_view text) {
    int longest = 0;
    ForEachLine(text,
                [&](std::string_view line) { longest = std::max(longest, int(line.size())); });
    return longest;
}

}  // namespace

void ShowNoteBox(TWindowRef owner, std::string_view text) {
    TBoxRequest r;
    r.text = text;
    r.caption = "Hinweis";
    r.buttons = OneButton("OK", kIdOk);
    r.colourA = kButtonFace;
    r.width = std::max(40, LongestLine(text) + 4);
    r.maxLength = 255;
    ShowBox(owner, r);
}

void ShowNote(TWindowRef owner, std::string_view text) {
    if (InWindowNoteHook) {
        InWindowNoteHook(std::string(text));
        return;
    }
    ShowNoteBox(owner, text);
}

bool AskYesNoBox(TWindowRef owner, int x, int y, std::string_view text) {
    if (!ConfirmationsOn) {
        ShowStatusText(text);
        return UnattendedAnswer();
    }
    TBoxRequest r;
    r.text = ClipText(text, 255);
    r.caption = StandardCaptions.CaptionQuestion.str();
    r.buttons = YesNoButtons();
    r.width = 50;
    r.x = x;
    r.y = y;
    const int result = ShowTextBox(owner, r);
    return result == 1 || result == kIdYes;
}

bool AskYesNoWithOwner(TWindowRef owner, std::string_view text) {
    return owner ? AskYesNoBox(owner, 0, 0, text) : AskYesNoOwner(nullptr, text);
}

bool AskQuestion(TWindowRef owner, std::string_view text) {
    if (owner && InWindowQuestionHook) return InWindowQuestionHook(owner, std::string(text));
    return owner ? AskYesNoBox(owner, 0, 0, text) : AskYesNo(text);
}

bool AskYesNoBoxEx(TWindowRef owner, int width, int maxLength, std::string_view text,
                   std::string_view caption, TColorRef colourA, TColorRef colourB,
                   const TFont* font) {
    if (!owner) return true;
    if (!ConfirmationsOn) {
        ShowStatusText(text);
        return UnattendedAnswer();
    }
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = YesNoButtons();
    r.colourA = colourA;
    r.colourB = colourB;
    r.width = width;
    r.maxLength = maxLength;
    r.font = font;
    const int result = ShowTextBox(owner, r);
    return result == 1 || result == kIdYes;
}

bool AskYesNoBoxSized(TWindowRef owner, int width, int maxLength, std::string_view text,
                      std::string_view caption, TColorRef colourA, TColorRef colourB) {
    return AskYesNoBoxEx(owner, width, maxLength, text, caption, colourA, colourB,
                         DialogSettings.dialogFont);
}

void ShowPlainTextBox(TWindowRef owner, TColorRef colourA, TColorRef colourB, std::string_view text,
                      std::string_view caption, int y, int x, int maxLength, int width,
                      bool modal) {
    if (!owner || !MessagesOn) return;
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.colourA = colourA;
    r.colourB = colourB;
    r.x = x;
    r.y = y;
    r.maxLength = maxLength;
    r.width = width;
    r.modal = modal;
    r.font = DialogSettings.dialogFont;
    ShowTextBox(owner, r);
}

void ShowTextBoxModal(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                      std::string_view caption) {
    ShowPlainTextBox(owner, colour, colour, text, caption, 0, 0, int(text.size()), width, true);
}

void ShowTextBoxModeless(TWindowRef owner, TColorRef colour, int width, std::string_view text,
                         std::string_view caption) {
    ShowPlainTextBox(owner, colour, colour, text, caption, 0, 0, int(text.size()), width, false);
}

void ShowInfoBox(TWindowRef owner, int width, int maxLength, std::string_view text,
                 std::string_view caption, const IBitmap* picture, const TFont* font) {
    TBoxRequest r;
    r.text = text;
    r.caption = TranslateUiText(caption);
    r.colourA = kInfoTip;
    r.width = width;
    r.maxLength = maxLength;
    r.picture = picture;
    r.font = font;
    ShowTextBox(owner, r);
}

void ShowTextWindow(TWindowRef owner, int width, const TFont* font, std::string_view text,
                    std::string_view caption, const IBitmap* picture) {
    ShowInfoBox(owner, width, 1000, text, caption, picture, font);
}

void ErrorBoxPChar(TWindowRef owner, int maxLength, std::string_view caption,
                   std::string_view text) {
    QApplication::beep();
    if (!owner) return;
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = OneButton("OK", kIdOk);
    r.width = 50;
    r.maxLength = maxLength;
    ShowTextBox(owner, r);
}

void ErrorBoxStr(TWindowRef owner, int maxLength, std::string_view caption, std::string_view text) {
    ErrorBoxPChar(owner, maxLength, caption, text);
}

void ShowErrorBoxWithCaption(TWindowRef owner, std::string_view caption, std::string_view text) {
    if (MessagesOn) ErrorBoxPChar(owner, 255, caption, text);
}

void ErrorBoxTranslated(TWindowRef owner, int maxLength, std::string_view caption,
                        std::string_view text) {
    const std::string t = TranslateUiText(text);
    Listen(t);
    if (MessagesOn) {
        ErrorBoxStr(owner, maxLength, caption, t);
    } else {
        ShowStatusText(t);
    }
}

void ShowErrorBox(TWindowRef owner, std::string_view text) {
    // The text is translated and heard once; the box shows it as it is.
    const std::string t = ClipText(TranslateUiText(text), 255);
    Listen(t);
    if (!MessagesOn) {
        ShowStatusText(t);
    } else if (owner) {
        ErrorBoxStr(owner, 255, StandardCaptions.CaptionError.view(), t);
    } else {
        ErrorBoxStyled(nullptr, StandardCaptions.CaptionErrorUpper.view(), t);
    }
}

bool ShowWarningMsg(TWindowRef /*owner*/, std::string_view text) {
    if (MessagesOn) {
        ShowErrorCaption(nullptr, "", text);
    } else {
        ShowStatusText(text);
    }
    return true;
}

void ShowErrorBoxCaptioned(TWindowRef owner, std::string_view caption, std::string_view text) {
    const std::string t = ClipText(text, 255);
    if (!MessagesOn) {
        ShowStatusText(t);
        return;
    }
    Listen(t);
    TBoxRequest r;
    r.text = t;
    r.caption = caption;
    r.buttons = OneButton("OK", kIdOk);
    r.width = 50;
    ShowTextBox(owner, r);
}

void ShowInputErrorBox(TWindowRef owner, std::string_view text) {
    ShowErrorBoxCaptioned(owner, StandardCaptions.CaptionInputError.view(), text);
}

void CloseModelessBox() {
    Tboxdlg* box = BoxState.modelessBox;
    if (!box) return;
    if (BoxState.modelessOpen && !box->clearboxpending()) return;
    box->Form()->close();
    FreeModelessBox();
}

}  // namespace valdoran
