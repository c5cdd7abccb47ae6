/*
 * Sends and fetches mail through libcurl and keeps settings and mails as raw records on disk.
 * SendMail turns a record into one SMTP transfer; ReceiveMail lists the POP3 mailbox, fetches
 * message 1, parses it into a record and then asks for its deletion, while CheckMailbox stops
 * after the listing. The Start functions queue the same work on MailWorker with copies of the
 * settings and hand the outcome to a callback. Failure reasons pass through the shared
 * MailTransport().lastError, which each operation clears at its start, so it has to be read before
 * the next one begins.
 */
#include "comm/mail/mail.h"

#include <curl/curl.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "comm/port/com_worker.h"
#include "comm/log/com_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/record_text.h"

namespace valdoran {

namespace {

// The owner's alone: the settings and the secret file hold the login.
bool WritePrivate(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFileContent(path, std::string_view(static_cast<const char*>(data), size), 0600);
}

// A missing file gives an empty password. The cut at 255 matches what a settings field can hold
// after its length byte.
std::string ReadSecret() {
    std::ifstream in(MailSecretFile(), std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    return s.substr(0, 255);
}

// The host of a setting that may carry a scheme, a port and a path:
// "smtp://name:25/x" -> "name", "[::1]:25" -> "::1"; a bare IPv6 address
// stays whole.
std::string HostOnly(std::string host) {
    const auto scheme = host.find("://");
    if (scheme != std::string::npos) host = host.substr(scheme + 3);
    host = host.substr(0, host.find('/'));
    // An opening bracket without a closing one gives an empty host, which MailHostIsLoopback
    // answers with false, so encryption stays required.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        return close == std::string::npos ? std::string() : host.substr(1, close - 1);
    }
    // More than one colon means a bare IPv6 address, where a colon does not introduce a port.
    if (std::count(host.begin(), host.end(), ':') > 1) return host;
    return host.substr(0, host.find(':'));
}

bool IsLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        // The whole 127 network counts as loopback. The address is stored in network order, so it
        // is converted first: 0x7F000001 shifted right by 24 bits leaves 0x7F, which is 127.
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
        // An IPv4 address mapped into IPv6 keeps its four bytes at 12 to 15, so byte 12 is the one
        // to compare with 127.
        return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
    }
    return false;
}

// Takes what stands between the first "<" and the last ">", so "Name <x>" gives "x". Without such
// a pair the text itself is the address, with its blanks removed; a list entry of blanks thus
// becomes empty and the caller can skip it.
std::string AddressOf(const std::string& text) {
    const auto lt = text.find('<'), gt = text.rfind('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) return text.substr(lt + 1, gt - lt - 1);
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
}

// Channel 1 is the main status line, 2 the communication log, 3 a message box; other values stay
// silent. SendMail may run on the worker, so the screen calls are handed to the loop with their
// own copy of the text. The log does this handover itself.
void Report(int channel, const std::string& text) {
    switch (channel) {
        case 1: ComLoopPost([text] { SetMainStatusText(0, 0, text); }); break;
        case 2: WriteComLogStamped(text); break;
        case 3: ComLoopPost([text] { InfoMessageBox(text); }); break;
        default: break;
    }
}

// What the server said last: the line a refusal carries.
struct TServerLines {
    std::string last;
};
// libcurl calls this while CURLOPT_VERBOSE is on, with data that has no terminating zero. Each
// non-empty server line replaces the one before, so after a failed transfer the last reply is
// left. libcurl expects 0 as the result.
int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
    if (type == CURLINFO_HEADER_IN) {
        std::string line(data, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) static_cast<TServerLines*>(user)->last = line;
    }
    return 0;
}

// Any result other than the number of bytes offered would make libcurl abort the transfer with a
// write error.
std::size_t Collect(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// Lets a unique_ptr clean up the handle on each of the early returns.
struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// The settings shared by SMTP and POP3. The error buffer and lines are passed as pointers that
// libcurl writes through during the transfer, not as copies.
void CommonOptions(CURL* c, TServerLines& lines, char* errors) {
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &lines);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, MailTransport().timeoutSeconds);
    // Reaching the server may take 10 seconds; the timeout above limits the transfer as a whole.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    // Without this libcurl may use SIGALRM to time out name lookups, which does not suit a process
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!MailTransport().caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, MailTransport().caFile.c_str());
}

// Finds the first header of that name with a value, ignoring case, and joins its folded lines.
// "Subject: a" followed by a line of tab and "b" gives "a b". An absent header gives an empty
// string.
std::string HeaderValue(const std::string& head, const std::string& name) {
    std::istringstream in(head);
    std::string line, value;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inside && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            // The one blank or tab that marks the continuation is replaced by a single blank.
            value += " " + line.substr(1);
            continue;
        }
        inside = false;
        // The longer-than test makes the index of the colon valid, and the colon keeps "From" from
        // matching a header whose name merely begins that way.
        if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0 &&
            line[name.size()] == ':') {
            value = line.substr(name.size() + 1);
            inside = true;
        }
        if (!value.empty() && !inside) break;
    }
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
}

// "=FC" becomes the byte 0xFC and "=" at a line's end disappears together with the break. A "="
// followed by anything else, or by too few characters at the end of the text, is kept as it
// stands.
std::string DecodeQuotedPrintable(const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out += in[i];
            continue;
        }
        if (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
            i += 2;  // a soft line break
        } else if (i + 1 < in.size() && in[i + 1] == '\n') {
            i += 1;
        } else if (i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            // Both digits were tested above, so stoi cannot throw here.
            out += char(std::stoi(in.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

// A part's text as it was before its transfer encoding.
std::string PartText(const std::string& head, const std::string& text) {
    const std::string encoding = HeaderValue(head, "Content-Transfer-Encoding");
    // Compares just the 16 characters of the word, so anything after it in the header does not
    // matter. Text in another encoding is returned unchanged.
    if (strncasecmp(encoding.c_str(), "quoted-printable", 16) == 0) return DecodeQuotedPrintable(text);
    return text;
}

}  // namespace

TMailTransport& MailTransport() {
    static TMailTransport t;
    return t;
}

std::string MailSecretFile() {
    // A configured file wins and is returned without creating any folder. Below, an environment
    // variable that is set but empty counts as not set.
    if (!MailTransport().secretFile.empty()) return MailTransport().secretFile;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        base = "/tmp";
    // A fresh home has no configuration folder yet: it is made first.
    std::error_code missing;
    // This overload reports through the error code instead of throwing. The result is not looked
    // at here; a folder that could not be made shows when the file in it is opened or written.
    std::filesystem::create_directories(base, missing);
    base += "/valdoran";
    ::mkdir(base.c_str(), 0700);
    return base + "/mail.secret";
}

std::string MailText(const std::uint8_t (&field)[256]) { return ShortStrOf(field); }

// The field holds the length in byte 0 and up to 255 characters from byte 1; longer text is cut
// without notice. Clearing it first keeps remains of a longer old text out of the record, which is
// saved byte for byte.
void SetMailText(std::uint8_t (&field)[256], std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    std::memset(field, 0, sizeof field);
    field[0] = std::uint8_t(n);
    std::memcpy(field + 1, text.data(), n);
}

// The limit of 4000 lets a body that fills its space be read without relying on a terminating
// zero.
std::string MailBody(const TMailRec& mail) { return std::string(mail.body, strnlen(mail.body, 4000)); }

void SetMailBody(TMailRec& mail, std::string_view text) {
    // The body has room for a zero after 4000 characters, and clearing the whole array puts it
    // there.
    const std::size_t n = std::min<std::size_t>(text.size(), 4000);
    std::memset(mail.body, 0, sizeof mail.body);
    std::memcpy(mail.body, text.data(), n);
}

void SetDefaultMailParams(TMailParamRec& s) {
    std::memset(&s, 0, sizeof s);
    SetMailText(s.MailAgent, MailTransport().defaultDomain);
    SetMailText(s.smtpHost, MailTransport().defaultSmtpHost);
    SetMailText(s.pop3Host, MailTransport().defaultPop3Host);
}

void LoadMailParams(std::string_view fileName, TMailParamRec& s) {
    // The defaults go in first, so a missing or short file leaves a usable record rather than a
    // half-read one.
    SetDefaultMailParams(s);
    std::ifstream in(MapPath(fileName), std::ios::binary);
    if (!in) return;
    TMailParamRec read;
    in.read(reinterpret_cast<char*>(&read), sizeof read);
    // The file is the bare record without a header, so fewer bytes than its size means it cannot
    // be used at all.
    if (std::size_t(in.gcount()) != sizeof read) return;
    s = read;
    if (s.Password[0] == 0) SetMailText(s.Password, ReadSecret());  // else an older file's plain text
}

// Splits the record in two: the password goes to the secret file, and the settings file gets a
// copy with that field zeroed. LoadMailParams joins them again when it finds the field empty.
bool SaveMailParams(std::string_view fileName, const TMailParamRec& s) {
    TMailParamRec stored = s;
    const std::string password = MailText(s.Password);
    std::memset(stored.Password, 0, sizeof stored.Password);
    // The secret goes first; if it cannot be written the settings file stays as it was, so a
    // password still held there by an older file is not lost.
    if (!WritePrivate(MailSecretFile(), password.data(), password.size())) return false;
    return WritePrivate(MapPath(fileName), &stored, sizeof stored);
}

void LoadMailRec(TMailRec& mail, std::string_view fileName) {
    std::memset(&mail, 0, sizeof mail);
    std::ifstream in(MapPath(fileName), std::ios::binary);
    if (!in) return;
    TMailRec read;
    in.read(reinterpret_cast<char*>(&read), sizeof read);
    if (std::size_t(in.gcount()) != sizeof read) return;
    mail = read;
    // The file may contain any bytes, so the terminator and the range of the count are restored
    // before others use them: a count of 200 becomes 7, the number of attachment fields.
    mail.body[4000] = 0;
    mail.attachmentCount = std::min<std::uint8_t>(mail.attachmentCount, 7);
}

// Filled on the first call from MailTransport's defaults; changing those afterwards does not reach
// this record.
TMailParamRec& ProgramMailParams() {
    static TMailParamRec s = [] {
        TMailParamRec r;
        SetDefaultMailParams(r);
        return r;
    }();
    return s;
}

TMailRec& ProgramMailRec() {
    static TMailRec mail = [] {
        TMailRec r;
        std::memset(&r, 0, sizeof r);
        return r;
    }();
    return mail;
}

// Decides whether a login may do without encryption. A name that is empty or cannot be resolved
// counts as foreign, which leads to the stricter setting. The lookup blocks the calling thread.
bool MailHostIsLoopback(const std::string& hostSetting) {
    const std::string host = HostOnly(hostSetting);
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    bool all = true;
    // One foreign address is enough for false: a name with both a loopback and an outside address
    // must not pass, since libcurl may connect to either.
    for (const addrinfo* a = found; a && all; a = a->ai_next) all = a->ai_addr && IsLoopbackAddress(a->ai_addr);
    ::freeaddrinfo(found);
    return all;
}

bool ClearLoginMayConnectTo(const sockaddr* address) { return address && IsLoopbackAddress(address); }

namespace {

// The umlaut is written as its Windows-1252 byte, so it does not depend on the encoding of the
// source.
constexpr const char* kNotLoopbackAnyMore =
    "Mailserver ist nicht mehr dieser Rechner: keine unverschl\xFCsselte Anmeldung";

// Set when a connection that may log in without encryption was refused an
// address that is not a loopback one.
struct TLoopbackHold {
    bool refused = false;
};

// libcurl asks here for a socket for each address it is about to try. The earlier check resolved
// the name separately and the answer may have changed since, so the address really used is tested
// again. The flag tells the caller why the connection failed, because libcurl's own code shows no
// more than a failed connect.
curl_socket_t OpenLoopbackSocket(void* data, curlsocktype, curl_sockaddr* address) {
    if (!ClearLoginMayConnectTo(&address->addr)) {
        static_cast<TLoopbackHold*>(data)->refused = true;
        return CURL_SOCKET_BAD;
    }
    // SOCK_CLOEXEC keeps the connection from being inherited by programs started meanwhile.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// A connection that may log in without encryption connects to loopback
// addresses only (ClearLoginMayConnectTo).
void HoldToLoopback(CURL* c, TLoopbackHold& hold) {
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, OpenLoopbackSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &hold);
}

}  // namespace

// Builds one SMTP transfer and blocks until it ends or times out. ok turns true once libcurl has
// reported success; the exits before that leave it false. Empty host and agent fields fall back to
// MailTransport's defaults.
void SendMail(int channel, bool showProgress, bool& ok, const TMailRec& mail, const TMailParamRec& settings) {
    ok = false;
    MailTransport().lastError.clear();
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c) {
        Report(channel, "smtp.create failed");
        return;
    }
    std::string host = MailText(settings.smtpHost);
    if (host.empty()) host = MailTransport().defaultSmtpHost;
    std::string agent = MailText(settings.MailAgent);
    if (agent.empty()) agent = MailTransport().defaultDomain;
    const std::string user = MailText(settings.UserId);
    const bool login = settings.loginFlag != 0;
    const bool implicitTls = host.rfind("smtps://", 0) == 0;
    const std::string url = (host.find("://") == std::string::npos ? "smtp://" + host : host) + "/" + agent;
    TServerLines lines;
    char errors[CURL_ERROR_SIZE] = {};
    CommonOptions(c.get(), lines, errors);
    curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
    const bool local = MailHostIsLoopback(host);
    TLoopbackHold hold;
    if (login) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, user.c_str());
        const std::string password = MailText(settings.Password);
        // libcurl copies string options, so the local password may end with this block.
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, password.c_str());
        // a password leaves the machine only encrypted
        if (!implicitTls) curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(local ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        // CURLUSESSL_TRY carries on in clear text when the server offers no encryption, so a
        // transfer that uses it with a login is tied to loopback addresses.
        if (local && !implicitTls) HoldToLoopback(c.get(), hold);
    } else if (!implicitTls) {
        // No password is sent here, so encryption is used if offered but not demanded.
        curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }
    const std::string from = AddressOf(MailText(mail.senderText));
    // The envelope sender is the address in the sender text, else the user id at the agent, else
    // "valdoran" at the agent.
    const std::string mailFrom = "<" + (from.empty() ? (user.empty() ? "valdoran" : user) + "@" + agent : from) + ">";
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_slist* rcpt = nullptr;
    std::string list = MailText(mail.recipients);
    // Both separators are accepted and empty entries are skipped: "a; b,,c" gives the three
    // recipients a, b and c.
    std::replace(list.begin(), list.end(), ';', ',');
    std::istringstream split(list);
    std::string one;
    while (std::getline(split, one, ','))
        if (const std::string a = AddressOf(one); !a.empty()) rcpt = curl_slist_append(rcpt, ("<" + a + ">").c_str());
    // Leaves before the header list and the MIME parts exist, so there is nothing to free but the
    // handle, which its owner cleans up.
    if (!rcpt) {
        Report(channel, "fehler beim senden: kein Empf\xE4nger");
        MailTransport().lastError = "kein Empf\xE4nger";
        return;
    }
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, rcpt);
    curl_slist* headers = nullptr;
    // The header keeps the full sender text with its display name, whereas the envelope above
    // carries the bare address.
    const std::string fromHeader = MailText(mail.senderText).empty() ? mailFrom : MailText(mail.senderText);
    headers = curl_slist_append(headers, ("From: " + fromHeader).c_str());
    headers = curl_slist_append(headers, ("To: " + MailText(mail.recipients)).c_str());
    headers = curl_slist_append(headers, ("Subject: " + MailText(mail.subject)).c_str());
    // With a MIME body libcurl puts these lines at the head of the message and adds the MIME
    // headers itself.
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers);
    curl_mime* mime = curl_mime_init(c.get());
    curl_mimepart* text = curl_mime_addpart(mime);
    const std::string body = MailBody(mail);
    curl_mime_data(text, body.c_str(), body.size());
    curl_mime_type(text, "text/plain; charset=windows-1252");
    curl_mime_encoder(text, "quoted-printable");  // long lines stay within SMTP's limit
    bool attachmentsOk = true;
    for (int i = 0; i < std::min<int>(mail.attachmentCount, 7); ++i) {
        const std::string name = MailText(mail.attachments[i]);
        // Empty names are passed over; RoutineMail relies on this when it has no attachment.
        if (name.empty()) continue;
        curl_mimepart* part = curl_mime_addpart(mime);
        if (curl_mime_filedata(part, MapPath(name).c_str()) != CURLE_OK) attachmentsOk = false;
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c.get(), CURLOPT_MIMEPOST, mime);
    if (showProgress)
        Report(channel, "connects now: Host:" + host + " UserID:" + user + " Port:25 Agent:" + agent);
    // With an unreadable attachment nothing is sent at all. The read error stands in for the
    // transfer's result and leads to the attachment message below.
    const CURLcode r = attachmentsOk ? curl_easy_perform(c.get()) : CURLE_READ_ERROR;
    // The parts and both lists are used by the transfer without being copied, so they are freed
    // after it, on success and failure alike.
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(rcpt);
    if (r == CURLE_OK) {
        ok = true;
        if (showProgress) Report(channel, "Disconnected");
        return;
    }
    // The server's last reply usually says more than libcurl's code, so it is preferred; then
    // comes the error buffer, then the general text for the code.
    std::string why = lines.last.empty() ? std::string(errors[0] ? errors : curl_easy_strerror(r)) : lines.last;
    // Tested before the connect errors, since a refused address also ends as one of those and
    // would hide the real reason.
    if (hold.refused) {
        why = kNotLoopbackAnyMore;
        Report(channel, "not connect: " + why);
    } else if (r == CURLE_COULDNT_CONNECT || r == CURLE_COULDNT_RESOLVE_HOST || r == CURLE_OPERATION_TIMEDOUT) {
        // When no connection came about or time ran out, libcurl's own message is taken in place
        // of any server line.
        why = errors[0] ? errors : curl_easy_strerror(r);
        Report(channel, "not connect: " + why);
    } else if (r == CURLE_READ_ERROR) {
        why = "Anhang nicht lesbar";
        Report(channel, "fehler beim senden: " + why);
    } else {
        Report(channel, "fehler beim senden: " + why);
    }
    MailTransport().lastError = why;
}

// Each listing line holds a message number and its size; lines that do not begin with two numbers
// are ignored. "1 1200" and "2 300" give 2 messages and 1500 bytes.
int CountMailListing(const std::string& listing, long& bytes) {
    std::istringstream in(listing);
    std::string line;
    int count = 0;
    bytes = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long n = 0, size = 0;
        if (fields >> n >> size) {
            ++count;
            bytes += size;
        }
    }
    return count;
}

void ParseReceivedMail(const std::string& message, TMailRec& mail) {
    std::memset(&mail, 0, sizeof mail);
    // The first empty line ends the headers. Without one the whole message is taken as headers and
    // the body stays empty.
    const auto split = message.find("\r\n\r\n");
    const std::string head = message.substr(0, split);
    std::string body = split == std::string::npos ? std::string() : message.substr(split + 4);
    const std::string fromText = HeaderValue(head, "From");
    SetMailText(mail.senderText, fromText);
    SetMailText(mail.senderAddress, AddressOf(fromText));
    const auto lt = fromText.find('<');
    // The name is what precedes "<", freed of quotes and blanks; a sender without brackets leaves
    // it empty.
    std::string name = lt == std::string::npos ? std::string() : fromText.substr(0, lt);
    while (!name.empty() && (name.back() == ' ' || name.back() == '"')) name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '"')) name.erase(0, 1);
    SetMailText(mail.senderName, name);
    SetMailText(mail.subject, HeaderValue(head, "Subject"));
    const std::string type = HeaderValue(head, "Content-Type");
    const auto b = type.find("boundary=");
    if (b != std::string::npos) {
        std::string boundary = type.substr(b + 9);
        if (!boundary.empty() && boundary[0] == '"') boundary = boundary.substr(1, boundary.find('"', 1) - 1);
        const std::string mark = "--" + boundary;
        std::string text;
        int attachments = 0;
        std::size_t at = body.find(mark);
        while (at != std::string::npos) {
            const std::size_t start = at + mark.size();
            // A part reaches from one mark to the next, the last one to the end of the body. What
            // precedes the first mark is skipped.
            const std::size_t next = body.find(mark, start);
            const std::string part = body.substr(start, next == std::string::npos ? std::string::npos : next - start);
            const auto ps = part.find("\r\n\r\n");
            const std::string phead = part.substr(0, ps);
            const std::string disposition = HeaderValue(phead, "Content-Disposition");
            const auto fn = disposition.find("filename=");
            if (fn != std::string::npos && attachments < 7) {
                std::string file = disposition.substr(fn + 9);
                if (!file.empty() && file[0] == '"') file = file.substr(1, file.find('"', 1) - 1);
                // Just the file name is kept; the attachment's content is not stored. The limit of
                // 7 above protects this array.
                SetMailText(mail.attachments[attachments++], file);
            } else if (text.empty() && ps != std::string::npos) {
                // The first part with text wins, so a further version of the same text in a later
                // part is ignored.
                text = PartText(phead, part.substr(ps + 4));
            }
            at = next;
        }
        mail.attachmentCount = std::uint8_t(attachments);
        body = text;
    } else {
        body = PartText(head, body);
    }
    while (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    // Text beyond 4000 characters is cut by SetMailBody.
    SetMailBody(mail, body);
}

namespace {

// Where the POP3 requests go and as whom.
struct TPop3Target {
    std::string host, base, user, password;
    bool local = false;
};

TPop3Target Pop3TargetOf(const TMailParamRec& s) {
    TPop3Target t;
    t.host = MailText(s.pop3Host);
    if (t.host.empty()) t.host = MailTransport().defaultPop3Host;
    t.base = t.host.find("://") == std::string::npos ? "pop3://" + t.host : t.host;
    if (s.Port != 0) t.base += ":" + std::to_string(s.Port);
    t.user = MailText(s.UserId);
    t.password = MailText(s.Password);
    t.local = MailHostIsLoopback(t.host);
    return t;
}

// One request: path "" lists the mailbox, "n" fetches message n; custom is
// a command without an answer body (DELE). A failure leaves its reason in
// lastError.
CURLcode Pop3Request(const TPop3Target& t, const std::string& path, const char* custom, std::string& out) {
    // The handle lives for one request, so each request connects and logs in anew.
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c) return CURLE_FAILED_INIT;
    TServerLines lines;
    char errors[CURL_ERROR_SIZE] = {};
    CommonOptions(c.get(), lines, errors);
    const std::string url = t.base + "/" + path;
    curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, t.user.c_str());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, t.password.c_str());
    // POP3 sends the password each time, so a server elsewhere must offer encryption or the
    // request fails. A loopback server may do without, and is then held to loopback addresses.
    curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(t.local ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    TLoopbackHold hold;
    if (t.local) HoldToLoopback(c.get(), hold);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, Collect);
    // Collect appends and out is not cleared here, so the caller passes an empty string.
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &out);
    if (custom) {
        curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, custom);
        // libcurl sends the command followed by the path, such as "DELE 1". Without NOBODY it
        // would wait for a multi-line answer that this command does not have.
        curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
    }
    const CURLcode r = curl_easy_perform(c.get());
    if (r != CURLE_OK)
        MailTransport().lastError =
            hold.refused ? kNotLoopbackAnyMore : lines.last.empty() ? curl_easy_strerror(r) : lines.last;
    return r;
}

}  // namespace

// Fetches at most one message per call, so a full mailbox is emptied by calling again. connected
// without received means an empty mailbox or a failed fetch; messageCount tells them apart.
void ReceiveMail(bool trace, TMailRec& mail, int& messageCount, bool& connected, bool& received) {
    std::memset(&mail, 0, sizeof mail);
    messageCount = 0;
    connected = received = false;
    MailTransport().lastError.clear();
    const TMailParamRec& s = ProgramMailParams();
    auto traceLine = [&](const std::string& t) {
        if (trace) WriteTraceLine(t);
    };
    const TPop3Target target = Pop3TargetOf(s);
    traceLine("connects now: Host:" + target.host + " UserID:" + target.user + " Port:" + std::to_string(s.Port));
    std::string listing;
    if (Pop3Request(target, "", nullptr, listing) != CURLE_OK) {
        traceLine("POP.connected:nein");
        return;
    }
    connected = true;
    traceLine("POP.connected:ja");
    long size = 0;
    messageCount = CountMailListing(listing, size);
    traceLine("n POP.CheckMessages:" + std::to_string(messageCount));
    if (messageCount == 0) return;
    traceLine("n POP.RetrieveMailBoxSize" + std::to_string(size / 1024));
    std::string message;
    // Deletion is requested further down, after fetching and parsing, so a failed fetch leaves the
    // message on the server.
    if (Pop3Request(target, "1", nullptr, message) != CURLE_OK) return;
    ParseReceivedMail(message, mail);
    received = true;
    std::string ignored;
    // connected ends as the result of the deletion. If it is false while received is true, the
    // mail was read but may still be on the server and come again.
    connected = Pop3Request(target, "1", "DELE", ignored) == CURLE_OK;
}

// Lists the mailbox and changes nothing in it; on failure both results are 0.
bool CheckMailbox(const TMailParamRec& settings, int& messageCount, long& bytes) {
    messageCount = 0;
    bytes = 0;
    MailTransport().lastError.clear();
    std::string listing;
    if (Pop3Request(Pop3TargetOf(settings), "", nullptr, listing) != CURLE_OK) return false;
    messageCount = CountMailListing(listing, bytes);
    return true;
}

// The settings are copied at the call, so later edits do not affect a queued check. Both functions
// share the state, which lives until the last of them is gone.
void StartMailboxCheck(std::function<void(const TMailboxState& state)> done) {
    auto state = std::make_shared<TMailboxState>();
    auto settings = std::make_shared<TMailParamRec>(ProgramMailParams());
    MailWorker().Enqueue(
        [state, settings] {
            state->reached = CheckMailbox(*settings, state->messages, state->bytes);
            // The reason is copied within the job, because the next operation clears lastError.
            if (!state->reached) state->error = MailTransport().lastError;
        },
        [state, done = std::move(done)] {
            if (done) done(*state);
        });
}

namespace {

// The routines' mail: one recipient, one attachment.
std::unique_ptr<TMailRec> RoutineMail(const std::string& address, const std::string& subject,
                                      const std::string& text, const std::string& attachment,
                                      const std::string& sender) {
    auto mail = std::make_unique<TMailRec>();
    std::memset(mail.get(), 0, sizeof(TMailRec));
    SetMailText(mail->recipients, address);
    SetMailText(mail->subject, subject);
    SetMailBody(*mail, text);
    SetMailText(mail->attachments[0], attachment);
    SetMailText(mail->senderText, sender);
    // The count is 1 even for an empty attachment name, which SendMail skips.
    mail->attachmentCount = 1;
    return mail;
}

}  // namespace

// Waits for the transfer to finish and reports failures to the communication log. It reads the
// program's settings directly, unlike StartEmail, which takes a copy.
bool SendEmail(const std::string& address, const std::string& subject, const std::string& text,
               const std::string& attachment, const std::string& sender) {
    bool ok = false;
    SendMail(2, false, ok, *RoutineMail(address, subject, text, attachment, sender), ProgramMailParams());
    return ok;
}

void StartEmail(const std::string& address, const std::string& subject, const std::string& text,
                const std::string& attachment, std::function<void(bool sent, const std::string& error)> done) {
    struct Outcome {
        bool sent = false;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    // The mail and the settings as they are now: the worker never reads what
    // the settings dialog may change meanwhile.
    std::shared_ptr<TMailRec> mail = RoutineMail(address, subject, text, attachment, {});
    auto settings = std::make_shared<TMailParamRec>(ProgramMailParams());
    MailWorker().Enqueue(
        [outcome, mail, settings] {
            SendMail(2, false, outcome->sent, *mail, *settings);
            // Copied here for the same reason as in the mailbox check: by the time done runs,
            // another job may have replaced it.
            if (!outcome->sent) outcome->error = MailTransport().lastError;
        },
        [outcome, done = std::move(done)] {
            if (done) done(outcome->sent, outcome->error);
        });
}

}  // namespace valdoran
