#pragma once
// Playing wave files through the media service.
//
// Hook: PlayMediaFileNotifyHook is the media service's player (it opens the
// file, plays it, returns at once and calls its end-of-media handler when
// playing ends). Until the media service installs it, nothing is played.
// MediaFlags blocks all sound output while it is not 0.
// SystemBeepHook sounds the system's simple beep; the window layer installs
// it. Until then a beep sounds nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

// The media kind of wave files.
inline constexpr int kMediaKindWave = 10;

// Not 0: sound output is blocked.
inline std::uint16_t MediaFlags = 0;

struct TMediaPlayRequest {
    int kind = kMediaKindWave;
    TWindowRef owner = nullptr;
    int mode = 0;
    std::string fileName;  // Windows form
};
// Empty: sound output does nothing.
extern std::function<void(const TMediaPlayRequest&)> PlayMediaFileNotifyHook;

// True when the extension, in upper case, is "WAV" and the file exists.
bool IsWavFile(std::string_view name);

// Nothing at all (isWav untouched) while sound output is blocked; else
// isWav = IsWavFile(name), and a wave file is handed to the media service.
void PlayWaveFile(TWindowRef owner, int mode, std::string_view name, bool& isWav);

extern std::function<void()> SystemBeepHook;
// The system beep, unless sound output is blocked.
void SystemBeep();

}  // namespace valdoran
