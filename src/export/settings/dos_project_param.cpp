/*
 * Builds the target's 236-byte settings record from the full project settings and writes it to a
 * file. The name goes first, as a length byte and its characters; a table of offset, size and
 * source then drives plain byte copies, so no field is converted on the way.
 */
#include "export/settings/dos_project_param.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "foundation/text/record_text.h"
#include "project/files/project_files.h"

namespace valdoran {

namespace {

// The entries leave no gap from byte 41 to byte 235: each offset is the previous one plus its
// size, as in 105 + 120 = 225.
constexpr TDosParamField kFields[] = {
    {41, 2, 309},    {43, 1, 311},    {44, 1, 313},   {45, 1, 315},   {46, 1, 445},
    {47, 1, 446},    {48, 1, 447},    {49, 1, 450},   {50, 1, 783},   {51, 1, 826},
    {52, 1, 827},    {53, 1, 828},    {54, 1, 1274},  {55, 1, 1275},  {56, 1, 1357},
    {57, 1, 1359},   {58, 1, 1996},   {59, 2, 437},   {61, 2, 439},   {63, 4, 305},
    {67, 6, 1449},   {73, 4, 451},    {77, 4, 767},   {81, 4, 775},   {85, 4, 2079},
    {89, 16, 1980},  {105, 120, 317}, {225, 4, 1205}, {229, 4, 1209}, {233, 2, 1213},
    {235, 1, 1215},
};

}  // namespace

std::span<const TDosParamField> DosProjektParamFields() {
    return kFields;
}

TDosProjektParamRec CopySettingsForExport(const TProjektParamRec& param) {
    // The farthest entry copies 4 bytes from offset 2079, so the source must reach byte 2082.
    static_assert(sizeof(TProjektParamRec) > 2083);
    const auto* src = reinterpret_cast<const std::uint8_t*>(&param);
    TDosProjektParamRec rec;
    // The name: at most 39 of its 40 characters.
    const std::string name = ShortStrAt(param, 0, 39);
    rec.bytes[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&rec.bytes[1], name.data(), name.size());
    for (const TDosParamField& f : kFields) std::memcpy(&rec.bytes[f.offset], src + f.source, f.size);
    return rec;
}

bool WriteDosProjektParamFile(std::string_view path, const TDosProjektParamRec& rec) {
    return WriteSingleRecord(path, rec.bytes);
}

}  // namespace valdoran
