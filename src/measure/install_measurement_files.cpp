#include "measure/install_measurement_files.h"

#include <memory>

#include "engine/program/program_startup.h"
#include "measure/profiles/profile_routines.h"
#include "measure/profiles/profile_tools.h"
#include "measure/recording/series_file.h"
#include "measure/recording/storage_routines.h"
#include "measure/recording/store_report.h"

namespace valdoran {

namespace {

std::unique_ptr<SpeicherprozessDateien> installed;
std::unique_ptr<ProfilSpeicher> installedProfiles;

// The number of a record of the storage-process table, 0 for another one.
int NumberOf(ProjectModel& m, const TSpeicherprozRec& rec) {
    for (std::size_t n = 1; n <= kMaxSpeicherprozesse; ++n)
        if (&m.speicherprozesse[n] == &rec) return static_cast<int>(n);
    return 0;
}

}  // namespace

SpeicherprozessDateien& InstallMeasurementFiles(ValdoranProgram& program) {
    ProjectModel& model = program.Model();
    installed = std::make_unique<SpeicherprozessDateien>(model, program.Clock().stat);
    SpeicherprozessDateien* files = installed.get();
    files->projektName = [&program] { return program.FileNames().Name(pfName); };
    files->diskReserve = [&program] { return program.Data().param.diskReserve; };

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
    program.Session().services.countSpeicherDatensaetze = [files, &model](TSpeicherprozRec& rec) {
        if (const int n = NumberOf(model, rec); n > 0) files->GetSpeicherprozessDatensatzCount(n);
    };
    RegisterStorageRoutines(program.Routines().dispatcher, model, *files);

    installedProfiles = std::make_unique<ProfilSpeicher>(model, program.Routines().profileMemories,
                                                         program.Clock().stat);
    installedProfiles->base = [&program] { return program.Session().base; };
    RegisterProfileRoutines(program.Routines().dispatcher, *installedProfiles);
    ProfilSpeicher* profiles = installedProfiles.get();
    program.Clock().hooks.loadProfiles = [profiles](std::uint8_t& status) {
        status = LoadSpeicherProfile(*profiles) ? 0 : 1;
    };
    program.Clock().hooks.clearProfiles = [profiles] { profiles->Clear(); };
    return *files;
}

SpeicherprozessDateien* InstalledMeasurementFiles() {
    return installed.get();
}

ProfilSpeicher* InstalledProfilSpeicher() {
    return installedProfiles.get();
}

}  // namespace valdoran
