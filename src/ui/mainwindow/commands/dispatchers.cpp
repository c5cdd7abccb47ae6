#include "ui/mainwindow/commands/dispatchers.h"

#include <exception>
#include <string>
#include <string_view>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "lists/tools/element_tools.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/command_table.h"
#include "ui/mainwindow/views/count_captions.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// The tutor's next step after the codes that advance it by themselves.
struct TTutorAdvance {
    TCommandCode code;
    TDispatcher dispatcher;
    std::uint8_t step;
};

constexpr TTutorAdvance kTutorAdvances[] = {
    {59, TDispatcher::Child, 3},  {60, TDispatcher::Child, 3},  {403, TDispatcher::Child, 3},
    {61, TDispatcher::Child, 2},  {62, TDispatcher::Child, 4},  {63, TDispatcher::Child, 5},
    {217, TDispatcher::Child, 8}, {290, TDispatcher::Child, 9}, {124, TDispatcher::Main, 6},
    {196, TDispatcher::Main, 7},
};

constexpr TCommandCode kCmdAblaufplan = 124;
constexpr TCommandCode kCmdProjektEinstellungen = 137;
constexpr int kTutorSettingsStep = 10;
constexpr int kTutorSettingsWord = 7;

void AdvanceTutor(TDispatcher dispatcher, TCommandCode code) {
    TTutorState& tutor = Tutor();
    for (const TTutorAdvance& a : kTutorAdvances) {
        if (a.code != code || a.dispatcher != dispatcher) continue;
        tutor.expectedCode = 0;
        tutor.stepRequest = a.step;
    }
    if (dispatcher == TDispatcher::Main && code == kCmdProjektEinstellungen && tutor.active) {
        tutor.stepRequest = kTutorSettingsStep;
        tutor.stepsDone[kTutorSettingsWord] = 1;
        // The settings step itself is done too: the tutor shown next clears
        // the request, and no view of the settings would mark it later, so
        // the tutor would stay at this step for good.
        tutor.stepsDone[kTutorSettingsStep] = 1;
        if (tutor.showTutor) tutor.showTutor();
    }
}

bool WrongTutorOption(TCommandCode code) {
    const TTutorState& tutor = Tutor();
    return tutor.active && tutor.expectedCode != 0 && tutor.expectedCode != code;
}

// The error box of a command that ended by an exception; the main window
// owns it (the command's own window may be gone).
void CommandFailed(std::string_view what) {
    const std::string text = what.empty() ? std::string("Der Befehl ist fehlgeschlagen")
                                          : "Der Befehl ist fehlgeschlagen: " + std::string(what);
    TAW* main = MainWindow();
    ShowError(main ? main->Ref() : nullptr, text);
}

// Runs the registered handler, or says that the command is not available.
void RunHandler(TACW& window, TDispatcher dispatcher, TCommandCode code, const char* name) {
    if (const TCommandHandler* handler = CommandHandlers().Find(dispatcher, code)) {
        (*handler)(window, code);
    } else {
        ShowWindowMessage(window, NotAvailableText(code, name));
    }
}

// A code of one of the dispatcher's ranges, within the range's current end.
const TCommandRange* RangeOf(TDispatcher dispatcher, TCommandCode code) {
    for (const TCommandRange& r : kCommandRanges)
        if (r.dispatcher == dispatcher && code >= r.first && int(code) <= RangeEnd(r)) return &r;
    return nullptr;
}

void CameraCommand(TACW& window, TCommandCode code) {
    const TDispatchHooks& hooks = DispatchHooks();
    if (!(hooks.visuObjectChosen && hooks.visuObjectChosen())) {
        ShowError(window.Ref(), "Kein geeignetes Objekt gewählt!"_cp);
        return;
    }
    if (hooks.fixedView && hooks.fixedView()) {
        ShowWindowMessage(window, "bei fester Ansicht nicht möglich"_cp);
        return;
    }
    if (!(hooks.cameraStep && hooks.cameraStep(code))) {
        BeepOrInfo(0, "Kamerafehler");
        return;
    }
    if (hooks.cameraChanged) hooks.cameraChanged();
    RepaintWindow(window);
}

// The route of a code through the dispatcher's table; false when the table
// does not let this dispatcher handle it.
bool RouteByTable(TACW& window, TDispatcher dispatcher, TCommandCode code) {
    const TCommandEntry* entry = FindCommandEntry(code);
    if (!entry) return false;
    const THandlerRef& ref = entry->Of(dispatcher);
    switch (ref.route) {
        case TRoute::None:
            return false;
        case TRoute::Nothing:
            break;
        case TRoute::Handler:
            RunHandler(window, dispatcher, code, ref.name);
            break;
        case TRoute::Camera:
            CameraCommand(window, code);
            break;
    }
    return true;
}

// The depth of the dispatchers' calls: the main window's dispatcher hands
// codes on, and handlers issue codes themselves.
int DispatchDepth = 0;

class TDispatchDepth {
  public:
    TDispatchDepth() { ++DispatchDepth; }
    ~TDispatchDepth() { --DispatchDepth; }
    TDispatchDepth(const TDispatchDepth&) = delete;
    TDispatchDepth& operator=(const TDispatchDepth&) = delete;
};

// Runs a command or its follow-up; an exception ends it with its text in an
// error box, and the program, its windows and the project stay as the
// command left them.
template <class Call>
void RunGuarded(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        CommandFailed(e.what());
    } catch (...) {
        CommandFailed({});
    }
}

// Every command comes in here; the depth is back where it was however the
// command ends. After the outermost command, a failed one too, the
// captions that count follow the lists.
template <class Body>
void Dispatch(Body&& body) {
    {
        const TDispatchDepth depth;
        RunGuarded(body);
    }
    if (DispatchDepth == 0) RunGuarded([] { RebuildMenusOnCountChange(); });
}

}  // namespace

std::string NotAvailableText(TCommandCode code, const char* handlerName) {
    return CommandTitle(code, THandlerRef{TRoute::Handler, handlerName}) +
           ": noch nicht verfügbar"_cp;
}

bool DialogOpenIn(const TACW& window) {
    const TAW* main = MainWindow();
    const int n = window.childIndex;
    return main && n >= 0 && n < int(main->openDialogMarks.size()) &&
           main->openDialogMarks[std::size_t(n)] != 0;
}

void SetDialogOpen(const TACW& window, bool open) {
    TAW* main = MainWindow();
    const int n = window.childIndex;
    if (main && n >= 0 && n < int(main->openDialogMarks.size()))
        main->openDialogMarks[std::size_t(n)] = open ? 1 : 0;
}

bool AnyDialogOpen() {
    const TAW* main = MainWindow();
    if (!main) return false;
    for (std::size_t n = 1; n < main->openDialogMarks.size(); ++n) {
        if (main->openDialogMarks[n] == 0) continue;
        ShowMeldung(kFirstEndDialog);
        return true;
    }
    return false;
}

namespace {

void DispatchChild(TACW& window, TCommandCode code) {
    if (DialogOpenIn(window)) {
        ShowWindowMessage(window, kFirstEndDialog);
        return;
    }
    if (WrongTutorOption(code)) {
        TTutorState& tutor = Tutor();
        tutor.active = AskJaNein(window, "Sie haben die falsche Option gewählt! \r\n"_cp +
                                             tutor.expectedCaption + "\r\nTutor fortsetzen?");
        return;
    }
    if (const TCommandRange* range = RangeOf(TDispatcher::Child, code)) {
        RunHandler(window, TDispatcher::Child, code, range->handler);
        return;
    }
    if (RouteByTable(window, TDispatcher::Child, code)) {
        AdvanceTutor(TDispatcher::Child, code);
        return;
    }
    ShowWindowMessage(window, kNotImplemented + std::to_string(code));
}

void DispatchMain(TACW& window, TCommandCode code) {
    if (DialogOpenIn(window)) return;
    if (WrongTutorOption(code)) {
        ShowFehlerMeldung("Falsche Option: " + Tutor().expectedCaption);
        return;
    }
    if (const TCommandRange* range = RangeOf(TDispatcher::Main, code)) {
        RunHandler(window, TDispatcher::Main, code, range->handler);
        return;
    }
    if (code == kCmdAblaufplan) {
        const TDispatchHooks& hooks = DispatchHooks();
        const int count = hooks.prozessCount ? hooks.prozessCount() : 1;
        if (hooks.currentProzess && hooks.setCurrentProzess && hooks.currentProzess() > count)
            hooks.setCurrentProzess(1);
    }
    const bool runCommand = code == kCmdAusfuehren || code == 211 || code == 212;
    if (runCommand && AnyDialogOpen()) return;
    if (RouteByTable(window, TDispatcher::Main, code)) {
        AdvanceTutor(TDispatcher::Main, code);
        return;
    }
    DispatchChild(window, code);
}

}  // namespace

void ExecChildWindowCommand(TACW& window, TCommandCode code) {
    // An element tool is changing the tables and lets messages through.
    if (ElementToolRunning()) return;
    Dispatch([&] { DispatchChild(window, code); });
}

void ExecMainWindowCommand(TACW& window, TCommandCode code) {
    if (ElementToolRunning()) return;
    Dispatch([&] { DispatchMain(window, code); });
}

}  // namespace valdoran
