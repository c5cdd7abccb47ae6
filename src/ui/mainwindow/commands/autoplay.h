#pragma once
// Autoplay: the projects of the Autoplay list run one after the other, each
// through a short macro of command codes that the idle processing executes
// one step per pass. A step with flag 1 switches the message boxes off and
// lets the next step follow at the next idle pass; a step with flag 0 waits
// until the run or the slave connection asks for the macro to go on
// (ContinueAutoplay).
//
// Hooks: loadProjekt loads a project (base name) in the main window; none.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "project/program/autoplay_list.h"
#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;

inline constexpr int kMaxMacroSteps = 10;

struct TAutoplayMacroStep {
    std::uint8_t flag = 0;  // 1: boxes off, go on at the next idle pass
    TCommandCode code = 0;
};

// The running macro (in memory only).
struct TAutoplayMacroRec {
    std::string name;           // at most 255
    std::int16_t duration = 0;  // seconds, from the entry
    std::int16_t position = 0;  // the step last executed
    std::int16_t stepCount = 0;
    std::array<TAutoplayMacroStep, kMaxMacroSteps + 1> steps{};  // 1..10
};

struct TAutoplayState {
    TAutoplayListRec list{};
    TAutoplayMacroRec macro;
    bool active = false;        // a list run is going on
    bool continueStep = false;  // the next step at the next idle pass
    bool listMode = false;      // a macro that ends starts the next entry
    bool traceMode = false;     // every step reported
    std::function<void(const std::string& base)> loadProjekt;
};

TAutoplayState& Autoplay();
void ResetAutoplay();

// Command 775: list mode on, the next unlocked entry started.
void StartAutoplayList(TACW& window);
// The macro of entry n built and started; a missing project file is reported.
void StartAutoplayEntry(TACW& window, int n);
// The next step of the running macro (the idle pass cleared continue first).
void AutoplayStep(TACW& window);
// The entry after the current one (locked ones skipped, from the first again
// in continuous run), or the end of Autoplay.
void NextAutoplayEntry(TACW& window);
// List mode, active and continue off, message boxes on; "Autoplay beendet"
// when Autoplay was active.
void StopAutoplay();
// A run ended or a slave connection was made: the waiting macro goes on.
void ContinueAutoplay();
// The idle pass: one macro step when one is due; true when it ran one.
bool AutoplayIdle(TACW& window);

// --- the Autoplay list view (107, "Autoplayparameter")
// Draws the list in text cells from column x: the header line, one row per
// entry from firstRow + 1 (the highlighted one in the highlight colour),
// and "Dauerlauf:" two rows below the last entry.
void DrawAutoplayList(int x, int firstRow, int highlighted, const TAutoplayListRec& list);
// "&Neu" in the list view: a further entry edited in the Autoplay dialog;
// a cancelled dialog adds nothing. "Ändern..": entry n edited; "Löschen":
// entry n removed, the later ones moved up. Each reports whether the list
// changed.
bool NewAutoplayEntry(TACW& window);
bool EditAutoplayEntry(TACW& window, int n);
bool DeleteAutoplayEntry(int n);
// The element commands 111, 112 and 113 in the Autoplay list view; false
// for any other code.
bool AutoplayListCommand(TACW& window, TCommandCode code);
// The painter of view 107.
void RegisterAutoplayListPainter();

}  // namespace valdoran
