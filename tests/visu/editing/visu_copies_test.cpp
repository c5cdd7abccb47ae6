// Many copies of one element: continued links and names, the array order,
// the refusal at the data set's limit, turned copies, the 3D grid and the
// 3D circle against their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "project/names/element_kinds.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_copies.h"

namespace valdoran {
namespace {

// Runs the copy commands on one data set in memory and checks the records they append behind the
// existing elements. The hooks replace the dialogs: a test fills the answers and a parameter
// structure, the command fetches them through the hooks, and the test then reads the copies by
// number. Expected values are worked out separately in each test and rounded like stored ones
// before they are compared.
constexpr int kRect = 11;

// Some tests call SetUp again to start over. That renews the set, the editor globals, the message
// boxes and the hooks, but answers, asked, baseName, the parameter structures and w carry over, so
// a test must set again whatever the next command depends on.
class VisuCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        m.param.visuDatensaetze = 1;
        (*m.visu.sets)[0].fill(0);
        ds.SelectDatensatz(1, 1);
        VisuEditGlobals() = TVisuEditGlobals{};
        // Each question is logged, then answered by the first key, in the map's sorted order, that
        // occurs in its text; without a match the answer is no. Keys must be specific enough: "mit
        // V3" would also match a question about V30.
        copy.ask = [this](const std::string& text) {
            asked.push_back(text);
            for (const auto& [part, answer] : answers)
                if (text.find(part) != std::string::npos) return answer;
            return false;
        };
        // With baseName empty, the name the command proposes is accepted as it stands.
        copy.askBaseName = [this](std::string& name) {
            name = baseName.empty() ? name : baseName;
            return true;
        };
        // The link class is ignored, so number 30 is shown as V30, the form the keys in answers
        // use.
        copy.variableName = [](int, int number) { return "V" + std::to_string(number); };
        // This and the hooks below hand over the test's structure and report the dialog as
        // confirmed.
        copy.askCopy = [this](int, int, TVisuCopyParams& p) {
            p = copyParams;
            return true;
        };
        copy.askArray = [this](TVisuArrayParams& p) {
            p = arrayParams;
            return true;
        };
        copy.askRotated = [this](TVisuRotatedParams& p) {
            p = rotated;
            return true;
        };
        copy.ask3DArray = [this](TVisu3DArrayParams& p) {
            p = grid;
            return true;
        };
        copy.askCircle = [this](TVisu3DCircleParams& p) {
            p = circle;
            return true;
        };
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // n elements of the kind at (10 + i, 20), named "E<i>".
    void Fill(int n, int kind = kRect) {
        for (int i = 1; i <= n; ++i) {
            auto rec = VisuRecord(Set(), i);
            rec[0] = static_cast<std::uint8_t>(kind);
            SetVisuObjectOwnName(rec, "E" + std::to_string(i));
            SetPropValue(rec, kPropX, 10 + i);
            SetPropValue(rec, kPropY, 20);
            w.shown.push_back(i);
        }
        // The records alone are not enough: the count tells the commands where the elements end
        // and the copies begin.
        ds.SetElementCount(1, static_cast<std::uint16_t>(n));
        // The turned, grid and circle commands receive no element number and work on the current
        // one.
        w.current = 1;
    }
    // Writes a link straight into the record, with a fixed mark of 1 and class 2. Only the number
    // varies, and that is what a continued link counts up.
    void Link(int n, int entry, int number) {
        const std::size_t at = PropEntryAt(entry);
        auto rec = VisuRecord(Set(), n);
        StoreAt(rec.data(), at + kVisuPropLinkAt, std::int16_t{1});
        StoreAt(rec.data(), at + kPropLinkClassAt, std::int16_t{2});
        StoreAt(rec.data(), at + kPropLinkNumberAt, static_cast<std::uint16_t>(number));
    }
    // Reads the number alone, so it does not tell whether the entry is linked.
    int LinkOf(int n, int entry) {
        return LoadAt<std::uint16_t>(VisuRecord(Set(), n).data(), PropEntryAt(entry) + kPropLinkNumberAt);
    }
    Extended X(int n) { return GetPropValue(VisuRecord(Set(), n), kPropX); }
    Extended Y(int n) { return GetPropValue(VisuRecord(Set(), n), kPropY); }
    Extended Prop(int n, int entry) { return GetPropValue(VisuRecord(Set(), n), entry); }
    std::string Name(int n) { return GetVisuObjectOwnName(VisuRecord(Set(), n)); }
    VisuDatensatzSlot& Set() { return *ds.Current(1); }
    std::string LastBox() const {
        return HeadlessBoxes().shown.empty() ? std::string() : HeadlessBoxes().shown.back().text;
    }
    // Sends an expected value through TReal6 and back, so that it carries the same rounding as a
    // stored property and EXPECT_EQ can compare exactly.
    static Extended R6(Extended v) { return TReal6::From(v).ToExtended(); }

    ProjectModel m;
    UndoStore undo;
    // Declared after m and undo because it is built on both, and members are initialised in order
    // of declaration.
    VisuDatasets ds{m, undo};
    TVisuEditState w;
    TVisuEditHooks edit;
    TVisuCopyHooks copy;
    std::map<std::string, bool> answers;
    std::vector<std::string> asked;
    std::string baseName;
    TVisuCopyParams copyParams;
    TVisuArrayParams arrayParams;
    TVisuRotatedParams rotated;
    TVisu3DArrayParams grid;
    TVisu3DCircleParams circle;
};

TEST_F(VisuCopiesTest, FourCopiesContinueTheLinkAndTheName) {
    Fill(1);
    Link(1, 8, 5);
    // The two keys say yes to continuing the names and to continuing the single link.
    answers = {{"Elementnamen", true}, {"eine verknüpfte Eigenschaft"_cp, true}};
    baseName = "Lampe";
    copyParams.count = 4;
    copyParams.dx = TReal6::From(5);
    copyParams.dy = TReal6::From(-2);
    ASSERT_TRUE(CopyVisuElementMulti(ds, w, copy, edit, 1));
    ASSERT_EQ(ds.ElementCount(1), 5);
    // The source counts as the first of the row: copy 1 gets link 6, the name Lampe2 and position
    // 16, 18; copy 4 gets link 9, Lampe5 and 31, 12.
    for (int k = 1; k <= 4; ++k) {
        const int n = 1 + k;
        EXPECT_EQ(LinkOf(n, 8), 5 + k);
        EXPECT_EQ(Name(n), "Lampe" + std::to_string(k + 1));
        EXPECT_EQ(X(n), R6(11 + 5 * k));
        EXPECT_EQ(Y(n), R6(20 - 2 * k));
    }
    EXPECT_EQ(LinkOf(1, 8), 5);
    EXPECT_EQ(undo.Title(undo.Count()), "Neukopie mehrfach");
    // The first question matches no key and is therefore answered no.
    EXPECT_EQ(asked.front(), "Beim Kopieren Eingabedialog bei jedem Element aufrufen?");
}

TEST_F(VisuCopiesTest, OnlyTheConfirmedOfTwoLinksContinues) {
    Fill(1);
    Link(1, 0, 7);
    Link(1, 8, 30);
    // With two links there is one question about both and then one for each. V30 is confirmed and
    // runs on to 31 and 32; V7 is refused, so both copies keep 7.
    answers = {{"2 verknüpfte Eigenschaften"_cp, true}, {"mit V30", true}, {"mit V7", false}};
    copyParams.count = 2;
    ASSERT_TRUE(CopyVisuElementMulti(ds, w, copy, edit, 1));
    EXPECT_EQ(LinkOf(2, 0), 7);
    EXPECT_EQ(LinkOf(3, 0), 7);
    EXPECT_EQ(LinkOf(2, 8), 31);
    EXPECT_EQ(LinkOf(3, 8), 32);
    // Without name continuation an automatic name is kept as it was.
    EXPECT_EQ(Name(2), "E1");
}

TEST_F(VisuCopiesTest, ArrayOrderRowsOrColumnsFirst) {
    struct Case {
        bool rowsFirst;
        int copy, row, column;
    };
    // With rows first, the four columns fill before the next row starts, so element 5 is row 1,
    // column 0. With columns first, the three rows fill first, so element 4 is row 0, column 1.
    for (const Case c : {Case{true, 2, 0, 1}, Case{true, 5, 1, 0}, Case{false, 2, 1, 0}, Case{false, 4, 0, 1}}) {
        SetUp();
        Fill(1);
        answers = {{"Zeilen zuerst?", c.rowsFirst}};
        arrayParams.rows = 3;
        arrayParams.columns = 4;
        arrayParams.dx = TReal6::From(10);
        arrayParams.dy = TReal6::From(7);
        ASSERT_TRUE(CopyVisuElementArray(ds, w, copy, edit, 1));
        // The source fills one of the 3 x 4 places, so 11 copies are added.
        ASSERT_EQ(ds.ElementCount(1), 12);
        // Copy k (the source is position 1) is element k of the set.
        EXPECT_EQ(X(c.copy), R6(11 + 10 * c.column)) << c.copy << c.rowsFirst;
        EXPECT_EQ(Y(c.copy), R6(20 + 7 * c.row)) << c.copy << c.rowsFirst;
        EXPECT_EQ(undo.Title(undo.Count()), "Neukopie Array");
    }
}

TEST_F(VisuCopiesTest, ShiftedCopiesOfALineMoveBothEndsAndOfABoxKeepItsSize) {
    // Lines hold their second end in entries 4 and 5, other kinds their size.
    struct Case {
        int kind;
        bool array;
        Extended end4, end5;  // entries 4, 5 of the second copy
    };
    // The plain copy shifts a line's second end by 2 * 5 and 2 * -2, from 40, 60 to 50, 56. A box
    // keeps 40, 60, because there the entries are its width and height.
    for (const Case c : {Case{13, false, 40 + 2 * 5, 60 + 2 * -2}, Case{14, false, 50, 56},
                         Case{27, true, 40 + 10, 60}, Case{kRect, false, 40, 60},
                         Case{kRect, true, 40, 60}}) {
        SetUp();
        Fill(1, c.kind);
        SetPropValue(VisuRecord(Set(), 1), 4, 40);
        SetPropValue(VisuRecord(Set(), 1), 5, 60);
        copyParams.count = 2;
        copyParams.dx = TReal6::From(5);
        copyParams.dy = TReal6::From(-2);
        // With a single row the elements differ only in x, so the dy of 7 must not show up in y or
        // in the end of a line.
        arrayParams.rows = 1;
        arrayParams.columns = 3;
        arrayParams.dx = TReal6::From(5);
        arrayParams.dy = TReal6::From(7);
        ASSERT_TRUE(c.array ? CopyVisuElementArray(ds, w, copy, edit, 1) : CopyVisuElementMulti(ds, w, copy, edit, 1));
        ASSERT_EQ(ds.ElementCount(1), 3) << c.kind;
        EXPECT_EQ(X(3), R6(11 + 2 * 5)) << c.kind << c.array;
        EXPECT_EQ(Y(3), R6(c.array ? 20 : 20 - 2 * 2)) << c.kind << c.array;
        EXPECT_EQ(Prop(3, 4), R6(c.end4)) << c.kind << c.array;
        EXPECT_EQ(Prop(3, 5), R6(c.end5)) << c.kind << c.array;
        // The source stays where it was.
        EXPECT_EQ(Prop(1, 4), R6(40));
    }
}

TEST_F(VisuCopiesTest, RefusedAtTheLimitAndForSmallOrWrongRuns) {
    // The limit is 171 elements, so 168 leave room for three.
    Fill(168);
    // auto drops the reference, so this is a copy of the whole set and not a view of it.
    const auto before = Set();
    copyParams.count = 4;
    EXPECT_FALSE(CopyVisuElementMulti(ds, w, copy, edit, 1));
    EXPECT_EQ(LastBox(), "Maximal 3 Elemente verfügbar"_cp);
    EXPECT_EQ(Set(), before);
    // The refusal comes before any question and is complete: four copies are not cut down to
    // three.
    EXPECT_TRUE(asked.empty());
    copyParams.count = 3;
    EXPECT_TRUE(CopyVisuElementMulti(ds, w, copy, edit, 1));
    EXPECT_EQ(ds.ElementCount(1), 171);

    SetUp();
    Fill(2);
    const auto two = Set();
    // The source itself fills a 1 x 1 array, so there is nothing to make.
    arrayParams.rows = arrayParams.columns = 1;
    EXPECT_FALSE(CopyVisuElementArray(ds, w, copy, edit, 1));
    EXPECT_EQ(Set(), two);
    VisuRecord(Set(), 2)[0] = 31;  // a 3D body
    EXPECT_FALSE(CopyVisuElementMulti(ds, w, copy, edit, 2));
    EXPECT_EQ(LastBox(), "Kein 2D-Element");
    // A base name of 40 characters leaves no room for the number.
    answers = {{"Elementnamen", true}};
    baseName = std::string(40, 'B');
    copyParams.count = 2;
    ASSERT_TRUE(CopyVisuElementMulti(ds, w, copy, edit, 1));
    // The name is used without a number rather than shortened, so both copies carry the same one.
    EXPECT_EQ(Name(3), baseName);
    EXPECT_EQ(Name(4), baseName);
}

TEST_F(VisuCopiesTest, TurnedCopiesGrowByTheAngle) {
    // The kinds are looked up rather than fixed: the first turnable one and the first 2D one that
    // does not turn. 0 means none was found, which the assertions below catch.
    int turnable = 0, fixed = 0;
    for (int kind = 1; kind <= 30; ++kind) {
        if (IsVisuTurnableKind(kind) && turnable == 0) turnable = kind;
        if (!IsVisuTurnableKind(kind) && IsVisu2DKind(kind) && fixed == 0) fixed = kind;
    }
    ASSERT_NE(turnable, 0);
    ASSERT_NE(fixed, 0);
    Fill(1, turnable);
    SetPropValue(VisuRecord(Set(), 1), 6, 5);
    rotated.count = 36;
    rotated.angle = TReal6::From(10);
    ASSERT_TRUE(CopyVisuObjectRotatedCmd(ds, w, copy, edit));
    ASSERT_EQ(ds.ElementCount(1), 37);
    // Copy i is turned by i times the angle on top of the source's 5, and the sum is not wrapped:
    // copy 36 has 365.
    for (int i = 1; i <= 36; ++i) EXPECT_EQ(Prop(1 + i, 6), R6(5 + 10 * i)) << i;
    EXPECT_EQ(undo.Title(undo.Count()), "Neukopie mehrfach Drehung");

    SetUp();
    Fill(1, fixed);
    EXPECT_FALSE(CopyVisuObjectRotatedCmd(ds, w, copy, edit));
    EXPECT_EQ(LastBox(), "Kein drehbares Objekt!!");
    // A full set: no copy and no message.
    SetUp();
    Fill(171, turnable);
    HeadlessBoxes().Clear();
    EXPECT_FALSE(CopyVisuObjectRotatedCmd(ds, w, copy, edit));
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(VisuCopiesTest, ThreeDGridPositionsFollowTheFormula) {
    Fill(1, 31);
    SetPropValue(VisuRecord(Set(), 1), 4, 3);  // Z
    // Counts in x, y and z, then the steps in the same order; 2 * 3 * 2 = 12 includes the source.
    grid = {2, 3, 2, TReal6::From(4), TReal6::From(5), TReal6::From(6)};
    ASSERT_TRUE(CopyVisuObject3DArray(ds, w, copy, edit));
    ASSERT_EQ(ds.ElementCount(1), 12);
    for (int k = 2; k <= 12; ++k) {
        // x runs fastest, then y, then z. For k = 8, k - 1 = 7 gives i = 1, j = 0 and l = 1, so
        // the place is 15, 20 and Z 9.
        const int i = (k - 1) % 2, j = ((k - 1) / 2) % 3, l = ((k - 1) / 2) / 3;
        EXPECT_EQ(X(k), R6(11 + 4 * i)) << k;
        EXPECT_EQ(Y(k), R6(20 + 5 * j)) << k;
        EXPECT_EQ(Prop(k, 4), R6(3 + 6 * l)) << k;
    }
    EXPECT_EQ(undo.Title(undo.Count()), "Neukopie 3D-Array");
    // 1 x 1 x 1 makes nothing; a 2D element is refused.
    const auto made = Set();
    grid = {1, 1, 1, TReal6::From(4), TReal6::From(5), TReal6::From(6)};
    EXPECT_FALSE(CopyVisuObject3DArray(ds, w, copy, edit));
    EXPECT_EQ(Set(), made);
    VisuRecord(Set(), 1)[0] = kRect;
    EXPECT_FALSE(CopyVisuObject3DCircle(ds, w, copy, edit));
    EXPECT_EQ(LastBox(), "Kein 3D-Element");
}

TEST_F(VisuCopiesTest, CirclePositionsFollowTheFormula) {
    Fill(1, 31);
    // The range is divided by the number per circle, 360 / 4 = 90 degrees, so the last element of
    // a layer does not fall on the first.
    circle.startAngle = 0;
    circle.endAngle = 360;
    circle.perCircle = 4;
    circle.radius = TReal6::From(100);
    circle.layers = 2;
    circle.dz = TReal6::From(10);
    ASSERT_TRUE(CopyVisuObject3DCircle(ds, w, copy, edit));
    ASSERT_EQ(ds.ElementCount(1), 8);
    const long double pi = 3.14159265358979323846264338327950288L;
    // Starts at 2 because element 1 is the source, whose place 11, 20 is the centre. For k = 5, j
    // = 0 and layer = 1, which gives x 111, y 20, Z 10 and a turn of 0 in entry 10.
    for (int k = 2; k <= 8; ++k) {
        const int j = (k - 1) % 4, layer = (k - 1) / 4;
        const long double a = 2 * pi * j / 4;
        // Cosine and sine bring in rounding, so these are compared with a tolerance, unlike Z.
        EXPECT_NEAR(static_cast<double>(X(k)), static_cast<double>(11 + 100 * std::cos(a)), 1e-6) << k;
        EXPECT_NEAR(static_cast<double>(Y(k)), static_cast<double>(20 + 100 * std::sin(a)), 1e-6) << k;
        EXPECT_EQ(Prop(k, 4), R6(10 * layer)) << k;
        EXPECT_NEAR(static_cast<double>(Prop(k, 10)), 90.0 * j, 1e-6) << k;
    }
    // The second layer repeats the first one's places, dz higher.
    EXPECT_EQ(X(6), X(2));
    EXPECT_EQ(Y(6), Y(2));
    EXPECT_EQ(undo.Title(undo.Count()), "Neukopie 3D-Kreis");
    // One element in one layer makes nothing.
    const auto made = Set();
    circle.perCircle = 1;
    circle.layers = 1;
    EXPECT_FALSE(CopyVisuObject3DCircle(ds, w, copy, edit));
    EXPECT_EQ(Set(), made);
}

}  // namespace
}  // namespace valdoran
