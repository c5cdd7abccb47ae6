// File and program routines: single values at a position of a value file,
// deleting a file, its size and byte sums, the header of a picture
// container, starting a program, and the free space of a drive.
//
// File names are the display texts of text variables, confined to the
// project's folder (routine_file_names.h). Value files have no header: a
// byte file holds value n at byte n, a real file value n as a 6-byte real at
// byte 6n.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "engine/routines/routine_file_names.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/byte_stream.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/system/program_launch.h"
#include "foundation/text/short_string.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum FileFunction : int {
    // Functions and procedures are registered through separate calls, so this 42 does not collide
    // with prLiesDatei.
    fnGetDiskFree = 42,
};

enum FileProcedure : int {
    prLiesDatei = 42,
    prSchreibDatei = 43,
    prExecProg = 81,
    prDateiPruefSum = 188,
    prLoeschDatei = 189,
    prReadbmbildnr = 191,
};

constexpr std::size_t kValueFileNameLength = 80;
constexpr std::size_t kTextVarLength = 249;
// Wert1 to Wert4 are arguments 5 to 8; a larger count from the caller would read values beyond
// them.
constexpr int kMaxWriteValues = 4;
constexpr std::size_t kRealSize = sizeof(TReal6);
// SchreibDatei grows a value file up to this size and no further: a
// position from outside must not fill a disk with zeros.
constexpr std::int64_t kMaxValueFileSize = 16 * 1024 * 1024;

// Zero bytes from the file's end up to byte position `to`.
void FillWithZeros(TFile& file, std::int64_t to) {
    // Only the gap is written: with 3 bytes in the file and to = 5, two zeros go to positions 3
    // and 4. A file already long enough is left alone, never shortened. The gap is built in memory
    // as one string, which stays affordable because SchreibDatei checks its size limit before
    // calling.
    const std::int64_t size = file.Size();
    if (size >= to) return;
    file.Seek(size);
    const std::string zeros(static_cast<std::size_t>(to - size), '\0');
    file.Write(zeros);
}

bool OpenOrCreate(TFile& file, const std::string& path) {
    // The order of the tests matters. An existing file is opened with its content kept; only when
    // the file is missing does Append create it, and the second ReadWrite open then allows writing
    // at a chosen position. An existing file that refuses to open is reported as a failure and not
    // touched.
    const std::string linux = MapPath(path);
    return file.Open(linux, TFileMode::ReadWrite) ||
           (!FileExists(path) && file.Open(linux, TFileMode::Append) &&
            file.Open(linux, TFileMode::ReadWrite));
}

// SchreibDatei(Dateinr, Wertnr, Art, Wertzahl, Wert1..Wert4).
void SchreibDatei(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    const int fileVar = WordArg(block, 1);
    ok = CheckTextVarNr(c.model, fileVar);
    if (!ok) return;
    // Art 0 writes single bytes; every other value writes 6-byte reals.
    const bool bytes = RealToByte(ArgValue(block, 3)) == 0;
    const std::int64_t recordSize = bytes ? 1 : static_cast<std::int64_t>(kRealSize);
    // Held in 64 bits so that the position arithmetic below cannot overflow, whatever 32-bit
    // number the caller passes.
    const std::int64_t first = RealToLong(ArgValue(block, 2));
    // A count of 0 writes no value, but the file is still created if it was missing.
    const int count = std::min<int>(RealToByte(ArgValue(block, 4)), kMaxWriteValues);
    std::string path;
    if (!RoutineFilePath(d, c, false, prSchreibDatei, fileVar, kValueFileNameLength, path)) {
        ok = false;
        return;
    }
    // Tested before the file is opened, so a refused position neither creates nor grows a file.
    // The end of the last value counts: four reals from first = 2796198 end at byte 16777212 and
    // pass, while from 2796199 they would end at 16777218, above the limit of 16777216.
    if (first < 0 || (first + count) * recordSize > kMaxValueFileSize) {
        ok = false;
        d.ProtocolRoutineError(false, prSchreibDatei,
                               "Position ausserhalb der Datei:" + std::to_string(first));
        return;
    }
    TFile file;
    if (!OpenOrCreate(file, path)) {
        ok = false;
        return;
    }
    try {
        for (int i = 0; i < count; ++i) {
            const std::int64_t at = (first + i) * recordSize;
            // Needed for the first value at most: after it is written, the next position is at or
            // before the file's end.
            FillWithZeros(file, at);
            file.Seek(at);
            // The array counts from 0 and the arguments from 1, so Wert1, argument 5, is
            // values[4].
            const TReal6& value = block.values[4 + i];
            if (bytes) {
                const std::uint8_t b = RealToByte(value.ToExtended());
                file.Write(&b, 1);
            } else {
                // The real goes out in its stored 6-byte form, without a conversion that could
                // alter it.
                file.Write(value.bytes, kRealSize);
            }
        }
        file.Close();
    } catch (const std::exception&) {
        // Write errors after opening are not the call's failure.
        file.Discard();
    }
}

// LiesDatei(Dateinr, Wertnr, Wert, Art, OK).
void LiesDatei(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    const int fileVar = WordArg(block, 1);
    const int n = WordArg(block, 2);
    ok = CheckTextVarNr(m, fileVar);
    if (!ok) {
        d.ProtocolParamError(false, prLiesDatei, "Filename:?,Datensatz:" + std::to_string(n));
        return;
    }
    std::string path;
    if (!RoutineFilePath(d, c, false, prLiesDatei, fileVar, kValueFileNameLength, path)) {
        ok = false;
        return;
    }
    const int art = RealToByte(ArgValue(block, 4));
    // For Art 2, argument 3 carries the number of the receiving text variable on entry and the
    // text length on return, so it has to be read before any result is written.
    const int target = WordArg(block, 3);
    // A file that does not open or a position beyond its end does not fail the call: ok stays true
    // and argument 5 alone reports 0.
    bool read = false;
    TFile file;
    if (file.Open(MapPath(path), TFileMode::Read)) {
        try {
            // Only reals scale the position; for Art 2, n is the byte offset of the text's length
            // byte, not a record number. With Art 1 and n = 2 the offset is 12, so a 12-byte file,
            // holding just values 0 and 1, gives no result.
            const std::int64_t at = art == 1 ? static_cast<std::int64_t>(kRealSize) * n : n;
            read = file.Size() > at;
            if (read) {
                file.Seek(at);
                if (art == 0) {
                    SetArgValue(block, 3, file.ReadByte());
                } else if (art == 1) {
                    TReal6 value;
                    ReadFileReal(file, value);
                    // Stored directly as argument 3, keeping the file's six bytes without a detour
                    // through Extended.
                    block.values[2] = value;
                } else if (art == 2) {
                    // One length byte precedes the characters. A negative answer from ReadByte
                    // becomes an empty text instead of a huge string size.
                    const int length = std::max(file.ReadByte(), 0);
                    std::string chars(static_cast<std::size_t>(length), '\0');
                    // Shrinks the text to the characters really present when the file ends early;
                    // argument 3 still gets the length that the file states.
                    chars.resize(file.Read(chars.data(), chars.size()));
                    SetArgValue(block, 3, length);
                    // With an invalid target number the text is dropped, but its length is still
                    // returned.
                    if (CheckTextVarNr(m, target))
                        m.textvars[static_cast<std::size_t>(target)].text =
                            ClipText(chars, kTextVarLength);
                }
            }
        } catch (const std::exception&) {
            read = false;
        }
        file.Close();
    }
    SetArgValue(block, 5, read ? 1 : 0);
}

// The program of ExecProg: a bare name from the search path, an absolute
// path as it is, a relative path inside the project folder.
bool ProgramPath(RoutineContext& c, const std::string& name, std::string& program) {
    // A leading slash of either kind or a colon in second place counts as absolute, so "C:x.exe"
    // does too.
    const bool absolute = !name.empty() && (name.front() == '\\' || name.front() == '/' ||
                                            (name.size() >= 2 && name[1] == ':'));
    const bool bare = name.find_first_of("\\/") == std::string::npos && !absolute;
    if (absolute || bare) {
        program = name;
        // An empty name lands here as a bare one and is refused.
        return !name.empty();
    }
    return ProjectFilePath(c.fileNames, name, program);
}

// ExecProg(Dateiname, Parameter, Show, ok): started without waiting, its
// standard output connected to nothing.
void ExecProg(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    const int programVar = WordArg(block, 1);
    ok = CheckTextVarNr(m, programVar);
    if (!ok) return;
    const std::string name = TextVarDisplayText(c, programVar);
    const int paramVar = WordArg(block, 2);
    // An invalid parameter variable means a start without parameters, not a failed call.
    const std::string params = CheckTextVarNr(m, paramVar) ? TextVarDisplayText(c, paramVar) : "";
    std::string program;
    bool started = false;
    std::string errorText;
    // When no path results, nothing is launched and started keeps its false, so both kinds of
    // failure share the report below.
    if (ProgramPath(c, name, program))
        StartProcessRedirected(program, params, {}, kOutputNone, errorText, started);
    SetArgValue(block, 4, started ? 1 : 0);
    if (!started) {
        ok = false;
        d.ProtocolParamError(false, prExecProg, "Nicht ausführbar:"_cp + name + " Parameter:" + params);
    }
}

void RegisterValueFiles(SysRoutineDispatcher& d, RoutineContext& c) {
    // The handlers hold references to the dispatcher and the context, so both must outlive the
    // registration.
    d.RegisterProcedure(prSchreibDatei, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            SchreibDatei(d, c, block, ok);
                        }));
    d.RegisterProcedure(prLiesDatei, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            LiesDatei(d, c, block, ok);
                        }));
}

void RegisterFileHelpers(SysRoutineDispatcher& d, RoutineContext& c) {
    // LoeschDatei(Dateinr): a file that cannot be deleted does not fail.
    d.RegisterProcedure(prLoeschDatei, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            std::string path;
                            // The number is checked first, so the path is built only for a valid
                            // text variable, and the deletion runs only when both steps succeed.
                            ok = CheckTextVarNr(c.model, n) &&
                                 RoutineFilePath(d, c, false, prLoeschDatei, n, kMaxShortStr, path);
                            if (ok) EraseFile(path);
                        }));
    // DateiPruefSum(Dateinr, FS, CS1, CS2).
    d.RegisterProcedure(prDateiPruefSum,
                        GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            std::string path;
                            ok = CheckTextVarNr(c.model, n) &&
                                 RoutineFilePath(d, c, false, prDateiPruefSum, n, kMaxShortStr, path);
                            // A failed check leaves arguments 2 to 4 as the caller passed them.
                            if (!ok) return;
                            const TFileByteSums sums = FileByteSums(path);
                            SetArgValue(block, 2, static_cast<Extended>(sums.size));
                            SetArgValue(block, 3, sums.even);
                            SetArgValue(block, 4, sums.odd);
                        }));
    // readbmbildnr(Dateiname, Bildnr, Menunr, Menunam, OK).
    d.RegisterProcedure(prReadbmbildnr,
                        GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            ProjectModel& m = c.model;
                            const int fileVar = WordArg(block, 1);
                            const int menuVar = WordArg(block, 4);
                            // Cleared before the checks, so a call that fails on its arguments
                            // returns zeros and not old values.
                            SetArgValue(block, 2, 0);
                            SetArgValue(block, 3, 0);
                            SetArgValue(block, 5, 0);
                            std::string path;
                            ok = CheckTextVarNr(m, fileVar) && CheckTextVarNr(m, menuVar) &&
                                 RoutineFilePath(d, c, false, prReadbmbildnr, fileVar, kMaxShortStr,
                                            path);
                            if (!ok) return;
                            TContainerHeader header;
                            const bool read = ReadContainerHeader(path, header);
                            // With byte3 = 3 and text1 = Pumpe the line reads MENU 3 "Pumpe":
                            // including the colon. It is stored whether or not the header could be
                            // read; argument 5 tells the two cases apart.
                            const std::string line = "MENU " + std::to_string(header.byte3) +
                                                     " \"" + header.text1 + "\":";
                            m.textvars[static_cast<std::size_t>(menuVar)].text =
                                ClipText(line, kTextVarLength);
                            // The context keeps its own copy, cut to a different limit than the
                            // text variable's.
                            c.lastMenuLine = ClipText(line, kLastMenuLineLength);
                            SetArgValue(block, 2, header.value);
                            SetArgValue(block, 3, header.byte3);
                            SetArgValue(block, 5, read ? 1 : 0);
                        }));
}

void RegisterPrograms(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterProcedure(prExecProg, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            ExecProg(d, c, block, ok);
                        }));
    // GetDiskFree(disk): drives 1..4 (A: to D:) as the path mapping places
    // them.
    d.RegisterFunction(fnGetDiskFree, GuardedFunction([](TSysParamBlock& block, bool& ok) {
                           // Set to true only after the drive number has passed, so an invalid
                           // drive returns 0 as a failed call.
                           ok = false;
                           const std::int32_t disk = RealToLong(ArgValue(block, 1));
                           if (disk < 1 || disk > 4) return Extended{0};
                           // Drive 3 gives 'A' + 2, hence "C:\".
                           const std::string root = std::string(1, char('A' + disk - 1)) + ":\\";
                           ok = true;
                           // A negative answer is returned as 0 free bytes, with the call still
                           // counted as successful.
                           return static_cast<Extended>(std::max<std::int64_t>(DiskFreeBytes(root), 0));
                       }));
}

}  // namespace

void RegisterFileRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterValueFiles(dispatcher, context);
    RegisterFileHelpers(dispatcher, context);
    RegisterPrograms(dispatcher, context);
}

}  // namespace valdoran
