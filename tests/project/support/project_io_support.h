#pragma once
// A program's project objects for the tests of opening, loading and saving,
// a project filled in every part, and the comparison of two open projects
// table by table.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/support/file_test_support.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "project/model/model.h"
#include "project/files/process_file.h"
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

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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

// The stored fields of processes 1..count and 15 of both projects (their
// process files written side by side).
inline bool SameProzesse(const ProjectModel& a, const ProjectModel& b) {
    TempFolder dir;
    const std::string fa = Win(dir / "a.PRZ"), fb = Win(dir / "b.PRZ");
    if (!WriteProzesse(fa, a.param.prozessZahl, a.prozesse)) return false;
    if (!WriteProzesse(fb, b.param.prozessZahl, b.prozesse)) return false;
    return ReadAll(dir / "a.PRZ") == ReadAll(dir / "b.PRZ");
}

template <class Rec, std::size_t N>
bool SameTable(const FixedTable<Rec, N>& a, const FixedTable<Rec, N>& b) {
    return a.Count() == b.Count() &&
           std::memcmp(a.Slots().data(), b.Slots().data(), N * sizeof(Rec)) == 0;
}

// Every table of the two open projects, byte for byte.
inline ::testing::AssertionResult SameProject(const TProjektSession& sa,
                                              const TProjektSession& sb) {
    const ProjectModel& a = sa.model;
    const ProjectModel& b = sb.model;
    auto fail = [](const char* what) { return ::testing::AssertionFailure() << what << " differ"; };
    if (!SameBytes(a.param, b.param)) {
        const auto* x = reinterpret_cast<const std::uint8_t*>(&a.param);
        const auto* y = reinterpret_cast<const std::uint8_t*>(&b.param);
        std::size_t at = 0;
        while (x[at] == y[at]) ++at;
        return fail("settings") << " from offset " << at;
    }
    if (!SameProzesse(a, b)) return fail("processes");
    if (!SameBytes(*a.anweisungen, *b.anweisungen)) return fail("statements");
    if (!SameBytes(*a.bedingungen, *b.bedingungen)) return fail("conditions");
    if (!SameBytes(*a.uprocs, *b.uprocs)) return fail("procedures");
    if (!SameBytes(*a.ufuncs, *b.ufuncs)) return fail("functions");
    if (!SameTable(a.variablen, b.variablen)) return fail("variables");
    if (!SameTable(a.sysvars, b.sysvars)) return fail("system variables");
    if (!SameTable(a.iovars, b.iovars)) return fail("IO variables");
    if (!SameTable(a.textvars, b.textvars)) return fail("text variables");
    if (!SameTable(a.ioKarten, b.ioKarten)) return fail("IO cards");
    if (!SameTable(a.speicherprozesse, b.speicherprozesse)) return fail("storage processes");
    if (!SameBytes(a.versionen, b.versionen)) return fail("counters");
    if (!SameBytes(*a.anmerkungen, *b.anmerkungen)) return fail("notes");
    if (!SameBytes(*a.profilparam, *b.profilparam)) return fail("profiles");
    if (!SameBytes(*a.visu.sets, *b.visu.sets) || a.visu.counts != b.visu.counts)
        return fail("visualisations");
    if (!SameBytes(*a.bedfeld.sets, *b.bedfeld.sets) || a.bedfeld.counts != b.bedfeld.counts)
        return fail("control panels");
    if (!SameBytes(*sa.cast, *sb.cast)) return fail("cast");
    if (sa.comMaster != sb.comMaster || sa.comSlave != sb.comSlave || sa.comThird != sb.comThird)
        return fail("connections");
    if (sa.exportParam != sb.exportParam) return fail("export settings");
    if (sa.sonderobjekt != sb.sonderobjekt) return fail("special object");
    if (sa.oglProjekt != sb.oglProjekt || sa.oglTitel != sb.oglTitel)
        return fail("OpenGL parameters");
    return ::testing::AssertionSuccess();
}

}  // namespace valdoran::testing_support
