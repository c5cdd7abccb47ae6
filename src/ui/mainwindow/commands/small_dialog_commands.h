#pragma once
// Small commands of the main window that each run one dialog or service:
// default names of the process variables, the project's help file (its
// choice, topic and index), the speech test and a person's voice test and
// voice dialog, the calculator, and the screenshot export of menus.

#include <string>

#include "project/model/model.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;
class ValdoranProgram;
struct TPersonRec;

// 769: after "Alle PVar-Namen löschen?" system variables 43..192 are named
// "PVar" + 1..150; a used one has its old name replaced in all code. The
// number of names changed.
int SetPVarDefaultNames(ValdoranProgram& p, TACW& window);

// The project's help file and whether one was chosen.
struct TProjectHelpFile {
    std::string file;
    bool chosen = false;
};
TProjectHelpFile& ProjectHelpFile();
void ChooseHelpFile(TACW& window);        // 932
// 93 and F2: the topic of the key word (the window's view caption); 91:
// the index. Without a chosen file the user is told so.
void ShowProjectHelpTopic(TACW& window);
void ShowProjectHelpIndex(TACW& window);
// The index (contents) of a help file.
void ShowHelpIndex(const std::string& file);

// 808: the speech service's information ("Sapi-Info"), or "Sapi nicht
// initialisiert" without a speech service.
void TestSpeech(ValdoranProgram& p, TACW& window);
// "Text oder Textvarnr. eingeben": a number that names a text variable
// gives that variable's text. False when cancelled.
bool AskSpeechText(ValdoranProgram& p, TACW& window, std::string& text);
// The person's test text (name, voice, speed) asked and spoken with the
// person's voice; only while speech output is on.
void TestPersonVoice(ValdoranProgram& p, TACW& window, TPersonRec& person);
// The person's voice: voice number, pitch and speed; ok on OK.
void EditPersonVoice(TACW& window, TPersonRec& person, bool& ok);

// 780: "Datenaktualisierung" (dialog 211): the automatic-refresh flag and
// the interval (0..65500 ms) of the project's run display; on OK both are
// stored and the refresh divider is computed. True on OK.
bool EditDataRefresh(ValdoranProgram& p, TACW& window);
// interval / base cycle time, rounded to the nearest whole number, halves
// to even; 0 when the base cycle time is not above 0.
int DataRefreshDivider(int intervalMs, double baseCycleMs);
// The divider of the last refresh setting.
int& CurrentDataRefreshDivider();

// 388: a desktop calculator in its own window; a missing one is named.
void StartCalculator(TACW& window);

// 587: the clipboard's picture of the menu of the number saved as a bitmap
// ("men" + number + ".BMP" in the documentation folder proposed), cut to
// the window's size; the menu's export counter raised, the clipboard
// cleared.
void SaveDialogScreenshot(TACW& window, int number);

// The links of elements 1..count to the variable (class, number): counted,
// and with apply changed to the other variable. The number of links.
int ReplaceVisuVariableLinks(VisuDatensatzSlot& set, int count, int fromClass, int fromNumber, int toClass,
                             int toNumber, bool apply);
// 882: one linked variable replaced by another in every element of the
// window's data set, with an undo state "Replace".
void ReplaceLinkedVariable(ValdoranProgram& p, TACW& window);

void RegisterSmallDialogCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
