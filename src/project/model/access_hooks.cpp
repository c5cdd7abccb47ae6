/*
 * Wraps the optional program hooks in calls that test them first, so callers need no check of
 * their own and a missing hook yields its default. The add-in functions are handed out as a raw
 * set, so there the caller must test before calling.
 */
#include "project/model/access_hooks.h"

#include "foundation/time/system_clock.h"

namespace valdoran {

std::function<bool()> UserModeHook;
std::function<TCodeExportNaming()> CodeExportNamingHook;
std::function<TLinZeit()> ProgramLinZeitHook;
std::function<void(TReal6)> MaxRechendauerHook;
std::function<void(std::string_view)> ProtokollLineTimeHook;

TAddinVarHooks& AddinVarHooks() {
    static TAddinVarHooks hooks;
    return hooks;
}

bool UserMode() {
    return UserModeHook && UserModeHook();
}

TCodeExportNaming CodeExportNaming() {
    return CodeExportNamingHook ? CodeExportNamingHook() : TCodeExportNaming{};
}

TLinZeit ProgramLinZeit() {
    return ProgramLinZeitHook ? ProgramLinZeitHook() : GetNowLinZeit();
}

void SetMaxRechendauer(TReal6 ms) {
    if (MaxRechendauerHook) MaxRechendauerHook(ms);
}

void AddProtokollLineTime(std::string_view text) {
    if (ProtokollLineTimeHook) ProtokollLineTimeHook(text);
}

void ResetAccessHooks() {
    UserModeHook = nullptr;
    CodeExportNamingHook = nullptr;
    ProgramLinZeitHook = nullptr;
    MaxRechendauerHook = nullptr;
    ProtokollLineTimeHook = nullptr;
    // Assigns into the static object, so references already held see the emptied hooks.
    AddinVarHooks() = TAddinVarHooks{};
}

}  // namespace valdoran
