/*
 * Creates the media service, hands its address to the program's routine targets and sends the
 * foundation's wave-file requests to the waited playback.
 */
#include "services/media/install_media_player.h"

#include <memory>

#include "engine/program/program_startup.h"
#include "foundation/messages/media.h"
#include "services/media/media_player.h"

namespace valdoran {

namespace {
std::unique_ptr<TMediaService> Installed;
}  // namespace

TMediaService* InstallMediaPlayer(ValdoranProgram& program) {
    RoutineTargets& t = program.Context().targets;
    // A second call frees the earlier service, so pointers returned before go stale.
    Installed = std::make_unique<TMediaService>();
    t.media = Installed.get();
    PlayMediaFileNotifyHook = [](const TMediaPlayRequest& r) {
        PlayMediaFileWait(0, 0, 0, r.fileName, -1);
    };
    return Installed.get();
}

bool MediaIdle() {
    return Installed && Installed->Idle();
}

}  // namespace valdoran
