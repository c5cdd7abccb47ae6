/*
 * Turns colour indexes into names and names back into indexes. Both directions go through
 * ColorIndexNameLang, which picks the row of a name table built on first use. ColorNameToIndex has
 * no table of its own: it asks for the current name of each index and compares, so what it accepts
 * follows ProgramLanguage and the translate hook at the time of the call.
 */
#include "foundation/drawing/colours.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

struct TColourNames {
    std::array<std::string, 19> german, english;  // entry 18: any other index
};

const TColourNames& Names() {
    static const TColourNames names = [] {
        TColourNames n;
        const char* const german[] = {"schwarz",     "blau",        "grün",       "türkis",
                                      "rot",         "violett",     "braun",      "hellgrau",
                                      "dunkelgrau",  "hellblau",    "hellgrün",   "helltürkis",
                                      "hellrot",     "hellviolett", "gelb",       "weiß",
                                      "transparent", "ohne",        "undefiniert"};
        // "hellred" is the stored English name of light red; texts rely on it.
        const char* const english[] = {"black",       "blue",         "green",      "cyan",
                                       "red",         "magenta",      "brown",      "lightgray",
                                       "gray",        "lightblue",    "lightgreen", "lightcyan",
                                       "hellred",     "lightmagenta", "yellow",     "white",
                                       "transparent", "without",      "undefiniert"};
        for (std::size_t i = 0; i < n.german.size(); ++i) {
            n.german[i] = Cp1252(german[i]);
            n.english[i] = Cp1252(english[i]);
        }
        return n;
    }();
    return names;
}

}  // namespace

std::string ColorIndexNameLang(TColorIndex index, int language, bool withNumber) {
    // Indexes above 17 share the last row: 200 gives row 18, "undefiniert".
    const std::size_t row = std::min<std::size_t>(index, kHighestColorIndex + 1);
    std::string name = language == 1 ? Names().english[row] : Names().german[row];
    // The hook gets the bare German name. The number must come after it, or the hook would see
    // "rot(4)" instead of "rot".
    if (language >= 2) name = ApplyTranslateHook(name);
    if (withNumber) name += "(" + std::to_string(index) + ")";
    return ClipText(name, kColorNameCap);
}

std::string ColorIndexName(TColorIndex index) {
    return ColorIndexNameLang(index, ProgramLanguage, false);
}

TColorIndex ColorNameToIndex(std::string_view text, bool& ok) {
    // Clipping comes before trimming, so leading blanks use up part of the 20 characters.
    std::string name = ClipText(text, kColorNameCap);
    TrimStr(name);
    LowerCaseInPlace(name);
    ok = false;
    TColorIndex found = 0;
    // The loop runs on after a match, so the highest index wins if translated names coincide. An
    // unknown name also returns 0, the index of black, and only ok tells the two apart.
    for (int i = 0; i <= kHighestColorIndex; ++i) {
        if (ColorIndexName(static_cast<TColorIndex>(i)) == name) {
            found = static_cast<TColorIndex>(i);
            ok = true;
        }
    }
    return found;
}

void FillColorNameTable(TColorNameTable& table, int highest, int language, bool withNumber) {
    for (auto& entry : table) entry.clear();
    // A highest of 40 is cut to 30, the last entry of the table; a negative one leaves the whole
    // table empty.
    const int last = std::min<int>(highest, static_cast<int>(table.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        table[i] = ColorIndexNameLang(static_cast<TColorIndex>(i), language, withNumber);
    }
}

int GetColorNameList(TColorNameTable& table) {
    FillColorNameTable(table, kHighestColorIndex, ProgramLanguage, false);
    return kHighestColorIndex;
}

}  // namespace valdoran
