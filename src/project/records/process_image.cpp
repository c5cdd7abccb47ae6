/*
 * Copies a process to and from raw bytes, relying on the fixed packed layout; only the length is
 * checked, the field values are taken over as they are.
 */
#include "project/records/process_image.h"

#include <cstring>

namespace valdoran {

std::vector<std::uint8_t> ProzessImage(const Prozess& p) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&p);
    return std::vector<std::uint8_t>(first, first + sizeof(Prozess));
}

bool ProzessFromImage(std::span<const std::uint8_t> bytes, Prozess& p) {
    if (bytes.size() != sizeof(Prozess)) return false;
    std::memcpy(static_cast<void*>(&p), bytes.data(), sizeof(Prozess));
    return true;
}

}  // namespace valdoran
