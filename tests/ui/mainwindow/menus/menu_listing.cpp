/*
 * Fills a fresh definition and icon array for each menu number in turn and writes out what the
 * catalogue put there. Text passes through Utf8 because the records hold it in code page 1252.
 */
#include "ui/mainwindow/menus/menu_listing.h"

#include <sstream>

#include "foundation/text/cp1252.h"
#include "ui/mainwindow/menus/menu_catalogue.h"

namespace valdoran::testing_support {

std::string MenuListing(int first, int last) {
    std::ostringstream out;
    for (int menu = first; menu <= last; ++menu) {
        TPulldownDefRec def;
        TMenuIconArray icons{};
        FillMenuDefinition(menu, def, icons);
        if (def.count == 0) out << menu << " (none)\n";
        // Options are numbered from 1, and a count above kMaxMenuOptions is cut off there.
        for (int n = 1; n <= def.count && n <= kMaxMenuOptions; ++n) {
            out << menu << ' ' << n;
            const std::uint16_t flags = def.flags[n];
            // Compared as a whole value, so an option with further flags set is listed in full.
            if (flags == kMenuOptSeparator) {
                out << " ---\n";
                continue;
            }
            out << ' ' << def.codes[n];
            if (flags & kMenuOptSubmenu) out << " sub";
            if (flags & kMenuOptDisabled) out << " off";
            out << " \"" << Utf8(def.captions[n].view()) << "\" hint \""
                << Utf8(def.hints[n].view()) << '"';
            if (icons[n] != 0) out << " icon " << icons[n];
            if (def.targetMenus[n] != 0) out << " -> " << def.targetMenus[n];
            out << '\n';
        }
    }
    return out.str();
}

}  // namespace valdoran::testing_support
