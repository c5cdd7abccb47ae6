/*
 * Decides whether two open projects hold the same data, for instance one that was saved and its
 * reloaded copy. SameProject goes through the settings, the processes, the model's tables and then
 * the session's own blocks, and stops at the first part that differs, naming it in the failure.
 * Most parts are compared as raw memory, while the processes are written to temporary files and
 * compared as file content.
 */
#pragma once
// The tests of opening, loading and saving: the program's project objects
// and a project filled in every part (project_program.h), and the
// comparison of two open projects table by table.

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
#include "project/support/project_program.h"

namespace valdoran::testing_support {

// Compares the whole memory of the object, padding and unused entries included. T must therefore
// be a flat record: a pointer or a container in it would be compared by address and not by
// content.
template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The stored fields of processes 1..count and 15 of both projects (their
// process files written side by side).
inline bool SameProzesse(const ProjectModel& a, const ProjectModel& b) {
    TempFolder dir;
    // The writer takes the Windows form of a name, while ReadAll below takes the plain path of the
    // same file.
    const std::string fa = Win(dir / "a.PRZ"), fb = Win(dir / "b.PRZ");
    // A failed write counts as a difference, so two projects that cannot be written never pass as
    // equal.
    if (!WriteProzesse(fa, a.param.prozessZahl, a.prozesse)) return false;
    if (!WriteProzesse(fb, b.param.prozessZahl, b.prozesse)) return false;
    return ReadAll(dir / "a.PRZ") == ReadAll(dir / "b.PRZ");
}

// All N slots are compared, also those beyond the count. Two tables with the same used records
// still differ if an unused slot holds leftovers from a deleted one.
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
        // The search needs no end check: SameBytes has just found a difference, so the loop stops
        // inside the record.
        std::size_t at = 0;
        while (x[at] == y[at]) ++at;
        return fail("settings") << " from offset " << at;
    }
    if (!SameProzesse(a, b)) return fail("processes");
    // The large tables are held through pointers. They are dereferenced here, as comparing the
    // pointers themselves would make any two projects differ.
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
    // The element counts are kept apart from the bytes of the data sets, so both have to match.
    if (!SameBytes(*a.visu.sets, *b.visu.sets) || a.visu.counts != b.visu.counts)
        return fail("visualisations");
    if (!SameBytes(*a.bedfeld.sets, *b.bedfeld.sets) || a.bedfeld.counts != b.bedfeld.counts)
        return fail("control panels");
    // From here on the parts belong to the session and not to the model.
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
