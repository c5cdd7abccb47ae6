#pragma once
// The installed face for a font name of stored projects: the common
// Windows faces are drawn in the DejaVu face of the same metrics class
// (proportional sans, fixed pitch, serif), which scripts/setup installs,
// so that texts measure alike on every machine. "Ariel", the misspelling
// that older default fonts carry, is Arial. Other names stay as they are.

#include <QString>
#include <string_view>

namespace valdoran {

QString InstalledFontFamily(std::string_view name);

}  // namespace valdoran
