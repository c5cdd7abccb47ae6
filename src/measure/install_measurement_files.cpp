/*
 * Builds the storage files and profile memories of one program and connects them to it through
 * hooks on its clock, its input and output, its session and its routine dispatcher. The hooks are
 * lambdas holding plain pointers or references, so the objects behind them are handed to the
 * program's list of services, which keeps them alive. Two file-wide pointers name the objects
 * installed last and answer callers that have no program at hand.
 */
#include "measure/install_measurement_files.h"

#include <memory>

#include "engine/program/program_startup.h"
#include "measure/profiles/profile_routines.h"
#include "measure/profiles/profile_tools.h"
#include "measure/recording/series_file.h"
#include "measure/recording/storage_routines.h"
#include "measure/recording/store_report.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

SpeicherprozessDateien* installed = nullptr;
ProfilSpeicher* installedProfiles = nullptr;

// The storage files and profile memories of one program: the program owns
// them and they end with it, before anything the program outlives (the
// registry of open data files among them).
struct TInstalledMeasurement {
    std::unique_ptr<SpeicherprozessDateien> files;
    std::unique_ptr<ProfilSpeicher> profiles;
    ~TInstalledMeasurement() {
        // The comparison matters when a second program was installed meanwhile: the pointers then
        // name its objects and must stay. The members are destroyed only after this body, so get()
        // still gives the old addresses.
        if (installed == files.get()) installed = nullptr;
        if (installedProfiles == profiles.get()) installedProfiles = nullptr;
    }
};

// The number of a record of the storage-process table, 0 for another one.
int NumberOf(ProjectModel& m, const TSpeicherprozRec& rec) {
    // Records are matched by address, not by content, so a copy of a table record gives 0. Slot 0
    // is not searched, which leaves 0 free to mean "not found".
    for (std::size_t n = 1; n <= kMaxSpeicherprozesse; ++n)
        if (&m.speicherprozesse[n] == &rec) return static_cast<int>(n);
    return 0;
}

}  // namespace

SpeicherprozessDateien& InstallMeasurementFiles(ValdoranProgram& program) {
    ProjectModel& model = program.Model();
    auto owned = std::make_shared<TInstalledMeasurement>();
    owned->files = std::make_unique<SpeicherprozessDateien>(model, program.Clock().stat);
    // The program takes its share before any hook is set; the local pointer ends with this
    // function.
    program.installedServices.push_back(owned);
    SpeicherprozessDateien* files = installed = owned->files.get();
    // Name, reserve and folder are asked from the program at each call, so a later change is seen
    // without installing again.
    files->projektName = [&program] { return program.FileNames().Name(pfName); };
    files->diskReserve = [&program] { return program.Data().param.diskReserve; };
    files->projektFolder = [&program] { return program.FileNames().Name(pfFolder); };

    TStorageSamplingHooks& sampling = program.Clock().hooks.sampling;
    sampling.fillRow = [files](int n, TSpeicherprozRec&, TReal6 time) {
        files->FillSpeicherprozessRow(n, time);
    };
    sampling.storeRecord = [files, &model](int n, TSpeicherprozRec&) {
        bool ok = false;
        const TSpeicherResult result =
            files->StoreSpeicherprozessDatensatz(n, files->CurrentRow(n), ok);
        ReportStoreResult(*files, model, n, result);
    };
    sampling.closeFiles = [files] { files->CloseAllSpeicherprozessFiles(); };
    program.IO().hooks.writeMessreihe = [files](const TMessreihe& series) {
        return WriteMessreiheFile(*files, series);
    };
    program.hooks.closeSpeicherDateien = [files] { files->CloseAllSpeicherprozessFiles(); };
    // A record outside the model's table has no number and is passed over.
    program.Session().services.countSpeicherDatensaetze = [files, &model](TSpeicherprozRec& rec) {
        if (const int n = NumberOf(model, rec); n > 0) files->GetSpeicherprozessDatensatzCount(n);
    };
    RegisterStorageRoutines(program.Routines().dispatcher, model, *files);

    owned->profiles = std::make_unique<ProfilSpeicher>(model, program.Routines().profileMemories,
                                                       program.Clock().stat);
    ProfilSpeicher& profiles = *owned->profiles;
    profiles.base = [&program] { return program.Session().base; };
    RegisterProfileRoutines(program.Routines().dispatcher, profiles);
    // The clock expects a status byte: 0 when the start profiles were loaded, 1 when not.
    program.Clock().hooks.loadProfiles = [&profiles](std::uint8_t& status) {
        status = LoadSpeicherProfile(profiles) ? 0 : 1;
    };
    program.Clock().hooks.clearProfiles = [&profiles] { profiles.Clear(); };
    installedProfiles = &profiles;
    return *files;
}

SpeicherprozessDateien* InstalledMeasurementFiles() {
    return installed;
}

bool RefuseRecordedMessdatei(const std::string& name) {
    // With no program installed the number is 0, and nothing is refused.
    const int n = installed ? installed->RecordingProcessOf(name) : 0;
    if (n == 0) return false;
    ShowFehlerMeldung("Datei wird von Speicherprozess " + std::to_string(n) + " aufgezeichnet");
    return true;
}

ProfilSpeicher* InstalledProfilSpeicher() {
    return installedProfiles;
}

}  // namespace valdoran
