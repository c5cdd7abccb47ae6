#include "ui/mainwindow/commands/autoplay.h"

#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/files/paths.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

void MessageBoxesOn(bool on) {
    MessagesOn = on ? 1 : 0;
    ConfirmationsOn = on ? 1 : 0;
}

void AddStep(TAutoplayMacroRec& macro, TCommandCode code, std::uint8_t flag) {
    if (macro.stepCount >= kMaxMacroSteps) return;
    ++macro.stepCount;
    macro.steps[std::size_t(macro.stepCount)] = {flag, code};
}

bool EntryLocked(const TAutoplayListRec& list, int n) {
    return list.entries[n - 1].gesperrt != 0;
}

}  // namespace

TAutoplayState& Autoplay() {
    static TAutoplayState state;
    return state;
}

void ResetAutoplay() {
    Autoplay() = TAutoplayState{};
}

void StopAutoplay() {
    TAutoplayState& a = Autoplay();
    const bool wasActive = a.active;
    a.listMode = false;
    a.active = false;
    a.continueStep = false;
    MessageBoxesOn(true);
    if (wasActive) ShowMessageText("Autoplay beendet");
}

void StartAutoplayList(TACW& window) {
    TAutoplayState& a = Autoplay();
    a.active = false;
    a.continueStep = false;
    a.listMode = true;
    a.list.current = 0;
    NextAutoplayEntry(window);
}

void NextAutoplayEntry(TACW& window) {
    TAutoplayState& a = Autoplay();
    const int count = AutoplayEntryCount(a.list);
    int n = a.list.current + 1;
    while (n <= count && EntryLocked(a.list, n)) ++n;
    if (n > count && a.list.dauerlauf != 0) {
        n = 1;
        while (n <= count && EntryLocked(a.list, n)) ++n;
    }
    a.list.current = std::int16_t(n);
    if (n >= 1 && n <= count) {
        StartAutoplayEntry(window, n);
    } else {
        StopAutoplay();
    }
}

void StartAutoplayEntry(TACW& window, int n) {
    TAutoplayState& a = Autoplay();
    a.continueStep = false;
    a.active = false;
    if (a.traceMode) ShowWindowMessage(window, "Makrostart:" + window.Caption());
    if (n < 1 || n > AutoplayEntryCount(a.list)) return;
    const TAutoplayEntryRec& entry = a.list.entries[n - 1];
    const std::string base = StripFileExt(entry.projekt.str());
    const std::string file = base + ".PRJ";
    if (!FileExists(file)) {
        ShowFileMissing(file);
        return;
    }
    TAutoplayMacroRec macro;
    macro.duration = entry.dauer;
    if (entry.art == kAutoplaySlave) {
        macro.name = entry.slaveProgramm.str();
        AddStep(macro, kCmdVerbinden, 0);
        AddStep(macro, kCmdSlaveprojektAbbrechen, 1);
        AddStep(macro, kCmdSlaveprogrammBeenden, 1);
        AddStep(macro, kCmdLeaveView, 1);
    } else {
        macro.name = entry.projekt.str();
        AddStep(macro, kCmdAusfuehren, 1);
        AddStep(macro, kCmdStarten, 0);
        AddStep(macro, kCmdLeaveView, 1);
    }
    a.macro = macro;
    MessageBoxesOn(false);
    if (a.loadProjekt) a.loadProjekt(base);
    MessageBoxesOn(false);
    a.continueStep = true;
    a.active = true;
}

void AutoplayStep(TACW& window) {
    TAutoplayState& a = Autoplay();
    MessageBoxesOn(true);
    TAutoplayMacroRec& m = a.macro;
    ++m.position;
    if (m.position > m.stepCount) {
        a.continueStep = false;
        a.active = false;
        if (a.traceMode) ShowWindowMessage(window, "Makro beendet");
        if (a.listMode) NextAutoplayEntry(window);
        return;
    }
    if (a.traceMode) ShowWindowMessage(window, "Makro:" + std::to_string(m.position));
    const TAutoplayMacroStep step = m.steps[std::size_t(m.position)];
    if (step.flag == 1) MessageBoxesOn(false);
    window.ExecMenuCommand(step.code);
    if (step.flag == 1) a.continueStep = true;
}

void ContinueAutoplay() {
    if (Autoplay().active) Autoplay().continueStep = true;
}

bool AutoplayIdle(TACW& window) {
    TAutoplayState& a = Autoplay();
    if (!a.continueStep) return false;
    a.continueStep = false;
    AutoplayStep(window);
    return true;
}

}  // namespace valdoran
