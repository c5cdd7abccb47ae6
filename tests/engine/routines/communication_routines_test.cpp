// The communication routines as statements: without a slave link every
// phone and modem routine reports its error, never a success; with a phone
// (a fake service) the PIN reaches it as four digits, SMS texts go into
// text variables with their embedded variables dropped, and bad arguments
// give the routines' own errors.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "engine/routines/fax_text.h"
#include "engine/routines/slave_service.h"
#include "engine/routines/status_mail.h"
#include "engine/support/routine_statement_fixture.h"
#include "engine/support/statement_test_support.h"
#include "foundation/files/path_map.h"
#include "project/program/program_state.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

class Phone : public ISlaveService {
  public:
    std::vector<std::string> pins;
    std::vector<std::string> log;
    std::vector<std::string> sent;
    int InitHandy(int port, const std::string& pin, bool) override {
        pins.push_back(std::to_string(port) + ":" + pin);
        return 0;
    }
    int sendhandymessage(const std::string& number, const std::string& text) override {
        sent.push_back(number + " " + text);
        return 0;
    }
    int getsmsmessage(TSmsMessage& message) override {
        message = {"+49170", "x = 5"};
        return 0;
    }
    void WriteComLog(const std::string& line) override { log.push_back(line); }
};

class CommunicationRoutinesTest : public testing_support::RoutineStatementBase<> {
  protected:
    CommunicationRoutinesTest() {
        EndRoutineExchanges();
        for (const char* name : {"e", "q", "r", "w"}) AddVar(name);
        AddTextVar("nummer", "+4930");
        AddTextVar("nachricht", "Hallo");
        context.programFolder = [this] { return WindowsPathOf(folder.path()) + "\\"; };
    }
    ~CommunicationRoutinesTest() override {
        InstallSlaveService(nullptr);
        EndRoutineExchanges();
    }
    Extended V(int n) { return Var(n); }
};

TEST_F(CommunicationRoutinesTest, WithoutALinkEveryRoutineReportsItsError) {
    struct Case {
        const char* source;
        bool ok;
        Extended e, q;  // variables 1 and 2 afterwards
    } cases[] = {
        {"InitHandy(1234, 5, 0, e);", true, 1, 0},  // port 5: refused
        {"InitHandy(0, 1, 0, e);", true, 1, 0},     // PIN 0: refused
        {"InitHandy(1234, 1, 0, e);", true, 1, 0},  // no phone answers
        {"HandyRegstat(q, e);", true, 1, 0},
        {"HandySendMess(1, 2, e);", true, 1, 0},
        {"HandyRecMess(0, 1, 2, q, e);", true, 1, 0},
        // No text variable 7: the call fails (its arguments are not written back).
        {"HandyRecMess(0, 7, 2, q, e);", false, 99, 0},
        {"Initmodem(e);", true, 0, 0},
        {"e = Modemok() + MasterSlave() + Masteraktiv();", true, 0, 0},
        // No mail service: the status mail fails after writing its file.
        {"SendStatusMail(1, 0);", false, 99, 0},
    };
    for (const Case& c : cases) {
        m.variablen[1].wert = 99;
        m.variablen[2].wert = 0;
        EXPECT_EQ(Run(c.source), c.ok) << c.source;
        EXPECT_EQ(V(1), c.e) << c.source;
        EXPECT_EQ(V(2), c.q) << c.source;
    }
}

TEST_F(CommunicationRoutinesTest, APhoneGetsThePinAsFourDigitsAndSmsReachTextVariables) {
    Phone phone;
    InstallSlaveService(&phone);
    ASSERT_EQ(Run("InitHandy(123, 2, 1, e);"), true);
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(phone.pins, std::vector<std::string>{"2:0123"});
    ASSERT_EQ(Run("HandySendMess(1, 2, e);"), true);
    EXPECT_EQ(phone.sent, std::vector<std::string>{"+4930 Hallo"});
    m.textvars[1].refCount = 1;  // a received number replaces the text and its references
    ASSERT_EQ(Run("HandyRecMess(1, 1, 2, q, e);"), true);
    EXPECT_EQ(V(2), 1);
    EXPECT_EQ(V(1), 0);
    EXPECT_EQ(m.textvars[1].text.str(), "+49170");
    EXPECT_EQ(+m.textvars[1].refCount, 0);
    EXPECT_EQ(m.textvars[2].text.str(), "x = 5");
    EXPECT_EQ(phone.log, std::vector<std::string>{"SMS von +49170:x = 5"});
    for (const std::string& line : phone.log) EXPECT_EQ(line.find("0123"), std::string::npos);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

struct SentMail {
    std::string address, subject, text, attachment;
};

// The status report: its file in the program's folder, then the mail.
TEST_F(CommunicationRoutinesTest, TheStatusMailWritesItsFileAndSendsIt) {
    ResetProgramFlags();  // the program's own titles
    m.param.projektname = "Anlage";
    m.param.projektVersion = 42;
    m.variablen[1].name = "Druck";
    m.variablen[1].wert = 3;
    m.variablen[1].einheit = "bar";
    m.param.monitorVarZahl = 3;
    m.param.monitorVars[0] = TOperandRef{kClassVar, 1, 0};
    m.param.monitorVars[1] = TOperandRef{kClassTextVar, 2, 0};
    m.param.monitorVars[2] = TOperandRef{kClassVar, 2, 0};
    const int leer = AddTextVar("leer", "");

    // An empty address does nothing and does not fail.
    ASSERT_TRUE(Run("SendStatusMail(" + std::to_string(leer) + ", 0);"));
    EXPECT_EQ(FileBytes("STATUS.TXT"), "");

    std::vector<std::string> lines;
    const auto readLines = [&] {
        lines.clear();
        std::istringstream in(FileBytes("STATUS.TXT"));
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
    };
    // No mail service: the file is written, the call fails.
    EXPECT_FALSE(Run("SendStatusMail(1, 0);"));
    EXPECT_TRUE(HasLine("SendStatusMail: E-Mail-Versand nicht vorhanden"));
    readLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Statusdaten des Projekts Anlage Version:    42");
    EXPECT_EQ(lines[1].rfind("Erzeugt am: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Erzeugt von: Valdoran Version 0.90");
    EXPECT_EQ(lines[3].rfind("Druck                    : 3", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" bar"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "Hallo");
    EXPECT_EQ(lines[5].rfind("q                        : 0", 0), 0u) << lines[5];

    // With the protocol and a mail service.
    std::vector<SentMail> sent;
    context.sendMail = [&sent](const std::string& a, const std::string& s, const std::string& t,
                               const std::string& f) {
        sent.push_back({a, s, t, f});
        return true;
    };
    m.protokoll.AddProtokollLine("Projekt gestartet");
    ASSERT_TRUE(Run("SendStatusMail(1, 1);"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].address, "+4930");
    EXPECT_EQ(sent[0].subject, "Anlage");
    EXPECT_EQ(sent[0].text, "Statusdaten des Projekts in der Anlage");
    EXPECT_EQ(sent[0].attachment, WindowsPathOf(folder.path()) + "\\STATUS.TXT");
    readLines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Protokoll:");
    EXPECT_NE(lines.back().find("Projekt gestartet"), std::string::npos) << lines.back();
    ProgramTitles = {};
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The fax program gets number and text as its parameters; without one
// nothing is started and the fax fails.
TEST_F(CommunicationRoutinesTest, AFaxStartsTheFaxProgramWithNumberAndText) {
    FaxProgramName().clear();
    bool ok = true;
    SendFaxText("0301", "Hallo", ok);
    EXPECT_FALSE(ok);

    const std::filesystem::path script = folder / "fax.sh";
    const std::filesystem::path out = folder / "fax.out";
    {
        std::ofstream f(script);
        f << "#!/bin/sh\necho \"$@\" > '" << out.string() << ".tmp' && mv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    FaxProgramName() = WindowsPathOf(script.string());
    SendFaxText("0301", "Hallo Welt", ok);
    FaxProgramName().clear();
    ASSERT_TRUE(ok);
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(FileBytes("fax.out"), "0301 Hallo Welt\n");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// The exchange after the rounds of a test command: "no link" without the
// slave communication; through its service with the busy flag raised, and
// never inside another exchange.
TEST(SlaveExchangeTest, TheRowsGoThroughTheServiceWhileTheBusyFlagIsRaised) {
    EXPECT_EQ(SlaveExchangeAfterRounds(2, 3), kComNoLink);
    EXPECT_FALSE(SlaveExchangeBusy());

    struct Link : ISlaveService {
        int ExchangeAfterRounds(int first, int last) override {
            calls.push_back({first, last});
            busyInside = SlaveExchangeBusy();
            nested = SlaveExchangeAfterRounds(first, last);
            return 0;
        }
        std::vector<std::pair<int, int>> calls;
        bool busyInside = false;
        int nested = -1;
    } link;
    InstallSlaveService(&link);
    EXPECT_EQ(SlaveExchangeAfterRounds(2, 3), 0);
    InstallSlaveService(nullptr);
    EXPECT_EQ(link.calls, (std::vector<std::pair<int, int>>{{2, 3}})) << "the nested call never reached it";
    EXPECT_TRUE(link.busyInside);
    EXPECT_EQ(link.nested, kComNoLink);
    EXPECT_FALSE(SlaveExchangeBusy());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A phone with a line of its own, as the program's: the exchange runs when
// the test lets the line go on, after the call has returned.
class LinePhone : public Phone {
  public:
    void RunExchange(std::function<void()> line, std::function<void()> done) override {
        queued.emplace_back(std::move(line), std::move(done));
    }
    // The line runs what waits, and each end reaches the loop.
    void Go() {
        while (!queued.empty()) {
            auto next = std::move(queued.front());
            queued.erase(queued.begin());
            next.first();
            next.second();
        }
    }
    int holregisterstatus(int& status) override {
        status = 5;
        return 0;
    }
    int ModemCommand(const std::string& command) override {
        probes.push_back(command);
        return 0;
    }
    int FetchProjectSms(TSmsMessage& message) override {
        message = {"+49170", "A=5"};
        return 0;
    }
    int AnswerProjectSms(const TSmsMessage& message, std::string& reply) override {
        reply = "A=5 ";
        answered.push_back(message.text);
        return 1;
    }
    std::vector<std::pair<std::function<void()>, std::function<void()>>> queued;
    std::vector<std::string> probes, answered;
};

// The routine returns at once with 255 in its result variables; the
// result is written into them when the exchange has ended. A second call
// meanwhile starts nothing; a result after the run's end is dropped.
TEST_F(CommunicationRoutinesTest, ARoutineStartsItsExchangeAndItsResultArrivesLater) {
    LinePhone phone;
    InstallSlaveService(&phone);
    struct Case {
        const char* source;
        Extended e, q;  // before and after the line went on
        Extended eAfter, qAfter;
    } cases[] = {
        {"InitHandy(123, 2, 1, e);", kComPending, 7, 0, 7},
        {"HandyRegstat(q, e);", kComPending, 0, 0, 5},
        {"HandySendMess(1, 2, e);", kComPending, 7, 0, 7},
        {"HandyRecMess(1, 1, 2, q, e);", kComPending, 0, 0, 1},
        {"HandyExecMess(1, 3, e, q);", kComPending, 0, 0, 1},
    };
    const int received = AddTextVar("empfangen");
    ASSERT_EQ(received, 3);
    for (const Case& c : cases) {
        m.variablen[1].wert = 99;
        m.variablen[2].wert = 7;
        ASSERT_TRUE(Run(c.source)) << c.source;
        EXPECT_EQ(V(1), c.e) << c.source;
        EXPECT_EQ(V(2), c.q) << c.source;
        ASSERT_EQ(phone.queued.size(), 1u) << c.source;
        ASSERT_TRUE(Run(c.source)) << c.source;  // while it runs
        EXPECT_EQ(phone.queued.size(), 1u) << c.source;
        phone.Go();
        EXPECT_EQ(V(1), c.eAfter) << c.source;
        EXPECT_EQ(V(2), c.qAfter) << c.source;
    }
    EXPECT_EQ(phone.pins, std::vector<std::string>{"2:0123"});
    // The message's text and the reply of the project SMS service.
    EXPECT_EQ(m.textvars[2].text.str(), "x = 5");
    EXPECT_EQ(m.textvars[3].text.str(), "SMS von +49170:A=5");
    EXPECT_EQ(phone.answered, std::vector<std::string>{"A=5"});
    EXPECT_EQ(phone.sent, (std::vector<std::string>{"+4930 Hallo", "+49170 A=5 "}));

    // Modemok answers the last probe that ended and starts the next.
    ASSERT_TRUE(Run("e = Modemok();"));
    EXPECT_EQ(V(1), 0);
    phone.Go();
    ASSERT_TRUE(Run("e = Modemok();"));
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(phone.probes.size(), 1u);  // the second is waiting
    phone.Go();
    EXPECT_EQ(phone.probes.size(), 2u);

    // The run ended before the result: it is dropped, and the routine may
    // start again.
    ASSERT_TRUE(Run("HandySendMess(1, 2, e);"));
    EndRoutineExchanges();
    phone.Go();
    EXPECT_EQ(V(1), kComPending);
    ASSERT_TRUE(Run("HandySendMess(1, 2, e);"));
    EXPECT_EQ(phone.queued.size(), 1u);
    phone.Go();
    EXPECT_EQ(V(1), 0);
}

// The status mail beside the run: the call returns once the file is written
// and the mail started; a failure later is written to the run protocol; a
// report asked for meanwhile follows the one on its way.
TEST_F(CommunicationRoutinesTest, TheStatusMailGoesBesideTheRun) {
    ResetProgramFlags();  // the program's own titles
    m.param.projektname = "Anlage";
    std::vector<std::pair<std::string, std::function<void(bool, const std::string&)>>> started;
    context.sendMail = [](const std::string&, const std::string&, const std::string&, const std::string&) {
        ADD_FAILURE() << "the mail was sent while the run waited";
        return false;
    };
    context.startMail = [&started](const std::string& a, const std::string&, const std::string&,
                                   const std::string&, std::function<void(bool, const std::string&)> done) {
        started.emplace_back(a, std::move(done));
    };
    ASSERT_TRUE(Run("SendStatusMail(1, 0);"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "+4930");
    EXPECT_EQ(StatusReportsUnderway(), 1);
    const std::string first = FileBytes("STATUS.TXT");
    EXPECT_EQ(first.rfind("Statusdaten des Projekts Anlage", 0), 0u) << first;
    ASSERT_TRUE(Run("SendStatusMail(1, 1);"));
    ASSERT_TRUE(Run("SendStatusMail(1, 0);"));
    EXPECT_EQ(started.size(), 1u);  // waits for the first: its file stays as it was
    EXPECT_EQ(FileBytes("STATUS.TXT"), first);
    EXPECT_EQ(StatusReportsUnderway(), 2);
    auto done = std::move(started[0].second);
    done(false, "535 5.7.8 Login refused");
    EXPECT_TRUE(HasLine("SendStatusMail: E-Mail an +4930 nicht gesendet: 535 5.7.8 Login refused"));
    ASSERT_EQ(started.size(), 2u);  // the waiting one, with the protocol asked for
    EXPECT_NE(FileBytes("STATUS.TXT").find("Protokoll:"), std::string::npos);
    auto second = std::move(started[1].second);
    second(true, "");
    EXPECT_EQ(StatusReportsUnderway(), 0);
    context.sendMail = {};
    context.startMail = {};
    ProgramTitles = {};
}

}  // namespace
}  // namespace valdoran
