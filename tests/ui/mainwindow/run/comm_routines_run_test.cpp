// A running project's phone routines in the program as main() starts it:
// the run timer (a deadline source the test passes by hand) keeps its
// cycle and the event loop its pace while a dead phone's replies time out
// on the line's worker; with the simulated phone the results of the
// initialisation, the sent SMS and the received one arrive in the
// project's variables in a later cycle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <string>

#include "comm/modem/modem_dialogue.h"
#include "comm/phone/gsm_phone.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/line_peer.h"
#include "engine/program/program_startup.h"
#include "engine/routines/slave_service.h"
#include "engine/support/counting_project.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/hand_deadlines.h"

namespace valdoran {
namespace {

using testing_support::HandDeadlines;

class CommRoutinesRun : public testing_support::CoreWindowProgramTest {
  protected:
    // The counting project; its first step also carries out, in the phase
    // the test sets, the phone's initialisation (1), an SMS to "nummer"
    // (2) and the reading of the next SMS (3).
    TAW& StartProgram(const std::string& device, int timeoutHs) {
        TAW& main = CoreWindowProgramTest::StartProgram();
        auto hand = std::make_unique<HandDeadlines>();
        deadlines = hand.get();
        main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        ProjectModel& m = core->Model();
        vars = testing_support::MakeCountingProject(m, 10);
        phase = testing_support::AddVariable(m, "phase");
        fehler = testing_support::AddVariable(m, "fehler", 99);
        gesendet = testing_support::AddVariable(m, "gesendet", 99);
        gelesen = testing_support::AddVariable(m, "gelesen", 99);
        for (const char* name : {"nummer", "nachricht", "absender", "text"}) {
            const std::size_t n = m.textvars.Count() + 1;
            m.textvars.SetCount(n);
            m.textvars[n].name = name;
        }
        m.textvars[1].text = "+4930123";
        m.textvars[2].text = "Kessel 3 ok";
        for (const char* source : {"if (phase = 1) then InitHandy(1234, 1, 0, fehler);",
                                   "if (phase = 2) then HandySendMess(1, 2, gesendet);",
                                   "if (phase = 3) then HandyRecMess(0, 3, 4, gelesen, fehler);"})
            testing_cycle::StepBuilder(m.prozesse[1], 1).Do(testing_support::AddStatement(m, source));
        SetComDevicePath(1, device);
        TComParamRec master = ComParamFromBytes(core->Session().comMaster);
        master.Port = 1;
        master.timeoutHs = std::uint16_t(timeoutHs);
        ComParamToBytes(master, core->Session().comMaster);
        ModemTiming().percent = 2;
        return main;
    }
    void TearDown() override {
        QElapsedTimer t;
        t.start();
        while (ComWorker().Queued() > 0 && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ComWorker().Join();
        CloseComPort(CurrentComParam());
        PhoneState() = TPhoneState{};
        SetComDevicePath(1, "");
        ModemTiming().percent = 100;
        CoreWindowProgramTest::TearDown();
    }
    void StartRun(TAW& main) {
        Choose(main, 210);  // "Ausführen"
        Choose(main, 240);  // "Starten"
        ASSERT_TRUE(core->Running());
    }
    Extended Var(int n) { return core->Model().variablen[std::size_t(n)].wert.ToExtended(); }
    // One cycle with the routine of phase `p`, then cycles with none while
    // the loop runs, until variable `result` left the pending code. The
    // longest cycle in milliseconds; the cycles run.
    struct TWait {
        qint64 longestCycleMs = 0, waitedMs = 0;
        int cycles = 0;
        bool arrived = false;
    };
    TWait RunPhase(int p, int result, int limitMs = 20000) {
        TWait w;
        QElapsedTimer t;
        t.start();
        core->Model().variablen[std::size_t(phase)].wert = p;
        const Extended before = Var(vars.counter);
        while (t.elapsed() < limitMs) {
            QElapsedTimer cycle;
            cycle.start();
            deadlines->Pass(1);
            w.longestCycleMs = std::max(w.longestCycleMs, cycle.elapsed());
            core->Model().variablen[std::size_t(phase)].wert = 0;  // once
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (Var(result) != kComPending) {
                w.arrived = true;
                break;
            }
        }
        w.waitedMs = t.elapsed();
        w.cycles = int(Var(vars.counter) - before);
        return w;
    }

    HandDeadlines* deadlines = nullptr;
    testing_support::TCountingProjectVars vars;
    int phase = 0, fehler = 0, gesendet = 0, gelesen = 0;
};

// A phone that never answers: the initialisation waits out two replies of
// 0.5 s each on the worker; every cycle meanwhile takes no time, the loop's
// 10 ms timer keeps its pace, and the failure arrives as error 1.
TEST_F(CommRoutinesRun, ADeadPhoneNeverHoldsTheRunOrTheLoop) {
    test::PeerProcess wire(test::PeerProgram("comm_paced_wire"), {"9600", "dead ab 1"});
    TAW& main = StartProgram(wire.Word(0), 50);
    StartRun(main);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    const TWait w = RunPhase(1, fehler);
    ASSERT_TRUE(w.arrived);
    EXPECT_EQ(Var(fehler), 1);
    EXPECT_GE(w.waitedMs, 1000);           // the replies were awaited
    EXPECT_LT(w.longestCycleMs, 100);      // but not by the run
    EXPECT_GT(w.cycles, 20);               // which kept its cycle
    EXPECT_GT(ticks, int(w.waitedMs / 10 / 3));  // and the loop its timer
    EXPECT_TRUE(core->Running());
}

// The simulated phone: the initialisation's 0, the sent SMS's 0 and the SMS
// that comes back from the number it went to arrive in their variables.
TEST_F(CommRoutinesRun, ThePhoneResultsArriveInTheVariables) {
    test::PeerProcess phone(test::PeerProgram("comm_gsm_sim"), {"--state", "ready", "--loop", "+4930123"});
    TAW& main = StartProgram(phone.Word(0), 100);
    StartRun(main);
    TWait w = RunPhase(1, fehler);
    ASSERT_TRUE(w.arrived);
    EXPECT_EQ(Var(fehler), 0);
    EXPECT_LT(w.longestCycleMs, 100);
    w = RunPhase(2, gesendet);
    ASSERT_TRUE(w.arrived);
    EXPECT_EQ(Var(gesendet), 0);
    w = RunPhase(3, fehler);
    ASSERT_TRUE(w.arrived);
    EXPECT_EQ(Var(fehler), 0);
    EXPECT_EQ(Var(gelesen), 1);
    EXPECT_EQ(core->Model().textvars[3].text.str(), "+4930123");
    EXPECT_EQ(core->Model().textvars[4].text.str(), "Kessel 3 ok");
}

}  // namespace
}  // namespace valdoran
