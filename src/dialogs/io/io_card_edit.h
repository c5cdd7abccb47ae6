#pragma once
// Registering driver and add-in libraries in the program's tables, editing
// the project's IO cards so that a card is taken only when its driver
// loads, and the calibration of an IO variable with its card initialised.
//
// Registration is the one way a library becomes loadable: the file dialog
// names it, a test load (the driver's entries counted, or the add-in's
// information read) must succeed, and a path another entry holds already
// is refused. A project that names a library no table holds does not get
// it loaded (engine/io/io_card_drivers.h); the card dialog then offers the
// registration of that path.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/io/io_card_drivers.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

// Frees card's loaded library, lowers the old driver's use count, loads the
// driver of `rec` (the card's record, stored or not yet) and raises the use
// count of its driver; the load's error count.
int ReloadIOKarteDriver(IOKarten& cards, ProjectModel& m, int card, int oldDriver,
                        const TIOKarteRec& rec);
// The stored address into the run-time record and ReloadIOKarteDriver;
// "Der Treiber konnte nicht geladen werden" when that fails. Unless
// withoutCheck, the address is then checked by the card's port kind.
bool LoadIOKarteDriver(IOKarten& cards, ProjectModel& m, bool withoutCheck, int card,
                       int oldDriver, const TIOKarteRec& rec);
// The card dialog on rec (card: its number, count + 1 for a new one) until
// the chosen driver loads or the dialog is cancelled; on OK the run-time
// address is taken over and the IO cards are marked changed. On cancel the
// record is unchanged and the stored card's driver is loaded again.
bool EditIOKarte(TWindowRef owner, IOKarten& cards, ProjectModel& m, bool isNew, int card,
                 TIOKarteRec& rec);
// User mode: only the address, checked by the card's port kind.
bool EditIOKarteAddress(TWindowRef owner, IOKarten& cards, ProjectModel& m, int card);

// The driver at number (count + 1 for a new one) from the file dialog;
// rec receives the path, the driver's information text and a cleared flag.
bool RegisterTreiber(TWindowRef owner, IOKarten& cards, ProjectModel& m, int number,
                     TTreiberRec& rec);
// The add-in at number; readName loads the library's information and gives
// the add-in's name (false: no valid add-in library).
using TAddinNameReader = std::function<bool(std::string_view path, std::string& name)>;
bool RegisterAddin(TWindowRef owner, ProjectModel& m, const TProjektFileNameTable* names,
                   int number, TAddInRec& rec, const TAddinNameReader& readName);

// The calibration command: the card initialised around the procedure by IO
// type (analog input: by measuring, analog output: by output); the card is
// always shut down again. True when a calibration was stored.
bool CalibrateIOVariable(TWindowRef owner, IOKarten& cards, ProjectModel& m, IOVAR& var);

}  // namespace valdoran
