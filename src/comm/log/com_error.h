#pragma once
// The one-byte result of every serial-link, modem, phone and slave
// operation (0 = success), passed by reference through a chain of calls,
// and its texts.

#include <cstdint>
#include <string>

namespace valdoran {

using TComError = std::uint8_t;

enum : TComError {
    ceOk = 0,
    cePortNotFree = 1,
    ceTimeout = 2,
    ceWordRepeat = 5,
    ceDataTooLarge = 6,
    ceRecFileNotCreated = 7,
    ceSendFileMissing = 8,
    ceEcho = 10,
    ceAbort = 11,
    ceFileMissing = 12,  // the slave's reply: the file the command names is not there
    ceNoConnection = 13,
    ceWriteFailed = 30,
    ceNoRoom = 31,
    ceChecksum = 40,
    ceIllegalRec = 41,
    ceSafeEndMark = 42,
    ceBlockTooLong = 43,
    ceSafeBlockNumber = 44,
    ceSafeChecksum = 45,
    ceSafeLength = 46,
};

std::string ComErrorText(int code);
// Codes 0 to 8 only; "Fehler " + code for all others (the modem layer's).
std::string ComErrorTextShort(int code);

}  // namespace valdoran
