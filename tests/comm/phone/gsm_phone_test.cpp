/*
 * Drives the GSM phone layer against a simulated phone on a serial line and checks both sides: the
 * results and state the caller gets, and the commands the phone received. The parser test needs no
 * line and feeds its helpers literal strings. Most others build a Phone, run PhoneInit through
 * Init, then send or fetch messages and count the AT commands in the simulator's record.
 * PhoneState is shared by the whole process, so it is reset before a test relies on it, and Init
 * must succeed before the message calls can work.
 */
#include "comm/phone/gsm_phone.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/sim_line.h"

namespace valdoran {
namespace {

using test::SimLine;

constexpr int kPort = 9;

// The phone on its own port: PhoneInit opens it from the COM map.
struct Phone {
    // The simulator line is built first, then the current port is closed so that PhoneInit has to
    // open kPort itself. Resetting the global PhoneState drops a ready flag or rejected PIN left
    // by an earlier test, which would otherwise change what Init does.
    explicit Phone(std::vector<std::string> args) : line("comm_gsm_sim", std::move(args), kPort) {
        CloseComPort(CurrentComParam());
        PhoneState() = TPhoneState{};
    }
    bool Init(const std::string& pin, int level = 1) { return PhoneInit(pin, level, kPort, 9600, 100); }
    SimLine line;
};

TEST(GsmPhone, ReplyLinesAndWords) {
    // Class 20 stands for ordinary text. A trailing carriage return does not matter, CONNECT may
    // carry a speed, and the CME and CMS forms fall into the same class 10 as a bare ERROR, their
    // numbers ignored.
    struct Case {
        const char* line;
        int cls;
    };
    // only a whole line is a result: a word inside a line is text
    for (const Case c : {Case{"OK", 0}, Case{"OK\r", 0}, Case{"xxOKyy", 20}, Case{"NO CARRIER", 11},
                         Case{"CONNECT 9600", 1}, Case{"+CME ERROR: 16", 10}, Case{"+CMS ERROR: 321", 10},
                         Case{"ERROR", 10}, Case{"Fehler: ERROR 5", 20}, Case{"RING", 2}, Case{"+CSQ: 20,0", 20}})
        EXPECT_EQ(ClassifyPhoneLine(c.line), c.cls) << c.line;
    bool parse = false;
    // Cutting at every comma would give six pieces, but three are expected: a comma inside quotes
    // does not separate, and f[1] keeps both its comma and its quotes.
    auto f = SplitReplyFields("+CMGR: \"REC UNREAD\",\"+4917,1\",,\"26/12/19,10:11:12+04\"", parse);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1], "\"+4917,1\"");
    EXPECT_FALSE(parse);
    SplitReplyFields("READY", parse);
    EXPECT_TRUE(parse);
    int count = 0;
    std::vector<std::string> words;
    SplitSmsWords(" A = 5;B=7\tC ", count, words);
    EXPECT_EQ(words, (std::vector<std::string>{"A", "=", "5", "B", "=", "7", "C"}));
    // 7 bits a character; a float's bytes come back as the value
    const float value = 2.5f;
    // On a little-endian machine 2.5f is stored as 00 00 20 40. Its 32 bits, highest bit of each
    // byte first, are padded to 35 and cut into five groups of 7: 0, 0, 4, 4, 0. Adding 32 to each
    // gives the characters 32, 32, 36, 36, 32.
    std::uint8_t b[4];
    std::memcpy(b, &value, 4);
    std::string bits;
    for (int k = 0; k < 4; ++k)
        for (int i = 7; i >= 0; --i) bits += char('0' + ((b[k] >> i) & 1));
    while (bits.size() % 7) bits += '0';
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 7) text += char(32 + std::stoi(bits.substr(i, 7), nullptr, 2));
    std::array<std::uint8_t, 1000> array{};
    int pos = 0;
    SmsTextToBits(text, pos, array);
    EXPECT_EQ(pos, int(text.size()) * 7);
    // Reading starts at position 1, not 0. The float takes 32 bits, so the position ends at 33 and
    // the three padding bits stay unread.
    pos = 1;
    TReal6 r;
    BitsToReal(array, pos, r);
    EXPECT_DOUBLE_EQ(double(r.ToExtended()), 2.5);
    EXPECT_EQ(pos, 33);
}

TEST(GsmPhone, InitWithThePinAsTextAndNoPinInTheLog) {
    Phone phone({"--pin", "0123", "--state", "pin"});
    ASSERT_TRUE(phone.line.Ok());
    // The log level is global too, so it is raised for this Init alone and put back to 0 at once.
    ComLogSettings().lineLogLevel = 1;
    EXPECT_TRUE(phone.Init("0123", 2));
    ComLogSettings().lineLogLevel = 0;
    EXPECT_TRUE(PhoneState().ready);
    EXPECT_EQ(phone.line.Count("AT+CPIN=0123"), 1);  // the leading zero reaches the phone
    const std::string log = phone.line.LogText();
    EXPECT_EQ(log.find("0123"), std::string::npos);
    EXPECT_NE(log.find("->*"), std::string::npos);
    EXPECT_NE(log.find("Handyinitialisierung:ja"), std::string::npos);
    int status = 0, result = 1;
    holregisterstatus(status, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(status, 1);
    int quality = 0, rate = 0;
    holsignalqual(quality, rate, result);
    EXPECT_EQ(quality, 20);
}

TEST(GsmPhone, AWrongPinIsNeverSentTwice) {
    Phone phone({"--pin", "1234", "--state", "pin"});
    ASSERT_TRUE(phone.line.Ok());
    EXPECT_FALSE(phone.Init("9999"));
    // The second call must fail from the remembered rejection, without spending another of the
    // SIM's few attempts; a different PIN is still tried afterwards.
    EXPECT_FALSE(phone.Init("9999"));
    EXPECT_EQ(phone.line.Count("AT+CPIN=9999"), 1);
    EXPECT_EQ(PhoneState().lastError, "Pincode wurde bereits abgelehnt");
    EXPECT_TRUE(phone.Init("1234"));
}

// A connection record file whose PIN length byte says 200: the SIM gets
// the PIN field's 8 digits, not what follows them in the record.
TEST(GsmPhone, ThePinOfADamagedRecordFileIsTheFieldOnly) {
    // Filling the record with the digit 9 makes an overlong read visible: bytes past the field's
    // eight digits would lengthen the PIN and the simulator would not accept it.
    std::vector<std::uint8_t> bytes(kComParamRecSize, '9');
    bytes[1112] = 200;
    std::memcpy(&bytes[1113], "12345678", 8);
    const std::string path = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_pin.MCM")).string();
    // The temporary stream is closed at the end of this statement, so the data is on file before
    // LoadComParam reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TComParamRec rec;
    bool loaded = false;
    LoadComParam(path, rec, loaded);
    std::remove(path.c_str());
    ASSERT_TRUE(loaded);
    Phone phone({"--pin", "12345678", "--state", "pin"});
    ASSERT_TRUE(phone.line.Ok());
    EXPECT_TRUE(phone.Init(ComPinText(rec)));
    const auto sent = phone.line.Commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+CPIN=12345678"), sent.end());
}

TEST(GsmPhone, PukStateAndAFailedQueryAreRefused) {
    {
        // The inner blocks end one Phone before the next is built, as they all use the same port.
        Phone phone({"--state", "puk"});
        ASSERT_TRUE(phone.line.Ok());
        EXPECT_FALSE(phone.Init("1234"));
        EXPECT_EQ(PhoneState().lastError, "SIM gesperrt: PUK erforderlich");
        EXPECT_EQ(phone.line.Count("AT+CPIN="), 0);
    }
    {
        // three wrong PINs lock the SIM: the fourth attempt never goes out
        Phone phone({"--pin", "1234", "--state", "pin"});
        // The four PINs must differ, since a repeated one would be held back as already rejected
        // and the count would not show the lock.
        for (const char* pin : {"1111", "2222", "3333", "4444"}) phone.Init(pin);
        EXPECT_EQ(phone.line.Count("AT+CPIN="), 3);
        EXPECT_EQ(PhoneState().lastError, "SIM gesperrt: PUK erforderlich");
    }
    {
        Phone phone({"--fail-cpin-query"});
        EXPECT_FALSE(phone.Init("1234"));
        EXPECT_EQ(PhoneState().lastError, "Pin-Abfrage fehlgeschlagen");
    }
}

TEST(GsmPhone, SmsRoundTrip) {
    Phone phone({"--state", "ready", "--loop", "+4917012345"});
    ASSERT_TRUE(phone.Init(""));
    int result = 1;
    sendsmsmessage("4917012345", "Hallo Welt", result);  // the "+" is added
    EXPECT_EQ(result, 0);
    EXPECT_EQ(phone.line.Count("AT+CMGS=\"+4917012345\""), 1);
    EXPECT_EQ(phone.line.Count("TEXT Hallo Welt"), 1);
    TSmsRec sms;
    int got = 0;
    GetNextListedSms(sms, got, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(SmsNumber(sms), "+4917012345");
    EXPECT_EQ(SmsText(sms), "Hallo Welt");
    EXPECT_EQ(sms.status, 0);
    EXPECT_EQ(sms.stampDate, 261219);
    // The time 10:11:12 becomes seconds since midnight, here 36672, and the date 26/12/19 becomes
    // the number 261219.
    EXPECT_EQ(sms.stampSecs, 10 * 3600 + 11 * 60 + 12);
    EXPECT_EQ(phone.line.Count("AT+CMGD="), 1);  // read and deleted
    GetNextListedSms(sms, got, result);
    EXPECT_EQ(got, 0);
}

// Message texts that read like results, on their own line or inside one,
// neither end nor fail the listing: every message is read, in turn, and
// the poll after them finds the storage empty.
TEST(GsmPhone, AMessageTextIsNeverTakenForAResult) {
    Phone phone({"--state", "ready", "--sms", "+491709999999:Fehler: ERROR 5", "--sms", "+491709999998:OK",
                 "--sms", "+491709999997:Gruss\nERROR\nOK\nEnde", "--sms", "+491712345678:A=1"});
    ASSERT_TRUE(phone.Init(""));
    struct Case {
        const char* number;
        const char* text;
    };
    // the last listed first
    for (const Case c : {Case{"+491712345678", "A=1"}, Case{"+491709999997", "Gruss\nERROR\nOK\nEnde"},
                         Case{"+491709999998", "OK"}, Case{"+491709999999", "Fehler: ERROR 5"}}) {
        TSmsRec sms;
        int got = 0, result = 1;
        GetNextListedSms(sms, got, result);
        EXPECT_EQ(result, 0) << c.text;
        EXPECT_GT(got, 0) << c.text;
        EXPECT_EQ(SmsNumber(sms), c.number);
        EXPECT_EQ(SmsText(sms), c.text);
    }
    // One listing serves all four reads, while each message gets its own delete command. The fifth
    // call has nothing left over and must list again, hence the count of 2 below.
    EXPECT_EQ(phone.line.Count("AT+CMGL="), 1);
    EXPECT_EQ(phone.line.Count("AT+CMGD="), 4);
    TSmsRec sms;
    int got = 1, result = 1;
    GetNextListedSms(sms, got, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(phone.line.Count("AT+CMGL="), 2);
}

// An SMS record's number whose length byte says more than its 40
// characters: the number is the field's characters.
TEST(GsmPhone, TheNumberOfADamagedSmsRecordIsTheFieldOnly) {
    TSmsRec sms;
    ClearSmsRec(sms);
    SetSmsNumber(sms, std::string(40, '7'));
    SetSmsText(sms, "Hallo");
    sms.number[0] = 200;
    EXPECT_EQ(SmsNumber(sms), std::string(40, '7'));
    EXPECT_EQ(SmsText(sms), "Hallo");
}

TEST(GsmPhone, TextsTooLongOrWithCtrlZAreRefused) {
    Phone phone({"--state", "ready"});
    ASSERT_TRUE(phone.Init(""));
    // Ctrl-Z (1A hex) ends the text in the phone's message entry, so inside a message it would cut
    // it short. The literal is split because b is a hex digit and would otherwise join the escape.
    for (const std::string& text : {std::string(161, 'x'), std::string("a\x1A" "b")}) {
        int result = 0;
        sendsmsmessage("+491", text, result);
        EXPECT_NE(result, 0);
    }
    EXPECT_EQ(phone.line.Count("AT+CMGS"), 0);
    int result = 1;
    sendsmsmessage("+491", std::string(160, 'y'), result);
    EXPECT_EQ(result, 0);
}

TEST(GsmPhone, NoPromptNoText) {
    test::PacedLine line(115200, "", 7, 30);
    ASSERT_TRUE(line.Ok());
    PhoneState() = TPhoneState{};
    // This thread plays the phone: it reads the command up to the carriage return and answers
    // ERROR where the prompt is due. The read timeout lets it finish even if no command comes, so
    // join cannot wait forever on it.
    std::thread phone([&] {
        std::string cmd;
        for (int c; (c = line.Peer().Read(2000)) >= 0 && c != '\r';) cmd += char(c);
        line.Peer().Write({'\r', '\n', 'E', 'R', 'R', 'O', 'R', '\r', '\n'});
    });
    int result = 0, reference = 0;
    SendSms("+4930", "geheim", result, reference);
    phone.join();
    EXPECT_EQ(result, 10);
    // nothing but the Escape followed the command line
    EXPECT_EQ(line.Peer().Read(200), 27);
    EXPECT_EQ(line.Peer().Read(200), -1);
}

TEST(GsmPhone, NotReadyRefusesEveryOperation) {
    PhoneState() = TPhoneState{};
    // The outputs start at values the calls must overwrite, so a refusal that left status or got
    // untouched would show.
    int result = 0, status = 5;
    holregisterstatus(status, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(status, 0);
    sendsmsmessage("+49", "x", result);
    EXPECT_EQ(result, 1);
    TSmsRec sms;
    int got = 3;
    GetNextListedSms(sms, got, result);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace valdoran
