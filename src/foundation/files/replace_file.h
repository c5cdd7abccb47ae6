#pragma once
// A file written whole or not at all: the bytes go to a temporary file
// beside it, which then replaces the file; a failed write leaves the file
// as it was and no temporary file behind.

#include <string_view>

namespace valdoran {

// The name in the Windows form (MapPath).
bool WriteFileReplacing(std::string_view windowsPath, std::string_view bytes);

}  // namespace valdoran
