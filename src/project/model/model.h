#pragma once
// ProjectModel: every table of a project, allocated once.
//
// The program owns a single instance for its whole life and reuses it for
// every project: loading a project overwrites the tables, a new project
// resets them. Tests make fresh instances. Nothing of the model lives in
// globals.
//
// Records of other parts of the system that the model will hold are kept
// here as byte blocks of their stored size until their own types exist
// (run states, run-time IO cards, user procedures and functions,
// visualisation data sets, profiles); see the slot section below.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "project/model/change_flags.h"
#include "project/model/check_results.h"
#include "project/link/com_var_list.h"
#include "project/settings/flowchart_colours.h"
#include "project/records/io_cards.h"
#include "project/names/name_index.h"
#include "project/model/process_table.h"
#include "project/settings/project_param.h"
#include "project/run/process_run.h"
#include "project/variables/read_statistics.h"
#include "project/code/routine_records.h"
#include "project/run/run_protocol.h"
#include "project/run/run_error.h"
#include "project/records/small_records.h"
#include "project/records/storage_process.h"
#include "project/model/tables.h"
#include "project/variables/variables.h"
#include "project/variables/write_statistics.h"

namespace valdoran {

inline constexpr std::size_t kMaxVariablen = 400;
inline constexpr std::size_t kMaxSysVars = 400;
inline constexpr std::size_t kMaxIOVars = 200;
inline constexpr std::size_t kMaxTextVars = 400;
inline constexpr std::size_t kMaxWertefelder = 30;
inline constexpr std::size_t kMaxTreiber = 50;
inline constexpr std::size_t kMaxAddIns = 20;
inline constexpr std::size_t kMaxProzessRunStates = 15;
inline constexpr std::size_t kMaxProfile = 8;

// Stored sizes of records whose types belong to other parts of the system.
inline constexpr std::size_t kProzessRunRecSize = sizeof(TProzessRunRec);
inline constexpr std::size_t kVisuDatensatzSize = 130720;
inline constexpr std::size_t kVisuDatensaetze = 31;
inline constexpr std::size_t kProfilparamRecSize = 930;
inline constexpr std::size_t kProfilDatenSize = 12000;
inline constexpr std::size_t kProfilDatenBlocks = 16;
inline constexpr std::size_t kFlowChartLayoutSize = 19305;

using VisuDatensatzSlot = std::array<std::uint8_t, kVisuDatensatzSize>;
using ProfilparamSlot = std::array<std::uint8_t, kProfilparamRecSize>;
using ProfilDatenSlot = std::array<std::uint8_t, kProfilDatenSize>;

// One group of visualisation data sets (group 1 visualisations, group 2
// control panels): data sets 1..31 and the element count of each.
struct VisuGroup {
    std::unique_ptr<std::array<VisuDatensatzSlot, kVisuDatensaetze>> sets;
    std::array<std::uint16_t, kVisuDatensaetze> counts{};
};

// The run's cycle counts derived from the project's cycle times.
struct ProjektTiming {
    std::int32_t monitorTakte = 1;
    std::int32_t visuTakte = 1;
    std::int32_t slaveTakte = 1;
};

class ProjectModel {
  public:
    // Obtains every block once, clears the blocks that start cleared, gives
    // the storage processes and the flow-chart colours their defaults, makes
    // the first run state current and process 1 the current process, and
    // builds empty visualisation data set 1 of both groups. Each block's size
    // is counted in DataMemoryTotal().
    ProjectModel();

    ProjectModel(const ProjectModel&) = delete;
    ProjectModel& operator=(const ProjectModel&) = delete;

    // Bytes obtained for the model's data blocks (the memory report).
    std::size_t DataMemoryTotal() const { return dataMemoryTotal_; }

    // --- the project's own tables
    TProjektParamRec param{};
    ProcessTable prozesse;  // slots 0..15; 15 is the control process
    std::unique_ptr<TAnweisungTable> anweisungen;  // .AN2, indices 0..200
    std::unique_ptr<TBedingungTable> bedingungen;  // .BE2, indices 0..99
    std::unique_ptr<TProcFuncTable> uprocs;        // .PR2
    std::unique_ptr<TProcFuncTable> ufuncs;        // .FN2
    FixedTable<AVAR, kMaxVariablen> variablen;
    FixedTable<SYSVAR, kMaxSysVars> sysvars;
    FixedTable<IOVAR, kMaxIOVars> iovars;
    FixedTable<TTextVarRec, kMaxTextVars> textvars;
    FixedTable<TIOKarteRec, kMaxIOKarten> ioKarten;
    FixedTable<TSpeicherprozRec, kMaxSpeicherprozesse> speicherprozesse{
        "kein weiterer Speicherprozess möglich"};
    std::array<TWertefeldRec, kMaxWertefelder> wertefelder{};
    TProjektVersionRec versionen{};
    // The versions last sent to the slave (the data version view shows both).
    TProjektVersionRec versionenAG{};
    std::unique_ptr<TProjektAnmerkungen> anmerkungen;
    TFarbsatz flowChartColours{};
    FlowChartColourGlobals flowChartColourGlobals;
    ProjektTiming timing;
    RunProtocol protokoll;  // the run protocol list and the ".PRT" file
    CheckResultList checkResults;  // the result lines of the project check
    // The settings changed since they were last saved.
    bool projektParamChanged = false;
    // The parts changed since the last save (cleared by the save). A change
    // of the current process is first only pending; MarkCurrentProzessChanged
    // (change_marks.h) enters it.
    TProjektChangeFlags changeFlags;
    bool currentProzessChangePending = false;
    // Requests to rebuild the element lists.
    TListChangedFlags listChanged;

    // Names in order for the element lists (see sorted_indexes.h).
    TNameIndexes nameIndexes;

    // --- run state
    // Run states of processes 1..15 (index p - 1).
    std::unique_ptr<std::array<TProzessRunRec, kMaxProzessRunStates>> runStates;
    std::size_t currentRunState = 0;  // index into runStates
    // The process the interpreter works on is prozesse.CurrentNr().
    // The process whose process variables an unqualified access uses, 1..15;
    // 0 while no process is selected.
    int varAccessProzess = 1;
    // The first run-time error of the current process selection.
    TRunErrorFields runError{};
    // Writes through the variable services since the run started.
    TWriteStatistics writeStats;
    // Reads through the variable services since the run started.
    TReadStatistics readStats;
    // The com-variable list and the exchange with master or slave.
    TComExchangeState comExchange;

    // --- program tables kept with the model
    FixedTable<TTreiberRec, kMaxTreiber> treiber;  // .DRV
    FixedTable<TAddInRec, kMaxAddIns> addIns;      // .ADI

    // --- slots for records whose types belong to other parts
    std::unique_ptr<std::array<IOKarteRunSlot, kMaxIOKarten>> ioKartenRun;
    VisuGroup visu;                                                          // .VS1
    VisuGroup bedfeld;                                                       // .VS2
    std::unique_ptr<std::array<ProfilparamSlot, kMaxProfile>> profilparam;   // .SPR
    std::unique_ptr<std::array<ProfilDatenSlot, kProfilDatenBlocks>> profilDaten1;
    std::unique_ptr<std::array<ProfilDatenSlot, kProfilDatenBlocks>> profilDaten2;
    // Later: statements, conditions, the further procedure/function lists,
    // the protocol list, graph data sets and rings, glyph
    // tables, the file-name tables and the keyword table.

    // --- resets
    void InitSpeicherprozesse();
    void ClearIOKartenRun();
    void ClearIOKarten();
    void ClearVariablen();
    // Data set n (1..31) of a group: cleared, element count 0.
    void ClearVisuDatensatzAndCount(VisuGroup& group, std::size_t n);
    void ClearProzessRunStates();
    void ClearProzessRunState(std::size_t index);  // 0..14
    // The run state of process p (1..15); any other number throws
    // std::out_of_range.
    TProzessRunRec& RunState(int p);
    const TProzessRunRec& RunState(int p) const;
    void ClearVersionen();
    void InitFlowChartColours();

    // Saves the settings as the project file: the project version grows by
    // one, today's date is stored, and the record is written. Only when the
    // write succeeded is the settings change flag cleared and, with a
    // non-zero count, the settings save counter of the project counters
    // increased; false when the file could not be written.
    bool SaveProjektParam(const std::string& prjFile, std::uint16_t count);

    // The run-time card record of card k (1..10).
    IOKarteRunSlot& IOKarteRun(int k);

    // After the .IO file is read: for every stored card the run-time record
    // is cleared and given the delay rate, the rounded base cycle time and
    // the card address; the card's driver library is loaded through
    // LoadTreiberHook; a card with a driver number counts one use of that
    // driver. A driver number outside the driver table counts nothing.
    void PrepareIOKarten();

  private:
    template <class T>
    std::unique_ptr<T> Obtain();

    std::size_t dataMemoryTotal_ = 0;
};

// The program's one model (made once at start-up).
std::unique_ptr<ProjectModel> AllocProjektMemory();

}  // namespace valdoran
