/*
 * Builds the project model, resets its parts, saves the settings and prepares the run-time IO
 * cards. The constructor obtains the large blocks and adds up their sizes; the later methods reuse
 * those blocks in place, so the pointers stay valid from one project to the next. Stored IO cards
 * and their run-time records are separate tables: PrepareIOKarten carries values from the first to
 * the second and has to run after the stored cards are read.
 */
#include "project/model/model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "foundation/time/delay_loop.h"
#include "foundation/time/system_clock.h"
#include "project/model/project_hooks.h"
#include "project/settings/project_param_defaults.h"

namespace valdoran {

std::unique_ptr<ProjectModel> AllocProjektMemory() {
    return std::make_unique<ProjectModel>();
}

template <class T>
std::unique_ptr<T> ProjectModel::Obtain() {
    // Counting and allocating happen together, so a block obtained here can't be missing from the
    // memory total.
    dataMemoryTotal_ += sizeof(T);
    return std::make_unique<T>();  // value-initialised: every byte 0
}

ProjectModel::ProjectModel() {
    // The process slots and the member tables don't pass through Obtain, so their sizes are added
    // by hand; a new member table needs its own term here.
    dataMemoryTotal_ += ProcessTable::kSlots * sizeof(Prozess);
    dataMemoryTotal_ += variablen.kSizeInBytes + sysvars.kSizeInBytes + iovars.kSizeInBytes +
                        textvars.kSizeInBytes + ioKarten.kSizeInBytes +
                        speicherprozesse.kSizeInBytes + treiber.kSizeInBytes + addIns.kSizeInBytes +
                        sizeof wertefelder;
    runStates = Obtain<std::array<TProzessRunRec, kMaxProzessRunStates>>();
    ioKartenRun = Obtain<std::array<IOKarteRunSlot, kMaxIOKarten>>();
    anweisungen = Obtain<TAnweisungTable>();
    bedingungen = Obtain<TBedingungTable>();
    uprocs = Obtain<TProcFuncTable>();
    ufuncs = Obtain<TProcFuncTable>();
    InitAnweisungTable(*anweisungen);
    InitBedingungTable(*bedingungen);
    visu.sets = Obtain<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
    bedfeld.sets = Obtain<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
    profilparam = Obtain<std::array<ProfilparamSlot, kMaxProfile>>();
    profilDaten1 = Obtain<std::array<ProfilDatenSlot, kProfilDatenBlocks>>();
    profilDaten2 = Obtain<std::array<ProfilDatenSlot, kProfilDatenBlocks>>();
    anmerkungen = Obtain<TProjektAnmerkungen>();

    treiber.Clear();
    InitSpeicherprozesse();
    InitFlowChartColours();
    currentRunState = 0;
    prozesse.SelectCurrent(1);
    // The switch is read from param at each call, so settings loaded later take effect. Capturing
    // this is sound because the model can't be copied or moved.
    protokoll.fileSwitch = [this] { return param.protokolldatei != 0; };
    // Writes into the sets obtained above, so it has to follow them.
    ClearVisuDatensatzAndCount(visu, 1);
    ClearVisuDatensatzAndCount(bedfeld, 1);
}

void ProjectModel::InitSpeicherprozesse() {
    // The qualifier is needed because the member of the same name hides the free function.
    valdoran::InitSpeicherprozesse(speicherprozesse.Slots());
}

void ProjectModel::ClearIOKartenRun() {
    for (auto& card : *ioKartenRun) ClearIOKarte(card);
}

void ProjectModel::ClearIOKarten() {
    ioKarten.Clear();
}

void ProjectModel::ClearVariablen() {
    variablen.Clear();
}

void ProjectModel::ClearVisuDatensatzAndCount(VisuGroup& group, std::size_t n) {
    if (n < 1 || n > kVisuDatensaetze) throw std::out_of_range("visualisation data set 1..31");
    (*group.sets)[n - 1].fill(0);
    group.counts[n - 1] = 0;
}

void ProjectModel::ClearProzessRunStates() {
    for (auto& rs : *runStates) rs = TProzessRunRec{};
}

void ProjectModel::ClearProzessRunState(std::size_t index) {
    // Takes the zero-based index, unlike RunState: index 2 clears the state of process 3. An index
    // above 14 throws.
    runStates->at(index) = TProzessRunRec{};
}

TProzessRunRec& ProjectModel::RunState(int p) {
    if (p < 1 || p > static_cast<int>(kMaxProzessRunStates))
        throw std::out_of_range("run state 1..15");
    return (*runStates)[static_cast<std::size_t>(p - 1)];
}

const TProzessRunRec& ProjectModel::RunState(int p) const {
    // Shares the range check with the other overload; the cast only serves to find the element,
    // and nothing is written.
    return const_cast<ProjectModel*>(this)->RunState(p);
}

void ProjectModel::ClearVersionen() {
    versionen = TProjektVersionRec{};
}

void ProjectModel::InitFlowChartColours() {
    flowChartColours = DefaultFlowChartColours();
    flowChartColourGlobals = FlowChartColourGlobals{};
}

bool ProjectModel::SaveProjektParam(const std::string& prjFile, std::uint16_t count) {
    // Version and date are part of the record, so both are set before it is written.
    ++param.projektVersion;
    param.speicherDatum = GetTodayPacked();
    // Returning here leaves projektParamChanged as it was, so settings marked as changed still
    // count as unsaved.
    if (!WriteProjektParam(prjFile, param)) return false;
    projektParamChanged = false;
    if (count != 0) ++versionen.projekt;
    return true;
}

IOKarteRunSlot& ProjectModel::IOKarteRun(int k) {
    if (k < 1 || k > kMaxIOKarten) throw std::out_of_range("IO card 1..10");
    return (*ioKartenRun)[static_cast<std::size_t>(k - 1)];
}

void ProjectModel::PrepareIOKarten() {
    // The rate as it stands: a measurement still under way is not waited for
    // here (a project loads while the window comes up); the card's start
    // sets the rate it measured (InitIOKarte).
    const std::int32_t delayRate = DelayLoopRate;
    // In the default rounding mode, halves go to the even neighbour: 2.5 ms gives 2 and 3.5 ms
    // gives 4.
    const Extended base = std::nearbyint(param.basistaktMs.ToExtended());
    // Limits the value before the cast, since converting a floating value outside the 16-bit range
    // is undefined; 70000 becomes 65535 and a negative time 0.
    const auto cycle = static_cast<std::uint16_t>(std::clamp<Extended>(base, 0, 65535));
    for (std::size_t k = 1; k <= ioKarten.Count(); ++k) {
        const TIOKarteRec& stored = ioKarten[k];
        IOKarteRunSlot& run = IOKarteRun(static_cast<int>(k));
        // Clears up to the end of the configuration block, and must come before the assignments
        // below, which it would wipe out.
        std::memset(IOKarteBytes(run), 0, kIOKonfigAt + kIOKonfigSize);
        run.delayRate = static_cast<std::uint32_t>(delayRate);
        run.konfig.delayRate = static_cast<std::uint32_t>(delayRate);
        run.taktMs = cycle;
        run.konfig.portAdresse = static_cast<std::uint16_t>(stored.portAdresse);
        // The hook may be unset; then no library is loaded, but the use of the driver is still
        // counted below.
        if (LoadTreiberHook) LoadTreiberHook(static_cast<int>(k), stored.treiber.view());
        const int driver = stored.treiberNummer;
        // Testing for at least 1 first keeps a negative number from turning into a huge index in
        // the cast. Two cards with driver 4 raise its count by two.
        if (driver >= 1 && static_cast<std::size_t>(driver) <= treiber.capacity)
            ++treiber[static_cast<std::size_t>(driver)].useCount;
    }
}

}  // namespace valdoran
