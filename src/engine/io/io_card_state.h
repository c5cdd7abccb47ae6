#pragma once
// What the card views ask of a card's driver.

#include "engine/io/io_card_drivers.h"

namespace valdoran {

// The card's driver is loaded for it and its init succeeded.
bool IsIOKarteInitialised(const IOKarten& cards, ProjectModel& m, int card);
// The card's driver can serve channel accesses (its IO entry is there).
bool IsIOTreiberReady(const IOKarten& cards, int card);

}  // namespace valdoran
