#pragma once
// The reduced project settings of the target program (".PRE", 236 bytes):
// every field a copy of a field of the project settings, at the offsets
// the target program reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr std::size_t kDosProjektParamSize = 236;

// The record as bytes: the target reads it field by field at fixed offsets.
struct TDosProjektParamRec {
    std::array<std::uint8_t, kDosProjektParamSize> bytes{};
};

// One field: its offset in the record, its size and its source offset in
// the project settings record.
struct TDosParamField {
    std::uint16_t offset;
    std::uint16_t size;
    std::uint16_t source;
};
// The fields in record order (the name first: 39 characters of capacity 40).
std::span<const TDosParamField> DosProjektParamFields();

TDosProjektParamRec CopySettingsForExport(const TProjektParamRec& param);

// Writes the record as the single record of the file (temporary file, then
// rename); false when it could not be written.
bool WriteDosProjektParamFile(std::string_view path, const TDosProjektParamRec& rec);

}  // namespace valdoran
