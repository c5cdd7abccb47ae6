/*
 * Passes beeps and wave files on to hooks, both silenced by the same MediaFlags check.
 */
#include "foundation/messages/media.h"

#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"

namespace valdoran {

std::function<void(const TMediaPlayRequest&)> PlayMediaFileNotifyHook;
std::function<void()> SystemBeepHook;

void SystemBeep() {
    if (MediaFlags == 0 && SystemBeepHook) SystemBeepHook();
}

bool IsWavFile(std::string_view name) {
    return UpperCaseStr(GetFileExt(name)) == "WAV" && FileExists(name);
}

void PlayWaveFile(TWindowRef owner, int mode, std::string_view name, bool& isWav) {
    if (MediaFlags != 0) return;
    // Set before the hook is looked at, so a true isWav says that the file is a wave file, not
    // that a player was there to play it.
    isWav = IsWavFile(name);
    if (isWav && PlayMediaFileNotifyHook) {
        PlayMediaFileNotifyHook(TMediaPlayRequest{kMediaKindWave, owner, mode, std::string(name)});
    }
}

}  // namespace valdoran
