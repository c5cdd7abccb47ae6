#pragma once
// The project's files as they travel to the slave: the file list (the
// program, the ten data files, then the profiles), the state of each file
// after a comparison with the slave's copy, the upload marks, their texts,
// the count and the time estimate of an upload, the copy of the files from
// one base to another (also used by the code export) and the checks of the
// paths the user types for the slave.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "comm/log/com_error.h"

namespace valdoran {

// Positions 1 .. 11 are the fixed files, 12 .. 11 + n the profiles.
inline constexpr int kProjectFixedFiles = 11;
inline constexpr int kProjectFileSlots = 40;

// The extension of fixed position 1 .. 11 (".EXE" ... ".ACM"); empty else.
std::string_view ProjectFileExtension(int position);
// The label of a position (at most 21 characters): the fixed files by
// name, "Profil" for the profiles.
std::string ProjectFileLabel(int position);
// base + the extension of position n (1 .. 11); base + ".P" + (n - 11) above.
// The program (position 1) has `programExt`: ".EXE", or "" for the
// program built for Linux, which has no extension.
std::string GetProjectFileName(int n, std::string_view base, std::string_view programExt = ".EXE");
// label + "(" + file name + "," + size + " By.)"; the size is that of the
// file on the master.
std::string GetProjectFileLine(int n, std::string_view base, std::string_view programExt = ".EXE");
// Whether a file the user chose may be uploaded as the program: an ".EXE",
// or a file without extension (the exported program compiled on Linux).
bool IsUploadProgramFile(std::string_view path);
// The extension the chosen program travels with: ".EXE" for an EXE in any
// spelling (the master's file is found under either, the slave gets it
// under ".EXE" as always), "" for the Linux build, else its own.
std::string ProgramFileExtension(std::string_view path);

// File states after a comparison.
enum : std::uint8_t {
    fsEqual = 0,
    fsMissingOnSlave = 1,
    fsSizeDiffers = 2,
    fsChecksumDiffers = 3,
    fsUnchecked = 4,  // also: missing on the master
    fsComError = 5,   // and above: the TComError code + 4
};
// Upload marks.
enum : std::uint8_t {
    umToSend = 0,
    umSent = 1,
    umNotToSend = 2,
    umSkipped = 100,
};

// 0 "OK" ... 4 " Datei auf Master nicht vorhanden", 5 and above "Komm-Fehler".
std::string FileStateText(std::uint8_t state);
// The compare result of a line of the comparison view: as FileStateText,
// but 4 without the leading blank and above 4 with the error's text, at
// most 51 characters.
std::string GetCompareResultText(int code);
// 1 "Übertragen", else "Fehler".
std::string GetSendStateText(int code);

// One upload or verify: the bases, the states, the marks and what the
// progress view shows.
struct TProjectTransfer {
    std::string sourceBase;  // the master's program file without extension
    std::string targetBase;  // the slave path + the program's bare name
    std::string programExt = ".EXE";  // the program's extension on both sides
    int profiles = 0;
    std::array<std::uint8_t, kProjectFileSlots + 1> states{};
    std::array<std::uint8_t, kProjectFileSlots + 1> marks{};
    std::array<std::int64_t, kProjectFileSlots + 1> sizes{};
    std::array<std::uint32_t, kProjectFileSlots + 1> startTicks{};
    std::array<std::uint32_t, kProjectFileSlots + 1> elapsedMs{};
    std::array<std::uint8_t, kProjectFileSlots + 1> sendStates{};  // 0 pending, 1 sent, 2 failed
    int current = 0;    // the position being sent or compared, 0 none
    bool allDone = false;
    int differences = 0, comErrors = 0;

    int Positions() const;  // 11 + profiles, at most 40
    std::string SourceFile(int position) const;  // on the master
    std::string TargetFile(int position) const;  // on the slave
    void ResetForUpload();  // every mark 0, every state 4, the progress cleared
    void ResetStates();     // every state 4
};

// Adds up the positions whose state is not 0 and whose master file has a
// size above 0.
void CountUploadFiles(const TProjectTransfer& t, int& fileCount, std::int64_t& byteCount);
// The files of positions first .. 11 copied from the source base to the
// target base (overwriting, each through a temporary file); every failed
// copy counts, and with `show` each is reported (ShowMeldung) as
// "nicht kopierbar " + source + " " + target.
void CopyProjektFiles(bool show, int first, std::string_view sourceBase, int& failures,
                      std::string_view targetBase);

// The estimate of the upload question: bytes div 1000 + " kB in # Dateien
// sind zu übertragen." + " Dauer ca. # Minuten." with round(bytes × 200 /
// baud / 60) minutes (translated, arguments in blanks).
std::string UploadEstimateText(std::int64_t bytes, int files, std::uint32_t baud);
// The minutes of the estimate as the upload computes it.
long EstimatedUploadMinutesNominal(std::int64_t bytes, std::uint32_t baud);
// The time an upload of that many bytes in that many files takes on the
// line: 10 bits a byte at the baud rate for the payload, the echoes or
// checksums of the kind, and the 2 s pause after each file.
double EstimatedUploadSeconds(std::int64_t bytes, int files, std::uint32_t baud, int kind);
// What the uploads of one kind measured: per file its size and the seconds
// it took (without the pause after it). A file costs a fixed time (the
// command, the name, the replies, the slave's own work) and a time per
// byte; both are fitted to the measured files, so that a small file with
// its fixed time does not stand for the rate of the bytes.
struct TUploadFigures {
    double files = 0, bytes = 0, seconds = 0, bytes2 = 0, bytesSeconds = 0;
    void Add(std::int64_t size, double secs);
    bool Known() const { return files > 0 && bytes > 0; }
    // The seconds on the line of that many bytes in that many files.
    double Seconds(std::int64_t totalBytes, int fileCount) const;
};
TUploadFigures& MeasuredUploadFigures(int kind);
// The seconds the question announces: from what this kind measured when it
// did, else from the line; with the pause after each file.
double EstimatedUploadDuration(std::int64_t bytes, int files, std::uint32_t baud, int kind,
                               double pauseSeconds);
// The estimate shown.
std::string UploadDurationText(std::int64_t bytes, int files, std::uint32_t baud, int kind,
                               double pauseSeconds);

// A path as the slave takes it: no control characters, none of <>"|?*, a
// ":" only after a drive letter.
bool IsValidSlavePath(std::string_view path);
bool IsValidSlaveMask(std::string_view pathAndMask);
// The checks of the slave path prompts: an empty text when the path is
// fine, else the message.
std::string CheckSlavePathText(std::string_view path);
std::string CheckSlaveFilePathText(std::string_view path);
// "Kein absoluter Pfad:" + path when the path is not absolute, else empty.
std::string CheckSlavePathMaskText(std::string_view path);

// The upload kinds and their names.
enum : std::uint8_t { ukHandshake = 0, ukFast = 1, ukSafe = 2 };
std::string UploadKindName(int kind);
std::uint8_t& UploadKind();

}  // namespace valdoran
