// Texts of variable values and the display texts of text variables.

#include "project/variables/value_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/numbers/display_kinds.h"
#include "foundation/text/text_hooks.h"
#include "project/names/project_translation.h"

namespace valdoran {
namespace {

// Checks how variable values become display text, alone with their unit or embedded in a text
// variable. A text variable is put together from its pieces and the formatted values of the
// variables between them; a value of the text kind leads to another text variable, so the
// formatting can nest. The fixture holds a small model, and its destructor resets the global
// translation settings that a test may have changed.
class ValueTextsTest : public ::testing::Test {
  protected:
    ValueTextsTest() {
        m->sysvars.SetCount(200);
        m->variablen.SetCount(3);
        m->textvars.SetCount(3);
        // Variable 1 has a unit and the default kind, variable 2 a kind but no unit; variable 3 is
        // left for the nesting test.
        m->variablen[1].wert = TReal6::From(2.5L);
        m->variablen[1].einheit = "bar";
        m->variablen[2].wert = TReal6::From(1.0L);
        m->variablen[2].displayKind = kKindBoolean;
    }
    ~ValueTextsTest() override {
        ProjektTranslation = 0;
        TranslateHook = nullptr;
    }

    // Text variable n: pieces around the references.
    void TextVar(int n, const std::string& text, std::initializer_list<TOperandRef> refs,
                 std::initializer_list<int> ends) {
        TTextVarRec& v = m->textvars[static_cast<std::size_t>(n)];
        v.text = text;
        v.refCount = static_cast<std::uint8_t>(refs.size());
        int r = 0;
        for (const TOperandRef& ref : refs) v.refs[r++] = ref;
        r = 0;
        // Each end counts from the start of the text, so 6 places the reference after "Druck ".
        // There must be one end per reference.
        for (int e : ends) v.pieceEnds[r++] = static_cast<std::uint8_t>(e);
    }

    std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
};

TEST_F(ValueTextsTest, ValuesAreShownByTheirKindWithTheirUnit) {
    EXPECT_EQ(FormatVariableValue(*m, 1, 2, 1.0L), ValueToStrDefault(kKindBoolean, 1.0L));
    EXPECT_EQ(FormatVariableValue(*m, 1, 1, 2.5L), ValueToStrDefault(kKindValue, 2.5L));
    EXPECT_EQ(GetVariableValueText(*m, 1, 1), ValueToStrDefault(kKindValue, 2.5L) + " bar");
    // GetVariableValueText puts the blank even when the unit is empty, whereas AppendValueWithUnit
    // below leaves it out.
    EXPECT_EQ(GetVariableValueText(*m, 1, 2), ValueToStrDefault(kKindBoolean, 1.0L) + " ");
    std::string text = "p=";
    AppendValueWithUnit(*m, 1, 1, text, 3.0L);
    EXPECT_EQ(text, "p=" + ValueToStrDefault(kKindValue, 3.0L) + " bar");
    text = "";
    AppendValueWithUnit(*m, 1, 2, text, 0.0L);
    EXPECT_EQ(text, ValueToStrDefault(kKindBoolean, 0.0L));
}

TEST_F(ValueTextsTest, TextVariablesShowTheCurrentValuesOfTheirEmbeddedVariables) {
    TextVar(1, "Druck  ist hoch", {{1, 1, 0}}, {6});
    const std::string value = ValueToStrDefault(kKindValue, 2.5L) + " bar";
    EXPECT_EQ(GetTextVarText(*m, 1), "Druck " + value + " ist hoch");
    TextVar(2, "ohne", {}, {});
    EXPECT_EQ(GetTextVarText(*m, 2), "ohne");
    EXPECT_EQ(GetTextVarText(*m, 4), "");
    // With the text kind the value is the number of a text variable, so 2.0 shows text 2.
    EXPECT_EQ(FormatValueByKind(*m, kKindText, 2.0L), "ohne");
    EXPECT_EQ(GetTextVarTextShort(*m, 4, 2), "ohne");
    // The limit comes before the number. "ohne" fits into 4 characters; with 3 it is cut to "ohn"
    // and " .." is added on top of the limit.
    EXPECT_EQ(GetTextVarTextShort(*m, 3, 2), "ohn ..");

    // The values given, not the current ones.
    const TReal6 values[] = {TReal6::From(7.0L)};
    EXPECT_EQ(FormatTextVarText(*m, 0, m->textvars[1], values),
              "Druck " + ValueToStrDefault(kKindValue, 7.0L) + " bar ist hoch");
}

TEST_F(ValueTextsTest, PiecesAreTranslatedWhenTheProjectAsks) {
    TranslateHook = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    TextVar(1, "a b", {{1, 1, 0}}, {2});
    ProjektTranslation = 2;
    // The hook brackets the pieces "a " and "b" separately; the unit stays as it is.
    EXPECT_EQ(GetTextVarText(*m, 1), "<a >" + ValueToStrDefault(kKindValue, 2.5L) + " bar" + "<b>");
    ProjektTranslation = 0;
    EXPECT_EQ(GetTextVarText(*m, 1), "a " + ValueToStrDefault(kKindValue, 2.5L) + " barb");
}

TEST_F(ValueTextsTest, TextVariablesNamingEachOtherDoNotLoop) {
    // Variable 3 shows a text variable number; text variables 1 and 2 show
    // each other through it.
    m->variablen[3].displayKind = kKindText;
    m->variablen[3].wert = TReal6::From(2.0L);
    TextVar(1, "A", {{1, 3, 0}}, {1});
    TextVar(2, "B", {{1, 3, 0}}, {1});
    const std::string text = GetTextVarText(*m, 1);
    // Variable 3 holds 2, so text 1 gives "A" and leads to text 2, which gives "B" and leads to
    // itself. After the third "B" the nesting stops and the value is shown as a plain one.
    EXPECT_EQ(text, "ABBB" + ValueToStrDefault(kKindText, 2.0L));
    EXPECT_LE(text.size(), 255u);
}

}  // namespace
}  // namespace valdoran
