#pragma once
// The remark of a measurement file ("&Anmerkung..", 326): asked in a
// multi-line text input and written into the file's header; the rows stay
// as they are. "&Darstellung.." (839) of the storage variables: the
// display of the chosen column in its dialog.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr int kMessdateiRemarkMax = 230;

// "Bemerkungen eingeben" ("Bemerkungen:") on the file's remark; on OK the
// header is written back. A file that cannot be read is left alone without
// a message. True when the remark was written.
bool EditMessdateiRemark(TACW& window, const std::string& file);

void RegisterMeasurementRemarkCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
