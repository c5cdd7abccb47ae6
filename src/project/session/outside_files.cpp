/*
 * Finds the file names stored in a project's records and moves the files behind them between their
 * own places, the project folder and a container. Listing and gathering visit the same owners, but
 * the list holds plain strings, while gathering gets references whose closure writes a new path
 * back into the record. Packing starts from the list, resolves each stored path and appends the
 * file under its base name; unpacking writes such entries back into the folder. Relative names are
 * resolved through FolderOf, which prefers the session's folder over that of the base.
 */
#include "project/session/outside_files.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "foundation/files/container.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/record_text.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"

namespace valdoran {

namespace {

// Each offset is the length byte of a short string, so a field takes its capacity plus one byte:
// the name 32 to 72 (40 characters), the first path 73 to 153, the second 154 to 234 (80
// characters each).
constexpr std::size_t kElementNameAt = 32;
constexpr std::size_t kElementPathAt = 73;
constexpr std::size_t kElementSecondPathAt = 154;
constexpr std::size_t kPathCapacity = 80;

// Asked by ListGroup and GroupReferences alike, so both stay in step when the kinds change.
bool HasOutsideFile(std::uint8_t kind) {
    return kind == 3 || kind == 22 || kind == 44 || kind == 54;
}

// Paths and usages grow in pairs, so the same index in both vectors means the same reference. A
// kind 22 element with both paths filled gives two entries with one usage text.
void ListGroup(const VisuGroup& group, const char* title, TOutsideFileList& list) {
    if (!group.sets) return;
    for (std::size_t s = 0; s < kVisuDatensaetze; ++s) {
        const VisuDatensatzSlot& set = (*group.sets)[s];
        // Record 0 is the head that holds the element count, so elements start at 1. The limit
        // keeps a wrong count from running past the slot.
        const std::size_t count =
            std::min<std::size_t>(GetVisuHeadCount(VisuRecord(set, 0)), kMaxVisuElemente);
        for (std::size_t e = 1; e <= count; ++e) {
            const ConstVisuRecordSpan rec = VisuRecord(set, e);
            const std::uint8_t kind = rec[kVisuKindAt];
            if (!HasOutsideFile(kind)) continue;
            const std::string usage = std::string(title) + " DsNr:" + std::to_string(s + 1) +
                                      " Element:" + std::to_string(e) + ":" +
                                      ShortStrAt(rec, kElementNameAt, 40);
            for (const std::size_t at : {kElementPathAt, kElementSecondPathAt}) {
                if (at == kElementSecondPathAt && kind != 22) break;
                const std::string path = ShortStrAt(rec, at, kPathCapacity);
                if (path.empty()) continue;
                list.paths.push_back(path);
                list.usages.push_back(usage);
            }
        }
    }
}

// The comparison is exact, so the caller must pass the extension in upper case.
bool IsListedTextFile(std::string_view ext) {
    static const char* const kinds[] = {"WAV", "BMP", "AVI", "TXT", "EXE"};
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&](const char* k) { return ext == k; });
}

// The rule for names taken out of a container: with separators, drive colons and the two dot names
// refused, an entry cannot point outside the target folder. "a..b.bmp" passes, "..\a.bmp" does
// not.
bool IsPlainBaseName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:*?") == std::string_view::npos;
}

// Callers add their own backslash: "C:\" becomes "C:" here and "C:\name" after joining.
std::string WithoutClosingSlash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::string FolderOf(const TProjektSession& s, std::string_view base) {
    return WithoutClosingSlash(s.folder.empty() ? GetFileDirNoSlash(base) : s.folder);
}

// A reference of the project that can be read and re-pointed.
struct TReference {
    std::string path;
    // Writes the new path into the owning record and marks the change. It holds references into
    // the session, so it may be called only while the session and its data sets stay in place.
    std::function<void(const std::string&)> repoint;
};

// Text beyond the capacity is cut, and the rest of the field is zeroed so that nothing of a longer
// old path remains. "a.bmp" at 73 gives length 5 in byte 73, text in 74 to 78 and zeros in 79 to
// 153.
void SetShortStrAt(VisuRecordSpan rec, std::size_t at, std::size_t capacity,
                   const std::string& text) {
    const std::size_t length = std::min(text.size(), capacity);
    rec[at] = std::uint8_t(length);
    std::copy(text.begin(), text.begin() + std::ptrdiff_t(length), rec.begin() + std::ptrdiff_t(at + 1));
    std::fill(rec.begin() + std::ptrdiff_t(at + 1 + length), rec.begin() + std::ptrdiff_t(at + 1 + capacity), 0);
}

void GroupReferences(TProjektSession& s, VisuGroup& group, int groupNumber,
                     std::vector<TReference>& refs) {
    if (!group.sets) return;
    for (std::size_t set = 0; set < kVisuDatensaetze; ++set) {
        VisuDatensatzSlot& slot = (*group.sets)[set];
        const std::size_t count =
            std::min<std::size_t>(GetVisuHeadCount(VisuRecord(slot, 0)), kMaxVisuElemente);
        for (std::size_t e = 1; e <= count; ++e) {
            const std::uint8_t kind = VisuRecord(slot, e)[kVisuKindAt];
            if (!HasOutsideFile(kind)) continue;
            for (const std::size_t at : {kElementPathAt, kElementSecondPathAt}) {
                if (at == kElementSecondPathAt && kind != 22) break;
                // The element number and offset are captured by value because the loops move on
                // before the closure runs. Empty paths are included here and skipped by
                // CollectProjektFiles.
                refs.push_back({ShortStrAt(VisuRecord(slot, e), at, kPathCapacity),
                                [&s, &slot, e, at, groupNumber](const std::string& path) {
                                    SetShortStrAt(VisuRecord(slot, e), at, kPathCapacity, path);
                                    s.visuSets.SaveUndoState(groupNumber, false, "");
                                }});
            }
        }
    }
}

// Text variables are chosen by extension alone, without the existence test of the listing, so a
// missing file still reaches CollectProjektFiles and its log.
std::vector<TReference> References(TProjektSession& s) {
    std::vector<TReference> refs;
    TProjektParamRec& param = s.model.param;
    if (param.titelBitmap != 0)
        refs.push_back({param.bitmapdatei.str(), [&s](const std::string& path) {
                            s.model.param.bitmapdatei = path;
                            s.model.changeFlags[cfProjekt] = 1;
                        }});
    GroupReferences(s, s.model.visu, 1, refs);
    GroupReferences(s, s.model.bedfeld, 2, refs);
    for (std::size_t n = 1; n <= s.model.textvars.Count(); ++n) {
        const std::string text = s.model.textvars[n].text.str();
        const std::string ext = UpperCaseStr(GetFileExt(text)).substr(0, 5);
        if (text.empty() || !IsListedTextFile(ext)) continue;
        refs.push_back({text, [&s, n](const std::string& path) {
                            s.model.textvars[n].text = path;
                            s.model.changeFlags[cfTextVars] = kChangedByEditor;
                        }});
    }
    return refs;
}

}  // namespace

// Each reference is resolved to a source, given a target of folder plus base name, and re-pointed
// only when the target is already there (mode 0) or the copy succeeded. A failed copy therefore
// keeps the old path. Modes other than 0 and 1 go on to the copy even when the target exists.
std::string CollectProjektFiles(TProjektSession& s, int mode) {
    std::string log;
    const std::string folder = FolderOf(s, s.base);
    for (TReference& ref : References(s)) {
        if (ref.path.empty()) continue;
        const bool rooted = IsRootedPath(ref.path) || HasDriveColon(ref.path);
        // A relative reference names a file of the project folder (where
        // gathering leaves it) or, failing that, of the program folder.
        std::string source = rooted ? ref.path : folder + "\\" + ref.path;
        if (!rooted && !FileExists(source))
            source = WithoutClosingSlash(s.programFolder) + "\\" + ref.path;
        const std::string name = GetFileName(ref.path);
        const std::string target = folder + "\\" + name;
        const bool present = FileExists(source);
        // Mode 1 passes over missing sources and existing targets without a log line and leaves
        // those references as they are.
        if (mode == 1) {
            if (!present || FileExists(target)) continue;
        } else {
            if (!present) {
                log += ref.path + ": nicht vorhanden\r\n";
                continue;
            }
            // A relative reference that already names the target needs no work. A rooted one to
            // the same file goes on, so that mode 0 can shorten it to the bare name.
            if (!rooted && UpperCaseStr(source) == UpperCaseStr(target)) continue;
        }
        log += ref.path + " -> " + target;
        if (mode == 0 && FileExists(target)) {
            log += " bereits vorhanden\r\n";
            ref.repoint(name);
            continue;
        }
        int error = 0;
        const int result = CopyFileChecked(source, target, error);
        log += " kopiert: " + std::to_string(result) + "\r\n";
        if (result == kCopyDone) ref.repoint(name);
    }
    return log;
}

// Works on the text alone: it neither checks that the file exists nor tries the program folder, as
// CollectProjektFiles does.
std::string OutsideFilePath(const TProjektSession& s, std::string_view stored) {
    if (IsRootedPath(stored) || HasDriveColon(stored)) return std::string(stored);
    return FolderOf(s, s.base) + "\\" + std::string(stored);
}

TOutsideFileList ListProjektOutsideFiles(const TProjektSession& s) {
    TOutsideFileList list;
    const TProjektParamRec& param = s.model.param;
    // The title bitmap is listed whether it is in use or not; gathering
    // re-points it only while it is in use.
    if (!param.bitmapdatei.empty()) {
        list.paths.push_back(param.bitmapdatei.str());
        list.usages.push_back("anwendprogbitmap");
    }
    ListGroup(s.model.visu, "Visu.", list);
    ListGroup(s.model.bedfeld, "Bedienfeld", list);
    for (std::size_t n = 1; n <= s.model.textvars.Count(); ++n) {
        const TTextVarRec& t = s.model.textvars[n];
        const std::string text = t.text.str();
        const std::string ext = UpperCaseStr(GetFileExt(text)).substr(0, 5);
        // An ordinary text may happen to end like a file name, so a text variable counts only when
        // the file exists. Element paths are listed without that test.
        if (text.empty() || !IsListedTextFile(ext) || !FileExists(OutsideFilePath(s, text)))
            continue;
        list.paths.push_back(text);
        list.usages.push_back("Textvariable " + std::to_string(n) + ": " + t.name.str());
    }
    return list;
}

// The extension decides first; otherwise the first bytes do. A file that cannot be opened gives no
// bytes and counts as no program.
bool IsProgramFile(std::string_view path) {
    static const char* const programs[] = {"EXE", "COM", "BAT", "CMD", "DLL", "PIF", "SCR"};
    const std::string ext = UpperCaseStr(GetFileExt(path));
    if (std::any_of(std::begin(programs), std::end(programs),
                    [&](const char* p) { return ext == p; }))
        return true;
    std::ifstream in(MapPath(path), std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    const std::string_view start(head, std::size_t(in.gcount()));
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7F escape.
    return start == "\x7F" "ELF" || start.substr(0, 2) == "#!";
}

int PackProjektResources(const TProjektSession& s, std::string_view base) {
    const std::string container = std::string(base) + ".RSX";
    // Files are appended one by one, so an old container has to go first or its entries would
    // stay.
    EraseFile(container);
    const TOutsideFileList list = ListProjektOutsideFiles(s);
    std::set<std::string> names;
    int packed = 0;
    for (const std::string& stored : list.paths) {
        const std::string path = OutsideFilePath(s, stored);
        const std::string name = GetFileName(stored);
        // Tested before the name is claimed, so a skipped file does not block a later one of the
        // same name.
        if (!FileExists(path) || IsProgramFile(path)) continue;
        if (!names.insert(UpperCaseStr(name)).second) {
            // Two elements that use "x.bmp" of the project folder are one file and stay quiet;
            // "C:\b\x.bmp" after another x.bmp is reported.
            if (UpperCaseStr(path) != UpperCaseStr(OutsideFilePath(s, name)))
                ShowMessageText(path + ": nicht gepackt, eine andere Datei heißt schon "_cp + name);
            continue;
        }
        packed += AppendFileToContainer(container, path, name);
    }
    return packed;
}

int WriteResourceListFile(const TProjektSession& s, std::string_view base) {
    EraseFile(std::string(base) + ".RSX");
    return PackProjektResources(s, base);
}

std::string UnpackProjektResources(const TProjektSession& s, std::string_view base) {
    const std::string container = std::string(base) + ".RSX";
    std::string names;
    if (!FileExists(container)) return names;
    const TContainerListing listing = ListContainer(container);
    for (const TContainerEntry& entry : listing.entries)
        if (!IsPlainBaseName(entry.name))
            ShowMessageText(container + ": Eintrag " + entry.name +
                            " nicht entpackt, nur Dateinamen ohne Ordner sind erlaubt"_cp);
    // The same check that chose the messages above is passed as the filter, so the reported
    // entries are the refused ones.
    ExtractContainer(false, container, FolderOf(s, base), names, IsPlainBaseName);
    return names;
}

}  // namespace valdoran
