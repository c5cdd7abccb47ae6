#pragma once
// Puts the IO dialogs behind the list commands of the IO variables, the
// drivers and the IO cards, and gives the calibration procedures their
// card access.

#include <functional>

#include "dialogs/io/io_card_edit.h"
#include "engine/io/io_access.h"
#include "engine/io/io_card_drivers.h"
#include "project/model/model.h"

namespace valdoran {

struct TIODialogServices {
    std::function<ProjectModel&()> model;
    std::function<IOKarten&()> cards;
    std::function<IOAccess&()> io;
};

void InstallIODialogs(TIODialogServices services);

// The raw value of the IO variable's channel through its card's driver,
// and a raw value written there; false when the card or channel is not
// served or the driver failed.
bool ReadIOVarRaw(IOAccess& io, IOVAR& var, TReal6& raw);
bool WriteIOVarRaw(IOAccess& io, IOVAR& var, const TReal6& raw);

}  // namespace valdoran
