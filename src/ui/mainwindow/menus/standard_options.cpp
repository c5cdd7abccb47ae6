/*
 * Answers three questions about a menu option from its command code: which icon it shows, which
 * element count its caption carries and which menu its view opens. The answers come from constant
 * tables and a switch, without any state, and a code that is not found gives 0 or an empty result.
 * The caption is needed besides the code because the same command can appear under several
 * captions.
 */
#include "ui/mainwindow/menus/standard_options.h"

#include "foundation/text/cp1252.h"

namespace valdoran::menus {

namespace {

struct TCodeIcon {
    int code;
    int icon;
};

// Each code appears once. The search takes the first match, so a second entry for the same code
// would have no effect.
constexpr TCodeIcon kIcons[] = {
    {60, 1},    {62, 3},    {63, 4},    {64, 5},    {65, 6},    {92, 38},   {93, 22},
    {101, 38},  {111, 36},  {112, 37},  {113, 35},  {124, 10},  {141, 36},  {143, 37},
    {146, 35},  {151, 45},  {152, 44},  {158, 39},  {163, 52},  {182, 16},  {195, 7},
    {196, 17},  {197, 23},  {209, 18},  {217, 11},  {218, 37},  {219, 36},  {236, 40},
    {238, 34},  {290, 12},  {298, 35},  {342, 52},  {343, 52},  {344, 52},  {345, 52},
    {346, 52},  {347, 52},  {348, 52},  {349, 52},  {360, 52},  {361, 52},  {362, 52},
    {368, 25},  {403, 85},  {425, 52},  {454, 13},  {743, 21},  {793, 89},
};

// The captions that carry a count, by code and caption (other options of
// the same code, such as "&Var-Auswahl", carry none).
struct TCodeCount {
    int code;
    // Includes the "&" of the keyboard shortcut, which has to match as well.
    const char* caption;  // UTF-8
    TMenuList list;
    bool pool = false;
    bool dots = false;
};

constexpr TCodeCount kCounts[] = {
    {60, "&Variable", mlVariables},
    {61, "&IO-Variable", mlIOVariables},
    {62, "&Prozeduren", mlProcedures},
    {63, "&Funktionen", mlFunctions},
    {64, "Anweisungen", mlStatements},
    {65, "Bedingungen", mlConditions},
    {168, "Messdaten", mlMeasurementFiles},
    {170, "Messdaten", mlMeasurementFiles},
    {182, "&Textvariable", mlTextVariables},
    {184, "IO-Treiber", mlDrivers},
    {185, "IO-Karten", mlIOCards},
    {196, "&Monitor", mlMonitorVariables},
    {209, "&Grafik", mlGraphVariables},
    {217, "&Visualisierung", mlVisuElements},
    {230, "Anweisungen", mlStatements},
    {250, "Profile", mlProfiles},
    {290, "Bedienfeld", mlPanelElements},
    {355, "&Variable", mlVariables},
    {396, "Addins", mlAddins},
    {404, "&Prozedurenpool", mlProcedurePool, true},
    {405, "&Funktionenpool", mlFunctionPool, true},
    {418, "vorab geladene Profile", mlStartProfiles, false, true},
    {454, "&Speicherprozesse", mlStorageProcesses},
    {544, "&Anweisungspool", mlStatementPool, true},
};

}  // namespace

// The two exceptions have to come before the table, which would otherwise give code 197 icon 23
// and code 236 icon 40 whatever the caption.
int StandardIcon(int code, std::string_view caption) {
    // The check of the whole project and the plain definition show no icon.
    if (code == 197 && caption == "&Projektdaten prüfen"_cp) return 0;
    if (code == 236 && caption == "Definition") return 0;
    for (const TCodeIcon& c : kIcons)
        if (c.code == code) return c.icon;
    return 0;
}

// Code and caption must both match; the table's caption is converted to Windows-1252 first, as the
// caller's already is. Code 418 with "vorab geladene Profile" gives mlStartProfiles with dots set,
// while code 60 with any caption but "&Variable" gives mlNone.
TCaptionCount CaptionCountOf(int code, std::string_view caption) {
    for (const TCodeCount& c : kCounts)
        if (c.code == code && caption == Cp1252(c.caption)) return {c.list, c.pool, c.dots};
    return {};
}

int TargetMenuOf(int menuNumber, int code) {
    switch (code) {
        case 210:
            return 137;
        case 234:
            return 131;
        case 749:
            // The only target that depends on the menu the option stands in: from menu 134 it is
            // 135, from others 124.
            return menuNumber == 134 ? 135 : 124;
        case 127:
            return 232;
        case 396:
            return 161;
        default:
            return 0;
    }
}

}  // namespace valdoran::menus
