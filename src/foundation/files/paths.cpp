/*
 * Takes names in the Windows form apart and puts them together as pure text; nothing here asks the
 * disk. Cut limits a path to kMaxPathLen before it is taken apart, and functions that join texts
 * clip the result again. The split between folder and name comes from NameSeparator, so
 * GetFileName, GetFileDir and SplitFileDir agree on it. Only "\" and ":" divide here, unlike in
 * MapPath, where "/" does so too.
 */
#include "foundation/files/paths.h"

#include "foundation/text/char_class.h"
#include "foundation/text/name_case.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {
namespace {

constexpr std::size_t kNpos = std::string_view::npos;
constexpr std::size_t kMaxExtLen = 80;
constexpr std::size_t kMaxNewExtLen = 20;
constexpr std::size_t kMaxBareNameLen = 80;

std::string_view Cut(std::string_view path) {
    return path.substr(0, kMaxPathLen);
}

// The index of the separator between directory and name: the last "\", or
// without one the last ":".
std::size_t NameSeparator(std::string_view p) {
    // A "\" wins even when a ":" follows it: "C:\A:B" has the name "A:B".
    const std::size_t slash = p.rfind('\\');
    return slash != kNpos ? slash : p.rfind(':');
}

}  // namespace

bool HasDriveColon(std::string_view path) {
    return path.size() > 1 && path[1] == ':';
}

// Looser than IsRootedPath: "C:NAME" counts here, while IsRootedPath wants a "\" after the colon.
bool IsAbsolutePath(std::string_view path) {
    return HasDriveColon(path) || (!path.empty() && path[0] == '\\');
}

bool IsRootedPath(std::string_view path) {
    const std::string_view p = Cut(path);
    return p.find("\\\\") != kNpos || (!p.empty() && p[0] == '\\') ||
           (HasDriveColon(p) && p.size() > 2 && p[2] == '\\');
}

bool IsFullPath(std::string_view path) {
    const std::string_view p = Cut(path);
    return p.find(':') != kNpos && p.find('\\') != kNpos && p.find('%') == kNpos &&
           p.find("\\\\") == kNpos;
}

int DriveNumber(std::string_view path) {
    if (!HasDriveColon(path)) return 0;
    // The code of "A" is 65, so "A:" gives 1 and "c:" gives 67 - 64 = 3. A character that is no
    // letter falls outside 1 to 26: "1:" gives 49 - 64 = -15.
    return static_cast<unsigned char>(ToUpperChar(path[0])) - 64;
}

std::string StripDrive(std::string_view path) {
    const std::string_view p = Cut(path);
    return std::string(HasDriveColon(p) ? p.substr(2) : p);
}

std::string GetFileName(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t sep = NameSeparator(p);
    return std::string(sep == kNpos ? p : p.substr(sep + 1));
}

std::string GetFileNameBare(std::string_view path) {
    return ClipText(StripFileExt(GetFileName(path)), kMaxBareNameLen);
}

std::string GetFileDir(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t sep = NameSeparator(p);
    return sep == kNpos ? std::string() : std::string(p.substr(0, sep + 1));
}

// Drops a "\" but keeps a ":", so "C:\X" and "C:X" both give "C:"; SplitFileDir drops either and
// gives "C" for the second.
std::string GetFileDirNoSlash(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t slash = p.rfind('\\');
    if (slash != kNpos) return std::string(p.substr(0, slash));
    const std::size_t colon = p.rfind(':');
    return colon == kNpos ? std::string() : std::string(p.substr(0, colon + 1));
}

TDirAndName SplitFileDir(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t sep = NameSeparator(p);
    if (sep == kNpos) return {std::string(), std::string(p)};
    return {std::string(p.substr(0, sep)), std::string(p.substr(sep + 1))};
}

std::string GetFileExt(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t dot = p.rfind('.');
    return dot == kNpos ? std::string() : ClipText(p.substr(dot + 1), kMaxExtLen);
}

std::string GetFileExtDot(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t dot = p.rfind('.');
    // The limit counts the dot, which leaves one character fewer than in GetFileExt.
    return dot == kNpos ? std::string() : ClipText(p.substr(dot), kMaxExtLen);
}

std::string StripFileExt(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t dot = p.rfind('.');
    return std::string(dot == kNpos || dot == 0 ? p : p.substr(0, dot));
}

// The dot must lie past the first character of the last component, so "A.B\NAME" and "C:\.CFG"
// stay whole, where StripFileExt gives "A" and "C:\".
std::string StripFileNameExt(std::string_view path) {
    const std::string_view p = Cut(path);
    const std::size_t sep = NameSeparator(p);
    const std::size_t nameStart = sep == kNpos ? 0 : sep + 1;
    const std::size_t dot = p.rfind('.');
    return std::string(dot == kNpos || dot <= nameStart ? p : p.substr(0, dot));
}

// newExt brings its own dot: ".BAK" turns "P.PRJ" into "P.BAK", but "BAK" gives "PBAK".
std::string ReplaceFileExt(std::string_view path, std::string_view newExt) {
    return ClipText(StripFileExt(path) + ClipText(newExt, kMaxNewExtLen), kMaxPathLen);
}

std::string ReplaceFileName(std::string_view path, std::string_view newName) {
    return ClipText(GetFileDir(path) + std::string(newName), kMaxPathLen);
}

std::string ChangeFileDir(std::string_view path, std::string_view newDir) {
    return ClipText(AddBackslash(Cut(newDir)) + GetFileName(path), kMaxPathLen);
}

std::string StripDirPrefix(std::string_view path, std::string_view dir) {
    const std::string_view p = Cut(path);
    // The closing "\" makes the prefix end at a whole folder name: "C:\AB" is not taken off
    // "C:\ABC\X".
    const std::string prefix = AddBackslash(Cut(dir));
    if (prefix.empty() || p.size() < prefix.size()) return std::string(p);
    if (!NamesEqualNoCase(p.substr(0, prefix.size()), prefix)) return std::string(p);
    return std::string(p.substr(prefix.size()));
}

std::string ExpandDir(std::string_view dir, std::string_view baseDir) {
    const std::string_view d = Cut(dir);
    if (IsRootedPath(d)) return std::string(d);
    const std::string base = AddBackslash(Cut(baseDir));
    // A folder that already holds the base, at any place and in any letter case, is not prefixed a
    // second time.
    if (!base.empty() && UpperCaseStr(d).find(UpperCaseStr(base)) != kNpos) return std::string(d);
    return ClipText(base + std::string(d), kMaxPathLen);
}

// A bare name lands in the base itself: "X.TXT" with "C:\P" gives "C:\P\X.TXT", as ExpandDir adds
// the base to an empty folder.
std::string ExpandFileDir(std::string_view path, std::string_view baseDir) {
    return ClipText(ExpandDir(GetFileDir(path), baseDir) + GetFileName(path), kMaxPathLen);
}

// The backslashes from position 3 on are visited from the right while the tail
// that starts at each fits in width - 4; the result is "..." and the longest
// fitting tail (or "..." alone when not even the last one fits). A path whose
// backslashes all lie at positions 1 and 2, or that has none, is kept whole.
std::string ShortenPath(std::string_view path, int width) {
    const std::string_view p = Cut(path);
    const int length = static_cast<int>(p.size());
    if (length <= width) return std::string(p);
    // Signed, so a width below 4 gives a negative room in which nothing fits. For
    // "C:\AAAA\BBBB\C.TXT" (18 characters) and width 15 the room is 11: tails of 6 and 11 fit, 16
    // does not, and "...\BBBB\C.TXT" has 14 characters.
    const int room = width - 4;
    std::size_t leftmostFit = kNpos;
    std::size_t at = p.rfind('\\');
    while (true) {
        if (at == kNpos || at < 2) return std::string(p);
        if (length - static_cast<int>(at) > room) break;
        leftmostFit = at;
        // Here at is 2 or more, so at - 1 cannot wrap.
        at = p.rfind('\\', at - 1);
    }
    return leftmostFit == kNpos ? std::string("...") : "..." + std::string(p.substr(leftmostFit));
}

// Tests characters only: the empty text passes, and so do "\" and ":".
bool IsValidFileNameChars(std::string_view name) {
    return Cut(name).find_first_of(" */?") == kNpos;
}

bool IsValidDirName(std::string_view name) {
    const std::string_view n = Cut(name);
    return !n.empty() && n.back() != '\\' && n.find_first_of(" /") == kNpos;
}

bool IsDosName(std::string_view name) {
    return !name.empty() && name.size() <= 8 && name.find(' ') == kNpos;
}

bool IsDosPath(std::string_view path) {
    // Held in a variable because s and part are views into it.
    const std::string rest = StripDrive(path);
    std::string_view s = rest;
    if (!s.empty() && s.front() == '\\') s.remove_prefix(1);
    if (!s.empty() && s.back() == '\\') s.remove_suffix(1);
    if (s.empty()) return !rest.empty();  // the root alone
    while (true) {
        const std::size_t sep = s.rfind('\\');
        const std::string_view part = sep == kNpos ? s : s.substr(sep + 1);
        // The extension is left out of the length test; a double "\" inside the path gives an
        // empty component, which IsDosName refuses.
        if (!IsDosName(StripFileExt(part))) return false;
        if (sep == kNpos) return true;
        s = s.substr(0, sep);
    }
}

}  // namespace valdoran
