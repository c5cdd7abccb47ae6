// Messages as our SendMail puts them on the wire (the text part, quoted-
// printable, and attachments in base64), caught by a small SMTP server on
// 127.0.0.1 that keeps what came after DATA.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "comm/mail/mail.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

// One SMTP session: every command answered with success, the message
// after DATA kept (dots unstuffed) up to its end mark.
class SmtpCatcher {
  public:
    SmtpCatcher() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port field stays 0, so the system picks a free port and getsockname tells which one
        // it was. Listening starts before the thread does, so a client can connect even if Serve
        // has not yet reached accept.
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 1) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no SMTP socket");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a Serve that still waits in accept for a client that never came; without
    // it the join would not end. The socket is closed after the join, when the thread no longer
    // uses it.
    ~SmtpCatcher() {
        ::shutdown(listen_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
    }
    int Port() const { return port_; }
    // The thread fills message_ without a lock, so the join must come before the read. It waits
    // for the end of the session: call it once a client has connected, otherwise it blocks.
    std::string Message() {
        if (thread_.joinable()) thread_.join();
        return message_;
    }

  private:
    // Reads single bytes so that nothing behind the line's end is taken from the socket. The line
    // keeps its CR LF, which the comparison with the end mark relies on; false means the peer
    // closed or the read failed.
    bool Line(int fd, std::string& line) {
        line.clear();
        char c;
        while (::read(fd, &c, 1) == 1) {
            line += c;
            if (c == '\n') return true;
        }
        return false;
    }
    // The negation uses the result of write, as some compilers warn about an ignored one despite a
    // plain cast to void.
    void Say(int fd, const std::string& s) { (void)!::write(fd, s.data(), s.size()); }
    void Serve() {
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        Say(fd, "220 catcher ESMTP\r\n");
        std::string line;
        while (Line(fd, line)) {
            if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) {
                Say(fd, "250 catcher\r\n");
            } else if (line.rfind("DATA", 0) == 0) {
                Say(fd, "354 go on\r\n");
                // The end mark is compared with the raw line, before a dot is removed: "..\r\n" is
                // kept as ".\r\n" and does not end the message.
                while (Line(fd, line) && line != ".\r\n")
                    message_ += line.rfind("..", 0) == 0 ? line.substr(1) : line;
                Say(fd, "250 kept\r\n");
            } else if (line.rfind("QUIT", 0) == 0) {
                Say(fd, "221 bye\r\n");
                break;
            } else {
                Say(fd, "250 ok\r\n");
            }
        }
        ::close(fd);
    }
    int listen_ = -1, port_ = 0;
    std::thread thread_;
    std::string message_;
};

std::string Sent(const std::string& body, const std::string& attachment) {
    SmtpCatcher catcher;
    TMailParamRec settings{};
    SetDefaultMailParams(settings);
    SetMailText(settings.smtpHost, "127.0.0.1:" + std::to_string(catcher.Port()));
    settings.loginFlag = 0;
    TMailRec mail{};
    SetMailText(mail.senderText, "\"Anlage 3\" <anlage3@example.org>");
    SetMailText(mail.recipients, "leitstand@example.org; technik@example.org");
    SetMailText(mail.subject, "St\xF6rung Pumpe 2");
    SetMailBody(mail, body);
    if (!attachment.empty()) {
        mail.attachmentCount = 1;
        SetMailText(mail.attachments[0], attachment);
    }
    bool ok = false;
    SendMail(0, false, ok, mail, settings);
    // Thrown before Message() is asked for, since its join could wait for a client that never
    // connected.
    if (!ok) throw std::runtime_error("the mail was not sent: " + MailTransport().lastError);
    return catcher.Message();
}

}  // namespace

VALDORAN_FUZZ_SEEDS(mail_message) {
    // The literal is cut after \xFC because a hex escape takes every hex digit that follows, here
    // the f and e of "fen". The equals sign and the byte above 127 both need escapes in
    // quoted-printable.
    fuzz::WriteSeed(folder, "text", Sent("Druck zu hoch: 7,5 bar\r\nbitte pr\xFC" "fen = sofort", ""));
    const std::string file = fuzz::ScratchPath("messwerte.csv");
    {
        std::ofstream(file, std::ios::binary) << "Zeit;Druck\r\n10:00;7,5\r\n";
    }
    // 300 characters without a break exceed the 76 a quoted-printable line may have.
    fuzz::WriteSeed(folder, "attachment", Sent(std::string(300, 'x') + "\r\nEnde", file));
}
