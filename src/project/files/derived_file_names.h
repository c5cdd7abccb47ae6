#pragma once
// File names derived from the project: process and measurement files, the
// state data file, language variants of data files, driver names and paths
// relative to the project folder. The project's base name and folder come
// from its file-name table (the folder that LoadProjekt sets).
//
// Names are Windows-form paths of at most 120 characters.

#include <string>
#include <string_view>

#include "project/files/file_names.h"
#include "project/records/small_records.h"

namespace valdoran {

// The project folder of the table without its trailing "\".
std::string ProjektDirOf(const TProjektFileNameTable& names);
// The project's base name: folder and name.
std::string ProjektBaseOf(const TProjektFileNameTable& names);

// base (at most 120 characters) + ".P" + n.
std::string MakeProzessFileName(std::string_view base, int n);
std::string GetProzessFileName(const TProjektFileNameTable& names, int n);
// The storage process's name + ".SDT".
std::string MakeSpeicherDateiName(const TSpeicherprozRec& rec);
// True when the project's ".ZST" file exists.
bool ZustandsdateiExists(const TProjektFileNameTable& names);

// base + language digit + extension when the program language is not German
// and that file exists, else base + extension.
std::string MakeLanguageFileName(std::string_view base, std::string_view extension,
                                 char languageDigit);

// A D, P or W (either case) just before the extension of the file name
// becomes "p".
std::string NormalizeDriverName(std::string_view fileName);
// A last letter "d", "p" or "w" removed from a name longer than 2 characters.
std::string StripVariantLetter(std::string_view name);

// The project folder and its "\" taken off the front of the path.
void MakeProjektRelativePath(const TProjektFileNameTable& names, std::string& path);
// The directory part of the path (without its last "\"); an unrooted one is
// put below the project folder, and a path without a directory gives the
// project folder.
std::string GetAbsoluteFileDir(const TProjektFileNameTable& names, std::string_view path);
// The directory of the path made absolute relative to the project folder.
void ExpandProjektDir(const TProjektFileNameTable& names, std::string& path);

}  // namespace valdoran
