#pragma once
// Views of the project parts that the check and the usage analysis read
// as bytes or by number: output IO kinds, profile definitions and the
// property links of visualisation and control-panel elements.

#include <cstdint>
#include <string>

#include "project/model/model.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// IO kinds 1, 3, 5, 7, 9, 10 and 11 are outputs.
bool IsOutputIOType(int ioType);

// The fields of a profile definition that name variables.
struct TProfilView {
    std::string name;
    int columns = 0;   // selector and value columns, at most 20
    int lastRow = -1;  // index of the last row
    const std::uint8_t* rec = nullptr;
    // The source of column k (1..columns).
    TOperandRef Source(int k) const;
};
// Profile p (1..8) of the model.
TProfilView ProfilOf(const ProjectModel& m, int p);
// Writes the source of column k of profile p.
void SetProfilSource(ProjectModel& m, int p, int k, const TOperandRef& ref);

// Property entries 1..15 of an element (entry k at 454 + 18 (k - 1), as the
// element dialog counts them) may link to a variable; entry 8 is the value
// of an input element.
inline constexpr int kVisuLinkedProps = 15;
inline constexpr int kVisuValueProp = 8;
TVisuPropRec VisuProp(const std::uint8_t* element, int k);
void SetVisuProp(std::uint8_t* element, int k, const TVisuPropRec& prop);
// The input kinds: input field, check box, button, sliders, text and
// selection input.
bool IsVisuInputKind(std::uint8_t kind);
// The element's title: " Element " + number + ":" + kind name and name.
std::string VisuElementTitle(const std::uint8_t* element, std::size_t number);
// The label of property entry k (1..15) of an element of the kind, as its
// dialog shows it; "Eigenschaft " + k for an entry without a label.
std::string VisuPropName(int kind, int k);

}  // namespace valdoran
