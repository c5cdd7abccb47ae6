/*
 * Looks up routine names in the routine tables and asks the dispatcher whether something is
 * registered under the index found. The fixture's constructor registers the routines before the
 * test body starts, so the test only reads that state and calls no routine. A name that has
 * drifted between table and registration shows up here as a single failed expectation.
 */
#include <gtest/gtest.h>

#include "engine/routines/routine_test_support.h"

namespace valdoran {
namespace {

using testing_support::RoutineTest;

// Every routine of the arithmetic, date and time, variable access, message,
// text and file themes has an implementation under the index its name is
// found at.
TEST_F(RoutineTest, EveryThemeRoutineIsReachableByItsName) {
    const char* functions[] = {"Maximum",       "Minimum",      "Bit",          "Maxi",
                               "Mini",          "Mittelwert",   "Gradwinkel",   "Bogenwinkel",
                               "BetrBerFehler", "Rechenfehler", "GZDIV",        "GZMOD",
                               "Zeitabstand",   "Tagzahl",      "Getmstime",    "LiDatum",
                               "LiUhrzeit",     "LiWochentag",  "Getlitime",    "Linzeit",
                               "MikroSec",      "GetProzVar",   "IOErrProzent", "GetPvarProz",
                               "GetProzVar0",   "GetIOVarWert", "GetAVarWert",
                               "textvarlen",    "textvarchar",  "GetDiskFree"};
    // Functions and procedures are looked up and registered separately, so a name must stand in
    // the list of its own kind to be found.
    const char* procedures[] = {
        "SetMax",      "SetMin",       "MakeZaehlwert", "Zaehler",    "AdaptWinkel", "ResetMinMax",
        "AktuBit",     "AktuMinMax",   "AddTo",         "MulWith",    "DatumSplit",  "LinzeitSplit",
        "SetProzVar",  "PvarCopy",     "PvarComp",      "VarSichern", "SetPvarProz", "SetPVarDS",
        "SetProzVar0", "SetIOVarWert", "SetAVarWert",   "SetPVarUnit",
        "Melden",      "Frage",        "Protokoll",     "AkustSignal", "Initdialogfelder", "Test",
        "Settextvar",  "CopyTextVar",  "Copy2clipbrd",  "GetTxtfileString", "GetTxtfileStrseq",
        "CompTextVar", "loadtextfile", "closetextfile", "showtextfile", "storetextfile",
        "PutTxtfileString", "settxtvchar", "filltxtv",  "LiesDatei",  "SchreibDatei", "ExecProg",
        "DateiPruefSum", "LoeschDatei", "readbmbildnr"};
    for (const char* name : functions) {
        // The name goes in without the Cp1252 conversion that CallFunction makes, which works
        // because both lists hold plain ASCII names.
        const int index = routines.tables.FindFunction(name);
        // EXPECT lets the loop go on after a miss, so one run reports each missing name.
        EXPECT_TRUE(routines.dispatcher.HasFunction(index)) << name;
    }
    for (const char* name : procedures) {
        const int index = routines.tables.FindProcedure(name);
        EXPECT_TRUE(routines.dispatcher.HasProcedure(index)) << name;
    }
}

}  // namespace
}  // namespace valdoran
