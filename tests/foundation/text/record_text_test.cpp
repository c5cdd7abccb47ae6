#include "foundation/text/record_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace valdoran {
namespace {

// A text field in record bytes: never longer than its room, never past the
// record's end, whatever its length byte says.
TEST(RecordText, TheLengthByteIsTrustedOnlyWithinTheFieldAndTheRecord) {
    std::array<std::uint8_t, 12> record{};
    for (std::size_t k = 0; k < record.size(); ++k) record[k] = std::uint8_t('a' + k);
    const struct {
        std::uint8_t length;
        std::size_t at, capacity, recordSize;
        const char* text;
    } cases[] = {
        {3, 2, 5, 12, "def"},      // as the byte says
        {0, 2, 5, 12, ""},
        {5, 2, 5, 12, "defgh"},    // the whole room
        {200, 2, 5, 12, "defgh"},  // no more than the room
        {200, 2, 20, 12, "defghijkl"},  // nor past the record
        {200, 2, 20, 6, "def"},
        {4, 11, 5, 12, ""},        // the length byte is the record's last
        {4, 12, 5, 12, ""},        // the record ends before the field
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 12> bytes = record;
        if (c.at < bytes.size()) bytes[c.at] = c.length;
        EXPECT_EQ(ShortStrAt(std::span<const std::uint8_t>(bytes.data(), c.recordSize), c.at, c.capacity), c.text)
            << int(c.length) << " at " << c.at << " of " << c.recordSize;
    }
}

TEST(RecordText, AFieldOfItsOwnHoldsOneCharacterLessThanItsBytes) {
    std::uint8_t field[5] = {200, 'w', 'x', 'y', 'z'};
    EXPECT_EQ(ShortStrOf(field), "wxyz");
    char chars[4] = {2, 'p', 'q', 'r'};
    EXPECT_EQ(ShortStrOf(chars), "pq");
    struct Rec {
        std::uint8_t number;
        std::uint8_t name[4];
    } rec{7, {9, 'a', 'b', 'c'}};
    EXPECT_EQ(ShortStrAt(rec, 1, 3), "abc");
}

}  // namespace
}  // namespace valdoran
