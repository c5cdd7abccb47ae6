/*
 * Loads add-in libraries into slots, copies their routine descriptors into the routine tables and
 * serves their variables. Loading has a fixed order: free the slot, resolve the registered file,
 * open it, call info, then init, and only then take over the routines. The slot holds the module
 * by shared pointer, while the callables given to the tables hold it weakly, so freeing the slot
 * disables them. Variable access goes from the table entry to the slot's module and on to the
 * library, and its failures go to the check result hook.
 */
#include "engine/addins/addin_libraries.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/addins/addin_callback.h"
#include "foundation/messages/messages.h"
#include "foundation/text/name_case.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"
#include "foundation/messages/trace.h"
#include "project/code/routine_codes.h"

namespace valdoran {

namespace {

// Serves only as text in the trace; nothing is computed from it.
constexpr std::string_view kDescriptorSizeText = "407";

std::string YesNo(bool b) {
    return b ? "ja" : "nein";
}

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

// The library's file name without folder and extension; "/" counts as a
// separator as "\" does.
std::string LibraryName(std::string_view path) {
    std::string s(path);
    std::replace(s.begin(), s.end(), '/', '\\');
    return GetFileNameBare(s);
}

// The variable's own name: the part of "LIB.NAME" after the first ".", or
// the whole text without a dot.
TShortStr<80> VariablePart(std::string_view name) {
    // Only the first dot splits: "LIB.A.B" gives "A.B".
    const std::size_t dot = name.find('.');
    return TShortStr<80>(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// The length byte is filled in by the library and can claim more than the N characters the field
// holds.
template <std::size_t N>
bool LengthValid(const TShortStr<N>& text) {
    return text.len <= N;
}

// Clearing the whole record makes whatever a library leaves unfilled read as a zero count or an
// empty text.
std::unique_ptr<TAddinInfoRecord> ZeroedInfo() {
    auto info = std::make_unique<TAddinInfoRecord>();
    std::memset(static_cast<void*>(info.get()), 0, sizeof(TAddinInfoRecord));
    return info;
}

}  // namespace

// Returns the first fault found, such as "Parameterzahl 9" or "Parametername 3". All parameter
// names are checked, even those beyond paramCount, because the record is later copied whole into
// the tables.
std::string CheckAddinDescriptor(const TSysRoutineRec& d) {
    if (d.paramCount > kMaxRoutineParams) return "Parameterzahl " + Num(d.paramCount);
    if (!LengthValid(d.name)) return "Name";
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) {
        if (!LengthValid(d.paramNames[k])) return "Parametername " + Num(static_cast<long>(k + 1));
    }
    if (!LengthValid(d.helpText)) return "Hilfetext";
    return {};
}

AddinLibraries::AddinLibraries(SysRoutineTables& tables, TCompilerTables& vars)
    : tables_(tables), vars_(vars) {}

// Freeing the slots writes into the routine tables, so these must outlive this object.
AddinLibraries::~AddinLibraries() {
    UnloadEPLibraries();
}

// Slots count from 1: slot 1 is index 0, slot 20 is index 19, and any other number gives nullptr.
AddinLibraries::Slot* AddinLibraries::SlotAt(int slot) {
    if (slot < 1 || slot > kMaxAddinSlots) return nullptr;
    return &slots_[static_cast<std::size_t>(slot - 1)];
}

const AddinLibraries::Slot* AddinLibraries::SlotAt(int slot) const {
    if (slot < 1 || slot > kMaxAddinSlots) return nullptr;
    return &slots_[static_cast<std::size_t>(slot - 1)];
}

TAddinRegistry AddinLibraries::Registry() const {
    if (hooks.registry) return hooks.registry();
    TAddinRegistry r;
    r.addinsFolder = DefaultAddinsFolder();
    return r;
}

std::shared_ptr<AddinModule> AddinLibraries::Open(const std::string& linuxPath,
                                                  std::string& error) const {
    if (hooks.openModule) return hooks.openModule(linuxPath, error);
    return OpenAddinModule(linuxPath, error);
}

void AddinLibraries::Trace(std::string_view text) const {
    if (traceOn) WriteTraceText(nullptr, text);
}

void AddinLibraries::CheckResult(int kind, int number, std::string_view text) const {
    if (hooks.checkResult) hooks.checkResult(kind, number, text);
}

bool AddinLibraries::makeprogramexternprocfuncdaten(int slot, std::string_view path) {
    Slot* target = SlotAt(slot);
    if (target == nullptr) return false;
    // Raised before the load is tried, so a slot whose load fails counts too; it never goes down
    // again.
    highestCategory_ = std::max(highestCategory_, AddinCategory(slot));
    // The old library goes first and is not brought back when the new one fails to load.
    freeextproclib(slot);
    Trace("Size=" + PadLeft(std::string(kDescriptorSizeText), 5) +
          PadLeft(std::string(kDescriptorSizeText), 5));

    const std::string name = ClipText(path, 80);
    const TAddinRegistry registry = Registry();
    const std::string file = ResolveRegisteredAddin(registry, name);
    if (file.empty()) {
        std::string text =
            "Die Sys-Proc-Datei " + std::string(path) + " konnte nicht geladen werden";
        std::error_code ec;
        // Tells a file that exists but is not registered from one that is missing. With ec, a
        // failed lookup counts as missing instead of throwing.
        if (std::filesystem::is_regular_file(AddinLinuxPath(registry, name), ec)) {
            text += "\r\n" + name + " ist nicht als Addin registriert";
        }
        ShowErrorCaption(nullptr, "Fehler", text);
        return false;
    }

    std::string error;
    std::shared_ptr<AddinModule> module = Open(file, error);
    Trace("Laden:" + YesNo(module != nullptr) +
          PadLeft(Num(module ? static_cast<long>(module->handleValue) : 0), 6));
    if (!module) {
        WriteTraceText(nullptr, "EP-Library-Lade-Fehler 0");
        Trace(error);
        return false;
    }
    // From here on the slot counts as loaded, and the failure returns below leave it so until
    // freeextproclib runs.
    target->module = module;
    target->path = name;

    const TAddinEntries& e = module->entries;
    if (!e.info) {
        CheckResult(0, 0, "DLL-Infoproc nicht gefunden!");
        return false;
    }
    auto info = ZeroedInfo();
    e.info(*info);
    // The count bounds the indexing of info->routines below and in TakeOverRoutines, so it has to
    // be checked before either.
    if (info->count > kMaxAddinRoutines) {
        WriteTraceText(nullptr, "EP-Library-Adress-Fehler ");
        return false;
    }
    Trace("Info ok " + PadLeft(Num(info->count), 2));
    Trace("Adressen:" + YesNo(static_cast<bool>(e.init)));
    if (!e.init) {
        CheckResult(0, 0, "DLL-Initproc nicht gefunden!");
        return false;
    }
    Trace("vor Init ");
    const std::string projectFile = hooks.projectFile ? hooks.projectFile() : std::string();
    const bool initOk = e.init(TShortStr<120>(projectFile), 0, 0, AddinCallbackEntry(),
                               hooks.mainWindow, hooks.instance);
    Trace("Init:" + YesNo(initOk));
    if (!initOk) {
        WriteTraceText(nullptr, "EP-Library-Init-Fehler ");
        return false;
    }
    Trace("Init ok");

    // The library describes itself in the help text of the descriptor behind its last routine:
    // with 5 routines that is routines[5]. When all places are taken there is no such descriptor
    // and the description stays empty.
    if (info->count < kMaxAddinRoutines) {
        target->description = ClipText(info->routines[info->count].helpText.view(), 80);
    }
    TakeOverRoutines(slot, *info, module);
    return true;
}

void AddinLibraries::TakeOverRoutines(int slot, const TAddinInfoRecord& info,
                                      const std::shared_ptr<AddinModule>& module) {
    // k is the library's own routine number, which AddEntry uses to ask for the code. Skipping a
    // descriptor therefore does not shift the numbers of those after it.
    for (int k = 1; k <= info.count; ++k) {
        const TSysRoutineRec& d = info.routines[k - 1];
        Trace(Num(k) + ":" + d.name.str());
        const std::string fault = CheckAddinDescriptor(d);
        if (!fault.empty()) {
            WriteTraceText(nullptr, "EP-Library-Deskriptor-Fehler " + Num(k) + ":" + fault);
            continue;
        }
        // Empty names are only reported; the routine is still taken over.
        if (d.name.empty()) WriteTraceText(nullptr, "Prozedur " + Num(k) + ":Name=0:");
        for (int p = 1; p <= d.paramCount; ++p) {
            if (d.paramNames[p - 1].empty()) {
                WriteTraceText(nullptr, d.name.str() + ":Parname=0:" + Num(p));
            }
        }
        const bool isFunction = d.isFunction != 0;
        const int count = isFunction ? tables_.FunctionCount() : tables_.ProcedureCount();
        // Only the table for this kind is full, so the loop goes on: later descriptors of the
        // other kind may still fit. No entry has been added yet, so none is left without a table
        // row.
        if (count >= kSysRoutineTableCapacity) continue;
        // The flag is brought to 0 or 1 and the counters start at 0, whatever the library put
        // there; CountUsedAddinRoutines relies on usageCount.
        TSysRoutineRec copy = d;
        copy.isFunction = isFunction ? 1 : 0;
        copy.usageCount = 0;
        copy.callCount = 0;
        tables_.AppendAddinRoutine(copy, slot, AddEntry(isFunction, module, k));
    }
}

// Gives 0 when the library has no code for routine k. The caller appends the descriptor all the
// same, as a routine without entry.
std::uint32_t AddinLibraries::AddEntry(bool isFunction, const std::shared_ptr<AddinModule>& module,
                                       int k) {
    if (!module->entries.routine) return 0;
    TAddinRoutineCode code = module->entries.routine(k);
    if (!code) return 0;
    // The entry lives only as long as the library: once freed, a call
    // through an id still held somewhere does nothing.
    std::weak_ptr<AddinModule> alive = module;
    // The lock keeps the module loaded until the call returns, even if its slot is freed in the
    // meantime.
    auto guarded = [alive, code](int argc, TReal6* const* args) -> Extended {
        const auto held = alive.lock();
        return held ? code(argc, args) : 0;
    };
    AddinEntryTable& entries = tables_.AddinEntries();
    if (isFunction) return entries.AddFunction(guarded);
    return entries.AddProcedure([guarded](int argc, TReal6* const* args) { guarded(argc, args); });
}

// Sets only the entry ids to 0. The rows stay in place and keep their slot number, so the
// positions of other routines do not move.
void AddinLibraries::DropEntries(int slot) {
    for (int i = tables_.BuiltinFunctionCount() + 1; i <= tables_.FunctionCount(); ++i) {
        TSysRoutineRec* r = tables_.Function(i);
        if (r->addInLibrary == slot) r->entryAddress = 0;
    }
    for (int i = tables_.BuiltinProcedureCount() + 1; i <= tables_.ProcedureCount(); ++i) {
        TSysRoutineRec* r = tables_.Procedure(i);
        if (r->addInLibrary == slot) r->entryAddress = 0;
    }
}

// The exit entry must run while the module is still held, hence the reset after it. A slot without
// a module returns early, so freeing twice calls exit only once.
void AddinLibraries::freeextproclib(int slot) {
    Slot* s = SlotAt(slot);
    if (s == nullptr || !s->module) return;
    if (s->module->entries.exit) s->module->entries.exit();
    DropEntries(slot);
    s->module.reset();
    s->path.clear();
    s->description.clear();
}

void AddinLibraries::UnloadEPLibraries() {
    for (int slot = 1; slot <= kMaxAddinSlots; ++slot) freeextproclib(slot);
}

// Works on a module of its own that never enters a slot, and calls neither init nor exit. The
// caller's info is written only on success.
bool AddinLibraries::ReadAddinInfo(std::string_view path, TAddinInfoRecord& info) {
    std::error_code ec;
    // dlopen searches the system's library folders for a name without a slash, so the path is made
    // absolute first.
    const std::string linuxPath =
        std::filesystem::absolute(AddinLinuxPath(Registry(), ClipText(path, 80)), ec).string();
    std::string error;
    const std::shared_ptr<AddinModule> module = ec ? nullptr : Open(linuxPath, error);
    if (!module || !module->entries.info) return false;
    auto filled = ZeroedInfo();
    module->entries.info(*filled);
    if (filled->count > kMaxAddinRoutines) return false;
    info = *filled;
    return true;
}

// Rows keep their slot number after the library is freed, so those of an earlier library in this
// slot count as well.
int AddinLibraries::CountUsedAddinRoutines(int slot) const {
    int used = 0;
    for (int i = tables_.BuiltinFunctionCount() + 1; i <= tables_.FunctionCount(); ++i) {
        const TSysRoutineRec* r = tables_.Function(i);
        if (r->addInLibrary == slot && r->usageCount != 0) ++used;
    }
    for (int i = tables_.BuiltinProcedureCount() + 1; i <= tables_.ProcedureCount(); ++i) {
        const TSysRoutineRec* r = tables_.Procedure(i);
        if (r->addInLibrary == slot && r->usageCount != 0) ++used;
    }
    return used;
}

bool AddinLibraries::SlotLoaded(int slot) const {
    const Slot* s = SlotAt(slot);
    return s != nullptr && s->module != nullptr;
}

std::string AddinLibraries::SlotPath(int slot) const {
    const Slot* s = SlotAt(slot);
    return s != nullptr ? s->path : std::string();
}

std::string AddinLibraries::SlotDescription(int slot) const {
    const Slot* s = SlotAt(slot);
    return s != nullptr ? s->description.str() : std::string();
}

// When two slots hold libraries of the same name, the lower slot wins.
int AddinLibraries::FindSlotByLibraryName(std::string_view name) const {
    if (name.empty()) return 0;
    for (int slot = 1; slot <= kMaxAddinSlots; ++slot) {
        if (SlotLoaded(slot) && NamesEqualNoCase(LibraryName(SlotPath(slot)), name)) return slot;
    }
    return 0;
}

// --- add-in variables

const TAddInVarEntry* AddinLibraries::Var(int n) const {
    // The test comes before the cast, which would turn a negative n into a huge index.
    return n >= 1 ? vars_.AddInVar(static_cast<std::size_t>(n)) : nullptr;
}

std::string AddinLibraries::GetAddinVarName(int n) const {
    const TAddInVarEntry* v = Var(n);
    return v != nullptr ? v->name.str() : std::string();
}

// For library 3 and variable number 7 the line reads "Addin:3 Vnr:7" followed by the reason.
void AddinLibraries::VarAccessError(int n, const TAddInVarEntry& v, std::string_view reason) const {
    CheckResult(kAddinVarElementKind, n,
                "Addin:" + Num(v.library) + " Vnr:" + Num(v.varNumber) + std::string(reason));
}

// An unknown n gives nullptr without a message; only a missing library is reported. The raw
// pointer is valid only while the slot keeps its module.
const AddinModule* AddinLibraries::VarModule(int n, const TAddInVarEntry*& v) const {
    v = Var(n);
    if (v == nullptr) return nullptr;
    const Slot* s = SlotAt(v->library);
    if (s == nullptr || !s->module) {
        VarAccessError(n, *v, ":Libhandelerror");
        return nullptr;
    }
    return s->module.get();
}

// The value is set to 0 first, so each failure path leaves 0 behind. ok is only ever cleared, so a
// caller can pass the same flag through several accesses.
void AddinLibraries::GetAddinVarValue(int n, TReal6& value, bool& ok) {
    value = TReal6();
    const TAddInVarEntry* v = nullptr;
    const AddinModule* module = VarModule(n, v);
    if (module == nullptr) {
        ok = false;
        return;
    }
    const auto& get = module->entries.getValue;
    if (!get) {
        VarAccessError(n, *v, ":getvalueProcAddressError");
        ok = false;
        return;
    }
    // A separate flag that starts true: a library that leaves it alone counts as successful, and
    // none can set the caller's ok back to true.
    bool libOk = true;
    const Extended x = get(VariablePart(v->name.view()), v->varNumber, libOk);
    // A result that does not fit the 6-byte real is treated like a refusal by the library.
    const std::optional<TReal6> stored = libOk ? TReal6::TryFrom(x) : std::nullopt;
    if (!stored) {
        VarAccessError(n, *v, ":getValuebyNameError");
        ok = false;
        return;
    }
    value = *stored;
}

// Takes the same way as reading, through VarModule and a flag of its own for the library; ok is
// again only cleared.
void AddinLibraries::SetAddinVarValue(int n, TReal6 value, bool& ok) {
    const TAddInVarEntry* v = nullptr;
    const AddinModule* module = VarModule(n, v);
    if (module == nullptr) {
        ok = false;
        return;
    }
    const auto& set = module->entries.setValue;
    if (!set) {
        VarAccessError(n, *v, ":getvalueProcAddressError");
        ok = false;
        return;
    }
    bool libOk = true;
    set(VariablePart(v->name.view()), v->varNumber, libOk, value);
    if (!libOk) {
        VarAccessError(n, *v, ":setValuebyNameError");
        ok = false;
    }
}

// Goes on after a failure, so one run reports every variable that was not found.
void AddinLibraries::CheckAddinVars(bool& ok) {
    for (int n = 1; n <= AddinVarCount(); ++n) {
        TAddInVarEntry& v = *vars_.AddInVar(static_cast<std::size_t>(n));
        const Slot* s = SlotAt(v.library);
        // Cleared before the library is asked, so a number from an earlier check cannot survive
        // when the library is gone or no longer knows the name.
        v.varNumber = 0;
        if (s == nullptr || !s->module) {
            ShowMessageText(v.name.str() + " dllcheckvar:no libhandle");
        } else if (!s->module->entries.checkVar) {
            ShowMessageText(v.name.str() + " dllcheckvar:no libproc " + "8");
        } else {
            // Starts at 0, so a library that does not fill it in counts as not knowing the name.
            std::uint16_t number = 0;
            s->module->entries.checkVar(VariablePart(v.name.view()), number);
            v.varNumber = number;
        }
        if (v.varNumber == 0) {
            CheckResult(kAddinVarElementKind, n,
                        "Addin:" + Num(v.library) + " Vnr:" + "0" + "; Varname " + v.name.str() +
                            " nicht gefunden");
            ok = false;
        }
    }
}

}  // namespace valdoran
