/*
 * Reads or writes a referenced variable while the model's process of unqualified access is
 * switched to the one the reference names.
 */
#include "project/ref_values.h"

#include "project/variable_access.h"
#include "project/variable_reads.h"

namespace valdoran {

namespace {

// Makes the reference's process the process of unqualified access while it
// lives.
class RefProzessScope {
  public:
    RefProzessScope(ProjectModel& m, const TOperandRef& ref) : m_(m), saved_(m.varAccessProzess) {
        // A process word outside 1..15 keeps the process already set, so the access runs in the
        // caller's context.
        if (ref.prozess >= 1 && ref.prozess <= kMaxProzessRunStates) m.varAccessProzess = ref.prozess;
    }
    ~RefProzessScope() { m_.varAccessProzess = saved_; }
    RefProzessScope(const RefProzessScope&) = delete;
    RefProzessScope& operator=(const RefProzessScope&) = delete;

  private:
    ProjectModel& m_;
    int saved_;
};

}  // namespace

TReal6 ReadRefValue(ProjectModel& m, const TOperandRef& ref) {
    RefProzessScope scope(m, ref);
    TReal6 value;
    if (!GetVariableValueAt(m, ref.operandClass, ref.number, value)) return TReal6{};
    return value;
}

bool WriteRefValue(ProjectModel& m, const TOperandRef& ref, TReal6 value) {
    // Must stay a named local: its destructor restores the process only after the return value has
    // been computed.
    RefProzessScope scope(m, ref);
    return SetOperandValueAt(m, ref.operandClass, ref.number, value);
}

}  // namespace valdoran
