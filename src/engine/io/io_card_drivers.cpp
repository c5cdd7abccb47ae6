/*
 * Loads the driver libraries of the IO cards and carries the calls into them. LoadTreiber finds
 * the library, looks up its entries and passes the card's run record to the info entry;
 * InitIOKarte, CallIOProc and ExitIOKarte then work on that record and on the handle in handles_
 * for the same card. initState links them: it suppresses a second init and decides whether the
 * exit entry is due. Exit has to run before the handle is unloaded, since the entry lies in the
 * library. Cards count from 1, handles_ from 0.
 */
#include "engine/io/io_card_drivers.h"

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/io/bounded_call.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/delay_loop.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"
#include "foundation/messages/system_error.h"
#include "project/files/derived_file_names.h"
#include "project/records/io_card_driver_name.h"
#include "project/model/message_shortcuts.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"
#include "project/program/driver_table.h"

namespace valdoran {

namespace {

// Reported as the error count when no library was opened. Real counts run from 0 to 3, as three
// entries are required, so 100 cannot be mistaken for one.
constexpr std::int16_t kNotLoaded = 100;

// The program's own fields at the end of the record, which the driver
// must leave alone; kept across every call into it.
class ProgramFieldsGuard {
  public:
    explicit ProgramFieldsGuard(iokarte& card) : card_(card) {
        std::memcpy(saved_, IOKarteBytes(card_) + kAt, sizeof saved_);
    }
    ~ProgramFieldsGuard() { std::memcpy(IOKarteBytes(card_) + kAt, saved_, sizeof saved_); }
    ProgramFieldsGuard(const ProgramFieldsGuard&) = delete;
    ProgramFieldsGuard& operator=(const ProgramFieldsGuard&) = delete;

  private:
    // Everything from initProc to the end of the run record is saved, so a field the driver must
    // not change has to be placed at or behind initProc.
    static constexpr std::size_t kAt = offsetof(iokarte, initProc);
    iokarte& card_;
    std::uint8_t saved_[kIOKarteRunSize - kAt];
};

valdoran_iokarte* C(iokarte& card) {
    return reinterpret_cast<valdoran_iokarte*>(&card);
}
valdoran_iokonfig* C(iokonfig& konfig) {
    return reinterpret_cast<valdoran_iokonfig*>(&konfig);
}

bool FileExists(const std::string& linuxPath) {
    std::error_code ec;
    return !linuxPath.empty() && std::filesystem::is_regular_file(linuxPath, ec);
}

const TProjektFileNameTable& NoNames(const TProjektFileNameTable* names) {
    static const TProjektFileNameTable none{};
    return names ? *names : none;
}

template <class Fn>
Fn Entry(const DynLib& lib, const char* name) {
    return reinterpret_cast<Fn>(lib.Symbol(name));
}

}  // namespace

// Takes the folder of the running program from the /proc/self/exe link: /opt/app/prog gives
// /opt/app/drivers. If the link cannot be read, the result is empty.
std::string DefaultDriversFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path() / "drivers").string();
}

IOKarten::IOKarten(ProjectModel& m) : m_(m) {}

IOKarten::~IOKarten() = default;

// exists keeps two refusals apart: an empty result with exists true means the file is there but
// was not accepted, with exists false that nothing was found. A registry hook decides alone;
// otherwise the drivers folder is searched first, then the path itself with its registration.
std::string IOKarten::RegisteredLibrary(const std::string& path, bool& exists) const {
    if (hooks.registry) {
        const TAddinRegistry registry = hooks.registry();
        const std::string linuxPath = ResolveRegisteredAddin(registry, path);
        exists = !linuxPath.empty() || FileExists(AddinLinuxPath(registry, path));
        return linuxPath;
    }
    // A file directly in the drivers folder (a bare name found there, letter
    // case ignored) needs no registration.
    TAddinRegistry folder;
    folder.addinsFolder = hooks.driversFolder ? hooks.driversFolder() : DefaultDriversFolder();
    std::string linuxPath = ResolveRegisteredAddin(folder, path);
    exists = !linuxPath.empty();
    if (exists) return linuxPath;
    std::string full = path;
    if (projektNames) ExpandProjektDir(*projektNames, full);
    std::error_code ec;
    const std::string mapped = MapPath(full);
    exists = FileExists(mapped);
    if (!exists) return {};
    const bool registered = hooks.isRegistered
                                ? hooks.isRegistered(path)
                                : IsTreiberRegistered(m_.treiber, NoNames(projektNames), path);
    if (!registered) return {};
    const auto absolute = std::filesystem::canonical(mapped, ec);
    return ec ? std::string() : absolute.string();
}

// Looks for the file without asking whether it is registered. LoadTreiber uses it only for card
// number 0 while registering is set.
std::string IOKarten::ChosenLibrary(const std::string& path, bool& exists) const {
    std::string full = path;
    if (projektNames) ExpandProjektDir(*projektNames, full);
    const std::string mapped = MapPath(full);
    exists = FileExists(mapped);
    if (!exists) return {};
    std::error_code ec;
    const auto absolute = std::filesystem::canonical(mapped, ec);
    return ec ? std::string() : absolute.string();
}

std::string IOKarten::ComErrorText(int code) const {
    if (hooks.comErrorText) return hooks.comErrorText(code);
    return "Fehlercode " + LongToStr(code);
}

int IOKarten::Count() const {
    return static_cast<int>(m_.ioKarten.Count());
}

// Both limits are needed: the model's count protects its records, kMaxIOKarten the handle slots.
bool IOKarten::ValidKarte(int n) const {
    return n >= 1 && n <= Count() && n <= kMaxIOKarten;
}

// With IO actions off every number counts as skipped, even an invalid one; otherwise an invalid
// card is not skipped, so callers check ValidKarte themselves.
bool IOKarten::Skipped(int n) const {
    if (m_.param.ioAktionenAus != 0) return true;
    return ValidKarte(n) && m_.ioKarten[static_cast<std::size_t>(n)].gesperrt != 0;
}

const TIOTreiberHandle& IOKarten::Handle(int n) const {
    return handles_.at(static_cast<std::size_t>(n - 1));
}

bool IOKarten::HasIOProc(int n) const {
    if (n < 1 || n > kMaxIOKarten) return false;
    const TIOTreiberHandle& h = Handle(n);
    bool found = false;
    GetIOKarteIOProc(m_.IOKarteRun(n), found);
    return found && h.Loaded() && h.procs.io != nullptr;
}

// The return value says whether an IO entry exists, ok whether the driver reported success. The
// driver gets the address of value and works on it in place.
bool IOKarten::CallIOProc(int n, std::uint16_t kind, std::uint16_t channel, TReal6& value,
                          bool& ok) {
    if (!HasIOProc(n)) return ok = false;
    iokarte& card = m_.IOKarteRun(n);
    std::uint8_t done = 0;  // a driver that does not answer has failed
    {
        ProgramFieldsGuard guard(card);
        Handle(n).procs.io(C(card.konfig), kind, channel, reinterpret_cast<valdoran_real6*>(&value),
                           &done);
    }
    ok = done != 0;
    return true;
}

void IOKarten::LoadTreiber(int n, std::string_view path, std::int16_t& count,
                           TIOTreiberHandle& handle, iokarte& card) {
    // The handle is emptied and the state reset before any check, so an early return before the
    // library is opened leaves a card without a driver and count at 100.
    count = kNotLoaded;
    handle.Unload();
    card.initState = isNotInitialised;
    // A cut path would name another file.
    if (!TreiberPfadPasst(path)) return;
    const std::string p(path);
    const std::string shown = ShownPath(p);  // the driver as this machine names it

    const std::string prefix = n > 0 ? "IO-Karte " + LongToStr(n) + " " : std::string();
    bool exists = false;
    const std::string linuxPath =
        n == 0 && registering ? ChosenLibrary(p, exists) : RegisteredLibrary(p, exists);
    if (linuxPath.empty()) {
        // Nothing is said of a file that is not there, unless its stored
        // path fills the card's field and was cut there; a library that is
        // there but not registered is refused.
        if (!exists) {
            if (n > 0 && TreiberPfadAbgeschnitten(p, exists)) {
                ShowFehlerMeldung(prefix + "Treiber " + shown +
                                  ": nicht gefunden, Pfad vermutlich auf 80 Zeichen gekürzt"_cp);
            }
            return;
        }
        ShowFehlerMeldung(prefix + "Treiber " + shown + ": nicht registriert"_cp);
        card.bezeichnung = "nicht geladen";
        return;
    }

    auto lib = std::make_unique<DynLib>();
    if (!lib->Open(linuxPath)) {
        CheckSystemError("Treiber " + shown + ":" + lib->Error());
        return;
    }

    count = 0;
    card.initFound = card.exitFound = card.infoFound = card.ioFound = 0;
    card.infoProc = card.initProc = card.ioProc = card.exitProc = 0;
    TIOTreiberProcs procs;
    procs.info = Entry<valdoran_driver_info_fn>(*lib, VALDORAN_DRIVER_INFO_ENTRY);
    procs.init = Entry<valdoran_driver_init_fn>(*lib, VALDORAN_DRIVER_INIT_ENTRY);
    procs.io = Entry<valdoran_driver_io_fn>(*lib, VALDORAN_DRIVER_IO_ENTRY);
    procs.exit = Entry<valdoran_driver_exit_fn>(*lib, VALDORAN_DRIVER_EXIT_ENTRY);
    const std::uint32_t id = lib->Serial();
    // A missing required entry is counted and reported; the card keeps the
    // library's number for each entry found.
    const auto required = [&](bool found, std::string_view name) -> std::uint8_t {
        if (found) return 1;
        ++count;
        ShowFehlerMeldung(prefix + std::string(name) + " nicht gefunden");
        return 0;
    };
    card.infoFound = required(procs.info != nullptr, "InfoProc");
    card.initFound = required(procs.init != nullptr, "InitProc");
    card.ioFound = required(procs.io != nullptr, "IOProc");
    card.exitFound = procs.exit != nullptr ? 1 : 0;
    if (card.infoFound) card.infoProc = id;
    if (card.initFound) card.initProc = id;
    if (card.ioFound) card.ioProc = id;
    if (card.exitFound) card.exitProc = id;
    // The library stays in the handle even when entries are missing, which is why later calls test
    // the single entry and not just Loaded().
    handle.lib = std::move(lib);
    handle.procs = procs;

    if (count > 0) {
        ShowFehlerMeldung("Treiber: " + shown + ": Fehlerzahl=" + SmallIntToStrWidth(count, 6));
        card.bezeichnung = "nicht geladen";
        return;
    }
    // Reached only with all three required entries present, so procs.info is not null. The guard
    // keeps the driver from overwriting the entry numbers stored above.
    ProgramFieldsGuard guard(card);
    procs.info(C(card));
}

std::int16_t IOKarten::LoadKarte(int n) {
    if (!ValidKarte(n)) return kNotLoaded;
    return LoadKarteFrom(n, m_.ioKarten[static_cast<std::size_t>(n)]);
}

// Bounded by the handle slots and not by the model's count; the record comes from the caller, so
// its path can differ from the stored one. A result of 0 means loaded.
std::int16_t IOKarten::LoadKarteFrom(int n, const TIOKarteRec& rec) {
    if (n < 1 || n > kMaxIOKarten) return kNotLoaded;
    TIOTreiberHandle& handle = handles_[static_cast<std::size_t>(n - 1)];
    handle.Unload();
    std::int16_t count = kNotLoaded;
    LoadTreiber(n, rec.treiber.view(), count, handle, m_.IOKarteRun(n));
    return count;
}

void IOKarten::UnloadKarte(int n) {
    if (n < 1 || n > kMaxIOKarten) return;
    // Exit first, as its entry is code inside the library that Unload lets go.
    ExitIOKarte(n);
    handles_[static_cast<std::size_t>(n - 1)].Unload();
}

void IOKarten::RemoveKarte(int n) {
    if (n < 1 || n > kMaxIOKarten) return;
    UnloadKarte(n);
    // Moves the later handles down by one and the emptied one to the end: removing card 2 turns A,
    // B, C, D into A, C, D, empty. The handles thereby follow the card numbers.
    std::rotate(handles_.begin() + (n - 1), handles_.begin() + n, handles_.end());
}

void IOKarten::CheckKartePortAccess(const iokarte& card, bool& ok) {
    const std::uint8_t k = card.portZugriff;
    ok = true;
    // A card with paNone needs no port driver. Any other setting needs it loaded, and paDirect
    // also needs its direct mode.
    if (k != paNone && portDriver.loaded == 0) {
        ShowMessageText(card.bezeichnung.str() +
                        ":IO-Port-Treiber nicht geladen und Karten-Treiber benutzt Portzugriff.");
        ok = false;
    } else if (k == paDirect && portDriver.directMode == 0) {
        ShowMessageText(card.bezeichnung.str() +
                        ":Karten-Treiber benutzt direkten Portzugriff, der vom IO-Port-Treiber "
                        "nicht unterstützt wird"_cp);
        ok = false;
    }
}

void IOKarten::InitIOKarte(int n, bool& ok) {
    ok = false;
    if (n < 1 || n > kMaxIOKarten) return;
    iokarte& card = m_.IOKarteRun(n);
    CheckKartePortAccess(card, ok);
    if (!ok) return;
    const std::string driverText =
        ValidKarte(n) ? m_.ioKarten[static_cast<std::size_t>(n)].treiber.str() : std::string();
    TShortStr<255> info;
    // The init entry gets the driver's folder in the same text in which it can leave its own
    // message; after a failure that text becomes part of the message shown.
    info = GetFileDir(driverText);

    ok = false;
    // The rate measured at the program start, waited for where its
    // measurement is still under way (the load took the rate as it stood).
    card.delayRate = static_cast<std::uint32_t>(CalibratedDelayLoopRate());
    card.konfig.delayRate = card.delayRate;
    card.konfig.portTreiber = portDriver.component;
    // A second call only refreshes the delay rate and the port driver above; the init entry is not
    // run again.
    if (card.initState == isInitialised) {
        ok = true;
        return;
    }
    card.konfig.application = application;
    card.konfig.messdatei = m_.speicherprozesse.Count() > 0
                                ? ClipText(MakeSpeicherDateiName(m_.speicherprozesse[1]), 76)
                                : std::string();
    const TIOTreiberHandle& handle = Handle(n);
    if (card.initFound != 0 && handle.Loaded() && handle.procs.init != nullptr) {
        m_.protokoll.AddProtokollLineTime("Initproc Karte " + LongToStr(n));
        // The driver works on a copy that outlives a call that never ends.
        struct TInitCall {
            iokarte card;
            TShortStr<255> info;
            std::uint8_t done = 0;
            valdoran_driver_init_fn init = nullptr;
        };
        // The worker holds its own reference, so record, text and done flag stay valid after this
        // method has given up waiting and returned.
        auto call = std::make_shared<TInitCall>();
        call->card = card;
        call->info = info;
        call->init = handle.procs.init;
        const bool answered = RunBounded(
            [call] {
                call->init(C(call->card), C(call->card.konfig),
                           reinterpret_cast<valdoran_text255*>(&call->info), &call->done);
            },
            initTimeoutMs);
        if (answered) {
            // The copy is written back whole; the guard then restores the program's own fields,
            // which the driver may have changed in its copy.
            ProgramFieldsGuard guard(card);
            card = call->card;
            info = call->info;
            ok = call->done != 0;
        } else {
            AbandonLibrary(n);
            info = "keine Antwort des Treibers nach " + LongToStr(initTimeoutMs) + " ms";
            ok = false;
        }
    }
    // A card without a loaded library or init entry also ends here as isInitFailed, because ok is
    // still false.
    card.initState = ok ? isInitialised : isInitFailed;
    if (ok) return;

    std::string text =
        ClipText("IO-Karte " + LongToStrWidth(n, 2) + " " + card.bezeichnung.str(), 90);
    // The card part has at most 90 characters and the fixed text 28, which leaves at least 137 of
    // the 255 for the driver's text and the error code.
    text = ClipText(text + ": Initialisierung erfolglos ", 238) + info.str();
    if (card.konfig.fehlerCode != 0) text += " " + ComErrorText(card.konfig.fehlerCode);
    ShowMeldung(ClipText(text, 255));
}

// All cards in use are tried even after one has failed, so each failure gets its message; then the
// cards are shut down again. Cards without IO variables and locked ones do not count as failures,
// and with IO actions off the result is true.
void IOKarten::InitIOKarten(bool& ok) {
    ok = true;
    if (m_.param.ioAktionenAus != 0) return;
    const int count = Count();
    for (int n = 1; n <= count; ++n) {
        if (CountIOVarsOfKarte(m_.iovars, n) == 0) continue;
        if (m_.ioKarten[static_cast<std::size_t>(n)].gesperrt != 0) continue;
        bool cardOk = false;
        CheckKartePortAccess(m_.IOKarteRun(n), cardOk);
        if (cardOk) InitIOKarte(n, cardOk);
        ok = ok && cardOk;
    }
    if (!ok) ExitIOKarten(count);
}

void IOKarten::AbandonLibrary(int n) {
    // Never unloaded: the driver's thread may still run in it.
    static std::vector<std::unique_ptr<DynLib>> abandoned;
    TIOTreiberHandle& handle = handles_[static_cast<std::size_t>(n - 1)];
    if (handle.lib) abandoned.push_back(std::move(handle.lib));
    handle.Unload();
}

void IOKarten::ExitIOKarte(int n) {
    if (n < 1 || n > kMaxIOKarten) return;
    const TIOTreiberHandle& handle = Handle(n);
    iokarte& card = m_.IOKarteRun(n);
    if (!handle.Loaded() || card.initState == isNotInitialised) return;
    // Reset before the call, so a second exit does nothing. A card whose init failed also gets
    // here, provided its library is still loaded, and its exit entry is called.
    card.initState = isNotInitialised;
    if (card.exitFound == 0 || handle.procs.exit == nullptr) return;
    m_.protokoll.AddProtokollLineTime("Exitproc Karte " + LongToStr(n));
    std::uint8_t done = 0;
    ProgramFieldsGuard guard(card);
    handle.procs.exit(C(card), C(card.konfig), &done);
}

void IOKarten::ExitIOKarten(int count) {
    for (int n = 1; n <= count && n <= kMaxIOKarten; ++n) ExitIOKarte(n);
}

// Goes through all slots, so a handle beyond the model's count is unloaded too. A use count is
// lowered only for a handle that was loaded, hence a repeated call lowers nothing twice.
void IOKarten::Unload(bool lowerUseCounts) {
    if (m_.param.ioAktionenAus == 0) ExitIOKarten(Count());
    for (int k = 1; k <= kMaxIOKarten; ++k) {
        TIOTreiberHandle& handle = handles_[static_cast<std::size_t>(k - 1)];
        if (!handle.Loaded()) continue;
        handle.Unload();
        if (!lowerUseCounts || k > Count()) continue;
        const int driver = m_.ioKarten[static_cast<std::size_t>(k)].treiberNummer;
        if (driver < 1 || static_cast<std::size_t>(driver) > m_.treiber.capacity) continue;
        TTreiberRec& rec = m_.treiber[static_cast<std::size_t>(driver)];
        const std::uint8_t uses = rec.useCount;
        if (uses > 0) rec.useCount = static_cast<std::uint8_t>(uses - 1);
    }
}

void IOKarten::CloseIOKarten() {
    Unload(false);
}

void IOKarten::ReleaseIOKarten() {
    Unload(true);
}

// The hooks keep the bare pointer, so call this with nullptr before the cards go away.
void InstallLoadTreiberHook(IOKarten* cards) {
    if (cards == nullptr) {
        LoadTreiberHook = [](int, std::string_view) { return false; };
        IOKarteRemovedHook = [](int) {};
        return;
    }
    // The path argument is not used; LoadKarte takes the path from the card's record. Missing
    // entries (1 to 3) and 100 both count as not loaded.
    LoadTreiberHook = [cards](int card, std::string_view) { return cards->LoadKarte(card) == 0; };
    IOKarteRemovedHook = [cards](int card) { cards->RemoveKarte(card); };
}

}  // namespace valdoran
