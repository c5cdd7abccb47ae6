/*
 * Formats variable values for display and builds the text of text variables from them. The
 * functions form a loop: FormatValueByKind sends a value of the text kind to GetTextVarText, which
 * reads the embedded variables and calls FormatTextVarText, and that formats each value through
 * FormatValueByKind again. The shared nesting counter ends this recursion.
 */
#include "project/variables/value_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/text/short_string.h"
#include "project/names/element_names.h"
#include "project/names/project_translation.h"
#include "project/variables/text_var_refs.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr std::size_t kValueTextCap = 80;
constexpr int kMaxTextNesting = 4;

// Text variables being formatted at the moment (kind 12 inside kind 12).
int nesting = 0;

// Holds one level of the counter for as long as a text is being built and gives it back on every
// exit, exceptions included. A copy would count down twice for one count up, so copying is
// disabled.
class NestingScope {
  public:
    NestingScope() { ++nesting; }
    ~NestingScope() { --nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

}  // namespace

std::string FormatValueByKind(ProjectModel& m, TValueDisplayKind kind, Extended value) {
    // With two text variables naming each other, the texts open at counts 1 to 4, and at 4 this
    // test fails and the bare number is shown. The finite and 1e9 limits keep the rounded value
    // within an int; values beyond them are also shown as numbers.
    if (kind == kKindText && nesting < kMaxTextNesting && std::isfinite(value) &&
        std::fabs(value) < 1e9L) {
        const auto n = static_cast<int>(std::lround(value));
        return ClipText(GetTextVarText(m, n), kValueTextCap);
    }
    return ClipText(ValueToStrDefault(kind, value), kValueTextCap);
}

std::string FormatVariableValue(ProjectModel& m, int operandClass, int n, Extended value) {
    return FormatValueByKind(m, GetVariableType(m, operandClass, n), value);
}

std::string GetVariableValueText(ProjectModel& m, int operandClass, int n) {
    TReal6 value;
    GetVariableValueAt(m, operandClass, n, value);
    // The blank is added even when the unit is empty, unlike in AppendValueWithUnit.
    return FormatVariableValue(m, operandClass, n, value.ToExtended()) + " " +
           GetVarUnitByClass(m, operandClass, n);
}

void AppendValueWithUnit(ProjectModel& m, int operandClass, int n, std::string& text,
                         Extended value) {
    text += FormatVariableValue(m, operandClass, n, value);
    const std::string unit = GetVarUnitByClass(m, operandClass, n);
    if (!unit.empty()) text += " " + unit;
}

std::string FormatTextVarText(ProjectModel& m, int translateFlag, const TTextVarRec& var,
                              std::span<const TReal6> values) {
    const NestingScope scope;
    // A reference without a supplied value is not shown, but the text around it stays, because
    // JoinTextPieces appends everything after the last piece used.
    const int refs =
        std::min<int>({var.refCount, kTextVarMaxRefs, static_cast<int>(values.size())});
    if (refs == 0) return TranslateIf(translateFlag, var.text.view());
    const std::string out = JoinTextPieces(translateFlag, var, refs, [&](int r, std::string& text) {
        const TOperandRef& ref = var.refs[r];
        AppendValueWithUnit(m, ref.operandClass, ref.number, text,
                            values[static_cast<std::size_t>(r)].ToExtended());
    });
    return ClipText(out, kMaxShortStr);
}

std::string GetTextVarText(ProjectModel& m, int n) {
    if (!IsTextVarNrValid(m, n)) return {};
    const TTextVarRec& var = m.textvars[static_cast<std::size_t>(n)];
    // All four slots are passed on, so in FormatTextVarText the reference count sets the limit,
    // not the size of the span.
    std::array<TReal6, kTextVarMaxRefs> values{};
    const int refs = std::min<int>(var.refCount, kTextVarMaxRefs);
    for (int r = 0; r < refs; ++r) {
        const TOperandRef ref = var.refs[r];
        GetOperandValue(m, ref, values[static_cast<std::size_t>(r)]);
    }
    return FormatTextVarText(m, ProjektTranslation, var, values);
}

std::string GetTextVarTextShort(ProjectModel& m, std::size_t width, int n) {
    const std::string text = GetTextVarText(m, n);
    if (text.size() <= width) return text;
    // The mark comes on top of the width: a width of 10 can return 13 characters.
    return text.substr(0, width) + " ..";
}

}  // namespace valdoran
