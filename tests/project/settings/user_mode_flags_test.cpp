// The user-mode switches of the settings reach the program-wide flags the
// menus read: each switch its own flag, and nothing else moves them.

#include <gtest/gtest.h>

#include <cstddef>

#include "project/settings/user_mode_flags.h"

namespace valdoran {
namespace {

struct Switch {
    std::size_t offset;  // in the settings record
    bool TAnwendermodusFlags::*flag;
};

constexpr Switch kSwitches[] = {
    {793, &TAnwendermodusFlags::verbindungsMenue},   {804, &TAnwendermodusFlags::speicherprozMenue},
    {805, &TAnwendermodusFlags::messdatenMenue},     {806, &TAnwendermodusFlags::profilMenue},
    {791, &TAnwendermodusFlags::monitorVarsWaehlbar}, {790, &TAnwendermodusFlags::grafikVarsWaehlbar},
    {807, &TAnwendermodusFlags::variablenMenue},     {809, &TAnwendermodusFlags::ioVariablenMenue},
    {808, &TAnwendermodusFlags::ausfuehrMenue},
};

TEST(UserModeFlagsTest, EachSwitchSetsItsOwnFlagAndClearsWhenOff) {
    for (const Switch& on : kSwitches) {
        TProjektParamRec param;
        reinterpret_cast<std::uint8_t*>(&param)[on.offset] = 1;
        // The switches that are no menus do not count.
        param.anwenderRechte.autoStart = 1;
        param.anwenderRechte.ioKalibrierbar = 1;
        ApplyAnwendermodusSettings(param);
        for (const Switch& s : kSwitches)
            EXPECT_EQ(AnwendermodusFlags().*s.flag, &s == &on) << "switch at " << on.offset << ", flag of " << s.offset;
    }
    ApplyAnwendermodusSettings(TProjektParamRec{});
    for (const Switch& s : kSwitches) EXPECT_FALSE(AnwendermodusFlags().*s.flag) << s.offset;
}

}  // namespace
}  // namespace valdoran
