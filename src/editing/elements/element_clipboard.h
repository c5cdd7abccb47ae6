#pragma once
// The program-wide element clipboard ("ZA": one statement, one procedure,
// one function; an empty name means empty), the statement pool (up to 200
// statements kept for the program's run) and the conversions between a
// statement and a procedure without parameters.

#include <functional>
#include <memory>
#include <string>

#include "project/model/model.h"

namespace valdoran {

struct TElementClipboard {
    TElementClipboard();
    anweisung statement{};
    procfunctyp procedure{};
    procfunctyp function{};
    std::unique_ptr<TAnweisungTable> pool;  // entries 1..count
    // One copied text variable; textVariableFilled tells it is there.
    TTextVarRec textVariable{};
    bool textVariableFilled = false;
    bool poolChanged = false;
};
TElementClipboard& ElementClipboard();

// A statement as a procedure record: its name as the code text file names
// it, no parameters, its source text and code.
void ConvertAnweisungToProcfunctyp(const ProjectModel& m, int statement, procfunctyp& rec);
// A procedure without parameters as a statement with a name of its own.
void ConvertProcfunctypToAnweisung(const procfunctyp& rec, anweisung& statement);

class ElementClipboardCommands {
  public:
    ElementClipboardCommands(ProjectModel& m, TElementClipboard& clipboard = ElementClipboard())
        : m_(m), za_(clipboard) {}

    // Asks for another name when a pasted or converted routine's name is
    // taken ("Name", "Der Name existiert bereits"); false: cancelled. Empty:
    // the routine gets a free name of its own and is told so.
    std::function<bool(std::string& name)> askName;

    // Views 5, 15, 16 and 17: element n into the clipboard.
    bool CopyToClipboard(int viewType, int n);
    // The clipboard's element of the view as a new element; its number, 0
    // when nothing was pasted ("Kein Objekt in ZA!").
    int PasteFromClipboard(int viewType);
    bool AddToStatementPool(int n);
    int TakeFromStatementPool(int n);
    bool DeletePoolEntry(bool confirm, int n);
    // The new procedure's (statement's) number, 0 when refused.
    int StatementToProcedure(int n);
    int ProcedureToStatement(int n);

  private:
    bool FreeRoutineName(procfunctyp& rec);

    ProjectModel& m_;
    TElementClipboard& za_;
};

}  // namespace valdoran
