/*
 * Tests whether a project fits the small target and writes its record files. Both functions work
 * on the same model, but the writer does not ask for the violations itself, so a caller has to do
 * that first. Writing runs in a fixed order and stops at the first failure; files written before
 * it stay on disk.
 */
#include "export/program/cengine_project.h"

#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/files/process_file.h"
#include "project/files/project_files.h"

namespace valdoran {

std::string CEngineProjectViolations(const ProjectModel& m) {
    std::string text;
    if (m.param.prozessZahl > 1) text += "Nur 1 Prozess zulässig!"_cp;
    // IO variables and IO cards are counted separately, so a project that has both gets the same
    // sentence twice.
    for (const std::size_t ioCount : {m.iovars.Count(), m.ioKarten.Count()})
        if (ioCount != 0) text += " Keine IO-Vars zulässig!"_cp;
    if (m.variablen.Count() > 10) text += " Max. 10 Variable zulässig!"_cp;
    if (m.bedingungen && m.bedingungen->count > 5) text += " Max. 5 Bedingungen zulässig!"_cp;
    if (m.anweisungen && m.anweisungen->count > 5) text += " Max. 5 Anweisungen zulässig!"_cp;
    if (m.uprocs && m.uprocs->count > 4) text += " Max. 4 Prozeduren zulässig!"_cp;
    if (m.ufuncs && m.ufuncs->count > 4) text += " Max. 4 Funktionen zulässig!"_cp;
    return text;
}

bool WriteCEngineProject(ProjectModel& m, std::string_view base, std::string& failed) {
    const std::string b(base);
    const auto check = [&failed](bool ok, const std::string& name) {
        if (!ok && failed.empty()) failed = name;
        return ok;
    };
    bool ok = check(m.SaveProjektParam(MapPath(b + ".prj"), 0), b + ".prj");
    ok = ok && check(WriteProzesse(b + ".prz", m.param.prozessZahl, m.prozesse), b + ".prz");
    ok = ok && check(WriteTableFile(b + ".RAV", m.variablen), b + ".RAV");
    // A null list ends the chain with false before check runs, so failed stays empty in that case.
    ok = ok && m.bedingungen && check(WriteBedingungFile(b + ".BE2", *m.bedingungen), b + ".BE2");
    ok = ok && m.anweisungen && check(WriteAnweisungFile(b + ".AN2", *m.anweisungen), b + ".AN2");
    ok = ok && m.ufuncs && check(WriteProcFuncFile(b + ".FN2", *m.ufuncs), b + ".FN2");
    ok = ok && m.uprocs && check(WriteProcFuncFile(b + ".PR2", *m.uprocs), b + ".PR2");
    return ok;
}

}  // namespace valdoran
