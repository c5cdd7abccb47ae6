#pragma once
// The settings a run's start reads that the records keep in their
// unnamed blocks: named here, read and written in place.

#include <cstddef>
#include <cstdint>

#include "project/program/program_param.h"
#include "project/settings/project_param.h"

namespace valdoran {

static_assert(offsetof(TProjektParamRec, further785) == 785);
static_assert(offsetof(TProjektParamRec, further2275) == 2275);
static_assert(offsetof(TProgParamRec, further67) == 67);

// The run display mode a run starts with (0..6; above 6 counts as 6): the
// byte 785 that the settings page's "Start-Ablaufzeigart" writes.
inline std::uint8_t& StartAnzeigemodus(TProjektParamRec& s) {
    return s.further785;
}

// The data refresh of the run display: the automatic-refresh flag (byte 1
// of the block) and the refresh interval in ms (bytes 2 and 3, 0..65500).
inline bool DataRefreshAuto(const TProjektParamRec& s) {
    return s.further2275[1] != 0;
}
inline std::uint16_t DataRefreshIntervalMs(const TProjektParamRec& s) {
    return std::uint16_t(s.further2275[2] | (s.further2275[3] << 8));
}
inline void SetDataRefresh(TProjektParamRec& s, bool automatic, std::uint16_t intervalMs) {
    s.further2275[1] = automatic ? 1 : 0;
    s.further2275[2] = std::uint8_t(intervalMs & 0xFF);
    s.further2275[3] = std::uint8_t(intervalMs >> 8);
}

// Program setting 67: a changed project is saved before a run without
// asking.
inline bool SaveBeforeRunUnasked(const TProgParamRec& p) {
    return p.further67 != 0;
}
inline void SetSaveBeforeRunUnasked(TProgParamRec& p, bool on) {
    p.further67 = on ? 1 : 0;
}

}  // namespace valdoran
