/*
 * Answers by element kind number which group a kind belongs to, so that painting, marking, editing
 * and animation decide alike.
 */
#include "visu/marks/visu_kind_sets.h"

#include <algorithm>
#include <initializer_list>

#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"

namespace valdoran {

namespace {
bool In(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

// StepVisuFlowElement must have a branch for each kind listed here; otherwise the kind is counted
// but stands still.
bool IsVisuFlowKind(int kind) { return kind == 14 || kind == 26; }

bool IsVisuTextKind(int kind) {
    return (kind >= 1 && kind <= 5) || In(kind, {7, 8, 17, 18, 21, 23, 41, 42, 43});
}

// An empty name still counts as a caption; only a leading underscore suppresses it.
bool HasVisuCaption(ConstVisuRecordSpan e) {
    if (!IsVisuTextKind(e[kVisuKindAt])) return false;
    const std::string name = GetVisuObjectOwnName(e);
    return name.empty() || name[0] != '_';
}

bool IsVisuBoxKind(int kind) { return In(kind, {6, 15, 16, 17, 18, 20, 21, 22, 29, 44}); }
bool IsVisuTextEntryKind(int kind) { return In(kind, {1, 23, 41}); }
bool IsVisuOutputKind(int kind) { return In(kind, {7, 8, 42, 43}); }
bool IsVisuCentredKind(int kind) { return In(kind, {6, 15, 16, 17, 18, 21, 29}); }
// The complement of the centred kinds, so unknown kinds and the deleted kind 255 also answer true.
bool IsVisuCornerKind(int kind) { return !IsVisuCentredKind(kind); }
bool IsVisuRoundKind(int kind) { return In(kind, {9, 10, 12, 19, 25, 26, 28, 30}); }
bool IsVisuShapeKind(int kind) { return (kind >= 9 && kind <= 14) || In(kind, {19, 20, 30}); }

bool ShowsVisuEntries11And12(int kind) {
    return IsVisu3DKind(kind) || IsVisuRoundKind(kind) ||
           In(kind, {1, 3, 6, 7, 8, 11, 13, 14, 15, 16, 17, 18, 20, 21, 23, 29, 42, 43});
}

// Object references (24, 40) are members, object definitions (0, 39) are not.
bool IsVisuRotatedCopyKind(int kind) {
    return IsVisu3DKind(kind) || In(kind, {9, 10, 11, 13, 14, 19, 24, 27, 40});
}

bool IsVisuLineKind(int kind) { return In(kind, {13, 14, 27}); }

}  // namespace valdoran
