#include "export/settings/export_param.h"

#include <cstring>

#include "foundation/files/file_operations.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr const char* kUnknown = "????";

// Indexed by display kind. The user entry is null because its name comes from the caller, so it
// must never be turned into a string.
const char* const kDisplayFiles[] = {"nodsply.pas", "dosoutpt.pas", nullptr,      "lcdgdisp.pas",
                                     "lcdtdisp.pas", "lc2dsply.pas", "lc3dsply.pas"};
const char* const kDisplayCaptions[] = {"Kein", "DOS", "USER", "GRAFIK-LCD", "LCD1", "LCD2", "LCD3"};
const char* const kInputFiles[] = {"noinput.pas", "dosinput.pas", nullptr, "lcdinp8.pas"};
const char* const kInputCaptions[] = {"Kein", "DOS", "USER", "LCDINP"};

}  // namespace

TExportParamRec ExportParamFromBytes(std::span<const std::uint8_t, kExportParamRecSize> bytes) {
    TExportParamRec rec;
    // A plain byte copy is enough because the record is packed and its size is asserted to equal
    // the span's.
    std::memcpy(static_cast<void*>(&rec), bytes.data(), sizeof rec);
    return rec;
}

void ExportParamToBytes(const TExportParamRec& rec, std::span<std::uint8_t, kExportParamRecSize> bytes) {
    std::memcpy(bytes.data(), static_cast<const void*>(&rec), sizeof rec);
}

std::string ExportCompilerName(int kind) {
    if (kind >= 0 && kind <= 2) return "Borland Pascal";
    if (kind == ckMikro) return "Tarnexpas";
    return kUnknown;
}

std::string ExportCompilerFolder(int kind) {
    // Unlike the name, the folder has no unknown case: any kind but ckMikro, even one out of
    // range, gives "BP7PAS\".
    return kind == ckMikro ? "Tarnexpas\\" : "BP7PAS\\";
}

std::string DisplayDriverFile(int kind, std::string_view userFile) {
    // This test has to come before the table access, which would give the null entry.
    if (kind == dkUser) return std::string(userFile);
    if (kind < 0 || kind > kLastDisplayKind) return kUnknown;
    return kDisplayFiles[kind];
}

std::string DisplayDriverCaption(int kind, std::string_view userFile) {
    if (kind < 0 || kind > kLastDisplayKind) return kUnknown;
    // Kind 4, for example, gives "LCD1(lcdtdisp.pas)".
    return std::string(kDisplayCaptions[kind]) + "(" + DisplayDriverFile(kind, userFile) + ")";
}

std::string InputDriverFile(int kind, std::string_view userFile) {
    if (kind == ikUser) return std::string(userFile);
    if (kind < 0 || kind > kLastInputKind) return kUnknown;
    return kInputFiles[kind];
}

std::string InputDriverCaption(int kind, std::string_view userFile) {
    if (kind < 0 || kind > kLastInputKind) return kUnknown;
    return std::string(kInputCaptions[kind]) + "(" + InputDriverFile(kind, userFile) + ")";
}

std::string TargetUnitFolder(std::string_view programFolder, int compilerKind) {
    return AddBackslash(programFolder) + "Ostrel\\" + ExportCompilerFolder(compilerKind);
}

TExportDirCheck CheckExportDirOf(std::string_view executable, std::string_view forbidden,
                                 std::string& folder) {
    folder = GetFileDirNoSlash(executable);
    // The forbidden folder is tested before existence, so it is reported as Forbidden even when it
    // is missing. The folder is filled in for every result.
    if (UpperCaseStr(folder) == UpperCaseStr(forbidden)) return TExportDirCheck::Forbidden;
    if (!DirExists(folder)) return TExportDirCheck::Missing;
    return TExportDirCheck::Ok;
}

}  // namespace valdoran
