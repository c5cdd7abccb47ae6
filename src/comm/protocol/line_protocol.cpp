/*
 * Builds a transfer protocol out of single bytes: words, longs, strings and whole files, with
 * echoes, repeated values and block checks to catch line errors. The larger transfers end in
 * SendByteRaw and ReceiveByteRaw, which call the port driver, count and log. One error code runs
 * through the calls: receiving a value does nothing once it holds an error, while sending a value
 * starts it afresh, so the order of checks matters. File transfers share the progress record, the
 * counters and the abort flag, and reset the line modes before they begin.
 */
#include "comm/protocol/line_protocol.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "comm/log/com_log.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "foundation/files/file_io.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/time/ticks.h"

namespace valdoran {

namespace {

int LogLevel() { return ComLogSettings().lineLogLevel; }

template <class T>
void SendValue(T value, TComError& code) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));  // low byte first on this machine and on the wire
    SendBytes(sizeof(T), b, code);
}

template <class T>
void ReceiveValue(T& value, TComError& code) {
    std::uint8_t b[sizeof(T)];
    // With an earlier error nothing is read; the value changes only when all its bytes have
    // arrived.
    if (code != ceOk) return;
    ReceiveBytes(sizeof(T), b, code);
    if (code == ceOk) std::memcpy(&value, b, sizeof(T));
}

// Both copies are taken off the line before they are compared, so the second one is not mistaken
// for the next value. The caller gets the first copy even when the code reports an error, and 0
// when nothing arrived.
template <class T, class Fn>
void Twice(T& value, TComError& code, Fn receive) {
    T first{}, second{};
    receive(first, code);
    receive(second, code);
    if (code == ceOk && first != second) code = ceWordRepeat;
    value = first;
    (void)second;
}

struct TEchoScope {
    TEchoScope(bool& flag, bool on) : flag_(flag), old_(flag) { flag_ = on; }
    ~TEchoScope() { flag_ = false; (void)old_; }
    bool& flag_;
    bool old_;
};

// The file of a block transfer: code 8 when it cannot be opened; else the
// transfer's total, block count and start time are set.
bool OpenFileToSend(std::string_view fileName, std::ifstream& in, std::uint32_t& size, TComError& code) {
    code = ceSendFileMissing;
    in.open(MapPath(fileName), std::ios::binary);
    if (!in) return false;
    code = ceOk;
    in.seekg(0, std::ios::end);
    size = std::uint32_t(in.tellg());
    in.seekg(0);
    TTransferProgress& p = TransferProgress();
    p.total = size;
    // The +1 counts the last, shorter block. A file of exactly two blocks gives 3, the third being
    // the empty one that ends a transfer.
    p.blockCount = std::uint16_t(size / kFileBlock + 1);
    p.startTicks = GetTicks();
    return true;
}

double ElapsedMs() { return double(TickDiff(GetTicks(), TransferProgress().startTicks)); }

}  // namespace

TLineModes& LineModes() {
    static TLineModes modes;
    return modes;
}

// Atomic, so another thread can raise it during a transfer; the sending file transfers look at it
// after each byte or block.
std::atomic<bool>& LineAbortRequest() {
    static std::atomic<bool> abort{false};
    return abort;
}

TLineCounters& LineCounters() {
    static TLineCounters counters;
    return counters;
}

TTransferProgress& TransferProgress() {
    static TTransferProgress progress;
    return progress;
}

// Only kind 0 shows the real total. The others repeat the count done so far: 1024 bytes of kind 1
// read "U1 1024/1024".
std::string TransferStatusText(int kind, bool withBlock) {
    const TTransferProgress& p = TransferProgress();
    std::string text = "U" + std::to_string(kind) + " " + std::to_string(p.done) + "/" +
                       std::to_string(kind == 0 ? p.total : p.done);
    if (withBlock)
        text += ": Block " + std::to_string(p.block) + "/" + std::to_string(p.blockCount) +
                " Repeats:" + std::to_string(p.repeats) + "; ";
    if (std::lround(p.rate) >= 1) text += " " + std::to_string(std::lround(p.rate)) + " Byte/s";
    text += " " + std::to_string(long(ElapsedMs() / 1000)) + " s";
    if (p.lastErrorBlock > 0)
        text += " Letzter Fehler bei Block " + std::to_string(p.lastErrorBlock) + " Byte " +
                std::to_string(p.lastErrorByte) + " " + ComErrorText(p.lastError);
    return text;
}

void ShowTransferStatus(int kind, bool withBlock) {
    TTransferProgress& p = TransferProgress();
    const double ms = ElapsedMs();
    // 2048 bytes in 500 ms give 4096 Byte/s. With no time elapsed the old rate stays, which avoids
    // a division by zero.
    if (ms > 0) p.rate = p.done * 1000.0 / ms;
    const std::string text = TransferStatusText(kind, withBlock);
    // The finished text is copied into the callback, so the callback does not read the progress
    // record, which the transfer goes on changing.
    ComLoopPost([text] { SetMainStatusText(0, 0, text); });
}

void ResetTransferStatus() {
    TTransferProgress& p = TransferProgress();
    p = TTransferProgress{};
    // Set after the record is cleared, since clearing would wipe the start time as well.
    p.startTicks = GetTicks();
    ShowTransferStatus(0, false);
}

// Drops a pending abort too: as the file transfers call this first, only a request raised after
// their start can stop them.
void ResetLineModes() {
    LineModes() = TLineModes{};
    LineAbortRequest() = false;
}

std::string ComIntToStr(long value) { return std::to_string(value); }

void SendByteRaw(std::uint8_t byte, TComError& code) {
    PortSendByte(byte, code);
    // The byte is counted and logged even when the send failed, so the counter gives the position
    // of the failing byte: 1 when the very first one fails.
    ++LineCounters().sent;
    if (LogLevel() > 0)
        WriteComLog(TComSecretScope::Active() ? std::string("->*") : "->" + std::to_string(byte));
}

// An error already in the code makes this do nothing, so a chain of receives stops by itself after
// the first failure.
void ReceiveByteRaw(std::uint8_t& byte, TComError& code) {
    if (code != ceOk) return;
    PortReceiveByte(byte, code);
    if (code == ceOk) ++LineCounters().received;
}

// Waits for the other side to return the same byte before the next one may go out. Both directions
// use the raw calls, so the echo is not itself echoed.
void SendByteEcho(std::uint8_t byte, TComError& code) {
    SendByteRaw(byte, code);
    if (code != ceOk) return;
    std::uint8_t echo = 0;
    ReceiveByteRaw(echo, code);
    if (code == ceOk && echo != byte) code = ceEcho;
}

void SendByte(std::uint8_t byte, TComError& code) {
    if (LineModes().sendEcho)
        SendByteEcho(byte, code);
    else
        SendByteRaw(byte, code);
}

void ReceiveByte(std::uint8_t& byte, TComError& code) {
    ReceiveByteRaw(byte, code);
    // The answer goes out raw. If it fails, the code reports an error although the byte itself was
    // received.
    if (code == ceOk && LineModes().receiveEcho) SendByteRaw(byte, code);
}

// Starts with ceOk and so forgets an earlier error; a count of 0 sends nothing and succeeds. The
// first failing byte ends the loop.
void SendBytes(std::size_t count, const std::uint8_t* data, TComError& code) {
    code = ceOk;
    for (std::size_t i = 0; i < count && code == ceOk; ++i) SendByte(data[i], code);
}

void ReceiveBytes(std::size_t count, std::uint8_t* destination, TComError& code) {
    if (code != ceOk) return;
    // The bytes are gathered aside first, so the destination keeps its old content unless all of
    // them arrived.
    std::vector<std::uint8_t> got(count);
    for (std::size_t i = 0; i < count && code == ceOk; ++i) ReceiveByte(got[i], code);
    if (code == ceOk && count > 0) std::memcpy(destination, got.data(), count);
}

void SendWord(std::uint16_t value, TComError& code) { SendValue(value, code); }
void ReceiveWord(std::uint16_t& value, TComError& code) { ReceiveValue(value, code); }
void SendLong(std::int32_t value, TComError& code) { SendValue(value, code); }
void ReceiveLong(std::int32_t& value, TComError& code) { ReceiveValue(value, code); }

void SendReal(const TReal6& value, TComError& code) {
    std::uint8_t b[6];
    // The six bytes go out in the order they have in memory.
    std::memcpy(b, &value, 6);
    SendBytes(6, b, code);
}

void ReceiveReal(TReal6& value, TComError& code) {
    std::uint8_t b[6];
    if (code != ceOk) return;
    ReceiveBytes(6, b, code);
    if (code == ceOk) std::memcpy(&value, b, 6);
}

void SendWordEcho(std::uint16_t value, TComError& code) {
    TEchoScope echo(LineModes().sendEcho, true);
    SendWord(value, code);
}

void SendLongEcho(std::int32_t value, TComError& code) {
    TEchoScope echo(LineModes().sendEcho, true);
    SendLong(value, code);
}

void ReceiveWordEcho(std::uint16_t& value, TComError& code) {
    TEchoScope echo(LineModes().receiveEcho, true);
    ReceiveWord(value, code);
}

void SendWordTwice(std::uint16_t value, TComError& code) {
    SendWord(value, code);
    // SendWord starts the code afresh, so a second copy sent after a failed first one would hide
    // the error.
    if (code == ceOk) SendWord(value, code);
}

void SendLongTwice(std::int32_t value, TComError& code) {
    SendLong(value, code);
    if (code == ceOk) SendLong(value, code);
    if (LogLevel() >= 2)
        WriteComLog("doublesendlong: " + std::to_string(value) + " ERR: " + std::to_string(code));
}

void ReceiveByteTwice(std::uint8_t& value, TComError& code) {
    std::uint8_t first = 0, second = 0;
    // Two codes are kept so that the log shows which copy failed. The second starts from the
    // first, so nothing more is read after an error.
    TComError c1 = code, c2;
    ReceiveByte(first, c1);
    c2 = c1;
    ReceiveByte(second, c2);
    code = c2;
    if (code == ceOk && first != second) code = ceWordRepeat;
    if (code != ceOk && LogLevel() >= 1)
        WriteComLog("doublerecbyte: " + std::to_string(first) + " " + std::to_string(second) +
                    " Err: " + std::to_string(c1) + " " + std::to_string(c2));
    value = first;
}

void ReceiveWordTwice(std::uint16_t& value, TComError& code) {
    Twice(value, code, [](std::uint16_t& v, TComError& c) { ReceiveWord(v, c); });
    if (LogLevel() >= 2) WriteComLog("Recdouble= " + std::to_string(value));
}

void ReceiveLongTwice(std::int32_t& value, TComError& code) {
    std::int32_t first = 0, second = 0;
    ReceiveLong(first, code);
    ReceiveLong(second, code);
    if (code == ceOk && first != second) code = ceWordRepeat;
    // Unlike ReceiveWordTwice, this leaves the value as it was unless both copies arrived and
    // agree.
    if (code == ceOk) value = first;
    if (LogLevel() >= 2)
        WriteComLog("doublereclong: " + std::to_string(first) + " Err: " + std::to_string(code));
}

void SendString(std::string_view text, TComError& code) {
    code = ceOk;
    // The length travels as one byte: of a text of 300 characters the first 255 are sent and the
    // rest is dropped. Length and characters go out raw, without waiting for echoes even when the
    // send echo is on.
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    SendByteRaw(std::uint8_t(n), code);
    for (std::size_t i = 0; i < n && code == ceOk; ++i) SendByteRaw(std::uint8_t(text[i]), code);
}

// The code is not reset here: it must be ceOk on entry or nothing is sent, not even the closing
// carriage return.
void SendLineCR(std::string_view text, TComError& code) {
    for (char c : text)
        if (code == ceOk) SendByteRaw(std::uint8_t(c), code);
    if (code == ceOk) SendByteRaw(13, code);
}

void ReceiveString(std::string& text, TComError& code) {
    code = ceOk;
    text.clear();
    std::uint8_t length = 0;
    ReceiveByte(length, code);
    // A length of 0 gives an empty text. After a failure the text holds the characters that came
    // before it.
    for (int i = 0; i < length && code == ceOk; ++i) {
        std::uint8_t c = 0;
        ReceiveByte(c, code);
        if (code == ceOk) text += char(c);
    }
}

void ReceiveStringNoEcho(std::string& text, TComError& code) {
    // The echo stays off after the call as well; nothing here switches it on again.
    LineModes().receiveEcho = false;
    ReceiveString(text, code);
}

// Writes straight into the buffer, unlike ReceiveBytes; after an error count says how many bytes
// at its start are valid. The buffer must have room for length bytes.
void ReceiveBlock(std::size_t length, std::size_t& count, std::uint8_t* buffer, TComError& code) {
    count = 0;
    if (length == 0 || code != ceOk) return;
    while (count < length && code == ceOk) {
        std::uint8_t b = 0;
        ReceiveByte(b, code);
        if (code == ceOk) buffer[count++] = b;
    }
}

void SendArray(std::uint16_t count, const std::uint8_t* data, TComError& code) {
    // The count goes out twice so that the receiver can compare the copies; the data follow once.
    SendWordTwice(count, code);
    for (std::uint16_t i = 0; i < count && code == ceOk; ++i) SendByte(data[i], code);
    if (LogLevel() >= 2) WriteComLog("sendarr= " + std::to_string(count));
}

// Each byte is weighted with its position, counted from 1, so that swapped bytes show: 10, 20 give
// 10 + 40 = 50, but 20, 10 give 20 + 20 = 40. Each product is cut to its low 8 bits before it is
// added: 200 in third place is 600 and adds 88. An empty block gives 0.
std::int32_t BlockChecksum(const std::uint8_t* data, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t k = 1; k <= length; ++k) sum += ((k % 256) * data[k - 1]) % 256;
    return std::int32_t(sum);
}

std::int32_t BlockCrc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones or zero, so the polynomial is applied only when the bit
        // shifted out was 1. With the start value of all ones and the final inversion this is the
        // common CRC-32: the text "123456789" gives CBF43926 in hex.
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return std::int32_t(~crc);
}

// Both ends of the line have to use the same check, or every block is refused. Closing the current
// connection puts it back to the plain checksum.
TBlockCheck& LineBlockCheck() {
    static TBlockCheck check = TBlockCheck::Checksum;
    return check;
}

std::int32_t BlockCheck(const std::uint8_t* data, std::size_t length) {
    return LineBlockCheck() == TBlockCheck::Crc32 ? BlockCrc32(data, length) : BlockChecksum(data, length);
}

void FileChecksum(std::string_view fileName, std::int32_t& size, std::int32_t& checksum) {
    // A file that cannot be opened leaves both at 0, the same result as for an empty file.
    size = checksum = 0;
    std::ifstream in(MapPath(fileName), std::ios::binary);
    if (!in) return;
    std::uint32_t sum = 0, k = 0;
    char piece[256];
    // The last, short read fails but still delivers bytes, which gcount() keeps in: 600 bytes come
    // as 256, 256 and 88. The position k runs on over the pieces, so the sum equals BlockChecksum
    // over the whole file.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        const auto n = std::size_t(in.gcount());
        for (std::size_t i = 0; i < n; ++i) {
            ++k;
            sum += ((k % 256) * std::uint8_t(piece[i])) % 256;
        }
        size += std::int32_t(n);
        if (n < sizeof piece) break;
    }
    checksum = std::int32_t(sum);
}

// Sends a file byte by byte, each one released by the echo of the one before. The receiver's start
// byte comes first, then the length is sent with echo. With limit set, at most the first 100 bytes
// go out.
void SendFileHandshake(std::uint32_t step, std::string_view fileName, bool limit, TComError& code) {
    ResetLineModes();
    code = ceSendFileMissing;
    std::ifstream in(MapPath(fileName), std::ios::binary);
    if (!in) return;
    code = ceOk;
    in.seekg(0, std::ios::end);
    std::uint32_t n = std::uint32_t(in.tellg());
    in.seekg(0);
    if (limit && n > 100) n = 100;
    TTransferProgress& p = TransferProgress();
    p.total = n;
    p.progressCount = 0;
    std::uint8_t start = 0;
    ReceiveByteRaw(start, code);
    SendLongEcho(std::int32_t(n), code);
    std::uint8_t previous = 0;
    // A step of 0 would divide by zero in the progress count below.
    if (step == 0) step = 1;
    for (std::uint32_t i = 0; i < n && code == ceOk; ++i) {
        char c = 0;
        in.get(c);
        std::uint8_t echo = 0;
        ReceiveByteRaw(echo, code);
        // The echo read before byte i belongs to byte i - 1. The byte awaited before the first one
        // has nothing to match and only gives the go-ahead.
        if (code == ceOk && i > 0 && echo != previous) code = ceEcho;
        if (code == ceOk) SendByteRaw(std::uint8_t(c), code);
        previous = std::uint8_t(c);
        if ((i + 1) % step == 0) {
            ++p.progressCount;
            p.done = p.progressCount;
            // From here on the progress counts steps, not bytes: 100 bytes in steps of 10 show
            // 3/10 after 30 bytes.
            p.total = n / step;
            ShowTransferStatus(0, false);
        }
        if (code == ceOk && LineAbortRequest()) code = ceAbort;
    }
    // The last byte's echo is awaited too: a byte lost at the end is seen.
    if (code == ceOk && n > 0) {
        std::uint8_t echo = 0;
        ReceiveByteRaw(echo, code);
        if (code == ceOk && echo != previous) code = ceEcho;
    }
    ShowTransferStatus(0, false);
}

// Sends a file in blocks without repeats; the first error ends the transfer. After the receiver's
// ready byte, which must be 0, each block goes out as its length with echo, then the bare data,
// and the receiver answers with its own check of the block.
void SendFileFast(std::string_view fileName, TFileBlockBuffer& buffer, TComError& code) {
    ResetLineModes();
    TTransferProgress& p = TransferProgress();
    p.done = p.total = 0;
    std::ifstream in;
    std::uint32_t size = 0;
    if (!OpenFileToSend(fileName, in, size, code)) return;
    std::uint8_t ready = 0;
    ReceiveByteRaw(ready, code);
    if (code == ceOk && ready != 0) code = ceRecFileNotCreated;
    std::size_t length = kFileBlock;
    for (std::uint32_t k = 0; code == ceOk && length == kFileBlock; ++k) {
        // The minimum keeps the subtraction from wrapping below zero. For a file of exactly two
        // blocks the third round finds 0 bytes left and leaves the loop.
        const std::uint32_t left = size - std::min<std::uint32_t>(size, k * kFileBlock);
        length = std::min<std::size_t>(left, kFileBlock);
        if (length == 0) break;
        // Bytes left over from before would be taken for the echo of the length.
        ClearComInput();
        LineCounters().sent = 0;
        SendWordEcho(std::uint16_t(length), code);
        if (code != ceOk) break;
        in.seekg(std::streamoff(k) * std::streamoff(kFileBlock));
        in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(length));
        for (std::size_t i = 0; i < length && code == ceOk; ++i) SendByteRaw(buffer[i], code);
        const std::int32_t sum = BlockCheck(buffer.data(), length);
        p.done += std::uint32_t(length);
        ShowTransferStatus(1, false);
        std::int32_t theirs = 0;
        ReceiveLong(theirs, code);
        if (code == ceOk && theirs != sum) code = ceChecksum;
        if (code == ceOk && LineAbortRequest()) code = ceAbort;
    }
    // A length of 0 is the end mark. It goes out only after success, so a receiver does not take a
    // broken transfer for a complete file.
    if (code == ceOk) SendWordEcho(0, code);
}

void ReceiveFileFast(std::string_view fileName, TFileBlockBuffer& buffer, std::uint32_t& total,
                     TComError& code, std::uint32_t limit) {
    ResetLineModes();
    total = 0;
    code = ceRecFileNotCreated;
    // The blocks go to a temporary file beside the target, which takes the
    // target's place only when every block was written and the file closed:
    // a broken or failed transfer leaves the old file as it was.
    TFile out;
    if (!out.Open(MapPath(fileName), TFileMode::Replace)) {
        // The refusal is sent with a code of its own, because the send would overwrite the
        // ceRecFileNotCreated meant for the caller.
        TComError c = ceOk;
        SendByteRaw(1, c);
        return;
    }
    code = ceOk;
    SendByteRaw(0, code);
    bool written = true, tooLarge = false;
    for (;;) {
        std::uint16_t length = 0;
        ReceiveWordEcho(length, code);
        if (code != ceOk) break;
        // Tested before any byte of the block goes into the buffer, which is filled up to the
        // length the sender announced.
        if (length > kFileBlock) {
            code = ceBlockTooLong;
            break;
        }
        if (length == 0) break;
        for (std::size_t i = 0; i < length && code == ceOk; ++i) ReceiveByteRaw(buffer[i], code);
        if (code != ceOk) break;
        // The total never passes the limit, so this subtraction cannot wrap, whereas total +
        // length could. With a limit of 1000 and 900 stored, a block of 200 is refused because
        // only 100 fit.
        if (limit - total < length) {
            tooLarge = true;  // beyond the limit: not stored
            written = false;
        } else {
            try {
                out.Write(buffer.data(), length);
            } catch (const RunTimeIOError&) {
                written = false;
            }
            if (written) total += length;
        }
        const std::int32_t check = BlockCheck(buffer.data(), length);
        // A block that could not be stored is answered with a check that
        // cannot match: the sender stops at once instead of sending the rest.
        SendLong(written ? check : ~check, code);
        if (!written) code = tooLarge ? ceDataTooLarge : ceRecFileNotCreated;
        if (code != ceOk) break;
    }
    if (code == ceOk) {
        try {
            // Closing can fail as well, so the transfer counts as complete only after it.
            out.Close();
        } catch (const RunTimeIOError&) {
            code = ceRecFileNotCreated;
        }
    }
    out.Discard();
}

// Makes one attempt at one block: length, block number and checksum, each with echo and an error
// code of its own, then the data, then the receiver's checksum in return. Repeating is left to
// SendFileSafe.
void SendBlockSafe(std::int32_t checksum, std::uint16_t blockNumber, std::uint16_t length,
                   TComError& code, std::int32_t& received, const std::uint8_t* data) {
    // A failure before the data starts leaves the count above 2000, while the data bytes count
    // from 1 again; SendFileSafe stores this number as the place of the error.
    LineCounters().sent = 2000;
    ClearComInput();
    SendWordEcho(length, code);
    if (code != ceOk) {
        code = ceSafeLength;
        return;
    }
    // A length of 0 is the end mark and has neither number, checksum nor data.
    if (length == 0) return;
    SendWordEcho(blockNumber, code);
    if (code != ceOk) {
        code = ceSafeBlockNumber;
        return;
    }
    SendLongEcho(checksum, code);
    if (code != ceOk) {
        code = ceSafeChecksum;
        return;
    }
    LineCounters().sent = 0;
    const int handle = CurrentComParam().Portid;
    for (std::uint16_t i = 0; i < length && code == ceOk; ++i) {
        SendByteRaw(data[i], code);
        // The receiver has nothing to say until the last data byte is out, so a byte from it in
        // between ends the attempt.
        if (code == ceOk && ComBytesWaiting(handle) > 0) code = ceIllegalRec;
    }
    if (code != ceOk) return;
    ReceiveLong(received, code);
    // A missing answer is reported as a checksum error too, whatever the cause.
    if (code != ceOk || received != checksum) code = ceChecksum;
}

// Sends a file in numbered blocks and tries each up to four times. The caller's repeats,
// blockCount and block are kept up to date along the way, and the progress record also keeps the
// last error with its block and byte.
void SendFileSafe(std::string_view fileName, TFileBlockBuffer& buffer, std::uint16_t& repeats,
                  TComError& code, std::uint16_t& blockCount, std::uint16_t& block) {
    ResetLineModes();
    TTransferProgress& p = TransferProgress();
    block = blockCount = repeats = 0;
    p = TTransferProgress{};
    std::ifstream in;
    std::uint32_t size = 0;
    if (!OpenFileToSend(fileName, in, size, code)) return;
    blockCount = p.blockCount;
    TComParamRec& rec = CurrentComParam();
    const std::uint8_t delay = rec.transdelayenab;
    // The pause between bytes is off during the transfer. From here to the end there is no early
    // return, so the old setting comes back after an error as well.
    rec.transdelayenab = 0;
    p.startTicks = GetTicks();
    std::uint8_t ready = 0;
    ReceiveByteRaw(ready, code);
    if (code != ceOk || ready != 0) code = ceRecFileNotCreated;
    std::size_t length = kFileBlock;
    while (code == ceOk && length == kFileBlock) {
        const std::uint32_t at = std::uint32_t(block) * kFileBlock;
        length = std::min<std::size_t>(size - std::min(size, at), kFileBlock);
        in.seekg(at);
        in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(length));
        const std::int32_t sum = BlockCheck(buffer.data(), length);
        for (int attempt = 0; attempt < 4; ++attempt) {
            // Each attempt starts without the error of the last one. When the fourth fails too,
            // its code remains and ends the outer loop.
            code = ceOk;
            std::int32_t theirs = 0;
            SendBlockSafe(sum, block, std::uint16_t(length), code, theirs, buffer.data());
            if (code == ceOk) {
                p.done += std::uint32_t(length);
                p.block = block;
                ShowTransferStatus(2, true);
                break;
            }
            // Counts failed attempts, the fourth included: a block that never gets through adds 4.
            ++repeats;
            p.repeats = repeats;
            p.lastErrorBlock = block;
            p.lastErrorByte = LineCounters().sent;
            p.lastError = code;
            ShowTransferStatus(2, true);
        }
        if (code == ceOk && LineAbortRequest()) code = ceAbort;
        ++block;
        if (length == 0) break;  // the empty last block was the end mark
    }
    // A file whose size is an exact multiple of the block size has already ended with an empty
    // block; after a shorter last block the end mark is still due.
    if (code == ceOk && length != 0) {
        SendWordEcho(0, code);
        if (code != ceOk) code = ceSafeEndMark;
    }
    rec.transdelayenab = delay;
}

}  // namespace valdoran
