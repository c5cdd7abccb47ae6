/*
 * Turns the file name held in a text variable into a path, or refuses it. RoutineFilePath fetches
 * and clips the text, ProjectFilePath has IsConfinedFileName check it before joining it to the
 * project folder, and a refusal goes to the dispatcher as a routine error line.
 */
#include "engine/routines/routine_file_names.h"

#include "engine/routines/target_routine_support.h"

#include "foundation/text/short_string.h"

namespace valdoran {

bool IsConfinedFileName(std::string_view name) {
    if (name.empty()) return false;
    if (name.front() == '\\' || name.front() == '/') return false;
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string_view part =
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Windows drops trailing dots and blanks of a component: "..." and ". ." mean "..".
        const std::size_t kept = part.find_last_not_of(". ");
        if (part.find("..") != std::string_view::npos && kept == std::string_view::npos)
            return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool ProjectFilePath(const TProjektFileNameTable& names, std::string_view name,
                     std::string& path) {
    path.clear();
    if (!IsConfinedFileName(name)) return false;
    std::string folder = names.Name(pfFolder);
    // An empty folder gets no separator, since a leading "\" would point to the drive's root;
    // "C:\P" and "a.txt" give "C:\P\a.txt".
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    path = folder + std::string(name);
    return true;
}

std::string RefusedFileNameText(std::string_view name) {
    return "Dateiname nicht erlaubt:" + std::string(name);
}

bool RoutineFilePath(SysRoutineDispatcher& d, RoutineContext& c, bool isFunction, int routine,
                     int n, std::size_t cut, std::string& path) {
    // Clipping comes before the check, so the name tested is exactly the name used.
    const std::string name = ClipText(TextVarDisplayText(c, n), cut);
    if (ProjectFilePath(c.fileNames, name, path)) return true;
    d.ProtocolRoutineError(isFunction, routine, RefusedFileNameText(name));
    return false;
}

}  // namespace valdoran
