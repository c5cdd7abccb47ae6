/*
 * Turns a position in the project's file list into names, labels and sizes, and builds on these
 * the local copies, the upload estimate and the checks of slave paths. A TProjectTransfer holds
 * one base for each side and a common extension; SourceFile and TargetFile both go through
 * GetProjectFileName, so the two sides number their files alike. ResetForUpload sets the states to
 * unchecked, and CountUploadFiles leaves out positions found equal since then.
 * EstimatedUploadDuration uses the figures measured for the upload kind when there are some, else
 * the baud rate. Those figures and the current upload kind are function-local statics shared by
 * the whole process.
 */
#include "comm/transfer/project_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "foundation/files/files.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/files/derived_file_names.h"

namespace valdoran {

namespace {

// Both tables are read at position - 1, so they must keep the same order: position 4 is ".IO" and
// "IO-Karten". A list shorter than kProjectFixedFiles would still compile and leave null pointers
// at its end.
constexpr const char* kExtensions[kProjectFixedFiles] = {".EXE", ".PRE", ".PRZ", ".IO",  ".MSG", ".RAV",
                                                         ".IV2", ".SPR", ".FIL", ".SCM", ".ACM"};
constexpr const char* kLabels[kProjectFixedFiles] = {
    "Programm",       "DOS-Parameter", "Prozesse",      "IO-Karten",        "Textvariablen", "Variablen",
    "IO-Variablen",   "Profilparameter", "Speicherprozesse", "Slave-Com-Param", "Alt-Com-Param"};

// Copies through a temporary file beside the target, so that a target is
// either as before or the complete new copy.
bool CopyReplacing(const std::string& source, const std::string& target) {
    // Declared outside the try block so that the handler below can still reach the temporary file
    // and discard it.
    TFile in, out;
    try {
        if (!in.Open(MapPath(source), TFileMode::Read)) return false;
        struct stat st {};
        if (::stat(in.Path().c_str(), &st) != 0) return false;
        // The copy has the source's mode from the start: the connection
        // files hold a password.
        if (!out.Open(MapPath(target), TFileMode::Replace, unsigned(st.st_mode & 0777))) return false;
        std::string block(65536, '\0');
        // The last block is usually shorter than the buffer; writing only the bytes read keeps
        // leftovers of the block before out of the copy.
        for (std::size_t got; (got = in.Read(block.data(), block.size())) > 0;) out.Write(block.data(), got);
        in.Close();
        // Closed inside the try block, so that an exception here also counts as a failed copy.
        out.Close();
        return true;
    } catch (...) {
        out.Discard();
        return false;
    }
}

}  // namespace

std::string_view ProjectFileExtension(int position) {
    if (position < 1 || position > kProjectFixedFiles) return {};
    return kExtensions[position - 1];
}

std::string ProjectFileLabel(int position) {
    if (position >= 1 && position <= kProjectFixedFiles) return kLabels[position - 1];
    return "Profil";
}

std::string GetProjectFileName(int n, std::string_view base, std::string_view programExt) {
    // Position 1 is settled before the table is asked, because its extension is the caller's: an
    // empty one gives the bare base.
    if (n == 1) return std::string(base) + std::string(programExt);
    if (n >= 1 && n <= kProjectFixedFiles) return std::string(base) + kExtensions[n - 1];
    // Position 12 becomes profile 12 - 11 = 1. Callers must pass n from 1 up, as a smaller one
    // would also end here.
    return MakeProzessFileName(base, n - kProjectFixedFiles);
}

std::string GetProjectFileLine(int n, std::string_view base, std::string_view programExt) {
    const std::string name = GetProjectFileName(n, base, programExt);
    return ProjectFileLabel(n) + "(" + name + "," + std::to_string(GetFileSizeBytes(name)) + " By.)";
}

namespace {
// The directory is dropped first, so a dot in a folder name is not taken for an extension. Of
// several dots the last one counts: "x.tar.gz" gives ".gz".
std::string NameExtensionOf(std::string_view path) {
    const std::string name = GetFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}
}  // namespace

std::string ProgramFileExtension(std::string_view path) {
    const std::string ext = NameExtensionOf(path);
    // Only the EXE extension is folded to capitals; another one, such as ".bin", keeps its own
    // spelling.
    return UpperCaseStr(ext) == ".EXE" ? std::string(".EXE") : ext;
}

bool IsUploadProgramFile(std::string_view path) {
    const std::string ext = ProgramFileExtension(path);
    return ext.empty() || ext == ".EXE";
}

std::string FileStateText(std::uint8_t state) {
    switch (state) {
        case fsEqual: return "OK";
        case fsMissingOnSlave: return Cp1252("Datei auf Slave nicht vorhanden");
        case fsSizeDiffers: return Cp1252("Dateigröße unterschiedlich");
        case fsChecksumDiffers: return Cp1252("Prüfsumme unterschiedlich");
        case fsUnchecked: return Cp1252(" Datei auf Master nicht vorhanden");
        default: return "Komm-Fehler";
    }
}

std::string GetCompareResultText(int code) {
    if (code == fsUnchecked) return Cp1252("Datei auf Master nicht vorhanden");
    // The state of a line error is its code plus 4, so state 5 gives back code 1 here. The limit
    // of 51 characters covers the whole text with its prefix.
    if (code > fsUnchecked) return ("Komm-Fehler " + ComErrorText(code - 4)).substr(0, 51);
    // Codes 0 to 3 are meant to get here. A negative one wraps in the cast, -1 to 255, and reads
    // "Komm-Fehler".
    return FileStateText(std::uint8_t(code));
}

std::string GetSendStateText(int code) {
    return code == 1 ? Cp1252("Übertragen") : std::string("Fehler");
}

int TProjectTransfer::Positions() const {
    // The upper limit keeps a position inside the arrays, which have kProjectFileSlots + 1 entries
    // so that positions can start at 1. With 35 profiles, 46 is cut to 40; a negative count is
    // taken as none.
    return std::min(kProjectFixedFiles + std::max(profiles, 0), kProjectFileSlots);
}

std::string TProjectTransfer::SourceFile(int position) const {
    return GetProjectFileName(position, sourceBase, programExt);
}

std::string TProjectTransfer::TargetFile(int position) const {
    return GetProjectFileName(position, targetBase, programExt);
}

// The bases, the program extension and the number of profiles keep their values.
void TProjectTransfer::ResetForUpload() {
    marks.fill(umToSend);
    ResetStates();
    sizes.fill(0);
    startTicks.fill(0);
    elapsedMs.fill(0);
    sendStates.fill(0);
    current = 0;
    allDone = false;
}

// The two counts go together with the states they were counted from, while the marks stay as they
// are.
void TProjectTransfer::ResetStates() {
    states.fill(fsUnchecked);
    differences = comErrors = 0;
}

void CountUploadFiles(const TProjectTransfer& t, int& fileCount, std::int64_t& byteCount) {
    fileCount = 0;
    byteCount = 0;
    for (int p = 1; p <= t.Positions(); ++p) {
        // Only a proven match is left out. A position never checked, or one whose check failed on
        // the line, still counts as to be sent.
        if (t.states[std::size_t(p)] == fsEqual) continue;
        const std::int64_t size = GetFileSizeBytes(t.SourceFile(p));
        // The same test decides in CheckProjectPosition whether a master file can be compared.
        if (size <= 0) continue;
        ++fileCount;
        byteCount += size;
    }
}

void CopyProjektFiles(bool show, int first, std::string_view sourceBase, int& failures,
                      std::string_view targetBase) {
    failures = 0;
    // A first of 2 leaves out the program, and one above 11 copies nothing and reports no
    // failures.
    for (int p = std::max(first, 1); p <= kProjectFixedFiles; ++p) {
        const std::string source = GetProjectFileName(p, sourceBase);
        const std::string target = GetProjectFileName(p, targetBase);
        // A failed copy does not end the loop; the remaining files are still tried.
        if (CopyReplacing(source, target)) continue;
        ++failures;
        if (show) ShowMessageText("nicht kopierbar " + source + " " + target);
    }
}

long EstimatedUploadMinutesNominal(std::int64_t bytes, std::uint32_t baud) {
    if (baud == 0) return 0;
    // 9600 bytes at 9600 baud give 200 seconds, which round to 3 minutes; less than half a minute
    // gives 0.
    return std::lround(double(bytes) * 200.0 / double(baud) / 60.0);
}

double EstimatedUploadSeconds(std::int64_t bytes, int files, std::uint32_t baud, int kind) {
    if (baud == 0) return 0;
    const double byteTime = 10.0 / double(baud);
    // the echo handshake waits for each byte's echo: two bytes on the line
    // per byte; the block kinds send an echoed length and a checksum per block
    const double perByte = kind == ukHandshake ? 2.0 : 1.0 + 12.0 / 1000.0;
    const double frames = 40.0 * files;  // command frame, name, replies
    // For one file of 9600 bytes at 9600 baud a byte takes 1/960 s. The handshake needs 20 + 0.04
    // + 2, about 22 s, a block kind 10.12 + 0.04 + 2, about 12 s.
    return double(bytes) * perByte * byteTime + frames * byteTime + 2.0 * files;
}

// Running sums are all that the fit in Seconds needs, so the single measurements are not kept.
void TUploadFigures::Add(std::int64_t size, double secs) {
    const double b = double(size);
    files += 1;
    bytes += b;
    seconds += secs;
    bytes2 += b * b;
    bytesSeconds += b * secs;
}

double TUploadFigures::Seconds(std::int64_t totalBytes, int fileCount) const {
    if (!Known()) return 0;
    // Least squares of seconds = perFile + perByte * size; with files of one
    // size only (or one file) the rate of their bytes alone.
    const double spread = files * bytes2 - bytes * bytes;
    // Known has made sure that bytes is above 0, so the division holds. This rate stays in force
    // when the sizes are too much alike to fit a line.
    double perByte = seconds / bytes, perFile = 0;
    if (files >= 2 && spread > 1e-9 * bytes2 * files) {
        // Files of 1000 and 3000 bytes that took 3 and 5 s give a spread of 4000000, perByte =
        // (36000 - 32000) / 4000000 = 0.001 and perFile = (8 - 4) / 2 = 2.
        perByte = (files * bytesSeconds - bytes * seconds) / spread;
        perFile = (seconds - perByte * bytes) / files;
        // Scattered measurements can give a line with a negative part. A negative rate becomes 0,
        // which makes perFile the mean time of a file; a negative perFile becomes 0 and the rate
        // stays.
        if (perByte < 0 || perFile < 0) {
            perByte = std::max(perByte, 0.0);
            perFile = std::max((seconds - perByte * bytes) / files, 0.0);
        }
    }
    return perFile * fileCount + perByte * double(totalBytes);
}

TUploadFigures& MeasuredUploadFigures(int kind) {
    static std::array<TUploadFigures, 3> figures;
    // Out of range kinds share the nearest entry, so 7 uses that of kind 2. The reference lets
    // callers add measurements in place.
    return figures[std::size_t(std::clamp(kind, 0, 2))];
}

double EstimatedUploadDuration(std::int64_t bytes, int files, std::uint32_t baud, int kind,
                               double pauseSeconds) {
    const TUploadFigures& measured = MeasuredUploadFigures(kind);
    // The line estimate has 2 s per file built in. They are taken off so that pauseSeconds can
    // replace them: for 3 files and a pause of 0.5 s, 6 s go and 1.5 s come.
    const double line = measured.Known() ? measured.Seconds(bytes, files)
                                         : EstimatedUploadSeconds(bytes, files, baud, kind) - 2.0 * files;
    return line + pauseSeconds * files;
}

std::string UploadEstimateText(std::int64_t bytes, int files, std::uint32_t baud) {
    // The integer division drops the rest, so 1999 bytes are shown as 1 kB.
    std::string text = std::to_string(bytes / 1000) +
                       InsertTextArg(Cp1252("$ kB in # Dateien sind zu übertragen."), std::to_string(files));
    // the "$" stands for the number put in front
    if (const auto at = text.find('$'); at != std::string::npos) text.erase(at, 1);
    text += InsertTextArg(" Dauer ca. # Minuten.", std::to_string(EstimatedUploadMinutesNominal(bytes, baud)));
    return text;
}

std::string UploadDurationText(std::int64_t bytes, int files, std::uint32_t baud, int kind,
                               double pauseSeconds) {
    const double seconds = EstimatedUploadDuration(bytes, files, baud, kind, pauseSeconds);
    const long minutes = std::lround(seconds / 60.0);
    std::string text = std::to_string(bytes / 1000) +
                       InsertTextArg(Cp1252("$ kB in # Dateien sind zu übertragen."), std::to_string(files));
    if (const auto at = text.find('$'); at != std::string::npos) text.erase(at, 1);
    // From 30 s on the rounding gives at least 1 minute. Below that the seconds are shown, rounded
    // up, so 0.2 s reads as 1.
    if (minutes > 0)
        text += InsertTextArg(" Dauer ca. # Minuten.", std::to_string(minutes));
    else
        text += InsertTextArg(" Dauer ca. # Sekunden.", std::to_string(std::lround(std::ceil(seconds))));
    return text;
}

bool IsValidSlavePath(std::string_view path) {
    if (path.empty() || path.size() > 255) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Taken as unsigned, since umlauts in the Windows code page lie above 127 and could
        // otherwise be negative and fail the test for control characters.
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return false;
        // "C:\x" passes, while "1:\x" and "CD:\x" are refused.
        if (c == ':' && (i != 1 || !std::isalpha(static_cast<unsigned char>(path[0])))) return false;
    }
    return true;
}

bool IsValidSlaveMask(std::string_view pathAndMask) {
    const std::string dir = GetFileDir(pathAndMask);
    const std::string name = GetFileName(pathAndMask);
    if (!dir.empty() && !IsValidSlavePath(dir)) return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Unlike in a path, "*" and "?" are allowed here, but only in the name; the directory
        // before it went through the strict test.
        if (u < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == ':' || c == '\\') return false;
    }
    return !pathAndMask.empty();
}

std::string CheckSlavePathText(std::string_view path) {
    if (!IsValidSlavePath(path)) return std::string(path) + Cp1252(" :Kein gültiger Pfad!");
    return {};
}

std::string CheckSlaveFilePathText(std::string_view path) {
    // Tested before the file name, so an empty input is reported as an invalid path.
    if (!IsValidSlavePath(path)) return Cp1252("Kein gültiger Pfad!");
    if (GetFileNameBare(path).empty()) return "Dateiname kann nicht leer sein!";
    return {};
}

std::string CheckSlavePathMaskText(std::string_view path) {
    if (!IsAbsolutePath(path)) return "Kein absoluter Pfad:" + std::string(path);
    if (!IsValidSlaveMask(path)) return Cp1252("Kein gültiger Pfad!");
    return {};
}

std::string UploadKindName(int kind) {
    switch (kind) {
        case ukHandshake: return "Handhakeupload";
        case ukFast: return "Schneller Upload";
        // Takes every other value as the safe kind, just as UploadFileBlocks does.
        default: return "Schneller sicherer Upload";
    }
}

// The reference is also the setter: assigning through it changes the kind for every later caller.
std::uint8_t& UploadKind() {
    static std::uint8_t kind = ukHandshake;
    return kind;
}

}  // namespace valdoran
