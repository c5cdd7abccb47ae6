/*
 * Turns raw byte records of a project into typed values and back, so callers need not know the
 * offsets. Profile access goes from a 1-based profile number to a view that points into the
 * model's own bytes; Source reads through that pointer and SetProfilSource writes to the same
 * place, so the model must outlive the view. Visualisation elements are read by property entries
 * counted from 1 and described by kind, title and label.
 */
#include "editing/check/project_parts.h"

#include <algorithm>

#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/record_text.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"

namespace valdoran {

namespace {

// Offsets in the 930-byte profile definition.
constexpr std::size_t kProfilNameCapacity = 80;
constexpr std::size_t kProfilColumnCountAt = 81;
constexpr std::size_t kProfilLastRowAt = 83;
constexpr std::size_t kProfilSourcesAt = 88;
constexpr int kMaxProfilColumns = 20;

constexpr std::uint8_t kVisuInputKinds[] = {1, 2, 3, 4, 5, 23, 41};

}  // namespace

bool IsOutputIOType(int t) {
    return t == 1 || t == 3 || t == 5 || t == 7 || t == 9 || t == 10 || t == 11;
}

TOperandRef TProfilView::Source(int k) const {
    if (rec == nullptr || k < 1 || k > kMaxProfilColumns) return {};
    // Column 3, for example, is read at 88 plus two operand references; a k out of range or a view
    // without a record gives a default reference.
    return LoadAt<TOperandRef>(rec, kProfilSourcesAt + sizeof(TOperandRef) * std::size_t(k - 1));
}

TProfilView ProfilOf(const ProjectModel& m, int p) {
    TProfilView v;
    if (p < 1 || p > int(kMaxProfile)) return v;
    v.rec = (*m.profilparam)[std::size_t(p - 1)].data();
    v.name = ShortStrAt((*m.profilparam)[std::size_t(p - 1)], 0, kProfilNameCapacity);
    // The stored count is one byte and is capped, so a loop over 1..columns stays in the range
    // Source accepts: a byte of 25 gives 20.
    v.columns = std::min<int>(v.rec[kProfilColumnCountAt], kMaxProfilColumns);
    v.lastRow = LoadAt<std::int32_t>(v.rec, kProfilLastRowAt);
    return v;
}

void SetProfilSource(ProjectModel& m, int p, int k, const TOperandRef& ref) {
    if (p < 1 || p > int(kMaxProfile) || k < 1 || k > kMaxProfilColumns) return;
    StoreAt(((*m.profilparam)[std::size_t(p - 1)]).data(),
            kProfilSourcesAt + sizeof(TOperandRef) * std::size_t(k - 1), ref);
}

TVisuPropRec VisuProp(const std::uint8_t* element, int k) {
    // PropEntryAt counts from 0, so entry 8 is passed as 7. k is not checked here; the caller
    // keeps it in 1..15.
    return LoadAt<TVisuPropRec>(element, PropEntryAt(k - 1));
}

void SetVisuProp(std::uint8_t* element, int k, const TVisuPropRec& prop) {
    StoreAt(element, PropEntryAt(k - 1), prop);
}

bool IsVisuInputKind(std::uint8_t kind) {
    return std::find(std::begin(kVisuInputKinds), std::end(kVisuInputKinds), kind) !=
           std::end(kVisuInputKinds);
}

std::string VisuElementTitle(const std::uint8_t* element, std::size_t number) {
    return GetVisuElementTitle(int(number), ConstVisuRecordSpan(element, kVisibobjektSize));
}

std::string VisuPropName(int kind, int k) {
    // The element dialog's labels where the kind names none.
    static const char* const kDefaults[kVisuLinkedProps + 1] = {
        "", "Sichtbar", "Aktiv", "X", "Y", "Br", "Hö", "Richt°", "Wert", "Farbe",
        "X-Drehpkt(%)", "Y-Drehpkt(%)", "", "Rfarbe", "", ""};
    if (k < 1 || k > kVisuLinkedProps) return {};
    std::string label = MakeVisuParamLabels(kind)[std::size_t(k)];
    if (label.empty()) label = Cp1252(kDefaults[k]);
    // Entries 12, 14 and 15 have no default either and end here, for example as "Eigenschaft 12",
    // when the kind names none.
    if (label.empty()) label = "Eigenschaft " + std::to_string(k);
    return ApplyTranslateHook(label);
}

}  // namespace valdoran
