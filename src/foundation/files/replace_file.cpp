#include "foundation/files/replace_file.h"

#include <filesystem>
#include <fstream>

#include "foundation/files/path_map.h"

namespace valdoran {

bool WriteFileReplacing(std::string_view windowsPath, std::string_view bytes) {
    const std::filesystem::path to(MapPath(windowsPath));
    std::filesystem::path temp = to;
    temp += ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        written = out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temp, to, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace valdoran
