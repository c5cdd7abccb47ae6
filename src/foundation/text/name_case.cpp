/*
 * Compares two names byte by byte in upper case; unequal lengths are refused first, which keeps
 * b[i] in range.
 */
#include "foundation/text/name_case.h"

#include "foundation/text/char_class.h"

namespace valdoran {

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpperChar(a[i]) != ToUpperChar(b[i])) return false;
    return true;
}

}  // namespace valdoran
