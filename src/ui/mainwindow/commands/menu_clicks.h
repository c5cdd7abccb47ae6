#pragma once
// The one click path of every menu entry: decides whether the entry's
// command may run now and hands its code to the window's dispatcher.
//
// A click is ignored while a media file plays (unless the player has
// stopped, which ends the playback) and while the main window is still
// being set up; a click while an Autoplay step is pending (outside trace
// mode) stops Autoplay first.

#include <functional>

namespace valdoran {

class TACW;
class TMenuItem;

struct TMenuClickState {
    bool mediaPlaying = false;              // set by the media commands
    std::function<bool()> mediaPlayerStopped;  // none: still playing
};

TMenuClickState& MenuClicks();

void MenuItemProc(TACW& window, TMenuItem& item);

}  // namespace valdoran
