#pragma once
// A process record as the bytes of a whole-record file or data section.

#include <cstdint>
#include <span>
#include <vector>

#include "project/records/process.h"

namespace valdoran {

// The record's bytes exactly as held in memory.
std::vector<std::uint8_t> ProzessImage(const Prozess& p);

// Takes a record from its bytes. Anything but exactly sizeof(Prozess)
// bytes is refused (false) and leaves the record unchanged.
bool ProzessFromImage(std::span<const std::uint8_t> bytes, Prozess& p);

}  // namespace valdoran
