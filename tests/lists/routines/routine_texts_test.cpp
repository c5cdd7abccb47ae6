// Definition texts of user routines and the export forms of a system
// routine, written to a real file and read back.
#include "lists/routines/routine_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

// Builds the small routine records whose definition texts are checked for head, body and length
// limit. Kind 1 gives a "Function" head and 0 a "Procedure" head; code too long for the buffer is
// cut, with the zeroed record supplying the terminator. The system routine test needs no such
// record: it writes its forms one after another into a single file and compares the whole content.
procfunctyp Routine(int kind, const char* name, const std::string& code) {
    procfunctyp r{};
    r.head.name = name;
    r.head.isFunction = std::uint8_t(kind);
    std::strncpy(r.text, code.c_str(), sizeof r.text - 1);
    return r;
}

TEST(RoutineTextsTest, AFunctionsDefinitionEndsItsHeadInWert) {
    procfunctyp f = Routine(1, "Doppelt", "Doppelt := 2;");
    f.head.helpText = "verdoppelt";
    const std::string text = RoutineDefinitionText(f);
    EXPECT_EQ(text.substr(0, text.find("Definition:")), "Beschreibung:\r\nverdoppelt\r\n");
    EXPECT_NE(text.find(":WERT;\r\nbegin\r\nDoppelt := 2;\r\nend;"), std::string::npos);
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(RoutineHeadText(f).rfind("Function Doppelt", 0), 0u);

    procfunctyp ext = Routine(0, "Extern", "x");
    ext.head.addInLibrary = 2;
    EXPECT_NE(RoutineDefinitionText(ext).find("Procedure Extern;\r\nCode extern"),
              std::string::npos);
}

TEST(RoutineTextsTest, ADefinitionThatWouldReachTheLimitShowsItCannotBeShown) {
    const procfunctyp p = Routine(0, "Lang", std::string(900, 'a'));
    const std::string whole = RoutineDefinitionText(p);
    EXPECT_LT(whole.size(), kDefinitionTextLimit);  // a stored routine always fits the view
    // The limit is exclusive: a text of n characters is returned whole with limit n + 1 and
    // replaced with limit n.
    EXPECT_EQ(RoutineDefinitionText(p, whole.size() + 1), whole);
    const std::string cut = RoutineDefinitionText(p, whole.size());
    // What stands before "begin" survives, and the message takes the place of the body and its
    // "end;".
    EXPECT_EQ(cut, whole.substr(0, whole.find("begin")) + "Def. kann nicht gezeigt werden");
}

TEST(RoutineTextsTest, TheFiveExportFormsOfASystemRoutine) {
    TSysRoutineRec r{};
    r.name = "Warte";
    r.helpText = "wartet";
    testing_support::TempFolder dir;
    const std::string path = dir / "export.txt";
    TTextFile file;
    ASSERT_TRUE(file.OpenWrite(path));
    // Form 5 has no layout of its own and yields the lone line end that closes the expected text.
    for (int form = 0; form <= 5; ++form) WriteSystemRoutineEntry(file, form, r);
    file.Close();
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string expected =
        "\nWarte\n   wartet\n"                // form 0
        "Warte\n"                             // 1
        "Prozedur\n"                          // 2
        "Warte\nwartet\n"                     // 3
        "Warte\tProzedur\tWarte\t\nwartet\n"  // 4
        "\n";                                 // other
    std::string got = text;
    std::erase(got, '\r');
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace valdoran
