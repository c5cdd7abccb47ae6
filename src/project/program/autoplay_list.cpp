/*
 * Converts the autoplay data between raw bytes and the typed record by plain copying, and bounds
 * the stored entry count.
 */
#include "project/program/autoplay_list.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "project/program/program_data_files.h"

namespace valdoran {

static_assert(std::is_same_v<TAutoplayListBytes, TAutoplayParamBytes>);

TAutoplayListRec AutoplayListOf(const TAutoplayListBytes& bytes) {
    TAutoplayListRec list;
    std::memcpy(&list, bytes.data(), sizeof list);
    return list;
}

void StoreAutoplayList(const TAutoplayListRec& list, TAutoplayListBytes& bytes) {
    std::memcpy(bytes.data(), &list, sizeof list);
}

int AutoplayEntryCount(const TAutoplayListRec& list) {
    // The copy is needed because std::clamp takes references to one common type, which a packed
    // 16-bit field cannot supply.
    const int count = list.count;
    return std::clamp(count, 0, kMaxAutoplayEntries);
}

}  // namespace valdoran
