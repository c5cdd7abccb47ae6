/*
 * Moves the master and slave records between memory and their files, with one process-wide state
 * holding both records, the counters and the tokens. The wrappers for each file add tokens and
 * counts, then go through the record overloads, which convert to raw bytes and trace the outcome.
 * A non-zero own token marks this program as the slave, zero as the master. The slave draws its
 * token before it writes; the master must read the slave's file before its own writes can carry
 * that token.
 */
#include "project/link/status_files.h"

#include <cstring>
#include <random>

namespace valdoran {

namespace {

void Trace(std::string_view text, std::string_view name) {
    const TStatusFileState& s = StatusFiles();
    if (s.traceLevel < 2 || s.traceSuppressed || !s.protocolLine) return;
    s.protocolLine(std::string(text) + std::string(name));
}

std::string LoadActive(std::string_view what, const TStatusRec& rec) {
    return " " + std::string(what) + ": slaveload:" + std::to_string(rec.loaded) +
           " slaveaktiv:" + std::to_string(rec.active);
}

}  // namespace

TStatusRecBytes StatusRecBytes(const TStatusRec& rec) {
    TStatusRecBytes bytes{};
    std::memcpy(bytes.data(), &rec, sizeof rec);
    return bytes;
}

TStatusRec StatusRecOf(const TStatusRecBytes& bytes) {
    static_assert(sizeof(TStatusRec) == std::tuple_size_v<TStatusRecBytes>);
    TStatusRec rec;
    std::memcpy(&rec, bytes.data(), sizeof rec);
    return rec;
}

std::uint32_t StatusToken(const TStatusRec& rec) {
    // Built byte by byte so that the result does not depend on the host's byte order: 78 56 34 12
    // hex gives 0x12345678.
    return std::uint32_t(rec.token[0]) | std::uint32_t(rec.token[1]) << 8 |
           std::uint32_t(rec.token[2]) << 16 | std::uint32_t(rec.token[3]) << 24;
}

void SetStatusToken(TStatusRec& rec, std::uint32_t token) {
    for (int i = 0; i < 4; ++i) rec.token[i] = std::uint8_t(token >> (8 * i));
}

std::uint8_t StatusRecChecksum(const TStatusRec& rec) {
    return StatusChecksum(StatusRecBytes(rec));
}

void ClearStatusRecord(TStatusRec& rec) {
    rec = TStatusRec{};
}

TStatusFileState& StatusFiles() {
    static TStatusFileState state;
    return state;
}

void ResetStatusFiles() {
    TStatusFileState& s = StatusFiles();
    ClearStatusRecord(s.master);
    ClearStatusRecord(s.slave);
    s.counters = {};
    s.ownToken = 0;
    s.slaveToken = 0;
    s.traceLevel = 0;
    s.traceSuppressed = false;
}

int ReadStatusFile(std::string_view name, TStatusRec& rec) {
    TStatusRecBytes bytes = StatusRecBytes(rec);
    const int err = ReadStatusFile(name, bytes);
    if (err == kStatusOk) {
        rec = StatusRecOf(bytes);
        Trace(LoadActive("READ", rec) + " ", name);
    } else {
        Trace(" READ: ERROR ", name);
    }
    return err;
}

bool WriteStatusFile(std::string_view name, TStatusRec& rec) {
    TStatusRecBytes bytes = StatusRecBytes(rec);
    const bool ok = WriteStatusFile(name, bytes);
    // The byte overload works on a copy, so the checksum byte is carried back to keep the caller's
    // record in step with the bytes handed to the file.
    rec.checksum = bytes[kStatusRecSize - 1];
    Trace(ok ? LoadActive("WRITE", rec) + " " : std::string(" WRITE: ERROR "), name);
    return ok;
}

namespace {

int CountedRead(const std::string& name, TStatusRec& rec, std::uint16_t& reads,
                std::uint16_t& errors, std::uint8_t& last) {
    TStatusCounters& c = StatusFiles().counters;
    const int err = ReadStatusFile(name, rec);
    ++reads;
    if (err != kStatusOk) {
        ++errors;
        ++c.readErrors;
    }
    // A good read stores 0 here, so this tells only about the latest read, while the counts
    // accumulate and wrap from 65535 to 0.
    last = std::uint8_t(err);
    return err;
}

bool CountedWrite(const std::string& name, TStatusRec& rec) {
    TStatusCounters& c = StatusFiles().counters;
    const bool ok = WriteStatusFile(name, rec);
    ++c.writes;
    if (!ok) ++c.writeErrors;
    return ok;
}

}  // namespace

int ReadMasterStatus() {
    TStatusFileState& s = StatusFiles();
    return CountedRead(s.masterFile, s.master, s.counters.masterReads, s.counters.masterReadErrors,
                       s.counters.lastMasterError);
}

bool WriteMasterStatus() {
    TStatusFileState& s = StatusFiles();
    // The master answers the slave it reads; a slave writing the master's
    // file back keeps its own token there.
    SetStatusToken(s.master, s.ownToken != 0 ? s.ownToken : s.slaveToken);
    return CountedWrite(s.masterFile, s.master);
}

int ReadSlaveStatusFile() {
    TStatusFileState& s = StatusFiles();
    const int err = CountedRead(s.slaveFile, s.slave, s.counters.slaveReads,
                                s.counters.slaveReadErrors, s.counters.lastSlaveError);
    // Only the master side learns the token; after a failed read the earlier one stays and goes
    // into the next master file.
    if (err == kStatusOk && s.ownToken == 0) s.slaveToken = StatusToken(s.slave);
    return err;
}

bool WriteSlaveStatusFile() {
    TStatusFileState& s = StatusFiles();
    if (s.ownToken != 0) SetStatusToken(s.slave, s.ownToken);
    return CountedWrite(s.slaveFile, s.slave);
}

bool SetMasterLoaded() {
    TStatusFileState& s = StatusFiles();
    s.master.loaded = 1;
    s.master.active = 0;
    return WriteMasterStatus();
}

bool TouchSlaveStatus() {
    TStatusFileState& s = StatusFiles();
    // Wraps from 255 to 0, so a reader can only compare for a difference, not for greater.
    s.slave.changeCounter = std::uint8_t(s.slave.changeCounter + 1);
    return WriteSlaveStatusFile();
}

std::string StatusWriteCountsText() {
    const TStatusCounters& c = StatusFiles().counters;
    return std::to_string(c.writes) + " " + std::to_string(c.writeErrors);
}

void NewSlaveToken() {
    static std::random_device device;
    // Zero stands for no token, so a drawn 0 is drawn again. The new token reaches the file with
    // the next slave write.
    std::uint32_t token = 0;
    while (token == 0) token = std::uint32_t(device());
    StatusFiles().ownToken = token;
}

bool MasterRequestAccepted() {
    const TStatusFileState& s = StatusFiles();
    // Without the first test, a cleared master record, whose token is 0, would match a program
    // that has no token yet.
    return s.ownToken != 0 && StatusToken(s.master) == s.ownToken;
}

}  // namespace valdoran
