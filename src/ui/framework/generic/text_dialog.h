#pragma once
// The text window: a long text in a multi-line control, read-only or
// editable, modal or free-standing. A read-only window is as many lines
// high as the text needs wrapped at its width (at most the screen height
// less 5 lines, then it scrolls); an editable one takes the screen height
// and has "OK" and "Abbruch". The caller's alive flag is 1 while a
// free-standing window is open.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

struct TFont;

struct TTextDlgParams {
    bool rich = false;       // a rich-text control, "rich:" before the caption
    TColorRef colour = 0;    // background; 0 = the default
    int x = 0;               // pixels; both 0: placed by the base dialog
    int y = 0;
    int width = 80;          // columns
    int lines = 10;
    bool hScroll = false;    // a horizontal scroll bar (lines are not wrapped)
    const TFont* font = nullptr;
    std::string caption;     // 80
    int maxLength = 1000;
    bool editable = false;
    bool modal = true;
    bool buttons = true;
    bool sizeable = false;
};

class tmultlineinputdlg : public Tvxdialog {
  public:
    // writeBack: the caller's buffer an editable window writes on OK (none:
    // the window keeps the text for itself).
    tmultlineinputdlg(TWindowRef owner, const TTextDlgParams& params, std::string_view text,
                      std::string* writeBack, std::uint8_t* alive);
    ~tmultlineinputdlg() override;
    void SetupWindow() override;
    bool canclose() override;
    void CloseByFrame() override;
    // The lines the text control is high.
    int Lines() const { return lines_; }

  private:
    TTextDlgParams params_;
    std::string text_;
    std::string* writeBack_;
    std::uint8_t* alive_;
    int lines_ = 0;
};

using TTextWindowRef = std::unique_ptr<tmultlineinputdlg>;

// The lines a text needs when each of its lines is wrapped at the width
// (the last line counts without a line end; at least 1).
int TextLinesWrapped(std::string_view text, int width);

// A read-only text window: modal waits and frees it; modeless shows it,
// sets the alive flag and leaves it in the window variable for the caller.
void ShowTextDlg(TWindowRef owner, TTextDlgParams params, std::string_view text,
                 std::uint8_t& alive, TTextWindowRef& window);
// The general form: modal gives ok = OK and frees the window; modeless
// shows it, sets the alive flag and leaves it in the window variable.
bool ShowTextDlgEx(TWindowRef owner, const TTextDlgParams& params, std::string& text,
                   std::uint8_t& alive, TTextWindowRef& window);
// A modal read-only text on the tooltip colour with one "OK"; an empty
// text shows "Keine Information vorhanden" instead.
void ShowInfoText(TWindowRef owner, int width, int lines, std::string_view caption,
                  int maxLength, std::string_view text);
// Modeless; a window still alive in the variable is freed first.
void ShowTextWindow(TWindowRef owner, TTextDlgParams params, std::string_view text,
                    std::uint8_t& alive, TTextWindowRef& window);
void ShowTextWithFont(TWindowRef owner, TTextDlgParams params, std::string_view text);
// Editable and modal; true on OK with the edited text in the buffer.
bool EditTextModal(TWindowRef owner, int width, int lines, int maxLength,
                   std::string_view caption, std::string& text);

}  // namespace valdoran
