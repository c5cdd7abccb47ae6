/*
 * Holds one process-wide set of object definitions that is filled on demand: naming the files only
 * drops the loaded flag, and the next request for the loaded set reads them. Saving writes what
 * the set holds at that moment and does not load first, so a change has to start from the loaded
 * set.
 */
#include "visu/hierarchy/system_objects.h"

#include <algorithm>

#include "project/files/legacy_formats.h"
#include "project/visu/visu_record.h"

namespace valdoran {

TSystemObjects& SystemObjects() {
    static TSystemObjects s;
    return s;
}

void SetSystemObjectFiles(const std::string& vst, const std::string& vss, const std::string& vzs) {
    TSystemObjects& s = SystemObjects();
    s.vst = vst;
    s.vss = vss;
    s.vzs = vzs;
    s.loaded = false;
}

TSystemObjects& LoadedSystemObjects() {
    TSystemObjects& s = SystemObjects();
    if (s.loaded) return s;
    // Set before the read, so a failed read leaves an empty set and is not tried again until the
    // files are named anew.
    s.loaded = true;
    s.set->fill(0);
    s.count = 0;
    std::uint16_t count = 0;
    if (!s.vst.empty() && ReadSystemObjects(s.vst, s.vss, s.vzs, *s.set, count))
        s.count = std::min<int>(count, static_cast<int>(kMaxVisuElemente));
    else
        s.set->fill(0);
    ClearVisuControlLinks(static_cast<std::size_t>(s.count), *s.set);
    return s;
}

bool SaveSystemObjects() {
    TSystemObjects& s = SystemObjects();
    if (s.vst.empty()) return false;
    SetVisuHeadCount(VisuRecord(*s.set, 0), static_cast<std::uint16_t>(s.count));
    return WriteSystemObjects(s.vst, *s.set, static_cast<std::uint16_t>(s.count));
}

}  // namespace valdoran
