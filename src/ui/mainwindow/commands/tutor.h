#pragma once
// The project tutor: a guide box that leads a new user through the twelve
// steps of building a project. While it is active the dispatchers refuse
// every command but the one its current step expects (the lock in
// Tutor()). The current step is the number of leading done steps; the
// commands of the steps request a step, which the activation of a window
// showing view 1 marks done (CheckTutorStep), and leaving the views 9, 21
// and 31 marks theirs (view_stack.cpp).

#include <array>
#include <cstdint>
#include <string>

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr int kTutorSteps = 12;

struct TTutorStep {
    const char* listText;
    TCommandCode code;
    const char* instruction;
};

const std::array<TTutorStep, kTutorSteps>& TutorSteps();

// The number of leading done steps (0..20).
int CurrentTutorStep();
// The box's text: the introduction, the twelve steps (the current one
// prefixed "-> ", done ones followed by " OK") and two empty lines.
std::string TutorListText(int current);

// Shows the tutor for the current step: at step 1 the question whether IO
// cards are used ("NEIN" marks steps 1 and 2 done, "Schliessen" ends the
// tutor); up to step 11 the step's command becomes the lock and the box is
// shown with its instruction. The step request is cleared.
void ShowTutor(TACW& window);
// A window showing view 1 activated while the tutor is active and a step
// is requested: steps 2 and 3 need an IO variable and a variable; the
// requested step is marked done; then ShowTutor.
void CheckTutorStep(ValdoranProgram& p, TACW& window);

// Installs the tutor's hooks (show, activation check).
void InstallTutor(ValdoranProgram& program);

}  // namespace valdoran
