// The settings store's file as the program loads it, every key and value
// looked at as the registry routines and the explorer do, then written
// again.

#include <functional>

#include "files/input_scope.h"
#include "services/settings/settings_store.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

void Walk(const TSettingsStore& store, const std::string& key, int depth) {
    if (depth > 8) return;
    for (const std::string& name : store.ValueNames(key))
        if (const TRegValue* v = store.Value(key, name)) RegValueText(*v);
    for (const std::string& sub : store.SubKeys(key)) Walk(store, key + "\\" + sub, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string file = fuzz::WriteScratchFile("settings.store", data, size);
    TSettingsStore store(file);
    store.onMessage = [](std::string_view) {};
    store.Load();
    for (int root = 0; root < 5; ++root) {
        const std::string name = GetRegRootKeyName(root);
        Walk(store, name, 0);
        bool found = false;
        ReadRegistryKey(name + "\\Software", "", "", "", found, store);
    }
    ReadClsidKey("{00000000-0000-0000-0000-000000000000}", store);
    ReadTapiRegistration(store);
    if (!store.Damaged()) {
        store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Zuletzt", TRegValue{false, 0, "x"});
        store.Save();
    }
    return 0;
}
