// Element kinds: the names of the numbered codes, the kind tests and the
// visibility conditions of property entries.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/support/names_fixture.h"
#include "project/names/element_kinds.h"
#include "project/names/project_translation.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// One row of a code-to-name check. The name functions share a signature, so one list can hold them
// all; the expected text is converted to code page 1252 before it is compared.
struct NameCase {
    const char* what;
    std::function<std::string(int)> name;
    int code;
    const char* expected;  // UTF-8
};

// Codes outside a function's range do not throw, but the fallback differs: run modes become
// Standalone, visu kinds become the deleted text, activities get a text of their own, and the
// remaining functions tested with such codes answer "?".
TEST(ElementKindNames, CodesAndFallbacks) {
    const std::vector<NameCase> cases = {
        {"run mode", GetRunModeName, 0, "Standalone"},
        {"run mode", GetRunModeName, 2, "Slave"},
        {"run mode", GetRunModeName, 3, "Standalone"},
        {"run mode", GetRunModeName, -1, "Standalone"},
        {"window", GetWindowKindName, 1, "Dialoge"},
        {"window", GetWindowKindName, 5, "Hauptmenü"},
        {"window", GetWindowKindName, 9, "Sprechblasen"},
        {"window", GetWindowKindName, 0, "?"},
        {"window", GetWindowKindName, 10, "?"},
        {"port", GetIOPortKindName, 4, "Internes Modem (CAPI)"},
        {"port", GetIOPortKindName, 5, "PC-BUS-Ports"},
        {"port short", GetIOPortKindShortName, 3, "Game-Port"},
        {"port short", GetIOPortKindShortName, 4, "?"},
        {"operand", GetOperandKindName, 0, "Sys-Var."},
        {"operand", GetOperandKindName, 4, "Wert"},
        {"operand", GetOperandKindName, 5, "?"},
        {"param", GetParamKindName, 3, "KONSTVAR"},
        {"param", GetParamKindName, 4, "?"},
        {"compare", GetCompareOpText, 0, ">0"},
        {"compare", GetCompareOpText, 4, "="},
        {"compare", GetCompareOpText, 7, "<>"},
        {"activity", GetActivityText, 0, "wird nicht ausgeführt"},
        {"activity", GetActivityText, 1, "wird ausgeführt"},
        {"activity", GetActivityText, 2, ": Aktivität unbekannt"},
        {"visu", GetVisuKindName, 0, "2D-Objektdef."},
        {"visu", GetVisuKindName, 36, "Säule"},
        {"visu", GetVisuKindName, 59, "Gelöscht"},
        {"visu", GetVisuKindName, 60, "Kamera"},
        {"visu", GetVisuKindName, 61, "Gelöscht"},  // no external bodies
        {"visu", GetVisuKindName, 200, "Gelöscht"},
        {"visu", GetVisuKindName, 255, "Gelöscht"},
    };
    // The visu names pass through a global translation hook, so it is reset first; the expected
    // texts are the untranslated ones.
    ResetTextHooks();
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.name(c.code), Cp1252(c.expected)) << c.what << " " << c.code;
    }
}

TEST(ElementKindNames, VisuNamesPassTheTranslationHook) {
    // The brackets make the pass through the hook visible. The hook outlives the test, so it is
    // reset at the end.
    TranslateHook = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    EXPECT_EQ(GetVisuKindName(13), "<Linie>");
    ResetTextHooks();
}

// Supplies external bodies through global hooks. Both lambdas capture this, so TearDown has to
// remove them before the fixture is destroyed. They read the list at the time of the call, which
// lets a test change bodies after SetUp.
class ExternalBodies : public ::testing::Test {
  protected:
    void SetUp() override {
        ExternalBodyHooks().count = [this] { return static_cast<int>(bodies.size()); };
        ExternalBodyHooks().name = [this](int n) {
            // Bodies are numbered from 1, hence the shift. With at(), a number outside the list
            // throws instead of reading past the end.
            return bodies.at(static_cast<std::size_t>(n - 1));
        };
    }
    void TearDown() override { ExternalBodyHooks() = {}; }
    std::vector<std::string> bodies = {"Kran", "Roboter"};
};

// Kind 60 + n stands for body n while n is within the count. With two bodies, 61 and 62 are named
// and 63 reads as deleted; the third body added below makes 63 a valid kind.
TEST_F(ExternalBodies, KindsAboveSixtyNameTheirBodyWhileDefined) {
    EXPECT_EQ(GetVisuKindName(61), "61 Kran(externes 3D-Element)");
    EXPECT_EQ(GetVisuKindName(62), "62 Roboter(externes 3D-Element)");
    EXPECT_EQ(GetVisuKindName(63), Cp1252("Gelöscht"));
    EXPECT_TRUE(IsVisu3DKind(62));
    EXPECT_FALSE(IsVisu3DKind(63));
    bodies.push_back(std::string(50, 'x'));
    // The body name alone has 50 characters, so the finished text is cut to 40.
    EXPECT_EQ(GetVisuKindName(63).size(), 40u);
}

TEST_F(ExternalBodies, DeletedRecordsNeverCountAsExternal) {
    // With 250 bodies the count alone would cover kinds 61 to 310. Kind 255 lies within that
    // range, which shows that the mark for a deleted record takes precedence over the count.
    bodies.assign(250, "b");
    EXPECT_TRUE(IsVisu3DKind(254));
    EXPECT_FALSE(IsVisu3DKind(255));
    EXPECT_EQ(GetVisuKindName(255), Cp1252("Gelöscht"));
}

// Each test with the kinds for which it holds, checked over 0..255.
struct KindTest {
    const char* name;
    bool (*test)(int);
    std::vector<int> holds;
};

// Both ends are included.
std::vector<int> Range(int lo, int hi) {
    std::vector<int> v;
    for (int k = lo; k <= hi; ++k) v.push_back(k);
    return v;
}

// Joins the lists in the given order without sorting them or dropping duplicates, which is enough
// because the result is only searched from front to back.
std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// No external bodies are defined here, so the 3D kinds end at 58 and nothing from 61 upwards
// counts as 3D.
TEST(VisuKindTests, HoldExactlyForTheirKinds) {
    const std::vector<int> kinds3D = Join({Range(31, 38), Range(45, 58)});
    const std::vector<KindTest> tests = {
        {"deleted", IsVisuObjectDeleted, {255}},
        {"valid", IsVisuObjectValid, Range(0, 254)},
        {"2D", IsVisu2DKind, Join({Range(1, 30), Range(41, 44)})},
        {"3D", IsVisu3DKind, kinds3D},
        {"3D def", IsVisu3DObjektDef, {39}},
        {"3D ref", IsVisu3DObjektRef, {40}},
        {"3D or ref", IsVisu3DKindOrRef, Join({kinds3D, {40}})},
        {"3D or def", IsVisu3DKindOrDef, Join({kinds3D, {39}})},
        {"3D def or ref", IsVisu3DDefOrRef, {39, 40}},
        {"3D any", IsVisu3DAny, Join({Range(31, 40), Range(45, 58)})},
        {"def", IsVisuObjektDef, {0, 39}},
        {"ref", IsVisuObjektRef, {24, 40}},
        {"def or ref", IsVisuDefOrRef, {0, 24, 39, 40}},
        {"2D def or ref", IsVisu2DDefOrRef, {0, 24}},
        {"control", IsVisuControlKind, Range(2, 5)},
        {"text input", IsVisuTextInputKind, {1, 23, 41}},
        {"input", IsVisuInputKind, Join({Range(1, 5), {23, 41}})},
        {"blocked", IsVisuKindBlocked, Join({{10, 27, 60}, Range(250, 255)})},
    };
    for (const KindTest& t : tests) {
        for (int k = 0; k <= 255; ++k) {
            // A kind missing from the list must give false, so a test that accepts too much fails
            // just like one that accepts too little.
            const bool expected = std::find(t.holds.begin(), t.holds.end(), k) != t.holds.end();
            EXPECT_EQ(t.test(k), expected) << t.name << " kind " << k;
        }
    }
}

// Sets only the two fields that the group and top-level tests depend on; the others stay zero.
// Both are narrower than int in the record, hence the casts.
visibobjekt Element(int kind, int parent) {
    visibobjekt e{};
    e.kind = static_cast<std::uint8_t>(kind);
    e.parent = static_cast<std::int16_t>(parent);
    return e;
}

// A group member needs the matching parent and a kind that is not blocked. A top element needs
// parent 0 and a kind that is neither blocked nor an object definition, so kind 11 with parent 0
// passes while 0, 39 and 10 do not.
TEST(VisuElements, GroupMembersAndTopElements) {
    EXPECT_TRUE(IsVisuObjectInGroup(3, Element(11, 3)));
    EXPECT_FALSE(IsVisuObjectInGroup(3, Element(11, 4)));
    EXPECT_FALSE(IsVisuObjectInGroup(3, Element(27, 3)));  // blocked kind
    EXPECT_TRUE(IsVisuTopElement(Element(11, 0)));
    EXPECT_FALSE(IsVisuTopElement(Element(11, 2)));
    EXPECT_FALSE(IsVisuTopElement(Element(0, 0)));   // 2D object definition
    EXPECT_FALSE(IsVisuTopElement(Element(39, 0)));  // 3D object definition
    EXPECT_FALSE(IsVisuTopElement(Element(10, 0)));  // blocked kind
}

TEST(VisuElements, TitleIsTheTranslatedNameAndTheKind) {
    visibobjekt e = Element(9, 0);
    e.name = "Tank";
    ProjektTranslation = 0;
    EXPECT_EQ(MakeVisuObjectTitle(e), "Tank(Kreis)");
    // The hook changes only "Tank" and hands back other texts as they are. The lower-case t in the
    // title can therefore come only from translating the element's name, not its kind.
    TranslateHook = [](std::string_view s) {
        return s == "Tank" ? std::string("tank") : std::string(s);
    };
    ProjektTranslation = 2;
    EXPECT_EQ(MakeVisuObjectTitle(e), "tank(Kreis)");
    // Both the language number and the hook are global, so they are put back for the tests that
    // follow.
    ProjektTranslation = 0;
    ResetTextHooks();
}

// The code picks the comparison, c is the constant on its right side and v the value on its left;
// expected is 1 for true and 0 for false.
struct CompareCase {
    int code;
    int c;
    Extended v;
    Extended expected;
};

// Code 2 with c = 3 and v = 2.9 gives 1, because 2.9 is below 3. Code 0 ignores c and asks whether
// v is above zero, so 0.5 gives 1 although c is 9. Codes 8 and -1 name no comparison and give 1,
// which means that an unknown condition counts as met.
TEST(VisibilityConditions, EvalCompareByCode) {
    const std::vector<CompareCase> cases = {
        {0, 9, 0.5L, 1}, {0, 9, 0, 0},    {0, 9, -1, 0}, {1, 3, 3, 1},    {1, 3, 3.5L, 0},
        {4, 3, 3, 1},    {2, 3, 2.9L, 1}, {2, 3, 3, 0},  {3, 3, 3, 1},    {3, 3, 3.1L, 0},
        {5, 3, 3, 1},    {5, 3, 2.9L, 0}, {6, 3, 3, 0},  {6, 3, 3.1L, 1}, {7, 3, 3, 0},
        {7, 3, 4, 1},    {8, 3, -100, 1}, {-1, 0, 0, 1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(EvalCompare(c.code, c.c, c.v), c.expected)
            << c.code << " " << c.c << " " << double(c.v);
    }
}

// Code 0 carries its zero in the operator text, so the constant 7 is dropped. The other codes
// append the constant, and even the unknown code 9 does so after its question mark.
TEST(VisibilityConditions, CompareTexts) {
    EXPECT_EQ(MakeCompareText(0, 7), ">0");
    EXPECT_EQ(MakeCompareText(6, 7), ">7");
    EXPECT_EQ(MakeCompareText(7, -12), "<>-12");
    EXPECT_EQ(MakeCompareText(9, 1), "?1");
}

// Code 0, above zero, turns into code 5, at least 1, which agrees with it for whole numbers; the
// stored 42 is overwritten because code 0 never used it. Code 1 becomes code 4, which also tests
// for equality. Code 6 passes unchanged.
TEST(VisibilityConditions, OldCodingIsConverted) {
    TVisuPropRec e{};
    e.compareCode = 0;
    e.compareValue = 42;
    ConvertCompareCode(e);
    EXPECT_EQ(e.compareCode, 5);
    EXPECT_EQ(e.compareValue, 1);
    e.compareCode = 1;
    ConvertCompareCode(e);
    EXPECT_EQ(e.compareCode, 4);
    EXPECT_EQ(e.compareValue, 1);
    e.compareCode = 6;
    ConvertCompareCode(e);
    EXPECT_EQ(e.compareCode, 6);
}

TEST(VisibilityConditions, ApplyingAConditionMarksOnlyARealChange) {
    TVisuPropRec e{};
    e.compareCode = 0;
    e.value = TReal6::From(0.5L);
    // The value 0.5 is above zero, so the condition holds and its result 1.0 replaces the value.
    // This call leaves the changed mark at 0.
    ApplyVisibilityCondition(e);
    EXPECT_EQ(e.value.ToExtended(), 1.0L);
    EXPECT_EQ(e.changed, 0);

    e.value = TReal6::From(0.5L);
    // Turning 0.5 into the flag 1.0 alters the stored value, so this call does set the mark.
    NormalizeRealFlag(e);
    EXPECT_EQ(e.value.ToExtended(), 1.0L);
    EXPECT_EQ(e.changed, 1);

    // The mark is taken back by hand so that the next check sees only what the second call does.
    e.changed = 0;
    NormalizeRealFlag(e);  // 1.0 stays 1.0
    EXPECT_EQ(e.changed, 0);

    // The value is already 1.0, so writing it again is no change; 2.5 differs and is both stored
    // and marked. These numbers have exact binary forms, which is why they can be compared for
    // equality.
    SetChangedReal(e, 1.0L);
    EXPECT_EQ(e.changed, 0);
    SetChangedReal(e, 2.5L);
    EXPECT_EQ(e.changed, 1);
    EXPECT_EQ(e.value.ToExtended(), 2.5L);
}

struct IOTypeRow {
    int type;
    bool input, output, isBool, analog;
};

TEST(IOTypes, TestsByType) {
    // Up to 9 the even types listed are inputs and the odd ones outputs, while 10 and 11 are both
    // outputs. Types 12 and -1 are unknown and fail all four tests.
    const std::vector<IOTypeRow> rows = {
        {0, true, false, true, false},    {1, false, true, true, false},
        {2, true, false, false, false},   {7, false, true, false, false},
        {8, true, false, false, true},    {9, false, true, false, true},
        {10, false, true, false, false},  {11, false, true, false, false},
        {12, false, false, false, false}, {-1, false, false, false, false},
    };
    for (const IOTypeRow& r : rows) {
        EXPECT_EQ(IsIOInputType(r.type), r.input) << r.type;
        EXPECT_EQ(IsIOOutputType(r.type), r.output) << r.type;
        EXPECT_EQ(IsIOBoolType(r.type), r.isBool) << r.type;
        EXPECT_EQ(IsIOAnalogType(r.type), r.analog) << r.type;
    }
}

struct ScaledRow {
    int type;
    bool scalingFlag;
    bool scaled, scaledIn, scaledOut;
};

// The analog types 8 and 9 are scaled even without the flag; types 2, 5 and 11 are scaled only
// with it. The row for type 0 shows that IsScaledInput can hold where IsIOVarScaled does not, so
// one must not be replaced by the other.
TEST(IOTypes, ScaledVariables) {
    const std::vector<ScaledRow> rows = {
        {8, false, true, true, false},   {9, false, true, false, true},
        {0, true, false, true, false},  // Bool is never scaled, but a flagged input is
        {2, false, false, false, false}, {2, true, true, true, false},
        {5, true, true, false, true},    {11, true, true, false, true},
    };
    for (const ScaledRow& r : rows) {
        IOVAR v{};
        v.ioType = static_cast<std::int16_t>(r.type);
        v.kalibrierbar = r.scalingFlag ? 1 : 0;
        EXPECT_EQ(IsIOVarScaled(v), r.scaled) << r.type << " " << r.scalingFlag;
        EXPECT_EQ(IsScaledInput(v), r.scaledIn) << r.type << " " << r.scalingFlag;
        EXPECT_EQ(IsScaledOutput(v), r.scaledOut) << r.type << " " << r.scalingFlag;
    }
}

class ElementKindModel : public NamesTest {};

// Numbers follow the order of adding, so Ein is 1 and Aus is 2. Numbers 0 and 3 name no entry, and
// the answer is false instead of an exception from the table.
TEST_F(ElementKindModel, IOVariablesByNumberAreCheckedFirst) {
    AddIOVar("Ein").ioType = 8;
    AddIOVar("Aus").ioType = 1;
    EXPECT_TRUE(IsIOVariableInput(*m, 1));
    EXPECT_TRUE(IsIOVarScaled(*m, 1));
    EXPECT_TRUE(IsIOVariableOutput(*m, 2));
    EXPECT_FALSE(IsIOVariableInput(*m, 3));
    EXPECT_FALSE(IsIOVariableOutput(*m, 0));
    EXPECT_FALSE(IsIOVarScaled(*m, 3));
}

TEST_F(ElementKindModel, NumberRanges) {
    TSpeicherprozRec sp{};
    sp.spaltenzahl = 3;
    m->speicherprozesse.Append(sp);
    EXPECT_TRUE(IsSpeicherprozessNrValid(*m, 1));
    EXPECT_FALSE(IsSpeicherprozessNrValid(*m, 2));
    EXPECT_FALSE(IsSpeicherprozessNrValid(*m, 0));
    // Columns start at 0 while process numbers start at 1: with spaltenzahl 3, column 3 is still
    // valid and 4 is not.
    EXPECT_TRUE(IsSpeicherSpalteValid(sp, 0));
    EXPECT_TRUE(IsSpeicherSpalteValid(sp, 3));
    EXPECT_FALSE(IsSpeicherSpalteValid(sp, 4));
    EXPECT_FALSE(IsSpeicherSpalteValid(sp, -1));

    EXPECT_FALSE(IsAddinVarNrValid(1));  // no add-in variables without the hook
    AddinVarHooks().count = [] { return 2; };
    EXPECT_TRUE(IsAddinVarNrValid(2));
    EXPECT_FALSE(IsAddinVarNrValid(3));
    EXPECT_FALSE(IsAddinVarNrValid(0));

    // The input codes split at 100: 99 belongs to a condition, 100 to a gate, and neither to both.
    EXPECT_TRUE(IsBedingungInput(99));
    EXPECT_FALSE(IsGateInput(99));
    EXPECT_TRUE(IsGateInput(100));
    EXPECT_FALSE(IsBedingungInput(100));
}

TEST_F(ElementKindModel, ProfileNamesWithinTheProjectsCount) {
    m->param.profilZahl = 2;
    const TShortStr<40> name("Kennlinie");
    // The name sits at the very start of a profile's bytes, so the short string is copied there as
    // a whole. Profile numbers start at 1, which makes array index 1 profile 2.
    std::memcpy((*m->profilparam)[1].data(), &name, sizeof(name));
    EXPECT_EQ(GetProfilName(*m, 2), "Kennlinie");
    EXPECT_EQ(GetProfilName(*m, 3), "profil");
    EXPECT_EQ(GetProfilName(*m, 0), "profil");
    m->param.profilZahl = 200;  // a damaged count reaches no further than the table
    EXPECT_EQ(GetProfilName(*m, 9), "profil");
}

}  // namespace
}  // namespace valdoran
