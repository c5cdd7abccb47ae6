// Element texts of a loaded project come from the model's tables.

#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

// Elements are numbered from 1. Number 0 and numbers beyond a table are legal to ask for and give
// a neutral answer: an empty name, false or access 0.
TEST(ModelElementDirectory, NamesAndFlagsComeFromTheModel) {
    ProjectModel m;
    AVAR v;
    v.name = "Drehzahl";
    v.istKonstante = 1;
    m.variablen.Append(v);
    TSpeicherprozRec sp;
    sp.name = "MESS1";
    m.speicherprozesse.SetCount(1);
    m.speicherprozesse[1] = sp;
    SYSVAR s;
    s.name = "Datum";
    s.access = 2;
    m.sysvars.Append(s);

    const ModelElementDirectory dir(m);
    EXPECT_EQ(dir.UserVarName(1), "Drehzahl");
    EXPECT_TRUE(dir.UserVarIsConstant(1));
    EXPECT_FALSE(dir.UserVarIsConstant(2));  // beyond the table
    EXPECT_EQ(dir.StorageProcessName(1), "MESS1");
    EXPECT_EQ(dir.StorageProcessName(0), "");
    EXPECT_EQ(dir.SysVarAccess(1), 2);
    EXPECT_EQ(dir.SysVarAccess(99), 0);
    // Appended after the directory was built and still found below, so the directory reads the
    // model at each such lookup and holds no copy from its construction.
    IOVAR io;
    io.name = "Ventil";
    m.iovars.Append(io);
    EXPECT_EQ(GetElementKindText(dir, TElementKindName::ekIOVar, 1), "IO-Variable Ventil");
}

}  // namespace
}  // namespace valdoran
