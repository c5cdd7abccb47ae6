// Projects as the program saves them: a new one, and one with something in
// every part; each folder packed into one input.

#include <cstring>
#include <memory>
#include <stdexcept>

#include "files/file_set.h"
#include "files/project_files.h"
#include "foundation/files/container.h"
#include "foundation/files/path_map.h"
#include "project/files/project_files.h"
#include "project/model/model.h"
#include "project/records/record_defaults.h"
#include "project/session/project_io.h"
#include "project/session/project_session.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

struct TSeedProgram {
    ProjectModel model;
    UndoStore undo;
    VisuDatasets sets{model, undo};
    TProjektFileNameTable names;
    TProjektSession session{model, sets, names};
};

// Something in every part the project stores.
void Fill(TProjektSession& s) {
    ProjectModel& m = s.model;
    m.param.projektname = "Anlage";
    m.param.prozessZahl = 3;
    m.param.visuDatensaetze = 2;
    m.param.bedienfeldDatensaetze = 1;
    m.param.speicherprozZahl = 2;
    m.param.profilZahl = 1;
    const char* names[] = {"", "Haupt", "Mischer", "Pumpe"};
    for (int k = 1; k <= 3; ++k) m.prozesse[k].name = names[k];
    m.variablen.SetCount(2);
    m.variablen[1].name = "Zaehler";
    m.variablen[1].anfangswert = TReal6::From(4.5L);
    m.variablen[2].name = "Druck";
    m.iovars.SetCount(1);
    m.iovars[1].name = "Motor";
    m.iovars[1].karte = 1;
    m.textvars.SetCount(1);
    m.textvars[1].name = "Meldung";
    m.textvars[1].text = "Tank voll";
    m.ioKarten.SetCount(1);
    m.ioKarten[1].kartenname = "Karte A";
    m.speicherprozesse.SetCount(2);
    m.speicherprozesse[2].name = "Messung";
    for (std::size_t k = 0; k < kMaxProfile; ++k)
        InitProfilRec(static_cast<int>(k + 1), (*m.profilparam)[k]);
    std::strcpy(m.anmerkungen->text, "Notiz");
    m.anweisungen->count = 1;
    m.anweisungen->items[1].name = "Start";
    m.bedingungen->count = 2;
    m.bedingungen->items[2].name = "Taster";
    m.bedingungen->items[2].text = "Zaehler > 3";
    m.uprocs->count = 1;
    m.uprocs->Find(1)->head.name = "Fuellen";
    m.ufuncs->count = 1;
    m.ufuncs->Find(1)->head.name = "Menge";
    for (VisuGroup* g : {&m.visu, &m.bedfeld}) {
        for (std::size_t set = 0; set < 2; ++set) {
            VisuDatensatzSlot& slot = (*g->sets)[set];
            slot.fill(0);
            slot[2] = static_cast<std::uint8_t>(set + 1);
            g->counts[set] = static_cast<std::uint16_t>(set + 1);
            std::memcpy(slot.data() + 760 + 12, "Element", 7);
        }
    }
    s.cast->count = 2;
    s.cast->persons[1].name = "Anna";
    s.comMaster[0] = 2;
    s.comSlave[5] = 3;
    s.exportParam[100] = 5;
    s.sonderobjekt[20] = 6;
    s.oglProjekt[3] = 7;
    s.oglProjekt[kOglParamChangedAt] = 1;
    s.oglTitel[4] = 8;
    s.oglTitel[kOglParamChangedAt] = 1;
}

}  // namespace

VALDORAN_FUZZ_SEEDS(project_load) {
    for (const bool filled : {false, true}) {
        const std::string dir = fuzz::ScratchPath(filled ? "seed-filled" : "seed-new");
        const std::string name(fuzz::kProjectName);
        fuzz::WriteFileSet(dir, name, {});
        const std::string base = WindowsPathOf(dir) + "\\" + name;
        auto p = std::make_unique<TSeedProgram>();
        p->session.services.randomProjektId = [] { return 77; };
        if (!OpenProjektChecked(p->session, true, base)) throw std::runtime_error("no new project");
        if (filled) {
            Fill(p->session);
            if (!ResetAndSaveProjekt(p->session)) throw std::runtime_error("the project was not saved");
            TStatusRecBytes status{};
            status[0] = 1;
            status[4] = 9;
            if (!WriteStatusFile(base + ".mcf", status) || !WriteStatusFile(base + ".scf", status))
                throw std::runtime_error("the status files were not written");
            // The container of outside files, as packing the project's
            // resources writes it.
            for (const char* file : {"logo.txt", "hilfe.txt"}) {
                fuzz::WriteFileSet(dir + "/outside", file, {{"", std::string("Inhalt von ") + file}});
                if (AppendFileToContainer(base + ".RSX", WindowsPathOf(dir + "/outside") + "\\" + file,
                                          file) != 1)
                    throw std::runtime_error("the container was not written");
            }
        }
        fuzz::WriteSeed(folder, filled ? "filled" : "new",
                        fuzz::PackFileSet(dir, name, fuzz::kProjectSuffixes));
    }
}
