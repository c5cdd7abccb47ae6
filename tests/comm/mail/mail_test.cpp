/*
 * Exercises sending, fetching, counting and saving mail against real server processes on the
 * loopback address, and the host rules for a login without encryption. The suite starts three SMTP
 * peers and one POP3 server that share a single Maildir, so a mail sent through SMTP can be read
 * as a file or fetched by POP3. Program settings and transport options sit behind the global
 * accessors ProgramMailParams() and MailTransport(); a test that changes them affects what runs
 * after it. The last part replaces the communication loop with a small queue, so that a background
 * mail's completion runs on the test's thread.
 */
#include "comm/mail/mail.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "comm/log/com_log.h"
#include "comm/support/peer_process.h"
#include "engine/routines/status_mail.h"
#include "foundation/files/path_map.h"

#ifndef VALDORAN_COMM_SCRIPTS
#define VALDORAN_COMM_SCRIPTS "."
#endif

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using test::PeerProcess;

// Port 0 in the zeroed address lets the kernel choose an unused port, and getsockname reads the
// choice back. The socket is closed before returning, so the number can be passed to a server
// process that binds it itself, or used as a port without a listener.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// Tries a connection about every 50 ms for up to 10 seconds and returns false when none succeeds.
// Each attempt takes a new socket, because one whose connect failed cannot portably be used again.
bool WaitListening(int port) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the result can
// go straight into a failure message.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// aiosmtpd (with a login and STARTTLS on a certificate of the test) and
// dovecot's POP3 on one Maildir, both on 127.0.0.1.
class MailServers : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The order matters: the certificate must exist
    // before the peers that get its path, and the port numbers must be known before the command
    // lines and the dovecot configuration are written.
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("comm_mail_" + std::to_string(getpid()));
        fs::remove_all(dir);
        for (const char* d : {"Maildir/cur", "Maildir/new", "Maildir/tmp", "run", "state"}) fs::create_directories(dir / d);
        const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::string script = std::string(VALDORAN_COMM_SCRIPTS) + "/smtp_peer.py";
        const std::string maildir = (dir / "Maildir").string();
        plainPort = FreePort();
        plain = new PeerProcess("/usr/bin/python3", {script, std::to_string(plainPort), maildir});
        loginPort = FreePort();
        login = new PeerProcess("/usr/bin/python3", {script, std::to_string(loginPort), maildir, "--user", "anna",
                                                     "--password", "s3cret", "--cert", cert, "--key", key});
        smtpsPort = FreePort();
        smtps = new PeerProcess("/usr/bin/python3", {script, std::to_string(smtpsPort), maildir, "--user", "anna",
                                                     "--password", "s3cret", "--cert", cert, "--key", key, "--smtps"});
        popPort = FreePort();
        // Dovecot needs an account for its mail processes. Started by root it uses "mail"; any
        // other user cannot switch accounts, so the current one is entered.
        std::string user = "mail";
        if (geteuid() != 0) user = getpwuid(geteuid())->pw_name;
        std::ofstream(dir / "passwd") << "anna:{PLAIN}s3cret::::::\n";
        // The stream is a temporary that closes at the end of the statement, so the whole
        // configuration is on disk before dovecot starts. The two first_valid limits are 0 because
        // a system account such as "mail" has ids below dovecot's usual minimum.
        std::ofstream(dir / "dovecot.conf")
            << "protocols = pop3\nlisten = 127.0.0.1\nbase_dir = " << (dir / "run").string()
            << "\nstate_dir = " << (dir / "state").string() << "\nlog_path = " << (dir / "dovecot.log").string()
            << "\nssl = no\ndisable_plaintext_auth = no\nauth_mechanisms = plain\nfirst_valid_uid = 0\n"
               "first_valid_gid = 0\nmail_uid = " << user << "\nmail_gid = " << user
            << "\npassdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << (dir / "passwd").string()
            << "\n}\nuserdb {\n  driver = static\n  args = home=" << dir.string() << "\n}\nmail_location = maildir:"
            << maildir << "\nservice pop3-login {\n  inet_listener pop3 {\n    address = 127.0.0.1\n    port = "
            << popPort << "\n  }\n}\n";
        // The Maildir was made by the test's user; when that is root, the mail account must own it
        // to move and delete messages.
        std::system(("chown -R " + user + " " + maildir).c_str());
        pop = new PeerProcess("/usr/sbin/dovecot", {"-F", "-c", (dir / "dovecot.conf").string()}, false);
        ASSERT_TRUE(WaitListening(popPort));
        // The certificate is self-signed and so serves as its own authority: naming it here lets
        // the client verify the TLS peers. The password store also goes into the suite's folder,
        // away from the user's own.
        MailTransport().caFile = cert;
        MailTransport().secretFile = (dir / "mail.secret").string();
    }
    // The pointers start as null, so this also works after a set-up that stopped at a failed
    // assertion. The transport options return to their defaults because later tests in the same
    // process read the same object.
    static void TearDownTestSuite() {
        delete plain;
        delete login;
        delete smtps;
        delete pop;
        MailTransport() = TMailTransport{};
        fs::remove_all(dir);
    }
    // Gives each test an empty mailbox, so that message counts concern its own mails only. Both
    // folders are cleared because a POP3 session can move messages from "new" to "cur".
    void SetUp() override {
        for (auto& e : fs::directory_iterator(dir / "Maildir/new")) fs::remove(e.path());
        for (auto& e : fs::directory_iterator(dir / "Maildir/cur")) fs::remove(e.path());
    }
    TMailParamRec Settings(int port, const char* user, const char* password, bool withLogin) {
        TMailParamRec s;
        SetDefaultMailParams(s);
        SetMailText(s.smtpHost, "127.0.0.1:" + std::to_string(port));
        SetMailText(s.pop3Host, "127.0.0.1");
        s.Port = std::uint16_t(popPort);
        SetMailText(s.UserId, user);
        SetMailText(s.Password, password);
        s.loginFlag = withLogin ? 1 : 0;
        return s;
    }
    // Returns the raw text of the messages still in "new". Directory order is unspecified, so
    // callers must not expect the order of sending.
    std::vector<std::string> Delivered() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir / "Maildir/new")) out.push_back(Slurp(e.path()));
        return out;
    }
    // Builds a mail from zeroed memory, so fields not set here are zero. The attachment count is 1
    // even without a file; the first slot then holds an empty name. The result starts as false and
    // is filled in by SendMail.
    static bool Send(const TMailParamRec& s, const std::string& subject, const std::string& body,
                     const std::string& attachment = {}) {
        TMailRec mail;
        std::memset(&mail, 0, sizeof mail);
        SetMailText(mail.recipients, "ops@example.org");
        SetMailText(mail.subject, subject);
        SetMailText(mail.senderText, "Anlage <anlage@example.org>");
        SetMailBody(mail, body);
        SetMailText(mail.attachments[0], attachment);
        mail.attachmentCount = 1;
        bool ok = false;
        SendMail(2, true, ok, mail, s);
        return ok;
    }
    // Static because the set-up of the suite is static and gtest creates a new fixture object for
    // each test; the servers and their folder have to outlive these objects.
    static inline fs::path dir;
    static inline int plainPort = 0, loginPort = 0, smtpsPort = 0, popPort = 0;
    static inline PeerProcess *plain = nullptr, *login = nullptr, *smtps = nullptr, *pop = nullptr;
};

// A login may go without TLS only to this machine: the host is resolved
// and every address must be a loopback one; a name that merely begins like a
// loopback address is not one (these names do not resolve here).
TEST(MailHost, LoopbackOnlyWhenEveryAddressIsOnThisMachine) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"localhost", true},
        {"::1", true},
        {"[::1]:25", true},
        {"::ffff:127.0.0.1", true},
        {"127.0.0.1:2525", true},
        {"smtp://127.0.0.1:2525", true},
        {"smtps://localhost:465/x", true},
        {"127.evil.example", false},
        {"127.0.0.1.nip.io", false},
        {"smtp://127.0.0.1.example:25", false},
        {"10.0.0.1", false},
        {"::ffff:10.0.0.1", false},
        {"2001:db8::1", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MailHostIsLoopback(c.host), c.loopback) << c.host;
}

// A connection that may log in without encryption is held to loopback
// addresses when its socket opens: the name is resolved again by the
// transfer, and an answer that changed in between must not get the login.
TEST(MailHost, ClearLoginConnectsToLoopbackAddressesOnly) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"127.0.0.1", true}, {"127.9.9.9", true}, {"::1", true}, {"::ffff:127.0.0.1", true},
        {"192.0.2.7", false}, {"10.0.0.1", false}, {"::ffff:192.0.2.7", false}, {"2001:db8::1", false},
        {"::", false}, {"0.0.0.0", false},
    };
    for (const Case& c : cases) {
        sockaddr_storage storage{};
        if (std::strchr(c.address, ':')) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            v6->sin6_family = AF_INET6;
            ASSERT_EQ(::inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1) << c.address;
        } else {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            v4->sin_family = AF_INET;
            ASSERT_EQ(::inet_pton(AF_INET, c.address, &v4->sin_addr), 1) << c.address;
        }
        EXPECT_EQ(ClearLoginMayConnectTo(reinterpret_cast<const sockaddr*>(&storage)), c.allowed) << c.address;
    }
    // Only the family is set, so the refusal has to come from the family itself. A missing address
    // is refused as well.
    sockaddr unix{};
    unix.sa_family = AF_UNIX;
    EXPECT_FALSE(ClearLoginMayConnectTo(&unix));
    EXPECT_FALSE(ClearLoginMayConnectTo(nullptr));
}

TEST_F(MailServers, SentWithoutLoginAndWithLoginOverStartTls) {
    const std::string file = (dir / "STATUS.TXT").string();
    std::ofstream(file) << "Statusdaten";
    ASSERT_TRUE(Send(Settings(plainPort, "", "", false), "ohne Login", "Text eins", file));
    ASSERT_TRUE(Send(Settings(loginPort, "anna", "s3cret", true), "mit Login", "Text zwei"));
    const auto mails = Delivered();
    ASSERT_EQ(mails.size(), 2u);
    // The two mails are joined because the directory may list them in either order; each search
    // then holds wherever its mail landed.
    std::string all = mails[0] + mails[1];
    EXPECT_NE(all.find("Subject: ohne Login"), std::string::npos);
    EXPECT_NE(all.find("Subject: mit Login"), std::string::npos);
    EXPECT_NE(all.find("STATUS.TXT"), std::string::npos);
    EXPECT_NE(all.find("From: Anlage <anlage@example.org>"), std::string::npos);
}

TEST_F(MailServers, SentOverSmtpsWithLogin) {
    TMailParamRec s = Settings(smtpsPort, "anna", "s3cret", true);
    // The scheme replaces the plain host text from Settings, so TLS starts with the connection
    // instead of after a STARTTLS command.
    SetMailText(s.smtpHost, "smtps://127.0.0.1:" + std::to_string(smtpsPort));
    ASSERT_TRUE(Send(s, "ueber SMTPS", "Text")) << MailTransport().lastError;
    ASSERT_EQ(Delivered().size(), 1u);
    EXPECT_NE(Delivered()[0].find("Subject: ueber SMTPS"), std::string::npos);
}

TEST_F(MailServers, AWrongPasswordGivesTheServersRefusal) {
    EXPECT_FALSE(Send(Settings(loginPort, "anna", "falsch", true), "x", "y"));
    // 535 is SMTP's reply code for rejected credentials. Finding it shows that the server's own
    // answer reaches lastError, not just a general failure.
    EXPECT_NE(MailTransport().lastError.find("535"), std::string::npos) << MailTransport().lastError;
    // the login flag is honoured: without it the server wants one
    EXPECT_FALSE(Send(Settings(loginPort, "anna", "s3cret", false), "x", "y"));
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(MailServers, FetchesTheFirstMessageAndDeletesIt) {
    const TMailParamRec s = Settings(plainPort, "anna", "s3cret", false);
    // ReceiveMail has no settings parameter and works from the program's settings, while Send gets
    // its record directly. Both must name the same servers.
    ProgramMailParams() = s;
    // The first body is longer than the record can hold: of the 5000 characters sent, 4000 are
    // expected back after the fetch. The short second and third bodies could not give that size.
    ASSERT_TRUE(Send(s, "erste", std::string(5000, 'a')));
    ASSERT_TRUE(Send(s, "zweite", "b"));
    ASSERT_TRUE(Send(s, "dritte", "c"));
    TMailRec mail;
    int count = 0;
    bool connected = false, received = false;
    ReceiveMail(false, mail, count, connected, received);
    EXPECT_TRUE(connected) << MailTransport().lastError << Slurp(dir / "dovecot.log");
    EXPECT_TRUE(received);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(MailText(mail.senderAddress), "anlage@example.org");
    EXPECT_EQ(MailText(mail.senderName), "Anlage");
    EXPECT_EQ(MailBody(mail).size(), 4000u);
    // The count is the number of messages found before the fetch removes one: 3 on the first call,
    // then 2. This second call therefore proves the deletion.
    ReceiveMail(false, mail, count, connected, received);
    EXPECT_EQ(count, 2);
    TMailParamRec wrong = s;
    SetMailText(wrong.Password, "falsch");
    ProgramMailParams() = wrong;
    ReceiveMail(false, mail, count, connected, received);
    // Connected covers the login too: the server is still reachable here, but the rejected
    // password leaves it false.
    EXPECT_FALSE(connected);
    EXPECT_FALSE(MailTransport().lastError.empty());
}

// The check of the mailbox counts its messages and takes none; a wrong
// password is the server's refusal.
TEST_F(MailServers, TheMailboxCheckCountsAndLeavesTheMessages) {
    const TMailParamRec s = Settings(plainPort, "anna", "s3cret", false);
    ASSERT_TRUE(Send(s, "eins", "a"));
    ASSERT_TRUE(Send(s, "zwei", "b"));
    // Starts at a value no mailbox can have, so the expected 2 must come from the call.
    int count = -1;
    long bytes = 0;
    // The second pass gives the check its meaning: had the first one removed a message, the count
    // would no longer be 2.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(CheckMailbox(s, count, bytes)) << MailTransport().lastError;
        EXPECT_EQ(count, 2) << k;
        EXPECT_GT(bytes, 0) << k;
    }
    TMailParamRec wrong = s;
    SetMailText(wrong.Password, "falsch");
    EXPECT_FALSE(CheckMailbox(wrong, count, bytes));
    // The variable still held 2 from the loop, so the failed check must itself have set it to 0.
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(MailTransport().lastError.empty());
}

TEST_F(MailServers, SettingsKeepThePasswordInAPrivateStore) {
    const std::string file = (dir / "SMTP.dat").string();
    TMailParamRec s = Settings(plainPort, "anna", "s3cret", true);
    ASSERT_TRUE(SaveMailParams(file, s));
    struct stat st {};
    stat(file.c_str(), &st);
    // The settings file has a fixed size, and it and the password store can be read and written by
    // their owner only. The search below confirms that the password is not in the settings file as
    // clear text.
    EXPECT_EQ(st.st_size, 1283);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    stat(MailSecretFile().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_EQ(Slurp(file).find("s3cret"), std::string::npos);
    TMailParamRec back;
    LoadMailParams(file, back);
    EXPECT_EQ(MailText(back.Password), "s3cret");
    EXPECT_EQ(back.loginFlag, 1);
    // an older file with the password in plain text is read
    TMailParamRec old = s;
    SetMailText(old.Password, "alt");
    // Writes the record's memory as it stands, password included, over the file saved before. The
    // expected "alt" shows that the password in the file wins over "s3cret", which the store still
    // holds from the save above.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(&old), sizeof old);
    LoadMailParams(file, back);
    EXPECT_EQ(MailText(back.Password), "alt");
    // A file that does not exist gives the default settings, seen here by the SMTP host.
    LoadMailParams((dir / "none.dat").string(), back);
    EXPECT_EQ(MailText(back.smtpHost), MailTransport().defaultSmtpHost);
}

// A home without its configuration folder (a first start) still gets the
// password store, and the settings are written.
TEST(MailSettingsStore, AFreshHomeGetsItsPrivateStore) {
    const fs::path home = fs::temp_directory_path() / ("mail_home_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because the pointers from getenv may become invalid once setenv or
    // unsetenv changes the variable.
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // The whole transport record is kept and put back at the end. With its secretFile emptied, the
    // store's path is derived from HOME, which gives ".config/valdoran/mail.secret" below the new
    // folder.
    const TMailTransport savedTransport = MailTransport();
    MailTransport().secretFile.clear();
    TMailParamRec s;
    SetDefaultMailParams(s);
    SetMailText(s.Password, "erststart");
    const std::string file = (home / "SMTP.dat").string();
    EXPECT_TRUE(SaveMailParams(file, s));
    EXPECT_EQ(MailSecretFile(), (home / ".config/valdoran/mail.secret").string());
    TMailParamRec back;
    LoadMailParams(file, back);
    EXPECT_EQ(MailText(back.Password), "erststart");
    MailTransport() = savedTransport;
    // A variable that was not set before is removed again, since an empty HOME differs from a
    // missing one. XDG_CONFIG_HOME needs no such branch because the test has already unset it.
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    fs::remove_all(home);
}

// The running project's status report goes out as a mail with its file.
TEST_F(MailServers, TheStatusReportIsMailed) {
    auto model = std::make_unique<ProjectModel>();
    RoutineRunFigures figures;
    TProjektFileNameTable names{};
    RoutineContext c = MakeRoutineContext(*model, figures, names);
    // The routines expect a Windows path ending in a backslash, so the test folder is converted.
    // The lambda needs no capture because dir is static.
    c.programFolder = [] { return WindowsPathOf(dir.string()) + "\\"; };
    c.sendMail = [](const std::string& address, const std::string& subject, const std::string& text,
                    const std::string& attachment) { return SendEmail(address, subject, text, attachment); };
    ProgramMailParams() = Settings(plainPort, "", "", false);
    EXPECT_EQ(SendStatusReport(c, false, "ops@example.org"), TStatusReport::Sent);
    const auto mails = Delivered();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find("Statusdaten des Projekts in der Anlage"), std::string::npos);
    EXPECT_NE(mails[0].find("STATUS.TXT"), std::string::npos);
    // FreePort has closed its socket again, so the connection finds no listener and the report
    // ends as MailFailed.
    ProgramMailParams() = Settings(FreePort(), "", "", false);  // nobody listens
    EXPECT_EQ(SendStatusReport(c, false, "ops@example.org"), TStatusReport::MailFailed);
}

// The loop of a test: what the mail's worker hands back waits here until
// the test runs it on its own thread.
class TestLoop {
  public:
    TestLoop() {
        MarkComLoopThread();
        SetComLoopPost([this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(std::move(work));
        });
    }
    ~TestLoop() { SetComLoopPost({}); }
    // Runs what arrived until `until` holds or the deadline passed.
    bool RunUntil(const std::function<bool()>& until, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!until()) {
            // The condition is tested before the deadline, so work that fulfils it in the last
            // pass still counts as success.
            if (std::chrono::steady_clock::now() > end) return false;
            std::vector<std::function<void()>> work;
            {
                // The queue is swapped out under the lock and run after its release. Work that
                // posts again would otherwise block on the same mutex; what arrives meanwhile
                // waits for the next pass.
                std::lock_guard<std::mutex> lock(mutex_);
                work.swap(posted_);
            }
            for (auto& w : work) w();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

// The routines' status mail beside the run: the call returns at once; a
// server that accepts and never answers ends in its time-out with the
// error in the run protocol; the real server gets the mail.
TEST_F(MailServers, TheStatusReportGoesBesideTheLoop) {
    TestLoop loop;
    auto model = std::make_unique<ProjectModel>();
    RoutineRunFigures figures;
    TProjektFileNameTable names{};
    RoutineContext c = MakeRoutineContext(*model, figures, names);
    c.programFolder = [] { return WindowsPathOf(dir.string()) + "\\"; };
    c.startMail = StartEmail;
    // Protocol lines are numbered from 1, so the loop includes Count() itself.
    const auto protocolHas = [&](const std::string& text) {
        for (std::uint16_t n = 1; n <= model->protokoll.Count(); ++n)
            if (model->protokoll.Line(n).find(text) != std::string::npos) return true;
        return false;
    };

    // A peer that takes the connection and never greets.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The kernel completes connections into the backlog without an accept call, so the client
    // connects and then waits for a greeting that never comes.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t n = sizeof a;
    getsockname(silent, reinterpret_cast<sockaddr*>(&a), &n);
    ProgramMailParams() = Settings(ntohs(a.sin_port), "", "", false);
    // Two seconds keep the test short and set both bounds below: the start must return within 500
    // ms, and the failure may not arrive before 2 s have passed.
    MailTransport().timeoutSeconds = 2;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StartStatusReport(c, false, "ops@example.org", "SendStatusMail"), TStatusReport::Started);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    ASSERT_TRUE(loop.RunUntil([&] { return StatusReportsUnderway() == 0; }, std::chrono::seconds(20)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(protocolHas("SendStatusMail: E-Mail an ops@example.org nicht gesendet: ")) << model->protokoll.Line(1);
    // Closed only after the report has ended; closing earlier would break the connection and give
    // another error than the time-out.
    close(silent);
    MailTransport().timeoutSeconds = 30;

    ProgramMailParams() = Settings(plainPort, "", "", false);
    EXPECT_EQ(StartStatusReport(c, true, "ops@example.org", "SendStatusMail"), TStatusReport::Started);
    ASSERT_TRUE(loop.RunUntil([&] { return StatusReportsUnderway() == 0; }, std::chrono::seconds(20)));
    // The finished report is followed by a separate wait of up to 5 seconds for the mail's file,
    // so a slightly later delivery does not fail the test.
    ASSERT_TRUE(loop.RunUntil([&] { return Delivered().size() == 1; }, std::chrono::seconds(5)));
    EXPECT_NE(Delivered()[0].find("STATUS.TXT"), std::string::npos);
    EXPECT_EQ(model->protokoll.Count(), 1);  // the earlier failure only
}

}  // namespace
}  // namespace valdoran
