/*
 * Tests, creates, renames, deletes and copies files by their Windows names. Names are mostly
 * clipped by Name() first and go through MapPath before a system call sees them. Existence and
 * attributes come from the file search, with the file system asked directly where the search has
 * no answer. Results are bools or small state numbers; CopyFileBlocks also shows messages for read
 * and write errors.
 */
#include "foundation/files/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/io_error.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBlock = 65527;

std::string Name(std::string_view s) {
    return ClipText(s, kMaxPathLen);
}

bool HasFolderPart(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

}  // namespace

bool DirExists(std::string_view path) {
    std::string p = Name(path);
    if (!p.empty() && p.back() == '\\') p.pop_back();
    if (p.empty()) return false;
    TFileSearch search;
    std::string found;
    if (FindFirstFileName(p, true, search, found)) return true;
    // Roots, "." and ".." are found by no search but exist all the same.
    std::error_code ec;
    return fs::exists(MapPath(p + "\\"), ec);
}

// Climbs from the wanted folder to the first one that exists, then creates downwards. For
// "C:\a\b\c" with only "C:\a" present, missing holds c and b, and b is made before c. Folders
// already made stay when a deeper one fails.
int ForceDirectory(std::string_view path, std::string* failedLevel) {
    if (DirExists(path)) return kDirExisted;
    std::string folder = Name(path);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // Every missing level, the outermost first.
    std::vector<std::string> missing;
    for (std::string level = folder; !level.empty() && !DirExists(level);) {
        missing.push_back(level);
        const std::string parent = GetFileDirNoSlash(level);
        // A parent that is not shorter means the top is reached; without this test the loop would
        // not end.
        if (parent.size() >= level.size()) break;
        level = parent;
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (!MakeDir(*level)) {
            if (failedLevel) *failedLevel = *level;
            return kDirFailed;
        }
    }
    return kDirCreated;
}

bool GetFileAttr(std::string_view name, std::uint8_t& attr) {
    attr = 0;
    const std::string n = Name(name);
    if (n.empty()) return false;
    TFileSearch search;
    std::string found;
    if (!FindFirstFileName(n, false, search, found)) return false;
    // The search yields the bare name, so the folder of the request is put in front again.
    const std::string mapped = MapPath(GetFileDir(n) + found);
    // A writable ".profile" gets 0x22, a write-protected "a.txt" 0x21.
    attr = kAttrArchive;
    if (::access(mapped.c_str(), W_OK) != 0) attr |= kAttrReadOnly;
    if (!found.empty() && found.front() == '.') attr |= kAttrHidden;
    return true;
}

bool FindOnSearchPath(std::string_view name) {
    const std::string n = Name(name);
    if (n.empty()) return false;
    // A name with a folder part is never looked up in PATH; a bare one is tried in the current
    // folder first.
    if (HasFolderPart(n) || FileExists(n)) return FileExists(n);
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string_view dirs(path);
    for (std::size_t start = 0; start <= dirs.size();) {
        // The last folder has no ":" behind it, so npos is brought down to the length.
        // "/bin:/usr/bin" gives 0 to 4 and 5 to 13; start is then 14 and the loop ends.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir(dirs.substr(start, end - start));
        start = end + 1;
        if (dir.empty()) continue;
        const std::string windowsDir = WindowsPathOf(dir);
        if (!windowsDir.empty() && FileExists(windowsDir + "\\" + n)) return true;
    }
    return false;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
    const std::string from = Name(oldName), to = Name(newName);
    if (!FileExists(from) || to.empty()) return false;
    const std::string mappedFrom = MapPath(from);
    std::string mappedTo = MapPath(to);
    std::error_code ec;
    // Also false when the new name does not exist yet; that ordinary case goes on to renameat2.
    if (fs::equivalent(mappedFrom, mappedTo, ec)) {
        // The same file in another letter case: the new name as written.
        mappedTo = (fs::path(mappedFrom).parent_path() / Utf8(GetFileName(to))).string();
        if (mappedTo == mappedFrom) return true;
        return std::rename(mappedFrom.c_str(), mappedTo.c_str()) == 0;
    }
    // RENAME_NOREPLACE makes the test for an existing target and the rename one step, so a file
    // created in between is not overwritten.
    return ::renameat2(AT_FDCWD, mappedFrom.c_str(), AT_FDCWD, mappedTo.c_str(),
                       RENAME_NOREPLACE) == 0;
}

bool IsSameFile(std::string_view a, std::string_view b) {
    const std::string first = Name(a), second = Name(b);
    if (first.empty() || second.empty()) return false;
    const fs::path mappedFirst = MapPath(first), mappedSecond = MapPath(second);
    std::error_code ec;
    // equivalent needs existing files, so names of which one is missing are compared as text
    // below, where "a/./b" equals "a/b" but links are not followed.
    if (fs::exists(mappedFirst, ec) && fs::exists(mappedSecond, ec))
        return fs::equivalent(mappedFirst, mappedSecond, ec);
    return fs::absolute(mappedFirst, ec).lexically_normal() == fs::absolute(mappedSecond, ec).lexically_normal();
}

bool DeleteFileIfExists(std::string_view name, bool& existed) {
    // existed is set either way, which lets the caller tell a missing file from a failed deletion.
    existed = FileExists(name);
    return existed && EraseFile(name);
}

int CopyFileBlocks(std::string_view source, std::string_view dest) {
    const std::string from = Name(source), to = Name(dest);
    if (from.empty() || to.empty() || from == to) return kCopyNothing;
    TFile in, out;
    // The source is opened first, so a missing one leaves no temporary file behind.
    if (!in.Open(MapPath(from), TFileMode::Read)) return kCopyNothing;
    // Written beside the destination and moved over it when complete; a copy
    // onto the source itself (another spelling of its name) reads it whole first.
    if (!out.Open(MapPath(to), TFileMode::Replace)) return kCopyNoTarget;
    std::string block(kCopyBlock, '\0');
    bool failed = false;
    for (;;) {
        // Stays 0 when Read throws, so the short-block test below ends the loop after a read error
        // too.
        std::size_t got = 0;
        try {
            got = in.Read(block.data(), block.size());
        } catch (const RunTimeIOError& e) {
            ShowMessageText("blockread failed " + LongToStr(e.code()));
            failed = true;
        }
        if (got > 0) {
            try {
                out.Write(block.data(), got);
            } catch (const RunTimeIOError& e) {
                ShowMessageText("blockwrite failed " + LongToStr(e.code()));
                failed = true;
                break;
            }
        }
        // Read returns less than a full block only at the end. 70000 bytes go as 65527 and 4473; a
        // file of exactly two blocks needs a third read that yields 0.
        if (got < kCopyBlock) break;
    }
    if (failed) {
        out.Discard();
    } else {
        out.Close();
    }
    // Also returned after a failed copy, where the message shown is the sign of the failure.
    return kCopyRan;
}

}  // namespace valdoran
