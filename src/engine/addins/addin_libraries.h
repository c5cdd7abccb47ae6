#pragma once
// Add-in libraries ("EP-Library" in the messages) and add-in variables.
//
// The program has 20 library slots. Loading a library into a slot
// (makeprogramexternprocfuncdaten) calls its information and init entries
// and appends its routine descriptors to the routine tables behind the
// built-in routines, where programs call them like built-in ones. A library
// may also serve add-in variables, named in program texts in double quotes
// as "LIB.NAME": LIB is the library's file name without folder and
// extension, NAME the library's own name for the value.
//
// The program owns one AddinLibraries beside its routine tables; tests make
// fresh ones. Its destructor frees every library.
//
// --- Add-in variables ----------------------------------------------------
//
// The compiler enters every "LIB.NAME" it meets in the program-wide table
// of add-in variables (TCompilerTables, engine/compiler/compiler_tables.h),
// with the slot that LibraryByName gives for LIB (this object is the
// compiler's TAddInLibraries once InstallAddinHooks has run). At run time
// the variable is read and written by its number in that table:
//   GetAddinVarValue(n, value, ok)   SetAddinVarValue(n, value, ok)
// (ok true on entry, cleared on failure; a failed read gives 0). The
// numbers that the libraries give their variables become valid only after
// CheckAddinVars, which the project check calls after compiling the whole
// project.
//
// --- Hooks (members of `hooks`; empty ones act as noted) -----------------
//   openModule   loads a library by its Linux path; empty: OpenAddinModule
//                (dlopen)
//   registry     which libraries may be loaded (addin_registry.h); empty:
//                only those in DefaultAddinsFolder()
//   projectFile  the open project's file, handed to init; empty: ""
//   checkResult  a line of the check result list (element kind, number,
//                text); empty: the line is dropped
//   mainWindow, instance   handed to init; default none and 0
// The writes of the libraries go through AddinWriteHook (addin_callback.h).
//
// Messages go to the trace output (WriteTraceText): failure texts always,
// the progress lines only while traceOn is set.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/addins/addin_module.h"
#include "engine/addins/addin_registry.h"
#include "engine/compiler/compile_project.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/tables/sys_routine_tables.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kMaxAddinSlots = 20;
inline constexpr int kMaxAddinVars = 80;
// Element kind of add-in variables in check result lines.
inline constexpr int kAddinVarElementKind = 64;

struct TAddinHooks {
    std::function<std::shared_ptr<AddinModule>(const std::string& linuxPath, std::string& error)>
        openModule;
    std::function<TAddinRegistry()> registry;
    std::function<std::string()> projectFile;
    std::function<void(int kind, int number, std::string_view text)> checkResult;
    void* mainWindow = nullptr;
    std::uint16_t instance = 0;
};

// Why a descriptor handed back by a library cannot be taken over; empty
// when it can. Checked: the parameter count (at most 8) and the length
// bytes of the name, the parameter names and the help text.
std::string CheckAddinDescriptor(const TSysRoutineRec& descriptor);

class AddinLibraries : public TAddInLibraries {
  public:
    // The routine tables to extend and the add-in variable table to serve.
    explicit AddinLibraries(SysRoutineTables& tables, TCompilerTables& vars = CompilerTables());
    ~AddinLibraries() override;
    AddinLibraries(const AddinLibraries&) = delete;
    AddinLibraries& operator=(const AddinLibraries&) = delete;

    TAddinHooks hooks;
    bool traceOn = false;

    // --- libraries

    // Loads the library that `path` names into slot 1..20, after freeing the
    // one held there, and appends its descriptors to the routine tables.
    // True when its routines were taken over. A library that is not
    // registered, cannot be loaded, lacks its information or init entry,
    // describes more than 180 routines or refuses its init contributes
    // nothing; its slot stays loaded when only its entries failed. A
    // descriptor that fails CheckAddinDescriptor, or finds its table full
    // (300), is left out.
    bool makeprogramexternprocfuncdaten(int slot, std::string_view path);
    // Calls the exit entry of the slot's library, if any, and frees it. Its
    // routines stay in the tables, but their entries are gone: a call fails
    // as a routine without entry.
    void freeextproclib(int slot);
    // freeextproclib for every slot.
    void UnloadEPLibraries();
    // Loads the library at path, calls only its information entry and frees
    // it again; false when it cannot be loaded, lacks the entry or describes
    // more than 180 routines. For listing a library the user picks before
    // registering it: the registry is not asked.
    bool ReadAddinInfo(std::string_view path, TAddinInfoRecord& info);
    // The slot's routines (functions and procedures) whose usage count is not 0.
    int CountUsedAddinRoutines(int slot) const;

    bool SlotLoaded(int slot) const;
    // The path the slot was loaded from and the library's description
    // (first 80 characters of the text behind its descriptors).
    std::string SlotPath(int slot) const;
    std::string SlotDescription(int slot) const;
    // The loaded slot whose library file name (no folder, no extension)
    // equals the name, letter case ignored; 0 when none.
    int FindSlotByLibraryName(std::string_view name) const;
    int LibraryByName(std::string_view upperName) const override {
        return FindSlotByLibraryName(upperName);
    }
    // 30 + the highest slot loaded into so far.
    int HighestAddinCategory() const { return highestCategory_; }

    // --- add-in variables (see above)

    int AddinVarCount() const { return static_cast<int>(vars_.AddInVarCount()); }
    // The name of entry n; empty for any other number.
    std::string GetAddinVarName(int n) const;

    void GetAddinVarValue(int n, TReal6& value, bool& ok);
    void SetAddinVarValue(int n, TReal6 value, bool& ok);
    // Asks each entry's library for the number of its name and stores it;
    // ok false when any number stays 0.
    void CheckAddinVars(bool& ok);

  private:
    struct Slot {
        std::shared_ptr<AddinModule> module;
        std::string path;
        TShortStr<80> description;
    };

    Slot* SlotAt(int slot);
    const Slot* SlotAt(int slot) const;
    TAddinRegistry Registry() const;
    std::shared_ptr<AddinModule> Open(const std::string& linuxPath, std::string& error) const;
    void Trace(std::string_view text) const;
    void CheckResult(int kind, int number, std::string_view text) const;
    void TakeOverRoutines(int slot, const TAddinInfoRecord& info,
                          const std::shared_ptr<AddinModule>& module);
    std::uint32_t AddEntry(bool isFunction, const std::shared_ptr<AddinModule>& module, int k);
    void DropEntries(int slot);
    const TAddInVarEntry* Var(int n) const;
    void VarAccessError(int n, const TAddInVarEntry& v, std::string_view reason) const;
    // Variable n and the module of its library; reports a missing library
    // (":Libhandelerror") and gives nullptr when either is missing.
    const AddinModule* VarModule(int n, const TAddInVarEntry*& v) const;

    SysRoutineTables& tables_;
    std::array<Slot, kMaxAddinSlots> slots_;
    TCompilerTables& vars_;
    int highestCategory_ = 30;
};

}  // namespace valdoran
