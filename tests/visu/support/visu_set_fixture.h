/*
 * Builds an element set record by record and keeps the message boxes raised meanwhile open to
 * checks. Add takes the next number and clears that record, so Link can only follow it. The boxes
 * sit in a list outside the fixture, which is why it is emptied both before and after each test.
 */
#pragma once
// A data set on the heap with small builders for definitions, components
// and references, and the texts of the boxes shown meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"
#include "visu/hierarchy/visu_hierarchy.h"

namespace valdoran {

class VisuSetTest : public ::testing::Test {
  protected:
    std::unique_ptr<VisuDatensatzSlot> owned = std::make_unique<VisuDatensatzSlot>();
    // Needs owned declared above it, since members are initialised in declaration order.
    VisuDatensatzSlot& set = *owned;
    int count = 0;

    void SetUp() override {
        set.fill(0);
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    VisuRecordSpan R(int n) { return VisuRecord(set, static_cast<std::size_t>(n)); }
    int Parent(int n) { return GetVisuParent(R(n)); }
    int Def(int n) { return R(n)[1]; }
    // Element count + 1 of the kind, named by its number.
    int Add(int kind, int parent = 0, int definition = 0) {
        // Numbers start at 1, so count is also the number of the last element added.
        const int n = ++count;
        auto r = R(n);
        std::fill(r.begin(), r.end(), std::uint8_t{0});
        r[0] = static_cast<std::uint8_t>(kind);
        // One byte holds the definition, so its number must not exceed 255.
        r[1] = static_cast<std::uint8_t>(definition);
        SetVisuParent(r, parent);
        // Entry 0 is the visibility, which the cleared record would leave off.
        SetPropValue(r, 0, 1);
        const std::string name = "E" + std::to_string(n);
        // A length byte precedes the text: element 12 stores 3 here, then E12 in bytes 33 to 35.
        r[32] = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), r.begin() + 33);
        return n;
    }
    void Link(int n, int entry, int cls, int number) {
        std::uint8_t* p = R(n).data() + PropEntryAt(entry);
        // Active flag, class and number take two bytes each; the entry's value stays as it was.
        StoreAt(p, 12, std::int16_t{1});
        StoreAt(p, 14, static_cast<std::int16_t>(cls));
        StoreAt(p, 16, static_cast<std::uint16_t>(number));
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : HeadlessBoxes().shown) out.push_back(b.text);
        return out;
    }
    bool BoxSaid(const std::string& text) const {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace valdoran
