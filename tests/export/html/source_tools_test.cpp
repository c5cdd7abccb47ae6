// The source tools: a search over block borders, and "#name" references
// written as accessor calls.
#include <gtest/gtest.h>

#include <string>

#include "export/html/source_tools.h"

namespace valdoran {
namespace {

TEST(SourceSearch, AHitAcrossABlockBorderIsFoundOnce) {
    // Twenty letters, the line end and "xx " fill bytes 0 to 24, so the S of SUCHTEXT is byte 25,
    // the last of the first block, and the rest opens the second.
    std::string bytes(20, 'a');
    bytes += "\r\nxx SUCHTEXT yy\r\n";
    bytes += std::string(5, 'b');
    // Blocks of 26 bytes: the text crosses the first border.
    const TTextSearch r = SearchTextInBytes(bytes, "suchtext", false, 0, false, 26);
    EXPECT_EQ(r.hits, 1);
    EXPECT_EQ(r.firstLineNumber, 2);
    EXPECT_EQ(r.firstLine, "xx SUCHTEXT yy ");
    EXPECT_EQ(SearchTextInBytes(bytes, "suchtext", true, 0, false, 26).hits, 0);
    // Whole words are asked for here, so the ab in abc does not count.
    EXPECT_EQ(SearchTextInBytes("ab abc ab", "ab", false, 0, true).hits, 2);
    // Three matches stand in the text, but the limit of 2 ends the count; the 0 in the calls above
    // sets no limit.
    EXPECT_EQ(SearchTextInBytes("ab ab ab", "ab", false, 2, false).hits, 2);
}

TEST(SourceConvert, VariableReferencesBecomeAccessorCalls) {
    // The names are asked for in capitals, so #Temp and #Druck match here. The two numbers
    // returned become the last arguments that address the variable in Put and Get.
    const TSourceVarLookup lookup = [](const std::string& name) -> std::optional<TSourceVar> {
        if (name == "TEMP") return TSourceVar{1, 3};
        if (name == "DRUCK") return TSourceVar{1, 4};
        return std::nullopt;
    };
    bool comment = false;
    std::string out, failing;
    ASSERT_EQ(ConvertSourceLine("#Temp := #Druck * 2;", lookup, comment, out, failing),
              TSourceLineResult::Ok);
    EXPECT_EQ(out, "Put(ptr1,1,3, Get(ptr1,1,4) * 2);");
    ASSERT_EQ(ConvertSourceLine("x := 1; { #Temp bleibt }", lookup, comment, out, failing),
              TSourceLineResult::Ok);
    EXPECT_EQ(out, "x := 1; { #Temp bleibt }");
    EXPECT_EQ(ConvertSourceLine("y := #Nichts;", lookup, comment, out, failing),
              TSourceLineResult::NameMissing);
    EXPECT_EQ(failing, "Nichts");
    EXPECT_EQ(ConvertSourceLine("#Temp := 1; #Druck := 2;", lookup, comment, out, failing),
              TSourceLineResult::TwoAssignments);
}

}  // namespace
}  // namespace valdoran
