#pragma once
// A model, its routines and interpreter, with recording fakes of the
// visualisation, scene, speech, media and dictionary services installed in
// the routine context (or none of them), for statements that call the
// visualisation, panel, speech and scene routines.
//
// User variables x, y, z (1..3) start at 0; text variable 1 holds "Hallo",
// 2 "Szene"; visualisation data set 1 of 2 is current and empty.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/routines/register_routines.h"
#include "engine/support/recording_targets.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "project/model/model.h"
#include "project/records/record_defaults.h"
#include "project/visu/visu_datasets.h"

namespace valdoran::testing_support {

class TargetRoutineFixture : public ::testing::Test {
  protected:
    explicit TargetRoutineFixture(bool withServices = true) {
        InstallSysRoutineView(&view);
        SetKeywordLanguage(klEnglish);
        for (const char* name : {"x", "y", "z"}) AddVariable(m, name);
        m.sysvars.SetCount(200);
        m.textvars.SetCount(2);
        m.textvars[1].name = "t1";
        m.textvars[1].text = "Hallo";
        m.textvars[2].name = "t2";
        m.textvars[2].text = "Szene";
        m.param.prozessZahl = 1;
        m.param.visuDatensaetze = 2;
        m.param.bedienfeldDatensaetze = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
        figures.RunningProzessCount = 1;
        InitCastTable(cast);
        RoutineTargets& t = context.targets;
        t.cast = &cast;
        t.visuSets = &sets;
        if (withServices) {
            t.visu = &visu;
            t.scene = &scene;
            t.speech = &speech;
            t.media = &media;
            t.dictionaries = &dictionaries;
        }
        sets.SelectDatensatz(1, 1);
        RegisterAllRoutines(routines.dispatcher, context);
        // Routine error lines whole (the protocol list keeps 80 characters).
        auto list = routines.dispatcher.protocol.writeLine;
        routines.dispatcher.protocol.writeLine = [this, list](std::string_view line) {
            routineLines.emplace_back(line);
            if (list) list(line);
        };
    }
    ~TargetRoutineFixture() override { InstallSysRoutineView(nullptr); }

    Extended V(int n) { return m.variablen[static_cast<std::size_t>(n)].wert.ToExtended(); }
    Extended SysVar(int n) { return m.sysvars[static_cast<std::size_t>(n)].wert.ToExtended(); }

    bool Run(const std::string& source) { return CompileAndRun(in, m, source).value_or(false); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n) out.push_back(m.protokoll.Line(n));
        return out;
    }
    // A protocol or routine error line holds the text.
    bool HasLine(const std::string& part) const {
        std::vector<std::string> lines = Lines();
        lines.insert(lines.end(), routineLines.begin(), routineLines.end());
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Element n of a data set of a group gets that kind; the set's count
    // grows to n.
    VisuRecordSpan AddElement(int group, int set, int n, std::uint8_t kind) {
        VisuGroup& g = group == 1 ? m.visu : m.bedfeld;
        VisuDatensatzSlot& slot = (*g.sets)[static_cast<std::size_t>(set - 1)];
        VisuRecordSpan head = VisuRecord(slot, 0);
        if (GetVisuHeadCount(head) < n) SetVisuHeadCount(head, static_cast<std::uint16_t>(n));
        VisuRecordSpan e = VisuRecord(slot, static_cast<std::size_t>(n));
        e[0] = kind;
        if (group == 1 && set == sets.CurrentNr(1)) sets.SelectDatensatz(1, set);
        return e;
    }

    ProjectModel m;
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    UndoStore undo;
    VisuDatasets sets{m, undo};
    TCastTable cast;
    RecordingVisu visu;
    RecordingScene scene;
    RecordingSpeech speech;
    RecordingMedia media;
    FakeDictionaries dictionaries;
    std::vector<std::string> routineLines;
    RoutineContext context{
        m, in.counters.divByZeroCount, figures.startTicks, figures.RunningProzessCount, fileNames,
        {}};
};

}  // namespace valdoran::testing_support
