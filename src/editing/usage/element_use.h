#pragma once
// The usage analysis: for every element of a project, how often it is
// used. Actions calling a statement, gate inputs naming a condition, calls
// of procedures and functions in code, reads and writes of every variable
// in code and in the settings, storage processes, profiles, text variables
// and visualisation links. The counts go into the records' counters
// (clipped to the field, never wrapped) and are kept in 32 bits here; the
// delete commands refuse an element that is used, the lists show the
// counts. On request the places of use of one element are recorded.
//
// The analysis reruns from scratch after every element command, after a
// project load and before the check command (UpdateElementUse).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/model/model.h"

namespace valdoran {

struct TUseCount {
    std::int32_t reads = 0;
    std::int32_t writes = 0;
    std::int32_t Total() const { return reads + writes; }
};

// One place of use of the element whose places are recorded.
struct TUseLocation {
    std::string text;
    std::uint8_t elementClass = 0;
    std::uint16_t number = 0;
    std::uint32_t reads = 0;
    std::uint32_t writes = 0;
};
inline constexpr std::size_t kMaxUseLocations = 400;

// Location numbers of the places in process flows: action a of step s of
// process p is (p - 1) * 1000 + (s - 1) * 10 + (a - 1); the logic block of
// a step has its own range above all actions.
inline constexpr int kLogikblockPlaces = 15000;
int ActionPlace(int prozess, int step, int action);
int LogikblockPlace(int prozess, int step);
struct TPlace {
    int prozess = 0;
    int step = 0;
    int action = 0;  // 0: the step's logic block
};
TPlace DecodePlace(int place);

// Program-wide state of the analysis.
struct TElementUseState {
    int includeProzess = 0;  // 0 every process, else only this one
    int excludeProzess = 0;  // 0 none
    bool fullAnalysis = true;
    bool exportFlag = true;  // off: the code export leaves process slot 15 out

    // Location recording.
    bool locationMode = false;
    int targetClass = 0;
    int targetNumber = 0;
    std::vector<TUseLocation> locations;

    // Counts in 32 bits, index = element number.
    std::array<TUseCount, 401> variablen{};
    std::array<TUseCount, 401> sysvars{};
    std::array<TUseCount, 401> iovars{};
    std::array<std::uint32_t, 401> textvars{};
    std::array<std::uint32_t, 121> uprocs{};
    std::array<std::uint32_t, 121> ufuncs{};
    std::array<std::uint32_t, 301> sysProcs{};
    std::array<std::uint32_t, 301> sysFuncs{};
    std::array<std::uint32_t, 201> anweisungen{};
    std::array<std::uint32_t, 100> bedingungen{};
};
TElementUseState& ElementUse();

// The occurrences in code of every operand, by class and number.
struct TCodeTally {
    std::array<TUseCount, 63> keywords{};  // index = token 1..62
    std::array<TUseCount, 401> textvars{};
    std::array<TUseCount, 401> sysvars{};
    std::array<TUseCount, 401> variablen{};
    std::array<TUseCount, 401> iovars{};
    std::array<TUseCount, 301> sysProcs{};
    std::array<TUseCount, 301> sysFuncs{};
    std::array<TUseCount, 121> uprocs{};
    std::array<TUseCount, 121> ufuncs{};
    // nullptr for a token that counts for nothing.
    TUseCount* Slot(int token, int operand);
};

class ElementUseAnalysis {
  public:
    explicit ElementUseAnalysis(ProjectModel& m, TElementUseState& state = ElementUse())
        : m_(m), st_(state) {}

    void UpdateElementUse() { CountElementUseAll(true); }
    void CountElementUseAll(bool refresh);
    void CountElementUse(int includeProzess, int excludeProzess, bool refresh);
    // Statement and condition use only, over the processes of the stored filter.
    void CountFlowUse();
    void CountCodeAndVariableUse(bool refresh);
    void CountVariableUse(bool refresh);
    // Occurrences of one operand in the code records.
    TUseCount CountOperandUse(int operandClass, int number);

    // The variables one procedure or function uses: name (system variables
    // with "(SYSVAR)", IO variables with "IO-VAR"), reads in the low half
    // and writes in the high half of the value.
    std::vector<std::pair<std::string, std::uint32_t>> ListRoutineVariables(bool isFunction,
                                                                           int number);
    // Tokens of the code that call a procedure or function not yet done.
    static int CountPendingCalls(const TCodeRec& code, const std::array<std::uint8_t, 120>& procs,
                                 const std::array<std::uint8_t, 120>& funcs);
    // Entry k - 1: uses of keyword k (1..62).
    std::array<std::uint16_t, 80> CountKeywordUse();
    // Lines for system variables 43..192 that monitor or graphic variables
    // or storage processes use.
    std::vector<std::string> ListSysVarsOutOfContext();

    // The places of a statement's calls and of a condition's gate inputs,
    // as location entries.
    void ListAnweisungCalls(int statement);
    void ListBedingungUses(int condition);
    // The places where an operand is used (location mode around one run).
    void ListOperandUses(int operandClass, int number);

    // "Name suchen": the places of a text in the sources and names, as
    // result lines of the check-result list.
    void FindNameInProject(std::string_view text);

  private:
    class CodeScan;
    bool Passes(int p) const;
    bool ConditionSlot15() const;
    bool StatementSlot15() const;
    void CountConditions();
    void CountStatements();
    template <class Fn>
    void ForEachCodeRecord(Fn&& fn);
    // One pass over the code records the filter admits.
    TCodeTally TallyCode();
    void CountVariableUseWith(const TCodeTally& tally, bool refresh);
    void CountVariableKind(int kind, const TCodeTally& tally);
    void CountNonCodeUses(int kind, int number, TUseCount& use);
    void Record(std::uint8_t cls, int number, bool write, const std::string& title);
    bool Targeted(int cls, int number) const;
    std::string Title(int cls, int number) const;

    ProjectModel& m_;
    TElementUseState& st_;
};

}  // namespace valdoran
