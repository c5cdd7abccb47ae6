#pragma once
// The master and slave status files of the file-based master-slave mode:
// two program instances share a folder, each keeps one 20-byte status
// record in its own file (".mcf" the master's, ".scf" the slave's) that the
// other side reads. Every file is rewritten whole (a temporary file, then a
// rename) and checked by its checksum on reading, so a half-written or
// damaged file is refused and read again on a later tick.
//
// Requests of the master (byte 2: start, end, end and quit; byte 3: reload
// the project data) act only when the master file carries the connection
// token of this slave: the slave draws a fresh non-zero token when it
// becomes a slave and writes it into every ".scf" (bytes 5..8); the master
// copies the token it last read from the ".scf" into every ".mcf" it
// writes. A master file that another program, an earlier session or a
// stray copy left behind carries no or another token, and its requests are
// refused (MasterRequestAccepted).
//
// Hook:
//   StatusFiles().protocolLine  the run protocol's time-stamped line for the
//                               trace lines (" READ: ...", " WRITE: ...");
//                               none: no trace lines

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/files/records.h"
#include "project/files/project_files.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TStatusRec {
    std::uint8_t loaded = 0;         // 0: program loaded (1)
    std::uint8_t active = 0;         // 1: project active (1)
    std::uint8_t request = 0;        // 2: to the other side: 1 start, 2 end, 3 end and quit
    std::uint8_t reload = 0;         // 3: reload the project data (1)
    std::uint8_t changeCounter = 0;  // 4: raised (wrapping) by every write of the slave
    std::uint8_t token[4] = {};      // 5: the slave's connection token, little-endian
    std::uint8_t endKind = 0;        // 9: the master's end of run: 1 normal end, 0 abort
    std::uint8_t unused[9] = {};     // 10
    std::uint8_t checksum = 0;       // 19: (3 + sum of bytes 0..18) mod 256
};
VALDORAN_PACKED_END
static_assert(sizeof(TStatusRec) == kStatusRecSize);
static_assert(offsetof(TStatusRec, request) == 2);
static_assert(offsetof(TStatusRec, reload) == 3);
static_assert(offsetof(TStatusRec, changeCounter) == 4);
static_assert(offsetof(TStatusRec, token) == 5);
static_assert(offsetof(TStatusRec, endKind) == 9);
static_assert(offsetof(TStatusRec, unused) == 10);
static_assert(offsetof(TStatusRec, checksum) == 19);

inline constexpr std::uint8_t kRequestNone = 0;
inline constexpr std::uint8_t kRequestStart = 1;
inline constexpr std::uint8_t kRequestEnd = 2;
inline constexpr std::uint8_t kRequestEndAndQuit = 3;

TStatusRecBytes StatusRecBytes(const TStatusRec& rec);
TStatusRec StatusRecOf(const TStatusRecBytes& bytes);
std::uint32_t StatusToken(const TStatusRec& rec);
void SetStatusToken(TStatusRec& rec, std::uint32_t token);
// 3 plus the sum of bytes 0..18, modulo 256.
std::uint8_t StatusRecChecksum(const TStatusRec& rec);

// All 20 bytes 0.
void ClearStatusRecord(TStatusRec& rec);

// The read and write counts of both files (16-bit, wrapping).
struct TStatusCounters {
    std::uint16_t masterReads = 0;
    std::uint16_t masterReadErrors = 0;
    std::uint16_t slaveReads = 0;
    std::uint16_t slaveReadErrors = 0;
    std::uint16_t readErrors = 0;  // of either file
    std::uint16_t writes = 0;      // of either file
    std::uint16_t writeErrors = 0;
    std::uint8_t lastMasterError = 0;
    std::uint8_t lastSlaveError = 0;
};

// The program-wide state of both records.
struct TStatusFileState {
    std::string masterFile;  // ".mcf"
    std::string slaveFile;   // ".scf"
    TStatusRec master;
    TStatusRec slave;
    TStatusCounters counters;
    // This program as slave: the token it writes into its ".scf" (0 until
    // it became a slave). As master: the token last read from the ".scf".
    std::uint32_t ownToken = 0;
    std::uint32_t slaveToken = 0;
    // Trace lines at level 2 and above, unless suppressed.
    int traceLevel = 0;
    bool traceSuppressed = false;
    std::function<void(std::string_view line)> protocolLine;
};
TStatusFileState& StatusFiles();
// Records, counters and tokens back to the start; the hook and file names stay.
void ResetStatusFiles();

// err 0 (kStatusOk); 1 the file cannot be opened, 2 it is not exactly 20
// bytes, 3 its checksum does not match: the record is left as it was.
int ReadStatusFile(std::string_view name, TStatusRec& rec);
// Stores the checksum in byte 19 and replaces the file with the record;
// false when it cannot be written (the old file then stays as it was).
bool WriteStatusFile(std::string_view name, TStatusRec& rec);

// The master's file into the master record, counted; remembers err.
int ReadMasterStatus();
// The master record (with the slave's token) into the master's file, counted.
bool WriteMasterStatus();
// The slave's file into the slave record, counted; a good read keeps its
// token as the slave token.
int ReadSlaveStatusFile();
// The slave record (with this slave's own token when it has one) into the
// slave's file, counted.
bool WriteSlaveStatusFile();
// Master byte 0 := 1, byte 1 := 0, then WriteMasterStatus.
bool SetMasterLoaded();
// Slave byte 4 raised by one (wrapping), then WriteSlaveStatusFile.
bool TouchSlaveStatus();
// "<writes> <failed writes>", the text of status panel 0.
std::string StatusWriteCountsText();

// This program becomes the slave: a fresh non-zero token.
void NewSlaveToken();
// The master record's requests may act here: this program is a slave with
// a token, and the master file carries that token.
bool MasterRequestAccepted();
// What a refused request says.
inline constexpr const char* kRequestRefusedText =
    "Anforderung der Master-Statusdatei abgewiesen: Verbindungskennung falsch";

}  // namespace valdoran
