#pragma once
// The list commands "Neu", "Neu vor", "Neu hinter", "NeuKopie", "Ändern.."
// and "Löschen" by the view type of the window they are given in: which
// table, its capacity and the reaction at the limit, the defaults of a new
// element, copies and changes through the element's dialog, and deletion
// with the used-by checks. Each dialog is a hook that the element dialogs
// install; while one is missing, the command says which dialog is not there
// yet and creates or changes nothing.

#include <functional>
#include <string>

#include "project/model/model.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// View types of the element lists.
enum TElementView : int {
    evAnweisungen = 5,
    evBedingungen = 6,
    evGrafikVariablen = 8,
    evMonitorVariablen = 9,
    evVariablen = 13,
    evIOVariablen = 14,
    evTextVariablen = 15,
    evProzeduren = 16,
    evFunktionen = 17,
    evSpeicherprozesse = 18,
    evProzessVariablen = 62,
    evTreiber = 20,
    evIOKarten = 21,
    evSpeicherVariablen = 34,
};

// Insert positions of "Neu", "Neu vor", "Neu hinter".
enum TNewMode : int { nmAppend = 0, nmBefore = 1, nmBehind = 2 };

// The element dialogs; each edits the record in place and answers OK.
struct TElementDialogs {
    std::function<bool(anweisung& rec)> anweisung;
    std::function<bool(bedingung& rec)> bedingung;
    std::function<bool(AVAR& rec)> variable;
    std::function<bool(IOVAR& rec)> ioVariable;
    std::function<bool(TTextVarRec& rec)> textVariable;
    std::function<bool(procfunctyp& rec, bool isFunction)> routine;
    // The code dialog alone (no name dialog) of routine number.
    std::function<bool(procfunctyp& rec, bool isFunction, int number)> routineCode;
    std::function<bool(TSpeicherprozRec& rec)> speicherprozess;
    // The same dialog for a storage process being created (none: the one above).
    std::function<bool(TSpeicherprozRec& rec)> neuerSpeicherprozess;
    // Process variable p (1..150), the system variable p + 42.
    std::function<bool(int p, SYSVAR& rec)> prozessVariable;
    std::function<bool(TTreiberRec& rec)> treiber;
    std::function<bool(TIOKarteRec& rec)> ioKarte;
    // The same with the entry's number (count + 1 for a new one); taken in
    // place of the two above when set.
    std::function<bool(int number, TTreiberRec& rec)> treiberAt;
    std::function<bool(int number, bool isNew, TIOKarteRec& rec)> ioKarteAt;
    std::function<bool(Prozess& rec)> prozess;  // the process settings
    // A variable picked for a graphic, monitor or storage-process list,
    // starting from ref; the caption names the list.
    std::function<bool(const std::string& caption, TOperandRef& ref)> variableChoice;
};
TElementDialogs& ElementDialogs();
void ResetElementDialogs();

class ElementCommands {
  public:
    ElementCommands(ProjectModel& m, VisuDatasets& sets, TElementDialogs& dialogs = ElementDialogs())
        : m_(m), sets_(sets), dialogs_(dialogs) {}

    // A new element of the view's kind; on success current is its number.
    bool NewElement(int viewType, int mode, int& current);
    // A copy of element current as a new element.
    bool NewElementCopy(int viewType, int& current);
    // A new storage process as a copy of storage process current (all of
    // its record, the run fields reset), edited in its dialog; on OK
    // current is the new number.
    bool CopySpeicherprozess(int& current);
    // Element number through its dialog.
    bool ChangeElement(int viewType, int number);
    // DeleteElement of the view's kind, then the usage analysis.
    bool DeleteElement(bool confirm, int viewType, int number);

    // The edit routines of one element in its dialog, on the record given
    // (a copy of the element's, or a new one). On OK the kind's part is
    // marked changed; outside user mode a changed name of an existing
    // element offers the replacement in every source.
    bool EditVariable(int number, AVAR& rec);
    bool EditIOVariable(int number, IOVAR& rec);
    // With rename, a changed name offers the replacement; afterwards the
    // use of the variables is counted again.
    bool EditTextVariable(bool rename, int number, TTextVarRec& rec);
    // Process variable index (1..150), the system variable index + 42.
    bool EditProzessVariable(int index);
    // The code of user procedure or function number in the code dialog
    // alone; on OK the routine is stored, its part marked changed and the
    // use of code and variables counted again.
    bool EditRoutineCode(bool functions, int number);
    // A new IO variable with its defaults on the card, channel and IO type;
    // on success current is its number.
    bool NewIOVariableAt(int card, int channel, int ioType, int& current);

    // Stores the text variable at number (1..count + 1): the later ones move
    // up and every reference to them (links, settings, storage processes,
    // profiles, wait times, embedded references and compiled code) follows;
    // then the use is counted again.
    void InsertTextVariableAt(int number, const TTextVarRec& rec);
    // The copied text variable inserted at position (1..count + 1), the
    // clipboard emptied; "Kein Element im Speicher" when nothing is copied.
    bool PasteTextVariable(int position);

    // The variable choice of the three short lists; unless withoutCheck,
    // writing the old reference must be allowed. A chosen monitor variable
    // counts the variable use again, a chosen storage-process variable
    // marks the storage processes changed.
    bool ChooseGraphicVariable(bool withoutCheck, TOperandRef& ref);
    bool ChooseMonitorVariable(bool withoutCheck, TOperandRef& ref);
    bool ChooseStorageVariable(bool withoutCheck, TOperandRef& ref);
    // The insert command of the monitor variables (9), text variables (15)
    // and storage-process variables (34): a new entry at position, chosen
    // from a copy of the entry there.
    bool InsertListEntryByView(int viewType, int storage, int position);

    // The old name replaced in every source after a rename, when the user
    // agrees; the number of replacements.
    int AskReplaceName(const std::string& oldName, const std::string& newName);

    // The project file name; a new storage process is named after its
    // first seven characters.
    std::string projektName;
    // The storage process whose variables view 34 shows.
    int speicherprozess = 0;
    // User mode ("Anwendermodus"): no rename handling.
    bool userMode = false;
    // The channel chosen in the IO card channel view: (IO type + 1) * 1000
    // + channel, 0 for none; "Ändern.." in the IO variables then makes a new
    // IO variable on it (card ioChannelCard) and clears the choice.
    int ioChannelCode = 0;
    int ioChannelCard = 0;

    // A name of the kind's prefix and a number that no element carries.
    std::string FreeName(const std::string& prefix) const { return FreeNameIn(m_, prefix); }
    static std::string FreeNameIn(const ProjectModel& m, const std::string& prefix);

  private:
    template <class Rec>
    bool Edit(const std::function<bool(Rec&)>& dialog, Rec& rec, const char* dialogName);
    bool NewAnweisung(const anweisung* from, int& current);
    bool NewBedingung(const bedingung* from, int& current);
    bool NewVariable(const AVAR* from, int& current);
    bool NewIOVariable(const IOVAR* from, int& current);
    bool NewTextVariable(const TTextVarRec* from, int mode, int& current);
    bool NewRoutine(bool functions, const procfunctyp* from, int& current);
    bool NewSpeicherprozess(const TSpeicherprozRec* from, int& current);
    bool ChooseVariable(const char* caption, TOperandRef& ref);
    bool NewListVariable(int viewType, int mode, int& current);
    bool ChangeListVariable(int viewType, int number);
    bool NewTreiberOrKarte(int viewType, int& current);
    bool ChangeTreiberOrKarte(int viewType, int number);

    ProjectModel& m_;
    VisuDatasets& sets_;
    TElementDialogs& dialogs_;
};

}  // namespace valdoran
