#pragma once
// E-mail for running projects: the mail settings ("SMTP.dat"), the mail
// record ("kyrmail.dat"), sending through SMTP (with or without login,
// STARTTLS when the server offers it, SMTPS for an "smtps://" host) and
// fetching the first message of a POP3 mailbox.
//
// The password never stays in SMTP.dat: it lives in a per-user store of
// mode 0600 (a plain-text password of an older file is still read and
// moves to the store at the next save). A login goes only over TLS,
// except to the local machine. What the server refused is the error text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

#include "foundation/files/records.h"

namespace valdoran {

struct VALDORAN_PACKED TMailParamRec {
    std::uint8_t MailAgent[256];
    std::uint8_t Password[256];
    std::uint8_t UserId[256];
    std::uint8_t smtpHost[256];
    std::uint8_t loginFlag;
    std::uint16_t Port;  // the POP3 port, 0: the default
    std::uint8_t pop3Host[256];
};

struct VALDORAN_PACKED TMailRec {
    std::uint8_t senderAddress[256];
    std::uint8_t senderName[256];
    std::uint8_t senderText[256];
    std::uint8_t unused768[512];
    std::uint8_t recipients[256];
    std::uint8_t subject[256];
    char body[4001];  // zero-terminated, at most 4000 characters
    std::uint8_t attachmentCount;
    std::uint8_t attachments[7][256];
    std::uint8_t unused7586[233];
};
static_assert(sizeof(TMailParamRec) == 1283);
static_assert(offsetof(TMailParamRec, loginFlag) == 1024);
static_assert(offsetof(TMailParamRec, Port) == 1025);
static_assert(offsetof(TMailParamRec, pop3Host) == 1027);
static_assert(sizeof(TMailRec) == 7819);
static_assert(offsetof(TMailRec, recipients) == 1280);
static_assert(offsetof(TMailRec, body) == 1792);
static_assert(offsetof(TMailRec, attachmentCount) == 5793);
static_assert(offsetof(TMailRec, attachments) == 5794);

inline constexpr const char* kMailParamFile = "SMTP.dat";
inline constexpr const char* kMailRecFile = "kyrmail.dat";

// The installation's defaults and the transport's own settings.
struct TMailTransport {
    std::string defaultSmtpHost = "localhost";
    std::string defaultPop3Host = "localhost";
    std::string defaultDomain = "localhost";
    std::string caFile;      // certificates to trust besides the system's
    std::string secretFile;  // the password store; empty: the per-user default
    long timeoutSeconds = 30;
    std::string lastError;   // the server's refusal or the transport's error
};
TMailTransport& MailTransport();
std::string MailSecretFile();

std::string MailText(const std::uint8_t (&field)[256]);
void SetMailText(std::uint8_t (&field)[256], std::string_view text);
std::string MailBody(const TMailRec& mail);
void SetMailBody(TMailRec& mail, std::string_view text);

void SetDefaultMailParams(TMailParamRec& settings);
void LoadMailParams(std::string_view fileName, TMailParamRec& settings);
bool SaveMailParams(std::string_view fileName, const TMailParamRec& settings);
void LoadMailRec(TMailRec& mail, std::string_view fileName = kMailRecFile);

// The program's settings and mail record (loaded at start-up).
TMailParamRec& ProgramMailParams();
TMailRec& ProgramMailRec();

// Whether a host setting ("name", "name:port", "smtp://name", "[::1]:25")
// names this machine only: the host is resolved and every address it has
// must be a loopback one (127.0.0.0/8, ::1, ::ffff:127.x.x.x); a host that
// does not resolve is not. The lookup may block: called where the mail
// goes, off the loop's thread.
bool MailHostIsLoopback(const std::string& hostSetting);
// Where the login may go without encryption (the host was found to be a
// loopback one), the connection itself is held to that: a socket is opened
// only for a loopback address, so a name that resolves elsewhere when the
// mail goes than when it was tested never gets the login in clear. True
// when the address is one such a connection may use.
bool ClearLoginMayConnectTo(const sockaddr* address);

// channel: 1 the status bar, 2 the communication log, 3 an information box.
void SendMail(int channel, bool showProgress, bool& ok, const TMailRec& mail,
              const TMailParamRec& settings);
void ReceiveMail(bool trace, TMailRec& mail, int& messageCount, bool& connected, bool& received);
// The POP3 server's listing: the messages in it and their bytes together.
int CountMailListing(const std::string& listing, long& bytes);
// The POP3 mailbox of the settings looked at and left as it is: whether the
// server let the user in, the messages in it and their bytes together.
// False when it was not reached or refused the login; lastError says why.
bool CheckMailbox(const TMailParamRec& settings, int& messageCount, long& bytes);
struct TMailboxState {
    bool reached = false;
    int messages = 0;
    long bytes = 0;
    std::string error;  // the server's refusal or the transport's error
};
// CheckMailbox with the program's settings as they are now, on the mail's
// worker: returns at once; `done` follows on the loop's thread. Called on
// the loop's thread.
void StartMailboxCheck(std::function<void(const TMailboxState& state)> done);
// A message as the server gave it into the mail record: the sender, the
// subject, the first text part (its transfer encoding undone) and the names
// of the attachments (7 at most), each text cut at its field.
void ParseReceivedMail(const std::string& message, TMailRec& mail);
// The routines' mail: recipient, subject, text, one attachment, sender.
bool SendEmail(const std::string& address, const std::string& subject, const std::string& text,
               const std::string& attachment, const std::string& sender = {});
// SendEmail on the mail's worker (MailWorker, one mail after the other):
// returns at once; `done` follows on the loop's thread with whether the
// mail went and, when not, the server's refusal or the transport's error.
// Called on the loop's thread.
void StartEmail(const std::string& address, const std::string& subject, const std::string& text,
                const std::string& attachment,
                std::function<void(bool sent, const std::string& error)> done);

}  // namespace valdoran
