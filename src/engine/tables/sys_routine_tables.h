#pragma once
// The system routine tables: 300 function and 300 procedure descriptors
// (TSysRoutineRec), index 1..300. The built-in routines fill the start of
// each table in their fixed order (engine/tables/sys_routine_catalog.h); add-in
// routines are appended behind them. Compiled code calls a routine by its
// index (operand class 74 procedures, 75 functions).
//
// The tables are program-wide state: the program owns one SysRoutineTables
// and builds it once at start-up, before any add-in library is loaded;
// tests make fresh ones.
//
// Names of the identifier languages: 0 German (the table names), 1 English
// (the built-in routines that have an English name are known by it), 3 the
// identifier dictionary's translation of the German names; any other
// number keeps the German names.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/addins/addin_call.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

inline constexpr int kSysRoutineTableCapacity = 300;

enum TSysNameLanguage : int {
    snGerman = 0,
    snEnglish = 1,
    snDictionary = 3,
};

class SysRoutineTables {
  public:
    // Both tables built.
    SysRoutineTables();

    // Clears all 300 records, fills the built-in routines and sets the
    // built-in count and the count to 52 (functions) or 201 (procedures).
    void BuildSysFunctionTable();
    void BuildSysProcedureTable();
    // Writes the descriptors of the built-in entries again (German names)
    // without clearing and without touching the counts, the usage counts or
    // the call counters; gaps and add-in entries stay as they are.
    void FillSysFunctionTable();
    void FillSysProcedureTable();

    // Record index (1..300); nullptr for any other index.
    TSysRoutineRec* Function(int index);
    const TSysRoutineRec* Function(int index) const;
    TSysRoutineRec* Procedure(int index);
    const TSysRoutineRec* Procedure(int index) const;

    int BuiltinFunctionCount() const { return builtinFunctionCount_; }
    int BuiltinProcedureCount() const { return builtinProcedureCount_; }
    int FunctionCount() const { return functionCount_; }
    int ProcedureCount() const { return procedureCount_; }

    // The table name of a used entry (1..count); "??" for any other index.
    std::string FunctionName(int index) const;
    std::string ProcedureName(int index) const;

    // The first used entry (1..count) whose name equals the text, letter case
    // ignored; 0 when none does. An empty name (a gap) never matches.
    int FindFunction(std::string_view name) const;
    int FindProcedure(std::string_view name) const;

    // The name of a built-in routine in an identifier language (see above);
    // may be empty. Outside the built-in range: empty.
    std::string GetSysFunctionNameIn(int language, int index) const;
    std::string GetSysProcedureNameIn(int language, int index) const;

    // The language switch of the routine names: the built-in entries are
    // filled again with their German names; then, for a language other than
    // 0, each built-in name is replaced by its name in that language where
    // that is not empty. Gaps keep their empty name, so no language makes
    // them callable.
    void ApplyNameLanguage(int language);

    // Add-in libraries. Before the libraries are loaded again: the counts go
    // back to the built-in counts and the add-in entries are forgotten.
    void RestoreBuiltinCounts();
    // Appends a copy of an add-in descriptor to the table its function flag
    // chooses, with library number `slot`, export kind 2, category 30 + slot
    // and the entry id; gives the new index, or 0 when that table is full.
    int AppendAddinRoutine(const TSysRoutineRec& descriptor, int slot, std::uint32_t entryId);
    AddinEntryTable& AddinEntries() { return addinEntries_; }
    const AddinEntryTable& AddinEntries() const { return addinEntries_; }

    // The 300 records of a table as stored in memory.
    std::span<const std::uint8_t> FunctionTableBytes() const;
    std::span<const std::uint8_t> ProcedureTableBytes() const;

  private:
    using Table = std::array<TSysRoutineRec, kSysRoutineTableCapacity>;
    std::unique_ptr<Table> functions_;
    std::unique_ptr<Table> procedures_;
    int builtinFunctionCount_ = 0;
    int builtinProcedureCount_ = 0;
    int functionCount_ = 0;
    int procedureCount_ = 0;
    AddinEntryTable addinEntries_;
};

// The English name of a built-in routine; empty where it has none.
std::string GetSysFunctionEnglishName(int index);
std::string GetSysProcedureEnglishName(int index);

}  // namespace valdoran
