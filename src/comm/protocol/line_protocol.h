#pragma once
// The line protocol: the units the master and the slave exchange over the
// serial port driver — bytes with or without echo, 16- and 32-bit
// integers, 6-byte reals, values sent twice and compared, length-prefixed
// strings, byte arrays, a position-weighted checksum and three ways of
// sending a whole file. Every operation takes the error code by reference;
// one that receives does nothing when the code is already set.
//
// The echo-handshake file transfer checks the echo of its last byte too.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "comm/log/com_error.h"
#include "foundation/numbers/real6.h"
#include "foundation/system/shared_value.h"

namespace valdoran {

struct TLineModes {
    bool sendEcho = false;
    bool receiveEcho = false;
};
TLineModes& LineModes();
// The user's cancel of a transfer.
std::atomic<bool>& LineAbortRequest();

struct TLineCounters {
    std::uint16_t sent = 0;
    std::uint16_t received = 0;
};
TLineCounters& LineCounters();

// Written by the line's worker; the window paints `done` and `total` while
// a transfer runs.
struct TTransferProgress {
    TSharedValue<std::uint32_t> done = 0, total = 0;
    std::uint16_t block = 0, blockCount = 0, repeats = 0;
    double rate = 0;
    std::uint32_t startTicks = 0;
    int lastErrorBlock = 0, lastErrorByte = 0;
    TComError lastError = 0;
    std::uint32_t progressCount = 0;
};
TTransferProgress& TransferProgress();
// The status text of a transfer (kind 0, 1, 2) and where it is shown.
std::string TransferStatusText(int kind, bool withBlock);
void ShowTransferStatus(int kind, bool withBlock);
void ResetTransferStatus();

void ResetLineModes();
std::string ComIntToStr(long value);

void SendByteRaw(std::uint8_t byte, TComError& code);
void ReceiveByteRaw(std::uint8_t& byte, TComError& code);
void SendByteEcho(std::uint8_t byte, TComError& code);
void SendByte(std::uint8_t byte, TComError& code);
void ReceiveByte(std::uint8_t& byte, TComError& code);

void SendBytes(std::size_t count, const std::uint8_t* data, TComError& code);
void ReceiveBytes(std::size_t count, std::uint8_t* destination, TComError& code);
void SendWord(std::uint16_t value, TComError& code);
void ReceiveWord(std::uint16_t& value, TComError& code);
void SendLong(std::int32_t value, TComError& code);
void ReceiveLong(std::int32_t& value, TComError& code);
void SendReal(const TReal6& value, TComError& code);
void ReceiveReal(TReal6& value, TComError& code);
void SendWordEcho(std::uint16_t value, TComError& code);
void SendLongEcho(std::int32_t value, TComError& code);
void ReceiveWordEcho(std::uint16_t& value, TComError& code);
void SendWordTwice(std::uint16_t value, TComError& code);
void SendLongTwice(std::int32_t value, TComError& code);
void ReceiveByteTwice(std::uint8_t& value, TComError& code);
void ReceiveWordTwice(std::uint16_t& value, TComError& code);
void ReceiveLongTwice(std::int32_t& value, TComError& code);
void SendString(std::string_view text, TComError& code);
void SendLineCR(std::string_view text, TComError& code);
void ReceiveString(std::string& text, TComError& code);
void ReceiveStringNoEcho(std::string& text, TComError& code);
void ReceiveBlock(std::size_t length, std::size_t& count, std::uint8_t* buffer, TComError& code);
void SendArray(std::uint16_t count, const std::uint8_t* data, TComError& code);

std::int32_t BlockChecksum(const std::uint8_t* data, std::size_t length);
// CRC-32 (the reflected polynomial 0xEDB88320) of a block, as the block
// transfers use it in place of the position-weighted checksum, which misses
// about one in eight single-bit errors, once both sides agreed on it.
std::int32_t BlockCrc32(const std::uint8_t* data, std::size_t length);
// Which check the block transfers put on the wire: the position-weighted
// checksum that every peer knows (the start), or CRC-32. The slave link
// switches it on when its peer accepted the probe for it (NegotiateBlockCheck
// in slave_protocol.h; a peer that does not know the probe refuses it and
// keeps the checksum); closing the port switches it off.
enum class TBlockCheck : std::uint8_t { Checksum, Crc32 };
TBlockCheck& LineBlockCheck();
std::int32_t BlockCheck(const std::uint8_t* data, std::size_t length);
void FileChecksum(std::string_view fileName, std::int32_t& size, std::int32_t& checksum);

inline constexpr std::size_t kFileBlock = 1000;
using TFileBlockBuffer = std::array<std::uint8_t, kFileBlock>;

void SendFileHandshake(std::uint32_t step, std::string_view fileName, bool limit, TComError& code);
void SendFileFast(std::string_view fileName, TFileBlockBuffer& buffer, TComError& code);
// The file replaces `fileName` only when every block arrived and was
// written and the file was closed; otherwise the old file stays as it was
// and the code is not 0 (7 when the file could not be created or written).
// A file that grows beyond `limit` bytes is refused the same way (code 6):
// a reply of bounded size never fills the disk, whatever the peer sends.
inline constexpr std::uint32_t kNoFileLimit = 0xFFFFFFFFu;
void ReceiveFileFast(std::string_view fileName, TFileBlockBuffer& buffer, std::uint32_t& total,
                     TComError& code, std::uint32_t limit = kNoFileLimit);
void SendFileSafe(std::string_view fileName, TFileBlockBuffer& buffer, std::uint16_t& repeats,
                  TComError& code, std::uint16_t& blockCount, std::uint16_t& block);
void SendBlockSafe(std::int32_t checksum, std::uint16_t blockNumber, std::uint16_t length,
                   TComError& code, std::int32_t& received, const std::uint8_t* data);

}  // namespace valdoran
