/*
 * Walks a directory tree depth first and collects the files whose extension equals the wanted
 * suffix, each as list text plus relative path. SearchFiles normalises the suffix, clears the stop
 * flag and passes one TSearch through the recursion, so Enter and CheckFile add to the same result
 * and counters. A "No" to the periodic question sets FileListStop, which makes each level of the
 * recursion return while the files found so far are kept. FoundFilePath later turns a relative
 * path back into a full one.
 */
#include "ui/framework/generic/file_search.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "foundation/files/file_dates.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"

namespace valdoran {

bool FileListStop = false;

namespace {

namespace fs = std::filesystem;

struct TSearch {
    TWindowRef owner;
    std::string suffix;
    bool trace;
    TFileSearchResult result;
    int sinceQuestion = 0;
    std::set<fs::path> visited;  // canonical directories already searched
};

void TraceMessage(const TSearch& s, const std::string& text) {
    if (s.trace) ShowMessageText(text);
}

// A directory that is nothing else: not hidden, not read-only.
bool PlainDirectory(const fs::directory_entry& e, const std::string& name) {
    // The type test follows symbolic links, so a link to a directory is entered too; the visited
    // set in Enter is what ends link loops.
    std::error_code error;
    if (!e.is_directory(error)) return false;
    if (!name.empty() && name.front() == '.') return false;
    const fs::perms p = e.status(error).permissions();
    return !error && (p & fs::perms::owner_write) != fs::perms::none;
}

std::string Extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // The dot stays in the result, as in TSearch::suffix: "a.tar.gz" gives ".GZ", a name without a
    // dot gives an empty string.
    return dot == std::string::npos ? std::string() : UpperCaseStr(name.substr(dot));
}

// False when the user stops the search (the file at hand is left unchecked).
bool AskToGoOn(TSearch& s) {
    // The question comes before a file is counted: after 5000 checked files it appears when the
    // 5001st is at hand, so a tree of exactly 5000 files ends without it.
    if (s.sinceQuestion < kFilesPerQuestion) return true;
    if (!AskYesNoOwner(s.owner, std::to_string(s.result.checked) + " Dateien geprüft, "_cp +
                                    std::to_string(s.result.found) +
                                    " Dateien gefunden. Suche fortsetzen?"))
        FileListStop = true;
    s.sinceQuestion = 0;
    return !FileListStop;
}

void CheckFile(TSearch& s, const fs::directory_entry& e, const std::string& name,
               const std::string& relativeDir) {
    if (!AskToGoOn(s)) return;
    ++s.result.checked;
    ++s.sinceQuestion;
    if (Extension(name) != s.suffix) return;
    ++s.result.found;
    TFileStamp stamp;
    std::string when;
    // When the stamp can't be read, the date text stays empty and the entry ends in " ()"; the
    // file is still listed.
    if (ReadFileStamp(e.path(), stamp)) {
        std::int64_t size = 0;
        TLinZeit lin = 0;
        FileDateTimeStr(stamp, size, lin, when);
    }
    s.result.files.push_back({FileSearchEntry(name, relativeDir, when), relativeDir + name});
    TraceMessage(s, "add file:" + name);
}

void Enter(TSearch& s, const fs::path& dir, const std::string& relativeDir) {
    std::error_code error;
    const fs::path real = fs::canonical(dir, error);
    // Canonical paths resolve links, so one directory reached by two routes has one key. A
    // directory that can't be resolved, even the start directory, is skipped without a message.
    if (error || !s.visited.insert(real).second) return;
    fs::directory_iterator it(dir, error);
    const std::string shown = WindowsPathOf(dir.string());
    if (error) {
        ShowMessageText("setdir fehler" + shown);
        return;
    }
    TraceMessage(s, "dir:" + shown);
    ++s.result.directories;
    // Entries in a stable order: by their Windows-1252 names.
    std::vector<std::pair<std::string, fs::directory_entry>> entries;
    // A read error ends the loop, but the entries gathered before it are still processed below.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (auto name = WindowsEntryName(it->path().filename().string()))
            entries.emplace_back(*name, *it);
    }
    if (error) TraceMessage(s, shown + " res=" + std::to_string(error.value()));
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : entries) {
        if (FileListStop) return;
        if (PlainDirectory(entry, name)) {
            TraceMessage(s, "add dir:" + name);
            // The relative path keeps its trailing "\" at each level, "SUB\" and then "SUB\DEEP\",
            // so a name can be appended directly.
            Enter(s, entry.path(), relativeDir + name + "\\");
        } else {
            CheckFile(s, entry, name, relativeDir);
        }
    }
}

}  // namespace

std::string SearchSuffix(std::string_view suffix) {
    std::string s = UpperCaseStr(suffix);
    const std::size_t dot = s.find('.');
    if (dot != std::string::npos && dot > 0) s = s.substr(dot);
    return ClipText(s, 20);
}

std::string FileSearchEntry(std::string_view name, std::string_view relativeDir,
                            std::string_view dateTime) {
    // The folder as this machine writes it; the found path keeps the stored form.
    std::string folder(relativeDir);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return std::string(name) + " in " + folder + " (" + std::string(dateTime) + ")";
}

TFileSearchResult SearchFiles(TWindowRef owner, std::string_view startDir,
                              std::string_view suffix, bool trace) {
    TSearch s{owner, SearchSuffix(suffix), trace, {}, 0, {}};
    // Must be cleared before Enter, or a stop left from an earlier listing would end this search
    // at its first entry.
    FileListStop = false;
    Enter(s, fs::path(MapPath(startDir)), "");
    std::sort(s.result.files.begin(), s.result.files.end(),
              [](const TFoundFile& a, const TFoundFile& b) { return a.entry < b.entry; });
    TraceMessage(s, std::to_string(s.result.checked) + " Dateien geprüft, "_cp +
                        std::to_string(s.result.found) + " Dateien gefunden");
    return s.result;
}

std::string FoundFilePath(std::string_view startDir, std::string_view relativePath) {
    const std::string path(relativePath);
    if (IsRootedPath(path) || HasDriveColon(path)) return path;
    std::string start(startDir);
    if (!start.empty() && UpperCaseStr(path).find(UpperCaseStr(start)) != std::string::npos)
        return path;
    // An empty start gets no "\", so the path stays relative; "C:\DATA" and "SUB\A.PRO" give
    // "C:\DATA\SUB\A.PRO".
    if (!start.empty() && start.back() != '\\') start += '\\';
    return start + path;
}

}  // namespace valdoran
