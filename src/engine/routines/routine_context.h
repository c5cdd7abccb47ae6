#pragma once
// What the built-in routines of this folder reach of the rest of the
// program. The program owns one RoutineContext for its whole life and hands
// it to the Register...Routines functions; the registered implementations
// keep a reference to it. Tests make their own.
//
// The three run figures belong to the run clock's statistics; the program
// binds the references to the fields that the run clock keeps (until that
// record exists, to a RoutineRunFigures of its own):
//   divByZeroCount       divisions by zero of the interpreter; cleared at the
//                        start of every cycle; Rechenfehler reads and clears it
//   startTicks           tick count of the run's first measured cycle
//   RunningProzessCount  processes taking part in the run
//
// Hooks (empty they act as noted):
//   textVarText  the display text of text variable n (its text with the
//                present values of its embedded variables); empty:
//                GetTextVarText, which gives the same
//   setDebugMode sets the run's debug mode (0..3): the interpreter's
//                debugMode and the run clock's single-step word, which
//                modes 2 and 3 set; empty: the mode is checked and kept
//                nowhere
//   sysParam     whether an optional service is on (GetSysParam's Art:
//                1 speech output, 2 speech input, 3 collision detection,
//                4 OpenGL; SysParamOf of the settings); empty: 0, nothing
//                is on
//   recordState  appends one state record to the state data file;
//                empty: nothing is recorded
//   signalSound  the signal sound file of the program settings (Windows
//                form); empty hook or empty name: the system beep sounds
//   programFolder the program's folder (Windows form, ending with "\");
//                empty: the current folder
//   sendMail     sends a mail with the program's mail settings: recipient,
//                subject, text and one attached file (Windows form); true
//                when sent; empty: there is no mail service and nothing is
//                sent
//   startMail    as sendMail, but beside the run: it returns at once and
//                calls `done` on the loop's thread with whether the mail
//                went and, when not, the server's refusal or the
//                transport's error; empty: sendMail serves, and waits
//   targets      see routine_targets.h

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routines/routine_targets.h"
#include "project/files/file_names.h"
#include "project/model/model.h"

namespace valdoran {

struct RoutineRunFigures {
    std::uint16_t divByZeroCount = 0;
    std::uint32_t startTicks = 0;
    std::uint16_t RunningProzessCount = 0;
};

// Capacity of the program-wide last menu line.
inline constexpr std::size_t kLastMenuLineLength = 80;

struct RoutineContext {
    ProjectModel& model;
    std::uint16_t& divByZeroCount;
    std::uint32_t& startTicks;
    std::uint16_t& RunningProzessCount;
    TProjektFileNameTable& fileNames;

    std::function<std::string(int n)> textVarText;
    std::function<void(std::uint8_t mode)> setDebugMode = {};
    std::function<int(int art)> sysParam = {};
    std::function<void()> recordState = {};
    std::function<std::string()> signalSound = {};
    std::function<std::string()> programFolder = {};
    std::function<bool(const std::string& address, const std::string& subject,
                       const std::string& text, const std::string& attachment)>
        sendMail = {};
    std::function<void(const std::string& address, const std::string& subject,
                       const std::string& text, const std::string& attachment,
                       std::function<void(bool sent, const std::string& error)> done)>
        startMail = {};

    // The menu line last built by readbmbildnr (at most 80 characters); a
    // text window shows it for a file it cannot load.
    std::string lastMenuLine = {};
    // The visualisation, panel, speech and scene routines' state and
    // services (routine_targets.h).
    RoutineTargets targets = {};
};

// A context whose run figures are those of `figures`.
inline RoutineContext MakeRoutineContext(ProjectModel& model, RoutineRunFigures& figures,
                                         TProjektFileNameTable& fileNames) {
    return RoutineContext{
        model, figures.divByZeroCount, figures.startTicks, figures.RunningProzessCount, fileNames,
        {}};
}

}  // namespace valdoran
