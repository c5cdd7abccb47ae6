/*
 * Carries out searches, size queries, deletion, copying and directory changes on names that
 * MapPath turns into Linux paths. A search reads the folder once in MatchingNames, and
 * FindNextFileName only steps through that list, so files that come or go meanwhile do not show.
 * FileExists and GetFileInfo rest on the same list and follow its mask rules. The copy routines
 * build on CopyFileChecked, which works on a temporary neighbour of the target. ChangeDir alters
 * the current directory of the whole process, and with it what relative names mean afterwards.
 */
#include "foundation/files/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/text/char_class.h"
#include "foundation/text/cp1252.h"
#include "foundation/files/file_dates.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxShortCopyName = 10;

// Only the latest "*" is remembered: on a mismatch the scan returns to just after it and lets it
// swallow one more character. Name "AAB" with mask "*AB" fails at the second A, restarts at name
// index 1 and then matches.
bool MatchMask(std::string_view name, std::string_view mask) {
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || ToUpperChar(mask[m]) == ToUpperChar(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// The directory part of a search path and the mask after it ("/" counts as a
// separator, as it does for MapPath).
TDirAndName SplitSearchPath(std::string_view path) {
    std::size_t sep = path.find_last_of("\\/");
    // Without a slash the colon divides, so "C:*.TXT" gives "C:" and "*.TXT".
    if (sep == std::string_view::npos) sep = path.rfind(':');
    if (sep == std::string_view::npos) return {std::string(), std::string(path)};
    return {std::string(path.substr(0, sep + 1)), std::string(path.substr(sep + 1))};
}

std::vector<std::string> MatchingNames(std::string_view path, bool withDirs) {
    std::vector<std::string> names;
    const TDirAndName parts = SplitSearchPath(path.substr(0, kMaxPathLen));
    if (parts.name.empty()) return names;
    std::error_code ec;
    const fs::path folder = MapPath(parts.dir);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that one entry without a readable state, such as a link to
        // nothing, is skipped and does not end the loop.
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (statusError || !fs::exists(status)) continue;
        if (fs::is_directory(status) && !withDirs) continue;
        const std::optional<std::string> name = WindowsEntryName(it->path().filename().string());
        if (!name || name->size() > kMaxPathLen || !MatchesFileMask(*name, parts.name)) continue;
        names.push_back(*name);
    }
    // The byte comparison settles names that differ only in case, which Linux allows side by side;
    // without it their order would not be fixed.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperCaseStr(a), ub = UpperCaseStr(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
    if (MatchMask(name, mask)) return true;
    const bool noDot = name.find('.') == std::string_view::npos;
    // The mask "*.*" fails on "README" above because of its dot, then matches here as "*".
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && noDot)
        return MatchMask(name, mask.substr(0, mask.size() - 2));
    if (!mask.empty() && mask.back() == '.' && noDot)
        return MatchMask(name, mask.substr(0, mask.size() - 1));
    return false;
}

bool FileExists(std::string_view path) {
    return !path.empty() && !MatchingNames(path, false).empty();
}

bool FindFirstFileName(std::string_view path, bool withDirs, TFileSearch& search,
                       std::string& name) {
    search = TFileSearch{};
    search.names = MatchingNames(path, withDirs);
    return FindNextFileName(search, name);
}

bool FindNextFileName(TFileSearch& search, std::string& name) {
    if (search.next >= search.names.size()) {
        name.clear();
        return false;
    }
    name = search.names[search.next++];
    return true;
}

TFileInfo GetFileInfo(std::string_view path) {
    TFileInfo info;
    TFileSearch search;
    std::string name;
    if (path.empty() || !FindFirstFileName(path, false, search, name)) return info;
    // Split with the same length limit as in MatchingNames, so the name is joined to the folder it
    // was found in.
    const TDirAndName parts = SplitSearchPath(path.substr(0, kMaxPathLen));
    TFileStamp stamp;
    if (!ReadFileStamp(fs::path(MapPath(parts.dir)) / Utf8(name), stamp)) return info;
    FileLinZeitAndSize(stamp, info.time, info.size);
    info.found = true;
    return info;
}

std::int64_t GetFileSizeBytes(std::string_view path) {
    const std::string file = MapPath(path);
    std::error_code ec;
    // Linux can open a directory for reading, so the stream test below would not be enough to turn
    // it away.
    if (fs::is_directory(file, ec)) return 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

std::int64_t DiskFreeBytes(std::string_view folder) {
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(MapPath(folder), ec);
    if (ec) return -1;
    return static_cast<std::int64_t>(space.available);
}

bool EraseFile(std::string_view path) {
    if (path.empty()) return false;
    const std::string file = MapPath(path);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a directory can be deleted, and only
    // the link goes.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || fs::is_directory(status)) return false;
    return fs::remove(file, ec) && !ec;
}

bool MakeDir(std::string_view path) {
    std::string_view dir = path.substr(0, kMaxPathLen);
    // The text "\" becomes empty here and is refused below.
    if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.remove_suffix(1);
    if (dir.empty()) return false;
    std::error_code ec;
    return fs::create_directory(MapPath(dir), ec) && !ec;
}

bool ChangeDir(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::current_path(MapPath(path.substr(0, kMaxPathLen)), ec);
    return !ec;
}

int CopyFileChecked(std::string_view source, std::string_view target, int& sysError) {
    sysError = 0;
    const std::string from = MapPath(source.substr(0, kMaxPathLen));
    const std::string to = MapPath(target.substr(0, kMaxPathLen));
    std::error_code ec;
    const fs::file_status status = fs::status(from, ec);
    if (ec || !fs::is_regular_file(status)) {
        // Without a system error, a source that is neither file nor directory, such as a device,
        // reports ENOENT.
        sysError = ec ? ec.value() : (fs::is_directory(status) ? EISDIR : ENOENT);
        return kCopyFailed;
    }
    if (fs::is_directory(to, ec)) {
        sysError = EISDIR;
        return kCopyFailed;
    }
    // Lies in the target's folder because rename cannot cross file systems.
    const std::string partial = to + ".valdoran-copy~";
    // Sets ec anew, so an error left by the directory test on a target that does not exist yet has
    // no effect.
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        std::error_code timeError;  // keeping the time is not worth failing the copy
        const fs::file_time_type modified = fs::last_write_time(from, timeError);
        if (!timeError) fs::last_write_time(partial, modified, timeError);
        // Comes last, once content and time are in place: whoever opens the target finds the old
        // file or the finished one.
        fs::rename(partial, to, ec);
    }
    if (ec) {
        sysError = ec.value();
        std::error_code ignored;
        fs::remove(partial, ignored);
        return kCopyFailed;
    }
    return kCopyDone;
}

int CopyFileBetweenDirs(std::string_view sourceDir, std::string_view targetDir,
                        std::string_view name, int& sysError) {
    return CopyFileChecked(AddBackslash(sourceDir) + std::string(name),
                           AddBackslash(targetDir) + std::string(name), sysError);
}

int CopyShortFileBetweenDirs(std::string_view sourceDir, std::string_view targetDir,
                             std::string_view name, int& sysError) {
    // The cut name serves both sides: "LONGNAME12.TXT" is looked for, and written, as
    // "LONGNAME12".
    return CopyFileBetweenDirs(sourceDir, targetDir, ClipText(name, kMaxShortCopyName), sysError);
}

}  // namespace valdoran
