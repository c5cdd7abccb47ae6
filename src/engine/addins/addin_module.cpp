/*
 * Turns a shared library into an AddinModule whose entries are plain callables. OpenAddinModule
 * opens the library, then BindEntries looks up each exported symbol and wraps the ones it finds in
 * a lambda that converts between the program's types and the C interface. The lambdas hold raw
 * code addresses, so they can be called only while the DynLib kept in the same module is alive.
 */
#include "engine/addins/addin_module.h"

#include <cstring>

namespace valdoran {

namespace {

// A null result makes the caller's if skip the binding, which leaves that callable empty.
template <typename Fn>
Fn EntryOf(const DynLib& lib, const char* name) {
    return reinterpret_cast<Fn>(lib.Symbol(name));
}

// The program's short texts and the library's are the same bytes.
template <typename CText, std::size_t N>
const CText* AsCText(const TShortStr<N>& text) {
    // The pointer is only reinterpreted, so a different size would let the library read past the
    // text or miss its end.
    static_assert(sizeof(CText) == sizeof(TShortStr<N>));
    return reinterpret_cast<const CText*>(&text);
}

void BindEntries(const DynLib& lib, TAddinEntries& e) {
    if (auto f = EntryOf<valdoran_addin_info_fn>(lib, VALDORAN_ADDIN_INFO_ENTRY)) {
        e.info = [f](TAddinInfoRecord& info) {
            f(reinterpret_cast<valdoran_addin_info_record*>(&info));
        };
    }
    if (auto f = EntryOf<valdoran_addin_init_fn>(lib, VALDORAN_ADDIN_INIT_ENTRY)) {
        e.init = [f](const TShortStr<120>& projectFile, std::int32_t r1, std::int32_t r2,
                     valdoran_addin_callback callback, void* mainWindow, std::uint16_t instance) {
            return f(AsCText<valdoran_text120>(projectFile), r1, r2, callback, mainWindow,
                     instance) != 0;
        };
    }
    if (auto f = EntryOf<valdoran_addin_exit_fn>(lib, VALDORAN_ADDIN_EXIT_ENTRY)) {
        e.exit = [f] { f(); };
    }
    if (auto f = EntryOf<valdoran_addin_get_value_fn>(lib, VALDORAN_ADDIN_GET_VALUE_ENTRY)) {
        e.getValue = [f](const TShortStr<80>& name, std::uint16_t number, bool& ok) {
            // The flag crosses the C interface as one byte and is copied back after the call; a
            // library may set any nonzero value for true.
            std::uint8_t flag = ok ? 1 : 0;
            const Extended v = f(AsCText<valdoran_text80>(name), number, &flag);
            ok = flag != 0;
            return v;
        };
    }
    if (auto f = EntryOf<valdoran_addin_set_value_fn>(lib, VALDORAN_ADDIN_SET_VALUE_ENTRY)) {
        e.setValue = [f](const TShortStr<80>& name, std::uint16_t number, bool& ok,
                         const TReal6& value) {
            std::uint8_t flag = ok ? 1 : 0;
            // The library gets a pointer to this local copy, so nothing it writes there reaches
            // the caller's const value.
            valdoran_real6 v;
            std::memcpy(v.bytes, value.bytes, sizeof v.bytes);
            f(AsCText<valdoran_text80>(name), number, &flag, &v);
            ok = flag != 0;
        };
    }
    if (auto f = EntryOf<valdoran_addin_check_var_fn>(lib, VALDORAN_ADDIN_CHECK_VAR_ENTRY)) {
        e.checkVar = [f](const TShortStr<80>& name, std::uint16_t& number) {
            f(AsCText<valdoran_text80>(name), &number);
        };
    }
    if (auto f = EntryOf<valdoran_addin_routine_lookup_fn>(lib, VALDORAN_ADDIN_ROUTINE_ENTRY)) {
        e.routine = [f](int k) -> TAddinRoutineCode {
            // The range is checked before the cast to 16 bits; otherwise k = 65537 would wrap to 1
            // and return the wrong routine.
            if (k < 1 || k > kMaxAddinRoutines) return {};
            const valdoran_addin_routine_fn code = f(static_cast<std::uint16_t>(k));
            if (code == nullptr) return {};
            return [code](int argc, TReal6* const* args) -> Extended {
                return code(argc, reinterpret_cast<valdoran_real6* const*>(args));
            };
        };
    }
}

}  // namespace

std::shared_ptr<AddinModule> OpenAddinModule(const std::string& linuxPath, std::string& error) {
    auto lib = std::make_unique<DynLib>();
    if (!lib->Open(linuxPath)) {
        error = lib->Error();
        return nullptr;
    }
    // A library that exports none of the entries still gives a module, so callers must test a
    // callable before using it.
    auto module = std::make_shared<AddinModule>();
    BindEntries(*lib, module->entries);
    // Serial must be read before the move, which leaves lib null.
    module->handleValue = lib->Serial();
    module->lib = std::move(lib);
    return module;
}

}  // namespace valdoran
