/*
 * Maps a Windows-form name to its Linux path and returns what ReplaceFileContent reports for the
 * bytes.
 */
#include "foundation/files/replace_file.h"

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"

namespace valdoran {

bool WriteFileReplacing(std::string_view windowsPath, std::string_view bytes) {
    return ReplaceFileContent(MapPath(windowsPath), bytes);
}

}  // namespace valdoran
