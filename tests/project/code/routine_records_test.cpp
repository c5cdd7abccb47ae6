/*
 * Ties the records for statements, conditions and procedures to their stored byte layout, then
 * checks their defaults and the tables that hold them. The layout tests write a byte image at
 * fixed offsets, copy it into a record, read the fields and compare the record with the image
 * again. A moved or resized field therefore fails here before it can misread stored projects. The
 * remaining tests cover lookup by number and the fixed-size text field.
 */
#include "project/code/routine_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

using ByteImage = std::vector<std::uint8_t>;

// User routines are held in 5 blocks of 24 records of their stored size.
static_assert(sizeof(TProcFuncBlock) == 24 * 2642);

// Writes the low byte first, the order in which the records store their 16-bit fields.
void Put16(ByteImage& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes a length byte followed by the characters, with no terminator. The length must fit in one
// byte and the text in the field, or it runs into the next one.
void PutShortStr(ByteImage& b, std::size_t at, std::string_view s) {
    b[at] = static_cast<std::uint8_t>(s.size());
    std::memcpy(&b[at + 1], s.data(), s.size());
}

// Copies the image over the record in one piece. The size check catches a record that has grown or
// shrunk, for example through padding.
template <typename T>
T FromBytes(const ByteImage& b) {
    T rec;
    EXPECT_EQ(b.size(), sizeof(T));
    std::memcpy(static_cast<void*>(&rec), b.data(), sizeof(T));
    return rec;
}

template <typename T>
ByteImage BytesOf(const T& rec) {
    ByteImage b(sizeof(T));
    std::memcpy(b.data(), static_cast<const void*>(&rec), sizeof(T));
    return b;
}

// A statement written byte by byte at the offsets of the file format.
TEST(RoutineRecordLayout, StatementFieldsSitAtTheirFileOffsets) {
    ByteImage b(2270, 0);
    PutShortStr(b, 0, "Pumpe an");
    Put16(b, 21, 4);
    Put16(b, 23, 0x1111);
    b[25] = 0x25;
    b[26] = 0x26;
    Put16(b, 27, 0x2727);
    Put16(b, 29, 0x2929);
    Put16(b, 31, 3);
    // The code record starts at 33. Inside it the token count is at 0, the constant count at 2,
    // the tokens from 4, the operands from 354 and the constants from 1054. It takes 1234 bytes,
    // so the text follows at 33 + 1234 = 1267.
    Put16(b, 33, 2);        // token count
    Put16(b, 35, 1);        // constant count
    b[33 + 4] = 72;         // token 1
    b[33 + 5] = 13;         // token 2
    Put16(b, 33 + 354, 7);  // operand of token 1
    Put16(b, 33 + 356, 13);
    // A constant takes six bytes with the exponent first. With the other five at zero, 0x81 gives
    // 1.0 and 0x82 gives 2.0.
    b[33 + 1054] = 0x81;  // constant 1 = 1.0
    std::memcpy(&b[1267], "a=1;", 4);
    b[2268] = 1;
    b[2269] = 1;

    const auto rec = std::make_unique<anweisung>(FromBytes<anweisung>(b));
    EXPECT_EQ(rec->name.str(), "Pumpe an");
    EXPECT_EQ(rec->kind, 4);
    EXPECT_EQ(rec->spare23, 0x1111);
    EXPECT_EQ(rec->spare25[1], 0x26);
    EXPECT_EQ(rec->spare27, 0x2727);
    EXPECT_EQ(rec->spare29, 0x2929);
    EXPECT_EQ(rec->usageCount, 3);
    EXPECT_EQ(rec->code.tokenCount, 2);
    EXPECT_EQ(rec->code.constantCount, 1);
    EXPECT_EQ(rec->code.Token(1), 72);
    EXPECT_EQ(rec->code.Token(2), 13);
    EXPECT_EQ(rec->code.Operand(1), 7);
    EXPECT_EQ(rec->code.Operand(2), 13);
    EXPECT_EQ(rec->code.Constant(1).ToExtended(), 1.0L);
    EXPECT_EQ(RoutineText(rec->text), "a=1;");
    EXPECT_EQ(rec->nameFollowsText, 1);
    EXPECT_EQ(rec->edited, 1);
    // Nothing is lost on the way back.
    EXPECT_EQ(BytesOf(*rec), b);
}

TEST(RoutineRecordLayout, ConditionFieldsSitAtTheirFileOffsets) {
    ByteImage b(1388, 0);
    PutShortStr(b, 0, "Tank voll");
    Put16(b, 21, 1);
    Put16(b, 23, 5);
    // Each spare byte holds its own offset, so spare25[5] must read 30.
    for (std::size_t i = 25; i < 31; ++i) b[i] = static_cast<std::uint8_t>(i);
    Put16(b, 31, 350);                     // token count of the code
    // The last token, operand and constant are used because they sit at the array ends. Token 350
    // is at 4 + 349 = 353, just before the operands. Operand 350 is at 352 + 700 = 1052, just
    // before the constants. Constant 30 starts at 1048 + 180 = 1228 and ends the 1234 bytes.
    b[31 + 4 + 349] = 17;                  // token 350
    Put16(b, 31 + 352 + 2 * 350, 0xBEEF);  // operand of token 350
    b[31 + 1048 + 6 * 30] = 0x82;          // constant 30 = 2.0
    PutShortStr(b, 1265, "x>3");
    b[1386] = 9;
    b[1387] = 1;

    const bedingung rec = FromBytes<bedingung>(b);
    EXPECT_EQ(rec.name.str(), "Tank voll");
    EXPECT_EQ(rec.kind, 1);
    EXPECT_EQ(rec.usageCount, 5);
    EXPECT_EQ(rec.spare25[5], 30);
    EXPECT_EQ(rec.code.tokenCount, 350);
    EXPECT_TRUE(rec.code.TokensFull());
    EXPECT_EQ(rec.code.Token(350), 17);
    EXPECT_EQ(rec.code.Operand(350), 0xBEEF);
    EXPECT_EQ(rec.code.Constant(30).ToExtended(), 2.0L);
    EXPECT_EQ(rec.text.str(), "x>3");
    EXPECT_EQ(rec.spare1386, 9);
    EXPECT_EQ(BytesOf(rec), b);
}

TEST(RoutineRecordLayout, ProcedureFieldsSitAtTheirFileOffsets) {
    ByteImage b(2642, 0);
    PutShortStr(b, 0, "Mischen");
    b[21] = 1;
    b[22] = 2;
    b[23] = 2;
    b[24] = 1;
    Put16(b, 25, 4);
    // The parameter arrays follow one another with eight places each: kinds from 27 and display
    // kinds from 43 at two bytes each, then names from 59 at 11 bytes each. Parameter 2 therefore
    // has its kind at 29 and its name at 70.
    Put16(b, 27 + 2, 3);              // kind of parameter 2
    Put16(b, 43, 2);                  // display kind of parameter 1
    PutShortStr(b, 59 + 11, "Zeit");  // name of parameter 2
    PutShortStr(b, 147, "Hilfe");
    b[397] = 0x78;  // call counter, little-endian
    b[398] = 0x56;
    b[401] = 2;
    b[402] = 31;
    b[403] = 0xAA;
    std::memcpy(&b[407], "wenn a=1 dann b=2;", 18);
    Put16(b, 1408, 1);

    auto rec = std::make_unique<procfunctyp>(FromBytes<procfunctyp>(b));
    EXPECT_EQ(rec->head.name.str(), "Mischen");
    EXPECT_EQ(rec->head.isFunction, 1);
    EXPECT_EQ(rec->head.addInLibrary, 2);
    EXPECT_EQ(rec->head.paramCount, 2);
    EXPECT_EQ(rec->head.resultDisplay, 1);
    EXPECT_EQ(rec->head.usageCount, 4);
    EXPECT_EQ(rec->head.paramKinds[1], 3);
    EXPECT_EQ(rec->head.paramDisplay[0], 2);
    EXPECT_EQ(rec->head.paramNames[1].str(), "Zeit");
    EXPECT_EQ(rec->head.helpText.str(), "Hilfe");
    EXPECT_EQ(rec->head.callCount, 0x5678);
    EXPECT_EQ(rec->head.exportKind, 2);
    EXPECT_EQ(rec->head.category, 31);
    EXPECT_EQ(rec->head.entryAddress, 0xAAu);
    EXPECT_EQ(RoutineText(rec->text), "wenn a=1 dann b=2;");
    EXPECT_EQ(rec->code.tokenCount, 1);
    EXPECT_EQ(BytesOf(*rec), b);
}

TEST(RoutineRecordDefaults, NewStatementIsAnEmptyCodeStatementWhoseNameFollowsItsText) {
    anweisung rec;
    // The 0xCC fill shows any byte the init function leaves unset, because the whole record is
    // compared with the expected image.
    std::memset(static_cast<void*>(&rec), 0xCC, sizeof rec);
    InitAnweisungRec(rec);
    ByteImage expected(2270, 0);
    // Offset 21 is the kind and 2268 is nameFollowsText; the ones at 23, 27 and 29 go into spare
    // fields. The usage count at 31 stays 0.
    Put16(expected, 21, 4);
    Put16(expected, 23, 1);
    Put16(expected, 27, 1);
    Put16(expected, 29, 1);
    expected[2268] = 1;
    EXPECT_EQ(BytesOf(rec), expected);
    EXPECT_TRUE(rec.code.Empty());
    EXPECT_EQ(RoutineText(rec.text), "");
}

TEST(RoutineRecordDefaults, NewConditionIsAnEditedCodeCondition) {
    bedingung rec;
    std::memset(static_cast<void*>(&rec), 0xCC, sizeof rec);
    InitBedingungRec(rec);
    ByteImage expected(1388, 0);
    Put16(expected, 21, 1);
    expected[1387] = 1;
    EXPECT_EQ(BytesOf(rec), expected);
}

TEST(RoutineRecordDefaults, NewProjectTables) {
    auto statements = std::make_unique<TAnweisungTable>();
    auto conditions = std::make_unique<TBedingungTable>();
    auto procedures = std::make_unique<TProcFuncTable>();
    std::memset(static_cast<void*>(procedures.get()), 0xCC, sizeof *procedures);
    InitAnweisungTable(*statements);
    InitBedingungTable(*conditions);
    ClearProcFuncTable(*procedures);

    EXPECT_EQ(statements->count, 0);
    // Entry 0 is a built-in one, which has a name although the count is 0.
    EXPECT_EQ(GetAnweisungName(*statements, 0), "keine Anweisung");
    EXPECT_EQ(statements->items[200].kind, kAnweisungCode);
    // The count is the highest number in use, not the number of entries: with count 1, both
    // built-in conditions 0 and 1 are valid.
    EXPECT_EQ(conditions->count, 1);
    EXPECT_EQ(GetBedingungName(*conditions, 0), "immer erfüllt"_cp);
    EXPECT_EQ(conditions->items[0].kind, kBedingungAlwaysTrue);
    EXPECT_EQ(GetBedingungName(*conditions, 1), "nie erfüllt"_cp);
    EXPECT_EQ(conditions->items[1].kind, kBedingungNeverTrue);
    EXPECT_EQ(conditions->items[99].kind, kBedingungCode);
    EXPECT_EQ(procedures->count, 0);
    EXPECT_EQ(BytesOf(*procedures->Find(120)), ByteImage(2642, 0));
}

TEST(RoutineRecordTables, ProcedureNumbersMapToBlocksOf24) {
    auto table = std::make_unique<TProcFuncTable>();
    struct Case {
        int n;
        int block;
        int place;
    };
    // Numbers start at 1, so the block is (n - 1) / 24 and the place is the remainder: 25 gives 24
    // / 24 = 1, remainder 0. The cases sit on both sides of a block border and at both ends of the
    // table.
    for (const Case c : {Case{1, 0, 0}, Case{24, 0, 23}, Case{25, 1, 0}, Case{120, 4, 23}}) {
        EXPECT_EQ(table->Find(c.n), &table->blocks[c.block][c.place]) << c.n;
    }
    EXPECT_EQ(table->Find(0), nullptr);
    EXPECT_EQ(table->Find(121), nullptr);
}

TEST(RoutineRecordTables, NamesByNumberRespectTheCount) {
    auto statements = std::make_unique<TAnweisungTable>();
    auto conditions = std::make_unique<TBedingungTable>();
    InitAnweisungTable(*statements);
    InitBedingungTable(*conditions);
    statements->count = 2;
    statements->items[1].name = "Ventil auf";
    statements->items[2].name = "Ventil zu";
    statements->items[2].nameFollowsText = 0;
    conditions->count = 3;
    conditions->items[3].name = "Druck hoch";
    conditions->items[5].name = "ungenutzt";

    struct Case {
        int n;
        const char* condition;
        const char* statement;
        const char* fixedStatement;
    };
    const Case cases[] = {
        {-1, "??", "??", ""},
        {1, "nie erfüllt", "Ventil auf", ""},  // name follows the text
        {2, "", "Ventil zu", "Ventil zu"},
        {3, "Druck hoch", "??", ""},
        {5, "??", "??", ""},
        {250, "??", "??", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBedingungName(*conditions, c.n), Cp1252(c.condition)) << c.n;
        EXPECT_EQ(GetAnweisungName(*statements, c.n), c.statement) << c.n;
        EXPECT_EQ(GetAnweisungNameIfFixed(*statements, c.n), c.fixedStatement) << c.n;
    }
}

TEST(RoutineRecordTables, StatementRecordNumbersAreClampedToTheTable) {
    auto table = std::make_unique<TAnweisungTable>();
    // This lookup returns a reference and so has no way to report a bad number. It takes the
    // nearest end of the table instead: 250 gives entry 200 and -3 gives entry 0. It does not look
    // at the count.
    EXPECT_EQ(&GetAnweisungRecord(*table, 250), &table->items[200]);
    EXPECT_EQ(&GetAnweisungRecord(*table, 200), &table->items[200]);
    EXPECT_EQ(&GetAnweisungRecord(*table, 7), &table->items[7]);
    EXPECT_EQ(&GetAnweisungRecord(*table, -3), &table->items[0]);
}

TEST(RoutineText, IsCutToTheFieldAndReadWithoutATerminator) {
    char field[kRoutineTextField];
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(RoutineText(field).size(), 1001u);  // a damaged field is read to its end only

    // The field has 1001 bytes and the last is kept for the terminator, so 1000 of the 1200
    // characters remain.
    SetRoutineText(field, std::string(1200, 'a'));
    EXPECT_EQ(RoutineText(field), std::string(1000, 'a'));
    EXPECT_EQ(field[1000], '\0');

    SetRoutineText(field, "b=2;");
    EXPECT_EQ(RoutineText(field), "b=2;");
    EXPECT_EQ(field[4], '\0');
    EXPECT_EQ(field[999], '\0');  // the old text's tail is gone
}

}  // namespace
}  // namespace valdoran
