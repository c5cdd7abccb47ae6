/*
 * Connects a session with the model, data sets and file name table it refers to, all of which must
 * outlive it. The constructor installs callbacks that capture the session, and the destructor
 * takes them back before they could reach a destroyed object. The small getters ask an optional
 * service first and otherwise use a built-in default.
 */
#include "project/session/project_session.h"

#include <random>

#include "project/model/change_marks.h"

namespace valdoran {

std::uint32_t ProjektLoadCounter = 0;
std::uint8_t RunPermitted = 0;
std::uint8_t ProjektLoadTrace = 0;

TProjektSession::TProjektSession(ProjectModel& m, VisuDatasets& sets, TProjektFileNameTable& names)
    : model(m), visuSets(sets), fileNames(names), cast(std::make_unique<TCastTable>()) {
    ProjektOglChangedHook = [this] { return oglProjekt[kOglParamChangedAt]; };
    model.protokoll.fileNameSource = [this] { return fileNames.Name(pfProtokoll); };
}

TProjektSession::~TProjektSession() {
    model.protokoll.fileNameSource = nullptr;
    ResetChangeMarkHooks();
}

bool TProjektSession::RescueMode() const {
    return services.rescueMode ? services.rescueMode() : false;
}

TFontDescBytes TProjektSession::ProgramDefaultFont() const {
    return services.programDefaultFont ? services.programDefaultFont() : TFontDescBytes{};
}

int TProjektSession::RandomProjektId() const {
    if (services.randomProjektId) return services.randomProjektId();
    // Seeded once, at the first call that needs it, and shared by all sessions.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 254)(engine);
}

}  // namespace valdoran
