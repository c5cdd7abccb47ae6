#pragma once
// IO card driver libraries: one per IO card of the project (at most 10).
//
// A card's run-time record (`iokarte`, project/records/io_cards.h) is what the
// driver sees; the loaded library and its four entries are kept here beside
// it, one handle per card, even when several cards use the same library.
// The C interface for driver authors is drivers/include/valdoran_driver.h
// (see docs/drivers.md).
//
// A card lives through: not loaded -> loaded (LoadTreiber: designation and
// channel counts from the info entry, or "nicht geladen") -> initialised
// (init state 2) or failed (1) -> not initialised (0) after ExitIOKarte ->
// unloaded (CloseIOKarten, ReleaseIOKarten).
//
// A library is code that runs inside the program, so a path in a project
// file is never enough: a driver is loaded only when it is registered in
// the program's driver table (.DRV) or lies directly in the program's own
// drivers folder. Any other library is refused with a message and its card
// reads "nicht geladen".
//
// Hooks (members of `hooks`; empty ones act as noted):
//   isRegistered  whether a driver path is registered in the program's
//                 driver table; empty: IsTreiberRegistered of the model's
//                 table, relative paths completed with `projektNames`
//   driversFolder the program's drivers folder (Linux path); empty:
//                 DefaultDriversFolder()
//   registry      when set, decides alone: the registered paths and the
//                 folder of an add-in style registry (addin_registry.h)
//   comErrorText  the line protocol's text for a driver's error code;
//                 empty: "Fehlercode " and the number
// The kernel port driver fills `portDriver` at program start.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/addins/addin_registry.h"
#include "foundation/system/dynamic_library.h"
#include "foundation/numbers/real6.h"
#include "project/files/file_names.h"
#include "project/records/io_cards.h"
#include "valdoran_driver.h"

namespace valdoran {

class ProjectModel;

// The entries of a driver library; null when missing.
struct TIOTreiberProcs {
    valdoran_driver_info_fn info = nullptr;
    valdoran_driver_init_fn init = nullptr;
    valdoran_driver_io_fn io = nullptr;
    valdoran_driver_exit_fn exit = nullptr;
};

// A card's library and its entries; empty while none is loaded.
struct TIOTreiberHandle {
    std::unique_ptr<DynLib> lib;
    TIOTreiberProcs procs;
    bool Loaded() const { return lib && lib->IsOpen(); }
    void Unload() {
        lib.reset();
        procs = TIOTreiberProcs{};
    }
};

// What the program knows of its kernel port driver.
struct TPortDriverState {
    std::uint8_t loaded = 0;      // set at program start when the port driver runs
    std::uint8_t directMode = 0;  // the port driver serves direct port access
    std::uint32_t component = 0;  // its number for the configuration area, 0 = none
};

struct TIOKartenHooks {
    std::function<bool(std::string_view driverPath)> isRegistered;
    std::function<std::string()> driversFolder;
    std::function<TAddinRegistry()> registry;
    std::function<std::string(int code)> comErrorText;
};

// The program's drivers folder: "drivers" beside the running program.
std::string DefaultDriversFolder();

class IOKarten {
  public:
    explicit IOKarten(ProjectModel& m);
    ~IOKarten();
    IOKarten(const IOKarten&) = delete;
    IOKarten& operator=(const IOKarten&) = delete;

    TIOKartenHooks hooks;
    TPortDriverState portDriver;
    // How long a driver's init entry may take. It runs on a worker thread
    // while the program handles its messages; a driver that does not answer
    // in time fails its card, and its library stays loaded (the thread may
    // still run in it) but is never called again.
    int initTimeoutMs = kDefaultInitTimeoutMs;
    // The driver-registration flag: while set, a trial load (card 0) loads
    // the library the user chose for registration, which no table holds yet.
    bool registering = false;
    static constexpr int kDefaultInitTimeoutMs = 5000;
    std::uint32_t application = 1;  // the program's number for the configuration area
    // The open project's file names, for driver paths relative to its
    // folder; none: such paths stay relative to the current folder.
    const TProjektFileNameTable* projektNames = nullptr;

    // Loads the library at `path` (card n 1..10, or 0 for a trial load
    // without a card) into `handle`, overwriting it, and fills the entries
    // of `card`. count: 100 when no library was loaded, else the number of
    // missing required entries; the info entry runs only when that is 0. A
    // path longer than a card's driver field (80 characters) is refused
    // with a message; a missing file is reported only when the stored path
    // fills that field (it was most likely cut).
    void LoadTreiber(int n, std::string_view path, std::int16_t& count, TIOTreiberHandle& handle,
                     iokarte& card);
    // Loads stored card n's library into its own slot, unloading the one
    // held there first; the error count of LoadTreiber.
    std::int16_t LoadKarte(int n);
    // The same for a card record that is not stored yet (the card dialog
    // tries a driver before the card is taken).
    std::int16_t LoadKarteFrom(int n, const TIOKarteRec& rec);
    // Frees card n's library (after its exit routine).
    void UnloadKarte(int n);
    // Card n leaves the project: its library is freed (after its exit
    // routine) and the libraries of the later cards move down one place,
    // as their records do. Call it before the records move.
    void RemoveKarte(int n);

    // ok = the card's port access kind is served by the running port
    // driver; otherwise a message.
    void CheckKartePortAccess(const iokarte& card, bool& ok);
    void InitIOKarte(int n, bool& ok);
    // Every used, unlocked card; on a failure every card is shut down.
    void InitIOKarten(bool& ok);
    void ExitIOKarte(int n);
    void ExitIOKarten(int count);
    // Shuts every card down (unless IO actions are off) and unloads the
    // libraries; ReleaseIOKarten also lowers the drivers' use counts.
    void CloseIOKarten();
    void ReleaseIOKarten();

    // The number of stored cards.
    int Count() const;
    // 1 <= n <= Count().
    bool ValidKarte(int n) const;
    // No hardware access for the card: its stored record is locked, or the
    // project's IO actions are off.
    bool Skipped(int n) const;
    // The card's IO entry is there.
    bool HasIOProc(int n) const;
    // One call of the card's IO entry; false (ok false) when it has none.
    // The caller checks the card, kind and channel.
    bool CallIOProc(int n, std::uint16_t kind, std::uint16_t channel, TReal6& value, bool& ok);

    const TIOTreiberHandle& Handle(int n) const;

  private:
    // The Linux path of the library to load for a driver path; empty when
    // it may not be loaded. `exists`: a file of that path is there.
    std::string RegisteredLibrary(const std::string& path, bool& exists) const;
    // The library the user chose for registration, as it stands.
    std::string ChosenLibrary(const std::string& path, bool& exists) const;
    std::string ComErrorText(int code) const;
    void Unload(bool lowerUseCounts);
    // Card n's library set aside after its init did not answer.
    void AbandonLibrary(int n);

    ProjectModel& m_;
    std::array<TIOTreiberHandle, kMaxIOKarten> handles_;
};

// LoadTreiberHook loads and IOKarteRemovedHook removes through `cards`;
// nullptr puts the defaults back.
void InstallLoadTreiberHook(IOKarten* cards);

}  // namespace valdoran
