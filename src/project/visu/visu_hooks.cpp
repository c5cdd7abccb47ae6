/*
 * Keeps the replaceable services as process-wide state: one engine pointer and one choice hook.
 * VisuEngine falls back to the headless engine while none is installed, so callers need no null
 * test.
 */
#include "project/visu/visu_hooks.h"

#include <algorithm>

namespace valdoran {

std::uint16_t IVisuEngine::ShowVisuDatensatz(int, std::uint16_t, VisuDatensatzSlot&, TWindowRef) {
    return 0;
}

void IVisuEngine::InitVisuControlState(VisuRecordSpan element) {
    std::fill(element.begin() + kVisuControlIndexAt, element.begin() + kVisuControlLinksEnd, 0);
}

namespace {

IVisuEngine headlessEngine;
IVisuEngine* installedEngine = nullptr;

int Cancelled(TWindowRef, const std::string&, const std::string&, const std::vector<std::string>&,
              int) {
    return 0;
}

}  // namespace

ChooseListEntryFn ChooseListEntryHook = Cancelled;

// Only the pointer is kept, so the engine must stay alive until another or nullptr is installed.
void InstallVisuEngine(IVisuEngine* engine) {
    installedEngine = engine;
}

IVisuEngine& VisuEngine() {
    return installedEngine ? *installedEngine : headlessEngine;
}

void ResetVisuHooks() {
    installedEngine = nullptr;
    ChooseListEntryHook = Cancelled;
}

}  // namespace valdoran
