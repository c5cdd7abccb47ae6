// A settings store as the program writes it: texts and numbers in keys
// below two roots, one key nested deeper.

#include <stdexcept>

#include "services/settings/settings_store.h"
#include "support/fuzz_support.h"

using namespace valdoran;

// Fills a settings store at a scratch path through SetValue, saves it, and copies the saved file
// into the corpus folder as the single seed, named program. A failed save throws before anything
// is copied.
VALDORAN_FUZZ_SEEDS(settings_store) {
    const std::string file = fuzz::ScratchPath("seed.store");
    TSettingsStore store(file);
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Sprache", TRegValue{true, 1, {}});
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Projekt", TRegValue{false, 0, "C:\\Projekte\\Anlage"});
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran\\Fenster\\Haupt", "Breite", TRegValue{true, 800, {}});
    store.SetValue("HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-000000000000}\\LocalServer32", "",
                   TRegValue{false, 0, "/opt/valdoran/server"});
    // The text holds an equals sign, a semicolon and quotes, so the seed covers how the store
    // writes such characters inside a value.
    store.SetValue("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Telephony", "Modem",
                   TRegValue{false, 0, "Modem = 1; \"zitiert\""});
    if (!store.Save()) throw std::runtime_error("the settings store was not written");
    fuzz::CopySeed(folder, "program", file);
}
