#pragma once
// One loaded add-in library, seen through its entries.
//
// The entries are callables so that the loader does not care whether they
// come from a shared object (OpenAddinModule, through dlopen and the C
// interface of addins/include/valdoran_addin.h) or from a test. An empty
// callable is an entry the library does not have.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/system/dynamic_library.h"
#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/code/routine_descriptor.h"
#include "valdoran_addin.h"

namespace valdoran {

inline constexpr int kMaxAddinRoutines = VALDORAN_ADDIN_MAX_ROUTINES;  // 180

// What the information entry fills: the count, the routine descriptors and,
// behind the last of them, the descriptor whose help text describes the
// library.
VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TAddinInfoRecord {
    std::uint16_t reserved;
    std::uint16_t count;
    TSysRoutineRec routines[kMaxAddinRoutines];
};
VALDORAN_PACKED_END

static_assert(sizeof(TAddinInfoRecord) == 73264);
static_assert(offsetof(TAddinInfoRecord, count) == 2);
static_assert(offsetof(TAddinInfoRecord, routines) == 4);
static_assert(sizeof(TAddinInfoRecord) == sizeof(valdoran_addin_info_record));
static_assert(sizeof(TSysRoutineRec) == sizeof(valdoran_addin_descriptor));
static_assert(offsetof(valdoran_addin_descriptor, is_function) == 21);
static_assert(offsetof(valdoran_addin_descriptor, library) == 22);
static_assert(offsetof(valdoran_addin_descriptor, param_count) == 23);
static_assert(offsetof(valdoran_addin_descriptor, param_kinds) == 27);
static_assert(offsetof(valdoran_addin_descriptor, param_display) == 43);
static_assert(offsetof(valdoran_addin_descriptor, param_names) == 59);
static_assert(offsetof(valdoran_addin_descriptor, help) == 147);
static_assert(offsetof(valdoran_addin_descriptor, call_count) == 397);
static_assert(offsetof(valdoran_addin_descriptor, export_kind) == 401);
static_assert(offsetof(valdoran_addin_descriptor, category) == 402);
static_assert(offsetof(valdoran_addin_descriptor, entry) == 403);
static_assert(sizeof(TReal6) == sizeof(valdoran_real6));

// The code of one add-in routine (see addin_call.h for how it is called).
using TAddinRoutineCode = std::function<Extended(int argc, TReal6* const* args)>;

struct TAddinEntries {
    // 1: fills the (zeroed) record.
    std::function<void(TAddinInfoRecord& info)> info;
    // 2: project file, two reserved zeros, the program's callback, the main
    // window reference, the instance value; true when the library is ready.
    std::function<bool(const TShortStr<120>& projectFile, std::int32_t reserved1,
                       std::int32_t reserved2, valdoran_addin_callback callback, void* mainWindow,
                       std::uint16_t instance)>
        init;
    // 3
    std::function<void()> exit;
    // 6, 7, 8: ok is true on entry and cleared by the library on failure.
    std::function<Extended(const TShortStr<80>& name, std::uint16_t number, bool& ok)> getValue;
    std::function<void(const TShortStr<80>& name, std::uint16_t number, bool& ok,
                       const TReal6& value)>
        setValue;
    std::function<void(const TShortStr<80>& name, std::uint16_t& number)> checkVar;
    // The code of descriptor k (1..count); an empty callable when none.
    std::function<TAddinRoutineCode(int k)> routine;
};

struct AddinModule {
    TAddinEntries entries;
    // The number that traces show for the loaded library.
    unsigned handleValue = 0;
    // The shared object behind the entries; none for a module made in code.
    std::unique_ptr<DynLib> lib;
};

// Loads the shared object at an absolute Linux path and binds the entries
// it exports. nullptr, with the loader's text in `error`, when it cannot be
// loaded.
std::shared_ptr<AddinModule> OpenAddinModule(const std::string& linuxPath, std::string& error);

}  // namespace valdoran
