#pragma once
// A file written whole or not at all, in one call: a replacing TFile
// (file_io.h) takes the bytes; a failed write leaves the file as it was and
// no temporary file behind.

#include <string_view>

namespace valdoran {

// The name in the Windows form (MapPath).
bool WriteFileReplacing(std::string_view windowsPath, std::string_view bytes);

}  // namespace valdoran
