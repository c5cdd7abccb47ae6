#pragma once
// Which add-in libraries the program may load.
//
// A project names the libraries it uses, but a library is code that runs
// inside the program, so a name in a project file is never enough: a
// library is loaded only when it is registered in the program's own add-in
// table (the .ADI file, filled by the user's explicit registration) or lies
// directly in the program's own add-ins folder.
//
// A name stands for a registered library when
//   - it names the same file as an entry of the add-in table (symbolic
//     links resolved), or a file directly in the add-ins folder; or
//   - it has no folder part and equals the file name of an entry (letter
//     case ignored; the first such entry counts), or of a file in the
//     add-ins folder.
// Names and table paths are in the Windows form; a relative one lies in the
// base folder (the current folder when that is empty).

#include <string>
#include <string_view>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

struct TAddinRegistry {
    std::vector<std::string> registeredPaths;  // Windows form, Windows-1252
    std::string addinsFolder;                  // Linux path; empty: none
    std::string baseFolder;                    // Windows form; empty: the current folder
};

// The program's add-ins folder: "addins" beside the running program.
std::string DefaultAddinsFolder();

// The registry of the program's add-in table (its valid entries).
TAddinRegistry AddinRegistryOf(const FixedTable<TAddInRec, kMaxAddIns>& addIns,
                               std::string addinsFolder, std::string baseFolder = {});

// The Linux path, links resolved, of the registered library that a name
// stands for; empty when it stands for none.
std::string ResolveRegisteredAddin(const TAddinRegistry& registry, std::string_view name);

// The Linux path of a library name as it stands (completed with the base
// folder when relative), whether registered or not.
std::string AddinLinuxPath(const TAddinRegistry& registry, std::string_view name);

}  // namespace valdoran
