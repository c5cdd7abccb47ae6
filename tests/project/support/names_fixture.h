/*
 * Gives each test a fresh project model and a fake set of system routines. The fixture resets the
 * hooks, installs the fake tables as the routine view and then makes the model, so the code under
 * test finds its routines through the hook while the test fills the tables directly. The Add
 * helpers append a record with just a name and return a reference to it, through which a test sets
 * further fields. Teardown takes the view out again before the fixture and its tables are
 * destroyed.
 */
#pragma once
// A small project for the tests of the name and variable services: helpers
// that add elements, fake system routine tables, and a fixture that puts
// every hook back and collects the messages shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"
#include "project/model/access_hooks.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"
#include "project/code/sys_routine_view.h"

namespace valdoran::testing_fixture {

class FakeRoutineTables : public TSysRoutineView {
  public:
    std::vector<TSysRoutineRec> functions, procedures;

    // The reference points into a vector, so a later Add to the same table can leave it dangling.
    // Set the fields of one routine before adding the next.
    TSysRoutineRec& Add(TSysRoutineTable t, std::string_view name) {
        TSysRoutineRec r{};
        r.name = name;
        r.isFunction = t == TSysRoutineTable::Functions;
        // Starts above 0 so that a reset of the call counts can be seen.
        r.callCount = 7;
        List(t).push_back(r);
        return List(t).back();
    }
    int Count(TSysRoutineTable t) const override {
        return static_cast<int>(const_cast<FakeRoutineTables*>(this)->List(t).size());
    }
    const TSysRoutineRec* Routine(TSysRoutineTable t, int n) const override {
        // Routine numbers start at 1: with two entries, 1 and 2 give slots 0 and 1, while 0 and 3
        // give null.
        if (n < 1 || n > Count(t)) return nullptr;
        return &const_cast<FakeRoutineTables*>(this)->List(t)[static_cast<std::size_t>(n - 1)];
    }
    void ResetCallCounts() override {
        for (auto& r : functions) r.callCount = 0;
        for (auto& r : procedures) r.callCount = 0;
    }

  private:
    std::vector<TSysRoutineRec>& List(TSysRoutineTable t) {
        return t == TSysRoutineTable::Functions ? functions : procedures;
    }
};

class NamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAccessHooks();
        ResetProjectHooks();
        ResetMessageService();
        ResetTextHooks();
        HeadlessBoxes().Clear();
        InstallSysRoutineView(&routines);
        m = std::make_unique<ProjectModel>();
    }
    void TearDown() override {
        // The hook holds a pointer to a member of this fixture, so it must not outlive the test.
        InstallSysRoutineView(nullptr);
        ResetAccessHooks();
        HeadlessBoxes().Clear();
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const TShownBox& b : HeadlessBoxes().shown) out.push_back(b.text);
        return out;
    }

    SYSVAR& AddSysVar(std::string_view name) {
        SYSVAR v{};
        v.name = name;
        return m->sysvars[m->sysvars.Append(v)];
    }
    // System variables 1..n named "S1".. and the process variables' own names
    // "PVar1".. from 43 on.
    void FillSysVars(int n) {
        // Counts on from what the table already holds, and adds nothing if that is n or more.
        while (static_cast<int>(m->sysvars.Count()) < n) {
            const int k = static_cast<int>(m->sysvars.Count()) + 1;
            // Numbers 43 to 192 become PVar1 to PVar150; from 193 on the names go back to the S
            // form, as in S193.
            AddSysVar(k >= 43 && k <= 192 ? "PVar" + std::to_string(k - 42)
                                          : "S" + std::to_string(k));
        }
    }
    AVAR& AddVar(std::string_view name) {
        AVAR v{};
        v.name = name;
        return m->variablen[m->variablen.Append(v)];
    }
    IOVAR& AddIOVar(std::string_view name) {
        IOVAR v{};
        v.name = name;
        return m->iovars[m->iovars.Append(v)];
    }
    TTextVarRec& AddTextVar(std::string_view name) {
        TTextVarRec v{};
        v.name = name;
        return m->textvars[m->textvars.Append(v)];
    }
    procfunctyp& AddRoutine(TProcFuncTable& t, std::string_view name) {
        // The count is raised first, so that Find is asked for a number already in use. Its result
        // is used unchecked, so the table must still have room.
        procfunctyp& r = *t.Find(++t.count);
        r.head.name = name;
        return r;
    }

    FakeRoutineTables routines;
    std::unique_ptr<ProjectModel> m;
};

}  // namespace valdoran::testing_fixture
