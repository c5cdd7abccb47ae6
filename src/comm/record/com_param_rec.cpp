/*
 * Builds, converts, loads and saves the connection record, treating it as one flat block of bytes.
 * New records start from cleared memory or from the project layer's defaults, then take their port
 * and line values. Records that come in from bytes or a file have their password and PIN
 * registered for masking, and a file load also resets what described a live connection.
 * CurrentComParam hands out the single shared instance, so a change made through its reference is
 * seen by every other user of it.
 */
#include "comm/record/com_param_rec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/text/secret_mask.h"
#include "project/link/com_param_defaults.h"

namespace valdoran {

namespace {

// The first 100 bytes reach exactly up to pinNumber, so an accepted file has at least all line
// settings and the modem timings.
constexpr std::size_t kMinReadable = 100;  // a file must hold more than this

TComLineParams LineOf(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits,
                      std::uint8_t parity, std::uint8_t stopBits, std::uint16_t inputQueue,
                      std::uint16_t outputQueue, std::uint16_t timeoutHs) {
    TComLineParams line;
    line.port = port;
    line.baudRate = baud;
    line.dataBits = dataBits;
    line.parity = parity;
    line.stopBits = stopBits;
    line.inputQueue = inputQueue;
    line.outputQueue = outputQueue;
    line.timeoutHs = timeoutHs;
    return line;
}

// Commands count from 1 and the arrays from 0: useCommand[0] and [13] switch off commands 1 and
// 14, while the six spares are set to 1 like the rest. The ignored results of commands 1, 6 and 12
// land at indexes 0, 5 and 11.
void SetCommandSwitchDefaults(TComParamRec& rec) {
    auto& m = rec.modem;
    std::fill(std::begin(m.useCommand), std::end(m.useCommand), std::uint8_t{1});
    m.useCommand[0] = 0;
    m.useCommand[13] = 0;
    std::fill(std::begin(m.ignoreResult), std::end(m.ignoreResult), std::uint8_t{0});
    for (int c : {1, 6, 12}) m.ignoreResult[c - 1] = 1;
}

}  // namespace

// A view, not a copy: writes through it change rec, which must outlive it.
std::span<std::uint8_t, kComParamRecSize> ComParamBytes(TComParamRec& rec) {
    return std::span<std::uint8_t, kComParamRecSize>(reinterpret_cast<std::uint8_t*>(&rec),
                                                     kComParamRecSize);
}

TComParamRec ComParamFromBytes(std::span<const std::uint8_t, kComParamRecSize> bytes) {
    TComParamRec rec;
    std::memcpy(&rec, bytes.data(), kComParamRecSize);
    RegisterComSecrets(rec);
    return rec;
}

void RegisterComSecrets(const TComParamRec& rec) {
    RegisterSecret(ComText(rec.modem.password));
    // a SIM's PIN has 4 to 8 digits: a shorter number is no PIN to hide
    // (a command that sets one is masked whatever its value)
    const std::string pin = ComPinText(rec);
    if (pin.size() >= 4) RegisterSecret(pin);
}

void ComParamToBytes(const TComParamRec& rec, std::span<std::uint8_t, kComParamRecSize> bytes) {
    std::memcpy(bytes.data(), &rec, kComParamRecSize);
}

// The field must have capacity + 1 bytes, and capacity must fit the length byte. With the 9-byte
// pinText the capacity is 8, so a ninth character is dropped.
void SetComText(std::uint8_t* field, std::size_t capacity, std::string_view text) {
    const std::size_t n = std::min(text.size(), capacity);
    // Zeroing the whole field first keeps the tail of a longer old text out of the saved file;
    // text must therefore not point into this same field.
    std::memset(field, 0, capacity + 1);
    field[0] = std::uint8_t(n);
    std::memcpy(field + 1, text.data(), n);
}

// The text wins over the number, because 42 can only give "42" where the text may hold "0042".
std::string ComPinText(const TComParamRec& rec) {
    std::string text = ComText(rec.modem.pinText);
    if (text.empty() && rec.modem.pinNumber != 0) text = std::to_string(rec.modem.pinNumber);
    return text;
}

void SetComPinText(TComParamRec& rec, std::string_view pin) {
    SetComText(rec.modem.pinText, pin);
    unsigned value = 0;
    const auto* end = pin.data() + pin.size();
    const auto r = std::from_chars(pin.data(), end, value);
    // The whole text must be digits and fit 16 bits: "0042" gives 42, while "12a", "70000" and an
    // empty text give 0.
    rec.modem.pinNumber =
        (r.ec == std::errc() && r.ptr == end && value <= 0xFFFF) ? std::uint16_t(value) : 0;
}

void ClearComParam(TComParamRec& rec) {
    std::memset(&rec, 0, sizeof rec);
    // Zero would count as an open port, since only a negative Portid means closed.
    rec.Portid = -1;
}

void SetComLineParams(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits,
                      std::uint8_t parity, std::uint8_t stopBits, std::uint16_t inputQueue,
                      std::uint16_t outputQueue, std::uint16_t timeoutHs, TComParamRec& rec) {
    rec.Port = port;
    rec.BaudRate = baud;
    rec.DataBits = dataBits;
    rec.Pari = parity;
    rec.StopBits = stopBits;
    rec.RBuff = inputQueue;
    rec.TBuff = outputQueue;
    rec.timeoutHs = timeoutHs;
    // 50 hundredths give 500; above 6553 the product wraps, so 6554 gives 4.
    rec.timeoutMs = std::uint16_t(timeoutHs * 10u);  // 16 bits, as the port's copy
    rec.recNotify = -1;
    rec.transNotify = -1;
    rec.comseparatorbyte = 255;
}

void InitComParam(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits, std::uint8_t parity,
                  std::uint8_t stopBits, std::uint16_t inputQueue, std::uint16_t outputQueue,
                  std::uint16_t timeoutHs, TComParamRec& rec) {
    // Clearing has to come first, as it would wipe the switches and line values set below.
    ClearComParam(rec);
    SetCommandSwitchDefaults(rec);
    SetComLineParams(port, baud, dataBits, parity, stopBits, inputQueue, outputQueue, timeoutHs,
                     rec);
}

void DefaultComParam(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits,
                     std::uint8_t parity, std::uint8_t stopBits, std::uint16_t inputQueue,
                     std::uint16_t outputQueue, std::uint16_t timeoutHs, TComParamRec& rec) {
    // The project layer knows the defaults a project's records get: one table serves both.
    ::valdoran::DefaultComParam(
        LineOf(port, baud, dataBits, parity, stopBits, inputQueue, outputQueue, timeoutHs),
        ComParamBytes(rec));
}

void ResetComParamState(TComParamRec& rec) {
    auto& m = rec.modem;
    m.handshakeInEffect = 0;
    std::memset(m.connectionState, 0, sizeof m.connectionState);
    m.verbindaktiv2 = 0;
    m.verbindaktiv = 0;
    m.verbindungaufgebaut = 0;
    m.verbindversuchcount = 0;
    // Without a password there is nothing to check, so the flag starts at 1; otherwise it starts
    // at 0. It depends on the password, so that must be in the record before this call.
    m.kennwortok = m.password[0] == 0 ? 1 : 0;
    rec.Portid = -1;
}

void LoadComParam(std::string_view fileName, TComParamRec& rec, bool& ok) {
    ok = false;
    std::ifstream in(MapPath(fileName), std::ios::binary);
    if (!in) return;
    std::vector<char> bytes(kComParamRecSize);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    const std::size_t got = std::size_t(in.gcount());
    // Leaving here, before rec is touched, is what keeps the caller's record intact for a short
    // file.
    if (got <= kMinReadable) return;
    // A file shorter than the record leaves its missing tail as zeros instead of the previous
    // contents.
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(&rec, bytes.data(), std::min(got, kComParamRecSize));
    ok = true;
    // Setting the mark along with the switches means that, once saved, the record keeps its own
    // switch choices on the next load.
    if (rec.layoutMark == 0) {
        rec.layoutMark = 1;
        std::fill(std::begin(rec.modem.useCommand), std::end(rec.modem.useCommand),
                  std::uint8_t{1});
        rec.modem.useCommand[0] = 0;
    }
    // ResetComParamState leaves modemInitialised and portOpen alone, so a saved 1 has to be
    // cleared here.
    rec.modem.modemInitialised = 0;
    rec.portOpen = 0;
    rec.Portid = -1;
    ResetComParamState(rec);
    RegisterComSecrets(rec);
}

bool SaveComParam(std::string_view fileName, const TComParamRec& rec) {
    // The owner's alone: the record holds the link's password and the PIN.
    return ReplaceFileContent(MapPath(fileName), std::string_view(reinterpret_cast<const char*>(&rec), sizeof rec),
                              0600);
}

// All flow flags are reset before the kind is applied, so changing from 1 to 2 drops the DSR flow
// and returns Dtrstatus to 1. A kind above 5 is stored but sets no flow control.
void SetComHandshake(std::uint8_t kind, TComParamRec& rec) {
    rec.OutXflow = rec.InXflow = rec.OutCtsFlow = rec.OutDsrFlow = 0;
    rec.Dtrstatus = rec.RtsStatus = 1;
    rec.modem.xcomprotokollart = kind;
    switch (kind) {
        case 1: rec.Dtrstatus = 2; rec.OutDsrFlow = 1; break;
        case 2: rec.RtsStatus = 2; rec.OutCtsFlow = 1; break;
        case 3: rec.OutXflow = 1; break;
        case 4: rec.InXflow = 1; break;
        case 5: rec.OutXflow = rec.InXflow = 1; break;
        default: break;
    }
}

void SetComLinkKind(std::uint8_t kind, TComParamRec& rec) {
    rec.modem.modembenutzen = kind;
    // For a modem or phone only the kind changes; handshake and connection state stay as they
    // were.
    if (kind != lkNullModem) return;
    SetComHandshake(0, rec);
    rec.modem.modemInitialised = 0;
    rec.modem.handshakeInEffect = 0;
    rec.modem.verbindaktiv = rec.modem.verbindaktiv2 = rec.modem.verbindungaufgebaut = 0;
}

TComParamRec& CurrentComParam() {
    static TComParamRec rec = [] {
        TComParamRec r;
        DefaultComParam(2, 9600, 8, 0, 0, 1000, 1000, 50, r);
        return r;
    }();
    return rec;
}

}  // namespace valdoran
