// The file-name table of a project.

#include "project/files/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace valdoran {
namespace {

// Checks how a project's base path is turned into the table of its file names. One test fills the
// table and compares the derived slots, the next pins the length limit, and the last checks which
// base the auxiliary names take when a slave project is set. The base carries no extension: what
// follows the last backslash becomes the project name, and the part up to and including it the
// folder.
constexpr const char* kBase = "C:\\Projekte\\Anlage";

TEST(ProjektFileNames, EverySlotFromTheBase) {
    struct Case {
        TProjektFileKind kind;
        const char* name;
    };
    const Case cases[] = {
        {pfMasterStatus, ".mcf"}, {pfSlaveStatus, ".scf"}, {pfProtokoll, ".PRT"},
        {pfTrace, ".TRC"},        {pfText1, ".TX1"},       {pfText2, ".TX2"},
        {pfVersionen, ".VER"},    {pfProjektAlt, ".PRO"},  {pfProjekt, ".PRJ"},
        {pfProfilparam, ".SPR"},  {pfSpeicherproz, ".FIL"}, {pfUprocs, ".PR2"},
        {pfUfuncs, ".FN2"},       {pfIOKarten, ".IO"},     {pfBedingungen, ".BE2"},
        {pfAnweisungen, ".AN2"},  {pfIOVars, ".IV2"},      {pfVariablenAlt, ".AVR"},
        {pfVariablen, ".RAV"},    {pfSysVars, ".VSY"},     {pfPvar, ".PVR"},
        {pfAnmerkungen, ".ANM"},  {pfTextVars, ".MSG"},    {pfProzesse, ".PRZ"},
    };
    TProjektFileNameTable t;
    // Preset texts tell a slot that is emptied (pfEmpty26, pfSlave) from one that is left alone
    // (pfUnset29).
    t[pfEmpty26] = "alt";
    t[pfMainWindow] = "vom Hauptfenster";
    t[pfProgram] = "Programm";
    t[pfUnset29] = "unberührt";
    t[pfSlave] = "Slave";
    SetProjektFileNames(t, kBase);
    for (const Case& c : cases) EXPECT_EQ(t.Name(c.kind), std::string(kBase) + c.name) << c.name;
    EXPECT_EQ(t.Name(pfFolder), "C:\\Projekte\\");
    EXPECT_EQ(t.Name(pfName), "Anlage");
    EXPECT_EQ(t.Name(pfEmpty26), "");
    EXPECT_EQ(t.Name(pfSlave), "");
    // Slots owned by the main window and the program start stay.
    EXPECT_EQ(t.Name(pfMainWindow), "vom Hauptfenster");
    EXPECT_EQ(t.Name(pfProgram), "Programm");
    EXPECT_EQ(t.Name(pfUnset29), "unberührt");
}

TEST(ProjektFileNames, NamesAreCutTo120Characters) {
    // 3 + 130 = 133 characters, so the base alone passes the limit and the extension is lost
    // completely.
    const std::string base = "C:\\" + std::string(130, 'a');
    TProjektFileNameTable t;
    SetProjektFileNames(t, base);
    EXPECT_EQ(t.Name(pfProjekt), base.substr(0, 120));
    // 117 + 4 = 121 characters, one too many, so just the last letter of the extension goes.
    EXPECT_EQ(ProjektFileName(std::string(117, 'b'), ".PRJ"), std::string(117, 'b') + ".PR");
}

TEST(ProjektFileNames, AuxiliaryNamesBesideTheSlaveProject) {
    struct Case {
        const char* slavePath;
        std::uint8_t masterSlave;
        std::uint8_t method;
        const char* expectedBase;
    };
    // The first row meets all three conditions: a slave path, the flag at 1 and method 2. The
    // others break one condition each and fall back to the own base.
    const Case cases[] = {
        {"D:\\Slave\\S", 1, 2, "D:\\Slave\\S"},
        {"", 1, 2, kBase},             // no slave path
        {"D:\\Slave\\S", 0, 2, kBase},  // not run master-slave
        {"D:\\Slave\\S", 1, 1, kBase},  // exchange files in the own folder
    };
    for (const Case& c : cases) {
        TProjektParamRec param{};
        param.slaveProjektPfad = c.slavePath;
        param.masterSlaveAusfuehrung = c.masterSlave;
        param.slaveAustauschMethode = c.method;
        TProjektFileNameTable t;
        SetProjektAuxFileNamesForSlave(t, kBase, param);
        const std::string b = c.expectedBase;
        EXPECT_EQ(t.Name(pfMasterStatus), b + ".mcf") << c.slavePath;
        EXPECT_EQ(t.Name(pfSlaveStatus), b + ".scf");
        EXPECT_EQ(t.Name(pfTrace), b + ".TRC");
        EXPECT_EQ(t.Name(pfText1), b + ".TX1");
        EXPECT_EQ(t.Name(pfText2), b + ".TX2");
        EXPECT_EQ(t.Name(pfProjekt), "");  // only the auxiliary names
    }
}

}  // namespace
}  // namespace valdoran
