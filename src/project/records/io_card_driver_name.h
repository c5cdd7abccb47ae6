#pragma once
// The driver path of a stored IO card. The card record keeps it in a field
// of 80 characters; a longer path would be cut there and then name no file,
// so it is refused when the card is given its driver, and a stored path that
// fills the whole field without naming a file is reported as cut.
//
// Paths are in the Windows form.

#include <cstddef>
#include <string_view>

#include "project/records/small_records.h"

namespace valdoran {

inline constexpr std::size_t kTreiberPfadLaenge = decltype(TIOKarteRec::treiber)::capacity;
static_assert(kTreiberPfadLaenge == 80);

// Whether the driver path fits the card's field; a longer one is reported
// with "Treiberpfad länger als 80 Zeichen, nicht übernommen: " + path.
bool TreiberPfadPasst(std::string_view driverPath);

// The card gets the driver path when it fits (TreiberPfadPasst); else the
// card is unchanged.
bool SetIOKarteTreiber(TIOKarteRec& card, std::string_view driverPath);

// Whether a stored driver path that names no file was plainly cut: it fills
// the whole field.
bool TreiberPfadAbgeschnitten(std::string_view storedPath, bool fileExists);

}  // namespace valdoran
