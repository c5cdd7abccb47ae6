#pragma once
// The connection record: everything about one serial connection (port and
// line settings, modem and GSM phone settings, the modem's command strings
// and the live state of a connection). It is written to files exactly as
// held in memory, so its layout is a file format: 1130 bytes, little
// endian, texts are a length byte and room for the characters.
//
// The port and line layers always work on one current record
// (CurrentComParam()); callers load, copy or edit that one record.
//
// The SIM PIN lives as text in the record's spare tail (kPinText) so that
// leading zeros survive; the 16-bit number at 100 is still written for the
// slave side's readers. Record files are written with mode 0600: they hold
// the connection's password.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "project/files/project_files.h"

#include "foundation/files/records.h"
#include "foundation/text/record_text.h"

namespace valdoran {

struct VALDORAN_PACKED TModemParamRec {
    std::uint8_t xcomprotokollart;       // 69 handshake 0..5
    std::uint8_t handshakeInEffect;      // 70
    std::uint8_t modemInitialised;       // 71
    std::uint8_t modembenutzen;          // 72 link kind: 0 cable, 1 modem, 2 GSM phone
    std::uint8_t gegenstelleisdn;        // 73
    std::uint8_t nebenstelle;            // 74
    std::uint8_t lautsprechermodus;      // 75
    std::uint8_t kennwortok;             // 76
    std::uint8_t selbstanrufen;          // 77
    std::uint8_t anrufebeantworten;      // 78
    std::uint8_t beantwortklingelzahl;   // 79
    std::uint8_t pulswahl;               // 80
    std::uint8_t connectparamreport;     // 81
    std::uint8_t automodedetect;         // 82
    std::uint8_t modemumschaltzeitMs;    // 83
    std::uint8_t dialWaitMode;           // 84
    std::uint8_t modemusects;            // 85
    std::uint8_t lautstaerke;            // 86
    std::uint8_t modemTested;            // 87
    std::uint8_t useHangup;              // 88
    std::uint8_t useInitStrings;         // 89
    std::uint8_t waitDialTone;           // 90
    std::uint8_t initStringCount;        // 91
    std::uint16_t verbindaufbauzeitsec;  // 92
    std::uint16_t verbindversuchzahl;    // 94
    std::uint16_t verbindversuchabstsec; // 96
    std::uint16_t xantwortwartezeit;     // 98
    std::uint16_t pinNumber;             // 100
    std::uint8_t emergencyNumber[21];    // 102
    std::uint8_t exchangePrefix[11];     // 123
    std::uint8_t ownNumber[21];          // 134
    std::uint8_t dialNumber[21];         // 155
    std::uint8_t password[21];           // 176
    std::uint8_t initStrings[20][41];    // 197
    std::uint8_t spare1017[41];          // 1017
    std::uint8_t useCommand[20];         // 1058 "Befehl verwenden" 1..14, 6 spares
    std::uint8_t ignoreResult[14];       // 1078 "Ergebnis ignorieren" 1..14
    std::uint8_t spare1092[11];          // 1092
    std::uint8_t connectionState[4];     // 1103
    std::uint8_t verbindaktiv2;          // 1107
    std::uint8_t verbindaktiv;           // 1108
    std::uint8_t verbindungaufgebaut;    // 1109
    std::uint16_t verbindversuchcount;   // 1110
    std::uint8_t pinText[9];             // 1112 the SIM PIN as text (up to 8 digits)
    std::uint8_t spare1121[9];           // 1121
};

struct VALDORAN_PACKED TComParamRec {
    std::uint32_t BaudRate;        // 0
    std::uint16_t Portadresse;     // 4
    std::uint16_t transDelayMms;   // 6 delay before each byte, microseconds
    std::uint16_t RBuff;           // 8
    std::uint16_t TBuff;           // 10
    std::uint16_t timeoutHs;       // 12 hundredths of a second
    std::uint16_t timeoutMs;       // 14 the time-out x 10 (16 bits)
    std::uint16_t Eventmask;       // 16
    std::uint8_t spare18[10];      // 18
    std::int16_t Portid;           // 28 negative: closed
    std::int16_t recNotify;        // 30
    std::int16_t transNotify;      // 32
    std::uint8_t Port;             // 34 COM port number
    std::uint8_t DataBits;         // 35
    std::uint8_t StopBits;         // 36 0 = 1, 1 = 1.5, 2 = 2
    std::uint8_t sendDelaySwitch;  // 37
    std::uint8_t Pari;             // 38 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t CheckPar;         // 39
    std::uint8_t comsend1byte;     // 40
    std::uint8_t usewinnotify;     // 41
    std::uint8_t comseparatorbyte; // 42
    std::uint8_t dcb_eventFLAG;    // 43
    std::uint8_t dcb_eventCHAR;    // 44
    std::uint8_t dcb_eventTXEMPTY; // 45
    std::uint8_t dcb_eventERR;     // 46
    std::uint8_t OutXflow;         // 47
    std::uint8_t InXflow;          // 48
    std::uint8_t usewincomtimeout; // 49
    std::uint8_t Dtrstatus;        // 50
    std::uint8_t RtsStatus;        // 51
    std::uint8_t OutCtsFlow;       // 52
    std::uint8_t OutDsrFlow;       // 53
    std::uint8_t dcb_eventDSR;     // 54
    std::uint8_t com_dtr_on;       // 55
    std::uint8_t com_rts_on;       // 56
    std::uint8_t eventmaskholen;   // 57
    std::uint8_t dcb_EVentBREAK;   // 58
    std::uint8_t dcb_EVentCTS;     // 59
    std::uint8_t dcb_EVentRING;    // 60
    std::uint8_t dcb_EVentRLSD;    // 61
    std::uint8_t transdelayenab;   // 62
    std::uint8_t portOpen;         // 63
    std::uint8_t layoutMark;       // 64
    std::uint32_t ctsWaitCount;    // 65
    TModemParamRec modem;          // 69
};

static_assert(sizeof(TModemParamRec) == 1061);
static_assert(sizeof(TComParamRec) == kComParamRecSize);
static_assert(offsetof(TComParamRec, timeoutHs) == 12);
static_assert(offsetof(TComParamRec, Portid) == 28);
static_assert(offsetof(TComParamRec, Port) == 34);
static_assert(offsetof(TComParamRec, comseparatorbyte) == 42);
static_assert(offsetof(TComParamRec, usewincomtimeout) == 49);
static_assert(offsetof(TComParamRec, OutDsrFlow) == 53);
static_assert(offsetof(TComParamRec, transdelayenab) == 62);
static_assert(offsetof(TComParamRec, layoutMark) == 64);
static_assert(offsetof(TComParamRec, ctsWaitCount) == 65);
static_assert(offsetof(TComParamRec, modem) == 69);
static_assert(offsetof(TComParamRec, modem.modembenutzen) == 72);
static_assert(offsetof(TComParamRec, modem.beantwortklingelzahl) == 79);
static_assert(offsetof(TComParamRec, modem.verbindaufbauzeitsec) == 92);
static_assert(offsetof(TComParamRec, modem.pinNumber) == 100);
static_assert(offsetof(TComParamRec, modem.emergencyNumber) == 102);
static_assert(offsetof(TComParamRec, modem.exchangePrefix) == 123);
static_assert(offsetof(TComParamRec, modem.ownNumber) == 134);
static_assert(offsetof(TComParamRec, modem.dialNumber) == 155);
static_assert(offsetof(TComParamRec, modem.password) == 176);
static_assert(offsetof(TComParamRec, modem.initStrings) == 197);
static_assert(offsetof(TComParamRec, modem.useCommand) == 1058);
static_assert(offsetof(TComParamRec, modem.ignoreResult) == 1078);
static_assert(offsetof(TComParamRec, modem.connectionState) == 1103);
static_assert(offsetof(TComParamRec, modem.verbindaktiv2) == 1107);
static_assert(offsetof(TComParamRec, modem.verbindaktiv) == 1108);
static_assert(offsetof(TComParamRec, modem.verbindungaufgebaut) == 1109);
static_assert(offsetof(TComParamRec, modem.verbindversuchcount) == 1110);
static_assert(offsetof(TComParamRec, modem.pinText) == 1112);

// Link kinds (modembenutzen).
enum TComLinkKind : std::uint8_t { lkNullModem = 0, lkModem = 1, lkPhone = 2 };

// The record's bytes, and a record from bytes (the project keeps the
// master's, the slave's and the third connection's records as bytes).
std::span<std::uint8_t, kComParamRecSize> ComParamBytes(TComParamRec& rec);
TComParamRec ComParamFromBytes(std::span<const std::uint8_t, kComParamRecSize> bytes);
void ComParamToBytes(const TComParamRec& rec, std::span<std::uint8_t, kComParamRecSize> bytes);

// Texts of the record (length byte + characters), cut to the capacity: a
// length byte beyond the field's room is never trusted.
void SetComText(std::uint8_t* field, std::size_t capacity, std::string_view text);
template <std::size_t N>
std::string ComText(const std::uint8_t (&field)[N]) { return ShortStrOf(field); }
template <std::size_t N>
void SetComText(std::uint8_t (&field)[N], std::string_view text) { SetComText(&field[0], N - 1, text); }

// The SIM PIN as text with every digit; a record of an older writer that
// has only the number gives that number's digits ("" for 0).
std::string ComPinText(const TComParamRec& rec);
// Keeps the text and writes the number (0 when the text is no 16-bit number).
void SetComPinText(TComParamRec& rec, std::string_view pin);

// The record's password and PIN kept out of every log line from now on
// (MaskSecrets); done for each record read from bytes or from a file.
void RegisterComSecrets(const TComParamRec& rec);

// Reads a record file: more than 100 bytes fill the cleared record with
// their first 1130 bytes (ok); a missing or shorter file leaves the record
// (ok false). Older layouts get the command switches; the port and the
// connection state are never taken from the file.
void LoadComParam(std::string_view fileName, TComParamRec& rec, bool& ok);
// Writes the record as the file's only record (mode 0600, through a
// temporary file); false when it cannot be written (nothing replaced).
bool SaveComParam(std::string_view fileName, const TComParamRec& rec);
void ClearComParam(TComParamRec& rec);
void SetComLineParams(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits,
                      std::uint8_t parity, std::uint8_t stopBits, std::uint16_t inputQueue,
                      std::uint16_t outputQueue, std::uint16_t timeoutHs, TComParamRec& rec);
void InitComParam(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits, std::uint8_t parity,
                  std::uint8_t stopBits, std::uint16_t inputQueue, std::uint16_t outputQueue,
                  std::uint16_t timeoutHs, TComParamRec& rec);
void DefaultComParam(std::uint8_t port, std::uint32_t baud, std::uint8_t dataBits,
                     std::uint8_t parity, std::uint8_t stopBits, std::uint16_t inputQueue,
                     std::uint16_t outputQueue, std::uint16_t timeoutHs, TComParamRec& rec);
void ResetComParamState(TComParamRec& rec);
// Handshake kind 0..5 into the record's handshake bytes.
void SetComHandshake(std::uint8_t kind, TComParamRec& rec);
// The link kind with its defaults: a cable link has no handshake, no
// modem state and no connection.
void SetComLinkKind(std::uint8_t kind, TComParamRec& rec);

// The one current connection of the port and line layers.
TComParamRec& CurrentComParam();

}  // namespace valdoran
