/*
 * Works out file names on demand from the folder and name entries of the project's table, so both
 * must be filled before these functions are called. Joined names are silently cut to 120
 * characters, by Name or by ProjektFileName. The process and state file names start from
 * ProjektBaseOf, the path functions from ProjektDirOf. The disk is consulted only for the state
 * file and for language variants.
 */
#include "project/files/derived_file_names.h"

#include "foundation/files/files.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/paths.h"
#include "foundation/text/program_language.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

std::string Name(std::string_view s) {
    return ClipText(s, kProjektFileNameLen);
}

bool IsVariantLetter(char c, bool eitherCase) {
    if (c == 'd' || c == 'p' || c == 'w') return true;
    return eitherCase && (c == 'D' || c == 'P' || c == 'W');
}

}  // namespace

std::string ProjektDirOf(const TProjektFileNameTable& names) {
    return StripTrailingChar(names[pfFolder].view(), '\\');
}

std::string ProjektBaseOf(const TProjektFileNameTable& names) {
    return Name(names.Name(pfFolder) + names.Name(pfName));
}

std::string MakeProzessFileName(std::string_view base, int n) {
    return Name(Name(base) + ".P" + LongToStr(n));
}

std::string GetProzessFileName(const TProjektFileNameTable& names, int n) {
    return MakeProzessFileName(ProjektBaseOf(names), n);
}

std::string MakeSpeicherDateiName(const TSpeicherprozRec& rec) {
    return Name(rec.name.str() + ".SDT");
}

bool ZustandsdateiExists(const TProjektFileNameTable& names) {
    return FileExists(ProjektFileName(ProjektBaseOf(names), ".ZST"));
}

std::string MakeLanguageFileName(std::string_view base, std::string_view extension,
                                 char languageDigit) {
    // Language 0 takes the plain name without looking at the disk.
    if (ProgramLanguage != 0) {
        const std::string variant =
            Name(std::string(base) + languageDigit + std::string(extension));
        if (FileExists(variant)) return variant;
    }
    return Name(std::string(base) + std::string(extension));
}

std::string NormalizeDriverName(std::string_view fileName) {
    std::string name = Name(fileName);
    // Finds where the file name starts, because a dot further left belongs to a folder. In
    // "C:\A.B\DRVW" the last dot is at 4 and the name starts at 7, so the end of the string counts
    // and the W becomes "p".
    const std::size_t fileStart = name.size() - GetFileName(name).size();
    const std::size_t dot = name.rfind('.');
    const std::size_t end = dot != std::string::npos && dot >= fileStart ? dot : name.size();
    if (end > fileStart && IsVariantLetter(name[end - 1], true)) name[end - 1] = 'p';
    return name;
}

std::string StripVariantLetter(std::string_view name) {
    std::string out(name);
    // Only small letters count here: "abd" becomes "ab", while "abD" and the two-letter "ad" stay.
    if (out.size() > 2 && IsVariantLetter(out.back(), false)) out.pop_back();
    return out;
}

void MakeProjektRelativePath(const TProjektFileNameTable& names, std::string& path) {
    path = StripDirPrefix(path, ProjektDirOf(names));
}

std::string GetAbsoluteFileDir(const TProjektFileNameTable& names, std::string_view path) {
    const std::string dir = GetFileDirNoSlash(path);
    if (dir.empty()) return ProjektDirOf(names);
    // A drive colon alone is enough to keep the directory as it is; putting the project folder
    // before it would give a path with two drives.
    if (IsRootedPath(dir) || HasDriveColon(dir)) return Name(dir);
    return Name(ProjektDirOf(names) + "\\" + dir);
}

void ExpandProjektDir(const TProjektFileNameTable& names, std::string& path) {
    path = Name(ExpandFileDir(path, ProjektDirOf(names)));
}

}  // namespace valdoran
