#pragma once
// A model with every theme's routines registered and an interpreter that
// compiles and runs statement texts against it, for tests that follow a
// routine from the statement that calls it to what it leaves: variables,
// text variables, protocol lines, boxes and files. Boxes go to the headless
// sink, which the fixture clears; the project folder is a fresh folder.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/routines/register_routines.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

// Base: ::testing::Test, or TestWithParam<...> for a table of statements.
template <class Base = ::testing::Test>
class RoutineStatementBase : public Base {
  protected:
    RoutineStatementBase() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        InstallSysRoutineView(&view);
        RegisterAllRoutines(routines.dispatcher, context);
        SetKeywordLanguage(klEnglish);
        m.sysvars.SetCount(200);
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
        fileNames[pfFolder] = WindowsPathOf(folder.path()) + "\\";
        // Routine error lines are kept whole besides their 80 characters in
        // the protocol list.
        SysRoutineProtocolHooks& protocol = routines.dispatcher.protocol;
        protocol.writeLine = [this, next = protocol.writeLine](std::string_view line) {
            routineLines.emplace_back(line);
            if (next) next(line);
        };
    }
    ~RoutineStatementBase() override {
        InstallSysRoutineView(nullptr);
        ResetMessageService();
        HeadlessBoxes().Clear();
    }

    // Appends text variable `name` holding `text`; its number.
    int AddTextVar(const std::string& name, const std::string& text = {}) {
        const std::size_t n = m.textvars.Count() + 1;
        m.textvars.SetCount(n);
        m.textvars[n].name = name;
        m.textvars[n].text = text;
        return static_cast<int>(n);
    }
    int AddVar(const std::string& name, Extended value = 0) {
        return AddVariable(m, name, value);
    }
    Extended Var(int n) const { return m.variablen[static_cast<std::size_t>(n)].wert.ToExtended(); }
    std::string Text(int n) const { return m.textvars[static_cast<std::size_t>(n)].text.str(); }

    // Compiles and runs a statement; false when either fails.
    bool Run(const std::string& source) { return CompileAndRun(in, m, source).value_or(false); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n) out.push_back(m.protokoll.Line(n));
        return out;
    }
    // Whether a protocol line or a whole routine error line holds the text.
    ::testing::AssertionResult HasLine(const std::string& part) const {
        std::string all;
        std::vector<std::string> lines = Lines();
        lines.insert(lines.end(), routineLines.begin(), routineLines.end());
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return ::testing::AssertionSuccess();
            all += "\n  " + line;
        }
        return ::testing::AssertionFailure() << "no line holds \"" << part << "\":" << all;
    }
    const std::deque<TShownBox>& Boxes() const { return HeadlessBoxes().shown; }
    // The bytes of a file below the project folder ("" when it is missing).
    std::string FileBytes(const std::string& relative) const {
        std::ifstream in(folder / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> routineLines;  // whole routine error lines
    TempFolder folder;
    ProjectModel m;
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    RoutineContext context{
        m, in.counters.divByZeroCount, figures.startTicks, figures.RunningProzessCount, fileNames,
        {}};
};

using RoutineStatementFixture = RoutineStatementBase<>;

}  // namespace valdoran::testing_support
