#pragma once
// A project built in code (the engine's cycle project) with the check's
// environment and a reader of the result list, for the tests of the check
// and of the usage analysis.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/check/project_check.h"
#include "editing/usage/element_use.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/compile_context.h"
#include "engine/compiler/model_compile_project.h"
#include "project/names/project_text_helpers.h"
#include "project/visu/visu_datasets.h"
#include "engine/support/cycle_project.h"
#include "foundation/messages/messages.h"

namespace valdoran::testing_editing {

class CheckProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }

    bool Check() {
        TCheckEnv env{p.m, CompilerTables(), {}};
        return CheckProjektdaten(env);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const CheckResultList& l = p.m.checkResults;
        for (std::uint16_t n = 1; n <= l.Count(); ++n) lines.push_back(l.Line(n).text);
        return lines;
    }
    // The one line of the list; a test failure when there is not exactly one.
    TCheckResultLine Only() const {
        const CheckResultList& l = p.m.checkResults;
        EXPECT_EQ(l.Count(), 1) << ::testing::PrintToString(Lines());
        return l.Count() >= 1 ? l.Line(1) : TCheckResultLine{};
    }

    // IO variable on card, channel and kind; its number.
    int IOVar(const std::string& name, int card, int channel, int type, bool simulated = false) {
        const std::size_t n = p.m.iovars.Count() + 1;
        p.m.iovars.SetCount(n);
        IOVAR& v = p.m.iovars[n];
        v.name = name;
        v.karte = static_cast<std::int16_t>(card);
        v.kanal = static_cast<std::int16_t>(channel);
        v.ioType = static_cast<std::int16_t>(type);
        v.simulieren = simulated ? 1 : 0;
        return static_cast<int>(n);
    }
    // A procedure (or function) with a source text, compiled as its dialog
    // compiles it: a text that does not compile leaves the code empty.
    int Routine(bool function, const std::string& name, const std::string& source,
                int params = 0) {
        TProcFuncTable& t = function ? *p.m.ufuncs : *p.m.uprocs;
        const int n = ++t.count;
        procfunctyp& r = *t.Find(n);
        ClearProcFuncRec(r);
        r.head.name = name;
        r.head.isFunction = function ? 1 : 0;
        r.head.paramCount = static_cast<std::uint8_t>(params);
        for (int k = 0; k < params; ++k) r.head.paramNames[k] = "p" + std::to_string(k + 1);
        SetRoutineText(r.text, source);
        CompileRoutine(function, n);
        return n;
    }
    // Compiles the routine's source into its code, as its dialog does
    // (again, for routines that call one made after them); false, the code
    // left as it was, when the source does not compile.
    bool CompileRoutine(bool function, int n) {
        procfunctyp& r = *(function ? *p.m.ufuncs : *p.m.uprocs).Find(n);
        const ModelCompileProject project(p.m);
        TCompileContext context(project, CompilerTables());
        TCodeRec code{};
        if (!CompileProcFuncBody(context, function, n, RoutineText(r.text), code).ok) return false;
        r.code = code;
        return true;
    }

    testing_cycle::CycleProject p;
};

// The same for the element commands: fresh usage counts, the data sets of
// the visualisations, and deletions without confirmation questions.
class ElementEditTest : public CheckProjectTest {
  protected:
    void SetUp() override {
        CheckProjectTest::SetUp();
        ElementUse() = TElementUseState{};
        ConfirmationsSettingHook = [] { return false; };
    }
    void TearDown() override {
        ConfirmationsSettingHook = nullptr;
        CheckProjectTest::TearDown();
    }
    std::string LastBox() const {
        return HeadlessBoxes().shown.empty() ? std::string() : HeadlessBoxes().shown.back().text;
    }

    UndoStore undo;
    VisuDatasets sets{p.m, undo};
};

}  // namespace valdoran::testing_editing
