/*
 * Drops or adds the CR of line ends while copying; WithCrLf does not look for an existing CR, so
 * its input should hold bare LFs.
 */
#include "foundation/text/line_ends.h"

namespace valdoran {

std::string WithoutCr(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace valdoran
