/*
 * Reads and writes values and link marks inside the raw camera block, checking the entry index
 * before each access, and holds the one scene record shared by its callers.
 */
#include "project/visu/kamera_param.h"

#include <cstring>

namespace valdoran {

namespace {

bool ValidEntry(int entry) {
    return entry >= 0 && entry < kKameraEntries;
}

}  // namespace

Extended KameraValue(const TKameraParamRec& rec, int entry) {
    if (!ValidEntry(entry)) return 0;
    TReal6 v;
    // Copied bytewise because the block is a plain byte array; entry 2 has its value at bytes 36
    // to 41 and its link mark at 48.
    std::memcpy(&v, rec.bytes.data() + KameraEntryAt(entry), sizeof v);
    return v.ToExtended();
}

void SetKameraValue(TKameraParamRec& rec, int entry, Extended value) {
    if (!ValidEntry(entry)) return;
    const TReal6 v = TReal6::From(value);
    std::memcpy(rec.bytes.data() + KameraEntryAt(entry), &v, sizeof v);
}

bool KameraLinked(const TKameraParamRec& rec, int entry) {
    return ValidEntry(entry) && rec.bytes[KameraEntryAt(entry) + kKameraLinkActiveAt] != 0;
}

void SetKameraLinked(TKameraParamRec& rec, int entry, bool linked) {
    if (ValidEntry(entry)) rec.bytes[KameraEntryAt(entry) + kKameraLinkActiveAt] = linked ? 1 : 0;
}

bool KameraAnyLinked(const TKameraParamRec& rec) {
    for (int e : {kKamHub, kKamDreh, kKamKipp, kKamX, kKamY, kKamZ})
        if (KameraLinked(rec, e)) return true;
    return false;
}

TSceneSettings& CurrentScene() {
    // Created on the first call; later calls return the same object, so changes persist.
    static TSceneSettings scene;
    return scene;
}

}  // namespace valdoran
