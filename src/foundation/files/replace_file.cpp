#include "foundation/files/replace_file.h"

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"

namespace valdoran {

bool WriteFileReplacing(std::string_view windowsPath, std::string_view bytes) {
    TFile file;
    if (!file.Open(MapPath(windowsPath), TFileMode::Replace)) return false;
    try {
        file.Write(bytes);
        file.Close();
        return true;
    } catch (...) {
        file.Discard();
        return false;
    }
}

}  // namespace valdoran
