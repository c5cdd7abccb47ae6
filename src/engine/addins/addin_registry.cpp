/*
 * Decides whether an add-in name stands for a library that may be loaded, and gives its real Linux
 * path. ResolveRegisteredAddin first tries a bare name against the file names in the table and
 * then against the add-ins folder; whatever is left is mapped to a path and accepted only if it is
 * the same file as an entry or lies in that folder. An empty string means no match throughout, and
 * files are compared by their resolved paths, so links and different spellings of one file agree.
 */
#include "engine/addins/addin_registry.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/text/name_case.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"

namespace valdoran {

namespace {

// "/" counts as a separator as "\" does.
std::string Backslashed(std::string_view path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '/') c = '\\';
    }
    return s;
}

// The colon counts too, so a name like C:calc.so is treated as a path and skips the search by bare
// name.
bool HasFolderPart(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

// The real path of an existing regular file; empty otherwise.
std::string RealFile(const std::string& linuxPath) {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (linuxPath.empty() || !std::filesystem::is_regular_file(linuxPath, ec)) return {};
    char buf[PATH_MAX];
    if (realpath(linuxPath.c_str(), buf) == nullptr) return {};
    return buf;
}

std::string RealFolder(const std::string& linuxPath) {
    std::error_code ec;
    if (linuxPath.empty() || !std::filesystem::is_directory(linuxPath, ec)) return {};
    char buf[PATH_MAX];
    if (realpath(linuxPath.c_str(), buf) == nullptr) return {};
    return buf;
}

// The file of that name in the add-ins folder (letter case ignored).
std::string InAddinsFolder(const TAddinRegistry& r, std::string_view name) {
    // Without this check an empty folder setting would be mapped like a real path.
    if (r.addinsFolder.empty()) return {};
    const std::string folder = WindowsPathOf(r.addinsFolder);
    if (folder.empty()) return {};
    return RealFile(MapPath(folder + "\\" + std::string(name)));
}

// The file itself lies directly in the add-ins folder (a link placed there
// counts: putting it there registers what it points to).
bool LiesInAddinsFolder(const TAddinRegistry& r, const std::string& linuxPath) {
    const std::string folder = RealFolder(r.addinsFolder);
    if (folder.empty()) return false;
    std::error_code ec;
    // The parent is taken from the path before its last link is resolved: for /opt/addins/a.so
    // linking to /home/x/a.so it is /opt/addins, which matches, while the target's parent would
    // not.
    const auto parent = std::filesystem::absolute(linuxPath, ec).lexically_normal().parent_path();
    return !ec && RealFolder(parent.string()) == folder;
}

}  // namespace

std::string DefaultAddinsFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path() / "addins").string();
}

TAddinRegistry AddinRegistryOf(const FixedTable<TAddInRec, kMaxAddIns>& addIns,
                               std::string addinsFolder, std::string baseFolder) {
    TAddinRegistry r;
    // The table is indexed from 1 to Count().
    for (std::size_t i = 1; i <= addIns.Count(); ++i) {
        r.registeredPaths.push_back(addIns[i].pfad.str());
    }
    r.addinsFolder = std::move(addinsFolder);
    r.baseFolder = std::move(baseFolder);
    return r;
}

std::string AddinLinuxPath(const TAddinRegistry& registry, std::string_view name) {
    const std::string path = Backslashed(name);
    if (path.empty()) return {};
    if (IsAbsolutePath(path) || registry.baseFolder.empty()) return MapPath(path);
    std::string base = Backslashed(registry.baseFolder);
    // base is not empty here, so back() is valid. With base C:\prog, the name libs\calc.so becomes
    // C:\prog\libs\calc.so.
    if (base.back() != '\\') base += '\\';
    return MapPath(base + path);
}

std::string ResolveRegisteredAddin(const TAddinRegistry& registry, std::string_view name) {
    if (name.empty()) return {};
    if (!HasFolderPart(name)) {
        for (const std::string& reg : registry.registeredPaths) {
            if (!NamesEqualNoCase(GetFileName(Backslashed(reg)), name)) continue;
            // An entry with the right name but no existing file does not end the search; a later
            // entry of the same name can still match.
            const std::string file = RealFile(AddinLinuxPath(registry, reg));
            if (!file.empty()) return file;
        }
        const std::string inFolder = InAddinsFolder(registry, name);
        if (!inFolder.empty()) return inFolder;
    }
    // A bare name found in neither place also gets here and is then looked up in the base folder.
    const std::string given = AddinLinuxPath(registry, name);
    const std::string file = RealFile(given);
    if (file.empty()) return {};
    for (const std::string& reg : registry.registeredPaths) {
        if (RealFile(AddinLinuxPath(registry, reg)) == file) return file;
    }
    // The folder test needs the unresolved path, but the caller gets the resolved one.
    return LiesInAddinsFolder(registry, given) ? file : std::string();
}

}  // namespace valdoran
