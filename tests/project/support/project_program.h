#pragma once
// A program's project objects (the model, the undo store, the data sets,
// the file-name table and the session over them) and a project filled in
// every part. Free of the test framework: the fuzz seeds fill and save
// their projects with it too.

#include <array>
#include <cstring>
#include <string>

#include "project/code/routine_records.h"
#include "project/model/model.h"
#include "project/settings/project_param_defaults.h"
#include "project/session/project_session.h"
#include "project/settings/project_timing.h"
#include "project/records/record_defaults.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"

namespace valdoran::testing_support {

// What the program makes once: the model, the undo store, the data sets, the
// file-name table and the session over them; project identifiers are 77.
struct ProgramUnderTest {
    ProgramUnderTest() {
        session.services.randomProjektId = [] { return 77; };
    }
    ProjectModel model;
    UndoStore undo;
    VisuDatasets sets{model, undo};
    TProjektFileNameTable names;
    TProjektSession session{model, sets, names};
};

// Puts a text into a data-set element (bytes [at, at + text)).
inline void PutText(VisuDatensatzSlot& set, std::size_t record, std::size_t at,
                    const std::string& text) {
    std::memcpy(set.data() + record * 760 + at, text.data(), text.size());
}

// Something in every part that a project stores, as a loaded project has it
// (its derived settings already set).
inline void FillProject(TProjektSession& s) {
    ProjectModel& m = s.model;
    TProjektParamRec& param = m.param;
    param.projektname = "Anlage";
    param.beschreibung = "Mischanlage mit drei Prozessen";
    param.prozessZahl = 3;
    param.visuDatensaetze = 2;
    param.bedienfeldDatensaetze = 2;
    param.speicherprozZahl = 2;
    param.profilZahl = 1;
    param.basistaktMs = TReal6::From(50.0L);
    param.further2275[8] = 1;  // the 3D view settings exist
    PrepareLoadedProjektParam(param, std::array<std::uint8_t, kFontDescSize>{}, false);
    ApplyProjektScreenScale(param);
    CalcProjektTiming(m);

    const char* names[] = {"", "Haupt", "Mischer", "Pumpe"};
    for (int k = 1; k <= 3; ++k) m.prozesse[k].name = names[k];
    m.prozesse.SelectCurrent(1);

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
    (*m.profilparam)[0][10] = 42;
    std::strcpy(m.anmerkungen->text, "Notiz");

    m.anweisungen->count = 1;
    m.anweisungen->items[1].name = "Start";
    SetRoutineText(m.anweisungen->items[1].text, "Zaehler := 1");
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
            slot[2] = static_cast<std::uint8_t>(set + 1);  // elements in the head
            g->counts[set] = static_cast<std::uint16_t>(set + 1);
            PutText(slot, 1, 12, "Element");
        }
    }
    s.cast->count = 2;
    s.cast->persons[1].name = "Anna";
    s.comMaster[0] = 2;
    s.comSlave[5] = 3;
    s.comThird[7] = 4;
    s.exportParam[100] = 5;
    s.sonderobjekt[20] = 6;
    s.oglProjekt[3] = 7;
    s.oglProjekt[kOglParamChangedAt] = 1;
    s.oglTitel[4] = 8;
    s.oglTitel[kOglParamChangedAt] = 1;
}

}  // namespace valdoran::testing_support
