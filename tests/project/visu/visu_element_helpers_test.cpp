// The element helpers: counts, new elements, links, names, the element's
// font and the labels of the element dialog by kind.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "project/visu/raumobjekt_tables.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"

namespace valdoran {
namespace {

// Two visualisation sets and one panel set are in use, so set 3 of group 1 and set 2 of the panel
// already lie outside the project.
class VisuElementHelpersTest : public ::testing::Test {
  protected:
    VisuElementHelpersTest() {
        m.param.visuDatensaetze = 2;
        m.param.bedienfeldDatensaetze = 1;
    }
    VisuDatensatzSlot& Set(int n) { return (*m.visu.sets)[static_cast<std::size_t>(n - 1)]; }

    ProjectModel m;
};

// The head may claim 200 elements, but the answer stops at 171. An unknown group or a set above
// the count gives 0 and no error.
TEST_F(VisuElementHelpersTest, CountsComeFromTheHeadRecordAndStopAt171) {
    SetVisuHeadCount(VisuRecord(Set(2), 0), 200);
    EXPECT_EQ(GetVisuObjectCount(m, 1, 2), 171);
    EXPECT_EQ(GetVisuObjectCount(m, 3, 1), 0);
    EXPECT_EQ(GetVisuObjectCount(m, 1, 3), 0);
    SetVisuHeadCount(VisuRecord(Set(1), 0), 3);
    VisuRecord(Set(1), 1)[0] = 8;
    // A deleted element keeps its place: it stays in the count of 3 and is missing only from the
    // valid ones, so later elements keep their numbers.
    DeleteVisuObject(VisuRecord(Set(1), 2));
    const TVisuSetCounts c = GetVisuSetCounts(m, 1, 1);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.valid, 2);
}

TEST_F(VisuElementHelpersTest, ANewElementIsVisibleInColourTwelveWithoutLinks) {
    VisuRecordSpan e = VisuRecord(Set(1), 1);
    // A leftover from an earlier element, to show that the record is cleared before the defaults
    // go in.
    e[100] = 7;
    InitVisuObjectRec(e);
    EXPECT_EQ(e[100], 0);
    e[0] = 8;
    // Entry 1 of the dialog is the record's first entry, entry 9 the colour.
    EXPECT_EQ(LoadAt<TReal6>(e.data(), 454).ToExtended(), 1.0L);
    EXPECT_EQ(LoadAt<TReal6>(e.data(), 454 + 8 * 18).ToExtended(), 12.0L);
    EXPECT_EQ(CountLinkedProps(e), 0);
    EXPECT_TRUE(IsVisuObjectShownOrDef(e));
    StoreAt(e.data(), PropEntryAt(0) + 12, std::int16_t{1});
    StoreAt(e.data(), PropEntryAt(14) + 12, std::int16_t{1});
    // Indexes 14 and 15 lie on either side of the fifteen entries that count as linked properties,
    // so three links give a count of 2.
    StoreAt(e.data(), PropEntryAt(15) + 12, std::int16_t{1});
    EXPECT_EQ(CountLinkedProps(e), 2);
    EXPECT_EQ(CountVisuComponents(e), 1);
    // A visibility value of 0 hides an element only when no variable is linked to it. The link
    // from above is still set here; once it is removed, the same 0 hides the element.
    SetPropValue(e, kPropVisible, 0);
    EXPECT_TRUE(IsVisuObjectShownOrDef(e));  // follows a variable
    StoreAt(e.data(), PropEntryAt(0) + 12, std::int16_t{0});
    EXPECT_FALSE(IsVisuObjectShownOrDef(e));
    // Kind 39 counts as shown even with visibility 0 and no link.
    e[0] = 39;
    EXPECT_TRUE(IsVisuObjectShownOrDef(e));
    // Multiplies the value already there: the default colour 12 times 0.5 gives 6.
    SetPropValueScaled(true, kPropColour, e, 0.5L);
    EXPECT_EQ(GetPropValue(e, kPropColour), 6);
}

// Elements 1 and 3 refer to parent 2. One search returns the first of them and the other returns
// the later one. Element 4 has parent 0 and does not count, and 0 as a result means none was
// found, which is unambiguous because elements start at 1.
TEST_F(VisuElementHelpersTest, ThreeDReferencesOfAGroup) {
    SetVisuHeadCount(VisuRecord(Set(1), 0), 4);
    for (int n : {1, 3, 4}) {
        VisuRecord(Set(1), n)[0] = 40;
        StoreAt(VisuRecord(Set(1), n).data(), kVisuParentAt, std::int16_t(n == 4 ? 0 : 2));
    }
    EXPECT_EQ(FindFirst3DRef(Set(1), 4, 2), 1);
    EXPECT_EQ(FindVisu3DRefInGroup(Set(1), 4, 2), 3);
    EXPECT_EQ(FindFirst3DRef(Set(1), 4, 5), 0);
}

// An element without a font of its own gets the one stored in the project settings; its own font
// wins as soon as it is set.
TEST_F(VisuElementHelpersTest, TheElementFontOrTheProjectDefault) {
    VisuRecordSpan e = VisuRecord(Set(1), 1);
    TFontDesc def;
    MakeFontDesc("Arial", 12, false, 0, def);
    StoreAt(m.param.standardFont, 0, def);
    EXPECT_EQ(GetVisuObjectFont(m, e).size, 12);
    TFontDesc own;
    MakeFontDesc("Courier", 9, true, 0, own);
    SetVisuObjectFont(e, own);
    EXPECT_EQ(GetVisuObjectFont(m, e).size, 9);
    const TFontDesc list[3] = {own, def, own};
    // Positions count from 1 and the last match wins: the font is at 1 and 3, and the result is 3.
    // Only the first n entries are searched, so with n = 1 the second entry is not found and the
    // result is 0.
    EXPECT_EQ(FindFontDesc(own, list, 3), 3);
    EXPECT_EQ(FindFontDesc(def, list, 1), 0);
}

// The element's font object for drawing: its own font, else the project's
// default, each made anew without leaking the one it replaces; the default
// font is stored and rebuilt through its own pair.
TEST_F(VisuElementHelpersTest, FontObjectsOfElementsAndTheDefaultFont) {
    VisuRecordSpan e = VisuRecord(Set(1), 1);
    TFontDesc def;
    MakeFontDesc("Arial", 12, false, 0, def);
    SaveDefaultFont(m, def);
    EXPECT_EQ(LoadAt<TFontDesc>(m.param.standardFont, 0).size, 12);
    ASSERT_TRUE(FontAssigned(ProjektFontObject()));
    int height = 0;
    LoadDefaultFont(m.param.standardFont, height);
    // Points become pixels by 12 * 96 / 72 = 16.
    EXPECT_EQ(height, 16);  // 12 points at 96 pixels an inch

    // Taken after the default font exists, so only the objects made for the element change the
    // difference.
    const int fonts = FontCount;
    TFontObject font;
    int h07 = 0;
    GetVisuFontHeight(m, e, height, h07, font);  // no font of its own
    EXPECT_EQ(height, 16);
    // The second height is seven tenths of the first: 16 gives 11.2 and so 11, 40 gives 28.
    EXPECT_EQ(h07, 11);
    TFontDesc own;
    MakeFontDesc("Courier", 30, true, 0, own);
    SetVisuObjectFont(e, own);
    // The same font object is passed again while it still holds the default font. The count one
    // above the start shows that the old object was released before the new one took its place.
    GetVisuFontHeight(m, e, height, h07, font);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(h07, 28);
    EXPECT_EQ(FontCount, fonts + 1);  // the first object was freed
    EXPECT_EQ(GetFontHeightOf(font), 40);
    FreeFont(font);
    // A freed font object is still a valid argument: the height then comes from the project's
    // default font.
    EXPECT_EQ(GetFontHeightOf(font), 16);  // the default font's
    EXPECT_EQ(FontCount, fonts);

    EXPECT_EQ(MakeFontDescription(own), "Courier 30 kursiv normal");
    own.weight = 4;
    own.italic = 0;
    EXPECT_EQ(MakeFontDescription(own), "Courier 30 fett");
    TFontDesc none;
    // An empty description releases the object and makes no new one, so the font ends up
    // unassigned.
    ReplaceFontObject(none, font);
    EXPECT_FALSE(FontAssigned(font));
}

// The slot is the index into the labels of that kind. The text is written as in the source and
// converted to code page 1252 before comparing.
struct LabelCase {
    int kind;
    int slot;
    const char* text;  // "" for an empty slot
};

// The same slot means something else for each kind: slot 8 is "Position" for kind 4, "Z-Position"
// for 39 and "Rad." for 37. A slot a kind does not use has an empty label, so the table also
// includes empty slots next to used ones.
TEST(VisuParamLabelsTest, LabelsFollowTheKind) {
    const LabelCase cases[] = {
        {3, 7, "Zu setzender Wert"}, {4, 8, "Position"},       {1, 8, ""},
        {60, 10, "Zoom"},            {6, 7, "Maus-X-Position"}, {24, 10, "X-Drehpunkt"},
        {24, 5, ""},                 {40, 5, "Kolli-Überwachung Intern"},
        {39, 5, ""},                 {39, 8, "Z-Position"},    {14, 8, "Fließgeschw."},
        {34, 8, "Senk. Drehung (°)"}, {50, 11, "hor. Drehung (°)"}, {50, 6, ""},
        {31, 11, "Br1"},             {37, 8, "Rad."},         {11, 3, ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(MakeVisuParamLabels(c.kind)[static_cast<std::size_t>(c.slot)], Cp1252(c.text))
            << c.kind << " " << c.slot;
}

// The name is copied into the record as a short string at byte 32, as it is stored in the file.
// The title puts the element number in front of the same text, and the lookup by numbers must
// return exactly that text.
TEST_F(VisuElementHelpersTest, NamesCarryTheKindAndTheQuotedName) {
    VisuRecordSpan e = VisuRecord(Set(1), 2);
    SetVisuHeadCount(VisuRecord(Set(1), 0), 2);
    e[0] = 13;
    TShortStr<40> name("Zulauf");
    std::memcpy(e.data() + 32, &name, sizeof name);
    const std::string n = GetVisuObjectName(e);
    EXPECT_NE(n.find("\"Zulauf\""), std::string::npos);
    EXPECT_EQ(GetVisuElementTitle(2, e), " Element 2:" + n);
    EXPECT_EQ(GetVisuObjectNameAt(m, 1, 1, 2), n);
    // The panel has a single set, so set 5 does not exist and the name is empty.
    EXPECT_EQ(GetVisuObjectNameAt(m, 2, 5, 2), "");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// Indexes 0 to 100 are valid. Storing at 101 is refused, while reading at 150 reports failure and
// still fills the buffer with record 0, so a caller that ignores the result gets a defined record.
TEST(RaumobjektTablesTest, RecordsMoveWholeAndAnIndexBeyond100ReadsRecordZero) {
    TRaumobjektTables tables;
    std::vector<std::uint8_t> a(kRaumobjektSize, 0), b(kRaumobjektSize, 0);
    a.front() = 1;
    // Markers in the first byte, near the end and in the last byte make a copy that stops after
    // the body data fail the comparison.
    a[kRaumobjektSize - 3] = 2;  // the 16-bit value behind the body data
    a.back() = 3;                // and the byte
    b.front() = 9;
    ASSERT_TRUE(tables.PutRaumobjekt(0, ConstRaumobjektSpan(b.data(), kRaumobjektSize)));
    ASSERT_TRUE(tables.PutRaumobjekt(100, ConstRaumobjektSpan(a.data(), kRaumobjektSize)));
    EXPECT_FALSE(tables.PutRaumobjekt(101, ConstRaumobjektSpan(a.data(), kRaumobjektSize)));
    // Filled with 7, so that every byte has to be overwritten for the comparison to hold.
    std::vector<std::uint8_t> out(kRaumobjektSize, 7);
    EXPECT_TRUE(tables.GetRaumobjekt(100, RaumobjektSpan(out.data(), kRaumobjektSize)));
    EXPECT_EQ(out, a);
    EXPECT_FALSE(tables.GetRaumobjekt(150, RaumobjektSpan(out.data(), kRaumobjektSize)));
    EXPECT_EQ(out, b);
    // The definitions are a table of their own, zero until stored.
    EXPECT_TRUE(tables.GetRaumobjektDef(100, RaumobjektSpan(out.data(), kRaumobjektSize)));
    EXPECT_EQ(out, std::vector<std::uint8_t>(kRaumobjektSize, 0));
}

}  // namespace
}  // namespace valdoran
