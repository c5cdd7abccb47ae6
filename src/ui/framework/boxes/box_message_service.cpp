/*
 * Answers the message service's requests with text boxes owned by the main window, or with no
 * owner while there is no main window. Each request is turned into a caption and a button list,
 * passes through Show into ShowTextBox, and the number that comes back is mapped to what the
 * service expects: a bool for dialog kinds, an ID constant for system boxes. Information, error
 * and warning boxes ignore that number and report true.
 */
#include "ui/framework/boxes/box_message_service.h"

#include "foundation/text/captions.h"
#include "platform/application.h"
#include "platform/message_boxes_qt.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"

namespace valdoran {

namespace {

TWindowRef MainOwner() {
    TApplication* app = TApplication::Instance();
    return app && app->MainWindow() ? app->MainWindow()->Ref() : nullptr;
}

// The width of 50 is only a starting value, since ShowTextBox measures the text and replaces it: a
// longest line of 30 chars gives 30 / 2 + 10 = 25.
int Show(const std::string& caption, const std::string& text, const TBoxButtons& buttons) {
    TBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.width = 50;
    return ShowTextBox(MainOwner(), r);
}

// Takes at most three entries, the number of button slots in a box; the index is not checked here.
TBoxButtons Buttons(std::initializer_list<std::pair<std::string, int>> list) {
    TBoxButtons b;
    for (const auto& [caption, id] : list) {
        b.captions[std::size_t(b.count)] = caption;
        b.ids[std::size_t(b.count)] = id;
        ++b.count;
    }
    return b;
}

TBoxButtons YesNo() {
    return Buttons(
        {{StandardCaptions.CaptionYes.str(), kIdYes}, {StandardCaptions.CaptionNo.str(), kIdNo}});
}

// A clicked yes button closes a modal box with 1, while a headless question answers with kIdYes,
// so both count.
bool IsYes(int result) {
    return result == 1 || result == kIdYes;
}

}  // namespace

bool TDialogMessageBoxes::MessageDialog(TMessageDlgKind kind, const std::string& text) {
    switch (kind) {
        case TMessageDlgKind::Information:
            Show("Hinweis", text, Buttons({{"OK", kIdOk}}));
            return true;
        case TMessageDlgKind::Error:
            Show(StandardCaptions.CaptionErrorUpper.str(), text, Buttons({{"OK", kIdOk}}));
            return true;
        case TMessageDlgKind::Warning:
            Show(StandardCaptions.CaptionAttention.str(), text, Buttons({{"OK", kIdOk}}));
            return true;
        case TMessageDlgKind::Confirmation:
            return IsYes(Show(StandardCaptions.CaptionQuestion.str(), text, YesNo()));
    }
    return false;
}

int TDialogMessageBoxes::SystemBox(const std::string& caption, const std::string& text,
                                   std::uint32_t flags) {
    std::string c = caption;
    if (c.empty()) {
        // The low four bits of the flags choose the buttons, the next four the icon; either one
        // can mark an uncaptioned box as a question.
        c = (flags & 0xF0) == MB_ICONQUESTION || (flags & 0x0F) == MB_YESNO
                ? StandardCaptions.CaptionQuestion.str()
                : StandardCaptions.CaptionMessage.str();
    }
    const std::string yes = StandardCaptions.CaptionYes.str();
    const std::string no = StandardCaptions.CaptionNo.str();
    const std::string cancel = StandardCaptions.CaptionCancel.str();
    switch (flags & 0x0F) {
        case MB_YESNO: {
            const int r = Show(c, text, YesNo());
            return IsYes(r) ? IDYES : IDNO;
        }
        case MB_YESNOCANCEL: {
            const int r = Show(c, text, Buttons({{yes, kIdYes}, {no, kIdNo}, {cancel, 3}}));
            return IsYes(r) ? IDYES : r == kIdNo ? IDNO : IDCANCEL;
        }
        case MB_OKCANCEL: {
            const int r = Show(c, text, Buttons({{"OK", kIdOk}, {cancel, kIdCancel}}));
            return r == 1 ? IDOK : IDCANCEL;
        }
        default:
            Show(c, text, Buttons({{"OK", kIdOk}}));
            return IDOK;
    }
}

TDialogMessageBoxes& DialogMessageBoxes() {
    static TDialogMessageBoxes boxes;
    return boxes;
}

}  // namespace valdoran
