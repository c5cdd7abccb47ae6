/*
 * Leads the user through a fixed series of steps for building a project. The shared tutor state
 * records which steps are done; ShowTutor takes the first open one, publishes its command code and
 * caption as the expected option and shows the list in a box that does not block the program. When
 * a step is reported through stepRequest, CheckTutorStep marks it done if its conditions hold and
 * calls ShowTutor again. InstallTutor connects both functions to the state's hooks and has to run
 * before those hooks are used.
 */
#include "ui/mainwindow/commands/tutor.h"

#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/model/model.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// These numbers are indexes from 0 into TutorSteps() and stepsDone; inserting or moving a table
// entry means adjusting them and kLastTutorStep.
constexpr int kStepIOKarten = 1;
constexpr int kStepIOVariable = 2;
constexpr int kStepVariable = 3;
constexpr int kLastTutorStep = 11;
constexpr int kTutorBoxWidth = 80;

// The index is not checked here, so callers must pass a valid step.
void MarkDone(int step) {
    Tutor().stepsDone[std::size_t(step)] = 1;
}

// The first line of the step's instruction: the option to choose.
std::string OptionCaption(const TTutorStep& s) {
    const std::string text = s.instruction;
    // "Projekt/Neu\r\n und ..." gives "Projekt/Neu"; a text without a line break is taken whole.
    return Cp1252(text.substr(0, text.find("\r\n")));
}

// At step 1: are IO cards wanted? False when the tutor was closed.
bool AskIOKarten(TACW& window) {
    TBoxRequest r;
    r.caption = "Tutor";
    r.text = Cp1252("Möchten Sie IO-Karten Benutzen?");
    r.buttons.count = 3;
    r.buttons.captions = {"JA", "NEIN", "Schliessen"};
    r.buttons.ids = {kIdYes, kIdNo, kIdCancel};
    const int answer = ShowTextBox(window.Ref(), r);
    // Without IO cards the IO variable step is dropped too, so both count as done. JA marks
    // nothing, and step 1 stays the current one.
    if (answer == kIdNo) {
        MarkDone(kStepIOKarten);
        MarkDone(kStepIOVariable);
    } else if (answer != kIdYes) {
        Tutor().active = false;
        Tutor().expectedCode = Tutor().tutorCode = 0;
        return false;
    }
    return true;
}

// The box's own button: the tutor and its lock end, the box closes.
constexpr int kIdEndTutor = 3;

// Leaves stepsDone untouched, so ending the tutor does not itself discard the progress made.
void EndTutor(Tboxdlg& box) {
    TTutorState& t = Tutor();
    t.active = false;
    t.expectedCode = t.tutorCode = 0;
    t.expectedCaption.clear();
    BoxState.modelessOpen = false;
    box.Form()->close();
}

}  // namespace

// The order of the entries is the order of the steps. An instruction must start with the menu
// option followed by a line break, because OptionCaption cuts the expected caption there.
const std::array<TTutorStep, kTutorSteps>& TutorSteps() {
    static const std::array<TTutorStep, kTutorSteps> steps = {{
        {" Neues Projekt erzeugen:", 130, "Projekt/Neu\r\n und erzeugen Sie ein neues Projekt"},
        {" IO-Karten zum Projekt hinzufügen:", 185,
         "Projektdaten/IO-Karten\r\n und fügen Sie gegebenfalls die gewünschte IO-Karte hinzu."},
        {" IO-Variable definieren:", 61,
         "Fenster/IO-Variable\r\n und definieren Sie die gewünschten IO-Variablen."},
        {" Variable definieren:", 60,
         "Fenster/Variable\r\n und definieren Sie die gewünschten Variablen."},
        {" Prozeduren definieren:", 62,
         "Fenster/Prozeduren\r\n und definieren Sie die gewünschten Prozeduren."},
        {" Funktionen definieren:", 63,
         "Fenster/Funktionen\r\n und definieren Sie die gewünschten Funktionen."},
        {" Ablaufpläne definieren:", 124,
         "Prozess/Ablaufplan\r\n und definieren Sie die gewünschten Ablaufpläne."},
        {" Monitorwertliste definieren:", 196,
         "Darstellung/Monitor\r\n und definieren Sie die gewünschten Monitorvariablen."},
        {" Visualisierung definieren:", 217,
         "Darstellung/Visualisierungsliste\r\n und definieren Sie die gewünschten "
         "Visualisierungselemente."},
        {" Bedienfeld definieren:", 290,
         "Darstellung/Bedienfeldliste\r\n und definieren Sie die gewünschten Bedienfeldelemente."},
        {" Ausführeinstellungen wählen", 137,
         "Projektdaten/Einstellungen/Ausführung\r\n und wählen sie die Projekteinstellungen"},
        {" Ausführen", 210,
         "Ausführen\r\n und starten Sie das Projekt duch Wahl der Option Starten"},
    }};
    return steps;
}

// Finds the first gap, not the last finished step: with 0, 1 and 3 done it returns 2, and once 2
// is done it returns 4. With all steps done it returns their number, which is past the last index.
int CurrentTutorStep() {
    const auto& done = Tutor().stepsDone;
    int n = 0;
    while (n < int(done.size()) && done[std::size_t(n)] != 0) ++n;
    return n;
}

std::string TutorListText(int current) {
    std::string text = Cp1252(
        "Dieser Tutor zeigt Ihnen die Schritte, deren Ausführung zur Erstellung eines Projekts "
        "erforderlich ist.\r\n"
        "Solange der Tutor aktiv ist, können Sie nur die im Tutorfenster angegebene Option "
        "wählen.\r\n"
        " Auszuführende Schritte:\r\n");
    for (int n = 0; n < kTutorSteps; ++n) {
        std::string line = Cp1252(TutorSteps()[std::size_t(n)].listText);
        // The arrow and the OK mark are independent: steps after the current one can already show
        // OK.
        if (n == current) line = "-> " + line;
        if (Tutor().stepsDone[std::size_t(n)] != 0) line += " OK";
        text += line + "\r\n";
    }
    return text + "\r\n\r\n";
}

void ShowTutor(TACW& window) {
    TTutorState& t = Tutor();
    int step = CurrentTutorStep();
    if (step == kStepIOKarten) {
        if (!AskIOKarten(window)) {
            t.stepRequest = 0;
            return;
        }
        // Asked again because the answer can finish steps: after NEIN, steps 1 and 2 are done and
        // the tutor goes on at 3, or later if that is done too.
        step = CurrentTutorStep();
    }
    if (step <= kLastTutorStep) {
        const TTutorStep& s = TutorSteps()[std::size_t(step)];
        t.expectedCode = t.tutorCode = s.code;
        t.expectedCaption = OptionCaption(s);
        TBoxRequest r;
        r.caption = "Tutor";
        r.text = TutorListText(step);
        r.text2 = Cp1252("Wahlen Sie nun die Option \r\n") + Cp1252(s.instruction);
        r.width = kTutorBoxWidth;
        // The box must not be modal, since the user has to choose the menu option while it is
        // open.
        r.modal = false;
        r.buttons.count = 1;
        r.buttons.captions = {"Tutor beenden", "", ""};
        r.buttons.ids = {kIdEndTutor, 0, 0};
        r.buttons.clicks = {EndTutor, nullptr, nullptr};
        ShowTwoTextBox(window.Ref(), r);
    } else {
        // Every step is done: the lock goes, the tutor ends.
        t.expectedCode = t.tutorCode = 0;
        t.expectedCaption.clear();
        t.active = false;
    }
    // The request is used up; otherwise the next check would handle the same step again.
    t.stepRequest = 0;
}

// A stepRequest of 0 means no request, so step 0 is never marked done here.
void CheckTutorStep(ValdoranProgram& p, TACW& window) {
    TTutorState& t = Tutor();
    if (!t.active || t.stepRequest == 0) return;
    const ProjectModel& m = p.Model();
    // With no IO variable defined the step stays open, and after the message ShowTutor offers it
    // again. Step 3 works the same way for variables; other steps are accepted on request,
    // provided the index is in range.
    if (t.stepRequest == kStepIOVariable && m.iovars.Count() == 0)
        ShowWindowMessage(window, "Keine IO-Variable definiert");
    else if (t.stepRequest == kStepVariable && m.variablen.Count() == 0)
        ShowWindowMessage(window, "Keine Variable definiert");
    else if (t.stepRequest < t.stepsDone.size())
        MarkDone(t.stepRequest);
    ShowTutor(window);
}

// The checkStep hook keeps a plain pointer to the program, which must therefore outlive the hook.
void InstallTutor(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    TTutorState& t = Tutor();
    t.showTutor = [] {
        // Without a main window the hook does nothing.
        if (TAW* main = MainWindow()) ShowTutor(*main);
    };
    t.checkStep = [p](TACW& window) { CheckTutorStep(*p, window); };
}

}  // namespace valdoran
