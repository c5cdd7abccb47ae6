// Line ends between the stored form (CR LF) and an edit field's (LF).
#include <gtest/gtest.h>

#include "foundation/text/line_ends.h"

namespace valdoran {
namespace {

TEST(LineEndsTest, StoredAndEditedFormsGoBackAndForth) {
    struct Case {
        std::string stored, edited;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\n\r\nx", "\n\nx"},
        {"ohne Zeilenende", "ohne Zeilenende"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutCr(c.stored), c.edited) << c.stored;
        EXPECT_EQ(WithCrLf(c.edited), c.stored) << c.edited;
    }
    EXPECT_EQ(WithoutCr("a\rb"), "ab") << "a lone CR goes too";
}

}  // namespace
}  // namespace valdoran
