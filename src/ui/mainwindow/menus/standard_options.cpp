#include "ui/mainwindow/menus/standard_options.h"

#include "foundation/cp1252.h"

namespace valdoran::menus {

namespace {

struct TCodeIcon {
    int code;
    int icon;
};

constexpr TCodeIcon kIcons[] = {
    {60, 1},    {62, 3},    {63, 4},    {64, 5},    {65, 6},    {92, 38},   {93, 22},
    {101, 38},  {111, 36},  {112, 37},  {113, 35},  {124, 10},  {141, 36},  {143, 37},
    {146, 35},  {151, 45},  {152, 44},  {158, 39},  {163, 52},  {182, 16},  {195, 7},
    {196, 17},  {197, 23},  {209, 18},  {217, 11},  {218, 37},  {219, 36},  {236, 40},
    {238, 34},  {290, 12},  {298, 35},  {342, 52},  {343, 52},  {344, 52},  {345, 52},
    {346, 52},  {347, 52},  {348, 52},  {349, 52},  {360, 52},  {361, 52},  {362, 52},
    {368, 25},  {403, 85},  {425, 52},  {454, 13},  {743, 21},  {793, 89},
};

struct TCodeCount {
    int code;
    TMenuList list;
    bool pool;
    bool dots = false;
};

constexpr TCodeCount kCounts[] = {
    {60, mlVariables, false},         {61, mlIOVariables, false},
    {62, mlProcedures, false},        {63, mlFunctions, false},
    {64, mlStatements, false},        {65, mlConditions, false},
    {168, mlMeasurementFiles, false}, {170, mlMeasurementFiles, false},
    {182, mlTextVariables, false},    {184, mlDrivers, false},
    {185, mlIOCards, false},          {196, mlMonitorVariables, false},
    {209, mlGraphVariables, false},   {217, mlVisuElements, false},
    {230, mlStatements, false},       {250, mlProfiles, false},
    {290, mlPanelElements, false},    {355, mlVariables, false},
    {396, mlAddins, false},           {404, mlProcedurePool, true},
    {405, mlFunctionPool, true},      {418, mlStartProfiles, false, true},
    {454, mlStorageProcesses, false}, {544, mlStatementPool, true},
};

}  // namespace

int StandardIcon(int code, std::string_view caption) {
    // The check of the whole project and the plain definition show no icon.
    if (code == 197 && caption == "&Projektdaten prüfen"_cp) return 0;
    if (code == 236 && caption == "Definition") return 0;
    for (const TCodeIcon& c : kIcons)
        if (c.code == code) return c.icon;
    return 0;
}

TCaptionCount CaptionCountOf(int code) {
    for (const TCodeCount& c : kCounts)
        if (c.code == code) return {c.list, c.pool, c.dots};
    return {};
}

int TargetMenuOf(int menuNumber, int code) {
    switch (code) {
        case 210:
            return 137;
        case 234:
            return 131;
        case 749:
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
