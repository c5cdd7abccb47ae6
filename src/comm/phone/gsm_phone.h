#pragma once
// The GSM phone on the current connection's port in SMS text mode:
// opening the port for the phone, the initialisation with the SIM PIN,
// one command with its classified reply, and the message operations.
//
// The PIN is text (leading zeros kept) and never reaches the log; a PIN
// the SIM refused is not sent again until another one is given; a SIM
// that wants its PUK, or a PIN query that fails, stops the initialisation
// with its message. A message goes out only after the phone's ">" prompt,
// and only with at most 160 characters and no Ctrl-Z or Escape in it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/log/com_error.h"
#include "foundation/numbers/real6.h"

#include "foundation/files/records.h"

namespace valdoran {

struct VALDORAN_PACKED TSmsRec {
    std::uint8_t spare0[4];
    std::uint8_t status;          // 4: 0 unread, 1 read, 255 unknown
    std::uint8_t sendResult;      // 5: 0 sent, 2 failed
    std::int32_t sentSecs;        // 6
    std::int32_t sentDate;        // 10 packed date
    std::int32_t readSecs;        // 14
    std::int32_t readDate;        // 18
    std::uint8_t reference;       // 22
    std::uint8_t spare23[11];
    std::uint8_t number[41];      // 34 TShortStr 40
    std::uint8_t spare75[13];
    std::uint8_t zone;            // 88
    std::int32_t stampSecs;       // 89
    std::int32_t stampDate;       // 93 yymmdd
    std::uint8_t text[256];       // 97 TShortStr 255
    std::uint8_t spare353[297];
};
static_assert(sizeof(TSmsRec) == 650);
static_assert(offsetof(TSmsRec, number) == 34);
static_assert(offsetof(TSmsRec, zone) == 88);
static_assert(offsetof(TSmsRec, stampDate) == 93);
static_assert(offsetof(TSmsRec, text) == 97);

void ClearSmsRec(TSmsRec& sms);
std::string SmsNumber(const TSmsRec& sms);
std::string SmsText(const TSmsRec& sms);
void SetSmsNumber(TSmsRec& sms, const std::string& number);
void SetSmsText(TSmsRec& sms, const std::string& text);

inline constexpr int kPhoneReplyLines = 30;
inline constexpr std::size_t kSmsMaxText = 160;

struct TPhoneState {
    bool ready = false;
    int logLevel = 0;
    int replyLineIndex = 2;
    int messageFormat = 0;
    int pinState = 0;            // 0 none needed, 1 PIN, 2 PUK, 255 unknown
    std::string serviceCentre;
    std::vector<int> waiting;    // storage indices of listed messages
    int pollIndex = 0;           // the cycle of PollSmsStorage
    int pollNext = 2;
    std::string rejectedPin;     // the PIN the SIM refused last
    std::string lastError;       // the initialisation's message
    std::array<std::string, kPhoneReplyLines> replies;
    int replyCount = 0;
};
TPhoneState& PhoneState();

// Result: 0 success, 1 failure (ERROR class), 2 no final line.
void ReadPhoneLine(std::string& line, TComError& code);
void PhoneCommand(const std::string& command, int& result, int& lineCount);
void PhoneCommandFields(const std::string& command, int& result, std::vector<std::string>& fields,
                        bool& parseFlag);
void PhoneCommandNumbers(const std::string& command, int maximum, int& result,
                         std::vector<std::uint8_t>& valid, std::vector<int>& numbers, bool& parseFlag);
std::vector<std::string> SplitReplyFields(const std::string& line, bool& parseFlag);
int ClassifyPhoneLine(const std::string& line);

bool OpenPhonePort(int logLevel, int port, std::uint32_t baud, int timeoutHs);
bool PhoneInitSequence();
bool PhoneInit(const std::string& pin, int logLevel, int port, std::uint32_t baud, int timeoutHs);

void getregstat(int& status, int& result);
void getsigqual(int& quality, int& errorRate, int& result);
void holregisterstatus(int& status, int& result);
void holsignalqual(int& quality, int& errorRate, int& result);

void SendSms(const std::string& number, const std::string& text, int& result, int& reference);
void SendSmsRec(TSmsRec& sms, int& result);
void sendsmsmessage(const std::string& number, const std::string& text, int& result);
void ReadSms(int index, TSmsRec& sms, int& result);
void DeleteSms(int index, int& result);
void ReadDeleteSms(int index, TSmsRec& sms, int& result);
void PollSmsStorage(TSmsRec& sms, int& result);
void getsmsmessage(TSmsRec& sms, int& result);
void GetNextListedSms(TSmsRec& sms, int& got, int& result);

// 7 bits per character (code - 32), most significant first; at most 1000.
void SmsTextToBits(const std::string& text, int& position, std::array<std::uint8_t, 1000>& bits);
void BitsToReal(const std::array<std::uint8_t, 1000>& bits, int& position, TReal6& value);
// Words separated by blanks, tabs, ";" and "=" ("=" is a word of its own).
std::string NextSmsWord(const std::string& text, std::size_t& position);
void SplitSmsWords(const std::string& text, int& count, std::vector<std::string>& words);

}  // namespace valdoran
