// The element list rows, the link and value texts, the caption, the
// property lines and the two trees of a data set.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/drawing/colours.h"
#include "foundation/text/cp1252.h"
#include "lists/visu/visu_element_rows.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"

namespace valdoran {
namespace {

// Writes the name as a length byte at offset 32 with the characters from 33 on and no closing
// zero; "Kasten" stores 6 and then its letters. The length has to fit into one byte.
void Name(VisuRecordSpan e, const char* name) {
    e[32] = static_cast<std::uint8_t>(std::strlen(name));
    std::memcpy(e.data() + 33, name, std::strlen(name));
}
// Entry k (from 1) linked to class 0, number n.
void Link(VisuRecordSpan e, int k, int n) {
    // Entries are numbered from 1 by the tests but from 0 by PropEntryAt.
    const std::size_t at = PropEntryAt(k - 1);
    // This byte alone makes the entry a linked one, so a link to number 0 counts as well. The
    // number goes into a single byte and must stay below 256.
    e[at + 12] = 1;
    e[at + 16] = static_cast<std::uint8_t>(n);
}

class VisuElementRowsTest : public ::testing::Test {
  protected:
    // The span refers to the bytes inside the set, so writing through it, even through a copy of
    // the span, changes the data set the functions under test read.
    VisuRecordSpan E(int n) { return VisuRecord(set, static_cast<std::size_t>(n)); }
    ProjectModel m;
    VisuDatensatzSlot set{};
};

TEST_F(VisuElementRowsTest, RowCellsAndTexts) {
    auto e = E(1);
    e[0] = 11;
    Name(e, "Kasten");
    SetPropValue(e, kPropColour, 12);
    const auto row = VisuElementRow(m, false, true, 1, set, 1);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "Kasten");
    EXPECT_EQ(row[2], "");  // visibility 0, not linked
    EXPECT_EQ(row[3], GetVisuKindName(11) + "(11)");
    EXPECT_NE(row[4].find(ColorIndexName(12)), std::string::npos);
    // Kind 11 shows a dash in the font cell, whereas the text kind 7 below shows "Standard" when
    // it has no font of its own.
    EXPECT_EQ(row[5], "-");
    SetPropValue(e, kPropVisible, 1);
    EXPECT_EQ(VisuElementRow(m, false, false, 1, set, 1)[2], "x");
    // A text kind without its own font.
    E(2)[0] = 7;
    EXPECT_EQ(VisuElementRow(m, false, false, 2, set, 2)[5], "Standard");
    EXPECT_EQ(VisuElementColumns(true, true)[2], "Komponenten");
    EXPECT_EQ(VisuElementColumns(false, false)[4], Cp1252("Verknüpfungen"));
    // An empty record serves the captions that name no parent element; only the form for the
    // elements of a parent reads the name from the record.
    VisibobjektBytes none{};
    EXPECT_EQ(VisuListCaption(1, 0, 1, 2, ConstVisuRecordSpan(none)), " Visualisierung (Datensatz 1/2)");
    EXPECT_EQ(VisuListCaption(2, 0, 2, 3, ConstVisuRecordSpan(none)), " Bedienfeld (Datensatz 2/3)");
    EXPECT_EQ(VisuListCaption(1, 1, 1, 1, e), " Elemente von \"Kasten\"");
    EXPECT_EQ(VisuListCaption(1, 2, 1, 1, e), " Objektdefinitionen");
}

TEST_F(VisuElementRowsTest, PropertyLinesAndLinkCounts) {
    auto e = E(1);
    e[0] = 17;
    Name(e, "Balken");
    SetPropValue(e, kPropVisible, 1);
    Link(e, 8, 0);
    Link(e, 1, 0);  // visibility with the old code 0
    const TVisuRowLines rows = GetVisuRowLines(m, e);
    // Entries 8 and 1 are linked, both to number 0, which makes two.
    EXPECT_EQ(rows.links, 2);
    EXPECT_EQ(rows.lines[8].substr(0, 20), "Wert:               ");
    EXPECT_NE(rows.lines[9].find(" (Vergleich "), std::string::npos);
    // The comparison code of the visibility link was left at 0, and the text shows that code as
    // ">=1".
    EXPECT_NE(rows.lines[9].find(">=1)"), std::string::npos);
    EXPECT_EQ(rows.lines[6].substr(0, 8), "Minimum:");
    EXPECT_TRUE(rows.lines[13].empty());
    EXPECT_EQ(MakeVisuLinkCountText(1), Cp1252(" (1 Verknüpfung)"));
    EXPECT_EQ(MakeVisuLinkCountText(2), Cp1252(" (2 Verknüpfungen)"));
    EXPECT_EQ(GetVisuTreeIcon(16), 0);
    EXPECT_EQ(GetVisuTreeIcon(17), 67 - 24);
}

TEST_F(VisuElementRowsTest, TreesAndDeepLinks) {
    // Byte 0 holds the kind, and 0 marks an object definition. Components 2 and 3 name their
    // owner, 1, in byte 4, while the reference in element 4 names the definition in byte 1.
    E(1)[0] = 0;  // definition with two linked components
    Name(E(1), "Def");
    for (int c : {2, 3}) {
        E(c)[0] = 11;
        E(c)[4] = 1;
        Link(E(c), 3, 1);
    }
    E(4)[0] = 24;  // a reference to it, linked itself
    E(4)[1] = 1;
    Name(E(4), "Ref");
    Link(E(4), 3, 1);
    E(5)[0] = 14;
    Name(E(5), "Rohr");
    // One link of element 4 itself plus one each of components 2 and 3, reached through definition
    // 1, gives 3.
    EXPECT_EQ(CountVisuLinksDeep(set, 5, 4), 3);
    const auto tree = FillVisuElementTree(m, set, 5);
    ASSERT_EQ(tree.size(), 2u);  // no definition, no component
    EXPECT_EQ(tree[0].number, 4);
    EXPECT_NE(tree[0].text.find(Cp1252("(3 Verknüpfungen)")), std::string::npos);
    EXPECT_EQ(tree[0].children[0].text, "Eigenschaften");
    EXPECT_EQ(tree[0].children.size(), 3u);  // properties and both components
    EXPECT_EQ(tree[1].text, " \"Rohr\" [" + GetVisuKindName(14) + "]");
    EXPECT_FALSE(tree[1].children.empty());
    const auto objects = FillVisuObjectTree(m, set, 5);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].number, 1);
    EXPECT_EQ(objects[0].children.size(), 2u);
    std::string title;
    const std::string text = MakeVisuDescription(m, set, 5, 5, title);
    EXPECT_EQ(title, "Rohr");
    EXPECT_EQ(text.substr(0, 5), "Typ: ");
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const auto list = MakeVisuObjectList(set, 5, 0, 0);
    // The third argument picks the group: 0 the free elements, 1 the components of the definition
    // given last, 2 the definitions themselves.
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
    EXPECT_EQ(MakeVisuObjectList(set, 5, 1, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(MakeVisuObjectList(set, 5, 2, 0), (std::vector<int>{1}));
    int def = 0;
    EXPECT_TRUE(FindFirstObjektdefinition(set, 5, def));
    EXPECT_EQ(def, 1);
    // The reference owns no components, so the two of its definition are counted.
    EXPECT_EQ(CountVisuChildren(set, 5, 4), 2);
    EXPECT_EQ(CountVisibleVisuObjects(set, 5), 0);
    SetPropValue(E(5), kPropVisible, 1);
    Link(E(2), 1, 3);
    // Element 5 counts through its value. Component 2 still has visibility value 0 but counts
    // because that property is linked.
    EXPECT_EQ(CountVisibleVisuObjects(set, 5), 2);
}

}  // namespace
}  // namespace valdoran
