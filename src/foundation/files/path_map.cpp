/*
 * Translates names both ways between the Windows form and Linux paths, using one table of drive
 * roots and a network root that the whole process shares. MapPath picks a base from the start of
 * the name, cuts the rest into components and settles them from left to right against the disk, so
 * its result can change as files appear. WindowsPathOf works from the text and the roots alone.
 * ShownPath and StoredPath wrap these two for display and input. Set the roots before mapping
 * paths: results already handed out are not revised.
 */
#include "foundation/files/path_map.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/text/char_class.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/name_case.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

struct TPathMapping {
    std::array<std::string, 26> driveRoots;
    std::string networkRoot;
    TPathMapping() { Reset(); }
    void Reset() {
        driveRoots.fill("/");
        networkRoot = "/mnt";
    }
};

// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
TPathMapping& Mapping() {
    static TPathMapping mapping;
    return mapping;
}

int DriveIndex(char letter) {
    const char up = ToUpperChar(letter);
    return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
bool HasWildCard(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

// A folder without its trailing "/" (the root stays "/").
std::string WithoutTrailingSlash(std::string_view dir) {
    std::string out(dir);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// True when the Linux path lies in or is the folder root.
bool LiesUnder(std::string_view path, std::string_view root) {
    // The general test below would fail for this root, since the character after it is usually no
    // slash.
    if (root == "/") return !path.empty() && path[0] == '/';
    if (path.substr(0, root.size()) != root) return false;
    // The boundary check keeps "/mnt2" out of "/mnt".
    return path.size() == root.size() || path[root.size()] == '/';
}

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    return base.back() == '/' ? base + name : base + "/" + name;
}

// The entry of a folder that a Windows-1252 name stands for: the exact name
// when it exists, else the first case variant in byte order; none without one.
std::optional<std::string> MatchEntry(const std::string& dir, std::string_view name) {
    const std::string exact = Utf8(name);
    std::error_code ec;
    const fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
    // The exact name wins without a folder scan; symlink_status also counts a link whose target is
    // gone.
    if (fs::exists(fs::symlink_status(folder / exact, ec))) return exact;
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string disk = it->path().filename().string();
        const std::optional<std::string> windowsName = WindowsEntryName(disk);
        if (!windowsName || !NamesEqualNoCase(*windowsName, name)) continue;
        // A folder lists its entries in no fixed order, so the smallest name is kept: "README"
        // beats "Readme" because E sorts before e.
        if (!best || disk < *best) best = disk;
    }
    return best;
}

}  // namespace

std::optional<std::string> WindowsEntryName(std::string_view diskName) {
    std::string name = Cp1252(diskName);
    // A character with no Windows-1252 form turns into "?", so the way back gives another text
    // than the disk name and the entry is refused.
    if (Utf8(name) != diskName || name.find('\\') != std::string::npos) return std::nullopt;
    return name;
}

std::string MapPath(std::string_view windowsPath) {
    const std::string_view p = windowsPath;
    const TPathMapping& mapping = Mapping();
    std::string base;  // empty: relative to the current directory
    std::string_view rest = p;
    if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
        base = mapping.networkRoot;
        rest = p.substr(2);
    } else if (const int drive = p.size() >= 2 && p[1] == ':' ? DriveIndex(p[0]) : -1; drive >= 0) {
        const std::string& root = mapping.driveRoots[static_cast<std::size_t>(drive)];
        rest = p.substr(2);
        if (!rest.empty() && IsSeparator(rest[0])) {
            base = root;
        } else {
            std::error_code ec;
            const std::string cwd = fs::current_path(ec).string();
            // An empty base means the current directory, which suits "C:name" only while that
            // directory lies under the drive's root.
            if (ec || !LiesUnder(cwd, root)) base = root;
        }
    } else if (!p.empty() && IsSeparator(p[0])) {
        base = mapping.driveRoots['C' - 'A'];
    }

    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at <= rest.size();) {
        std::size_t end = at;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view part = rest.substr(at, end - at);
        if (!part.empty() && part != ".") parts.push_back(part);
        at = end + 1;
    }

    const bool relative = base.empty();
    std::vector<std::string> resolved;
    std::vector<bool> found;  // per resolved component: it exists on disk
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part == "..") {
            // ".." is worked out on the text: it takes back the last component even when that does
            // not exist. resolved and found grow and shrink together.
            if (!resolved.empty() && resolved.back() != "..") {
                resolved.pop_back();
                found.pop_back();
            } else if (relative) {
                // Only a relative path can climb above its start; under a root a surplus ".." is
                // dropped.
                resolved.emplace_back("..");
                found.push_back(true);
            }
            continue;
        }
        // Below a missing component nothing is looked up; a ".." that removes it lets matching
        // resume.
        const bool parentExists = found.empty() || found.back();
        const bool isPattern = i + 1 == parts.size() && HasWildCard(part);
        std::optional<std::string> entry;
        if (parentExists && !isPattern) {
            std::string dir = base;
            for (const std::string& r : resolved) dir = Join(dir, r);
            entry = MatchEntry(dir, part);
        }
        // With only /home/u on disk, "C:\HOME\U\New.txt" gives "/home/u/New.txt".
        resolved.push_back(entry ? *entry : Utf8(part));
        found.push_back(entry.has_value());
    }

    std::string out = base;
    for (const std::string& r : resolved) out = Join(out, r);
    return out.empty() ? std::string(".") : out;
}

std::string WindowsPathOf(std::string_view linuxPath) {
    const TPathMapping& mapping = Mapping();
    std::string prefix;
    std::string_view rest = linuxPath;
    if (!linuxPath.empty() && linuxPath[0] == '/') {
        int best = -1;
        std::size_t bestLength = 0;
        const auto consider = [&](int drive) {
            const std::string& root = mapping.driveRoots[drive];
            // Only a strictly longer root wins, so among equal ones the first asked stays, which
            // is why C: is asked ahead of the loop. With D: at "/home/u", "/home/u/p.PRJ" becomes
            // "D:\p.PRJ".
            if (LiesUnder(linuxPath, root) && (best < 0 || root.size() > bestLength)) {
                best = drive;
                bestLength = root.size();
            }
        };
        consider('C' - 'A');
        for (int drive = 0; drive < 26; ++drive) consider(drive);
        if (best >= 0) {
            prefix = std::string(1, static_cast<char>('A' + best)) + ":\\";
            rest = linuxPath.substr(bestLength == 1 ? 0 : bestLength);
        } else if (LiesUnder(linuxPath, mapping.networkRoot)) {
            // Reached only when no drive root holds the path: while one drive is at "/", a path
            // under /mnt comes out with a drive letter.
            prefix = "\\\\";
            rest = linuxPath.substr(mapping.networkRoot.size());
        } else {
            return std::string();
        }
        while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
    }
    std::string out = prefix;
    for (char c : Cp1252(rest)) {
        if (c != '/') {
            out += c;
        } else if (out.empty() || out.back() != '\\') {
            out += '\\';  // repeated separators collapse into one
        }
    }
    return out;
}

std::string ShownPath(std::string_view storedPath) {
    // MapPath gives "." for the empty text, so an unset name would otherwise show as the current
    // directory.
    if (storedPath.empty()) return std::string();
    return Cp1252(MapPath(storedPath));
}

std::string StoredPath(std::string_view typedPath) {
    const std::string_view p = typedPath;
    const bool windowsForm = (p.size() >= 2 && p[1] == ':' && DriveIndex(p[0]) >= 0) ||
                             (p.size() >= 2 && p[0] == '\\' && p[1] == '\\');
    if (p.empty() || windowsForm) return std::string(p);
    std::string stored = WindowsPathOf(Utf8(p));
    return stored.empty() ? std::string(p) : stored;
}

bool SetDriveRoot(char letter, std::string_view linuxDir) {
    const int drive = DriveIndex(letter);
    if (drive < 0) return false;
    // LiesUnder expects a root without its trailing slash: "/data/" would not be seen to hold
    // "/data/x".
    Mapping().driveRoots[drive] = linuxDir.empty() ? "/" : WithoutTrailingSlash(linuxDir);
    return true;
}

std::string DriveRoot(char letter) {
    const int drive = DriveIndex(letter);
    return drive < 0 ? std::string("/") : Mapping().driveRoots[drive];
}

void SetNetworkRoot(std::string_view linuxDir) {
    Mapping().networkRoot = linuxDir.empty() ? "/" : WithoutTrailingSlash(linuxDir);
}

std::string NetworkRoot() {
    return Mapping().networkRoot;
}

void ResetPathMapping() {
    Mapping().Reset();
}

}  // namespace valdoran
