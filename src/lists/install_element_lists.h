#pragma once
// The element lists in the program: the painters of the list views they
// draw (registered with the view painters), the display colours from the
// program settings, and the list windows the main window shows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lists/windows/element_list_window.h"

namespace valdoran {

class ValdoranProgram;
class TWindow;
struct TProgramOptions;

// The uses of keywords 1..62 in the project's code (entry k - 1 for k).
using TKeywordUse = std::function<std::array<std::uint16_t, 80>()>;

// Registers the painters of views 12 (the system variables in name order),
// 22 (the description of the window's current IO card), 23 (the channels
// of that card with the values of the IO variables bound to them), 24 (the
// last read-in of a card's inputs, CardReadIn),
// 13 (the variable values in user mode),
// 33 (the calibration data of the window's current IO variable), 40 (the
// data versions), 66 (the load report), 70 (the statements with their
// code), 71 (the keyword uses, counted by keywordUse) and 103 (the record
// sizes), each with the list colours of the program settings.
void InstallElementLists(ValdoranProgram& program, TKeywordUse keywordUse);

// The project summary of view 1 (outside user mode) at column 2, row 1.
void DrawProjectSummary(ValdoranProgram& program);
// The table colours of the program settings for the list painters.
void TakeListColours(const TProgramOptions& options);

// The uses of text variable n the usage analysis counted last.
std::uint32_t TextVariableUses(int n);

// The list windows, one each, made by the main window's standard layouts.
struct TElementListWindows {
    std::unique_ptr<TElementListWindow> variables;
    std::unique_ptr<TElementListWindow> ioVariables;
    std::unique_ptr<TElementListWindow> processVariables;
    std::unique_ptr<TElementListWindow> statements;
    std::unique_ptr<TElementListWindow> conditions;
    std::unique_ptr<TElementListWindow> textVariables;
    std::unique_ptr<TElementListWindow> procedures;
    std::unique_ptr<TElementListWindow> functions;
    std::unique_ptr<TElementListWindow> systemElements;
    // In the main window, while its view shows them.
    std::unique_ptr<TElementListWindow> drivers;
    std::unique_ptr<TElementListWindow> ioCards;
    std::unique_ptr<TElementListWindow> programAddins;
    std::unique_ptr<TElementListWindow> projectAddins;
    std::unique_ptr<TElementListWindow> fonts;
    std::unique_ptr<TElementListWindow> poolProcedures;
    std::unique_ptr<TElementListWindow> poolFunctions;
};
TElementListWindows& ElementListWindows();
void ClearElementListWindows();

// The variable list shows the short column set (name, constant, start
// value, description) instead of the full one; program-wide, off at start.
bool& VariableListShort();
// Rebuilds the variable list, when it exists, with the column set of the
// switch.
void RefreshVariableList(ValdoranProgram& program);

// The variable list and the IO variable list in the window, filled from the
// program's model.
TElementListWindow& CreateVariableListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateIOVariableListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateProcessVariableListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateStatementListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateConditionListWindow(ValdoranProgram& program, TWindow& window);
// The text-variable list view of the window (view 15), made anew; the use
// counts of the text variables come from the usage analysis.
TElementListWindow& BuildTextVarListControl(ValdoranProgram& program, TWindow& window,
                                            int fontSlot = 0);
TElementListWindow& CreateProcedureListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateFunctionListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateSystemElementListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateDriverListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateIOCardListWindow(ValdoranProgram& program, TWindow& window);
// The font kinds of the program settings: 9, or 3 in user-program mode.
TElementListWindow& CreateFontListWindow(ValdoranProgram& program, TWindow& window);
// The program-wide procedure and function pools.
TElementListWindow& CreatePoolProcedureListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreatePoolFunctionListWindow(ValdoranProgram& program, TWindow& window);
// The font kinds the font list shows: 9, or 3 in user-program mode.
int FontKindCount(ValdoranProgram& program);
// The value cells of every list window from the current values (on each
// refresh tick while a project runs).
void RefreshElementListValues();

// The IO display mode: the short sheet with the descriptions instead of the
// full one; program-wide, off at start.
bool& IOListDescription();
// The IO list by card: the channels of card 1.. with their variables; 0
// lists the IO variables in name order.
int& IOListCard();
// Rebuilds the IO list, when it exists, in the mode and card above.
void RefreshIOVariableList(ValdoranProgram& program);
// The IO list by card c (0: back to the name order), rebuilt, with the row
// of the element chosen before selected again.
void FillIOListByCard(ValdoranProgram& program, int card);

// The list view of the single-step, debug and single-cycle run displays:
// "A/B/Zeit" and "Bemerkung", no actions. A line appended with its two
// texts.
tvxlistview& CreateRunTraceList(TWindow& window, TListViewPtr& list);
void AddRunTraceLine(tvxlistview& list, const std::string& where, const std::string& remark);
// Rebuilds the lists of the IO variables, variables, system elements,
// procedures, functions, conditions and statements windows that exist.
void RebuildStandardLists(ValdoranProgram& program);

// The program's add-in table ("NR", "Datei", "Beschreibung") and the
// add-ins the project loads ("NR", "Name"), in the main window.
TElementListKind ProgramAddinListKind(ProjectModel& m);
TElementListKind ProjectAddinListKind(ProjectModel& m);
TElementListWindow& CreateProgramAddinListWindow(ValdoranProgram& program, TWindow& window);
TElementListWindow& CreateProjectAddinListWindow(ValdoranProgram& program, TWindow& window);

}  // namespace valdoran
