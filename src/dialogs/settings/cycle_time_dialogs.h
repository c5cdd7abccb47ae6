#pragma once
// The cycle time dialogs opened alone: the cycle times page of the project
// settings with its own buttons, and the reduced cycle time dialog
// ("Projekttaktzeiten") of the user program.

#include <cstdint>

#include "dialogs/settings/project_settings_pages.h"

namespace valdoran {

// The reduced cycle time dialog: the three cycle times and the
// asynchronous visualisation. This system has no direct timer-chip access:
// in place of the "Erweiterte Zeitauflösung" box a line says that the
// system's timer is used, and the caller's flag keeps its value.
class Tuserprojekttaktdlg : public TProjektParamPage {
  public:
    Tuserprojekttaktdlg(TWindowRef owner, TProjektParamRec& rec, std::uint8_t& extendedResolution);
    void SetupWindow() override;
    bool ReadInto(TProjektParamRec& target) override;

  private:
    std::uint8_t& extendedResolution_;
};

// The text shown where the timer-chip switch would stand.
inline constexpr const char* kSystemTimerText = "Es wird der Timer dieses Systems verwendet.";

// The cycle times page alone; true on OK, then the owner is repainted.
bool ShowProjectCycleDlg(TWindowRef owner, TProjektParamRec& rec);
// The reduced cycle time dialog; true on OK.
bool ShowUserCycleDlg(TWindowRef owner, TProjektParamRec& rec, std::uint8_t& extendedResolution);

}  // namespace valdoran
