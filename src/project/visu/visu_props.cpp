/*
 * Reads and writes single fields of raw element records by byte offset, converting values between
 * the stored six-byte real and Extended. Entries count from 0 and are 18 bytes apart, so entry 8
 * starts at 454 + 18 x 8 = 598.
 */
#include "project/visu/visu_props.h"

#include "foundation/files/records.h"

namespace valdoran {

Extended GetPropValue(ConstVisuRecordSpan rec, int entry) {
    return LoadAt<TReal6>(rec.data(), PropEntryAt(entry) + kPropValueAt).ToExtended();
}

void SetPropValue(VisuRecordSpan rec, int entry, Extended value) {
    StoreAt(rec.data(), PropEntryAt(entry) + kPropValueAt, TReal6::From(value));
}

std::int16_t GetPropChanged(ConstVisuRecordSpan rec, int entry) {
    return LoadAt<std::int16_t>(rec.data(), PropEntryAt(entry) + kPropChangedAt);
}

void SetPropChanged(VisuRecordSpan rec, int entry, std::int16_t changed) {
    StoreAt(rec.data(), PropEntryAt(entry) + kPropChangedAt, changed);
}

std::int16_t GetPropLink(ConstVisuRecordSpan rec, int entry) {
    return LoadAt<std::int16_t>(rec.data(), PropEntryAt(entry) + kVisuPropLinkAt);
}

// The new value is rounded to the stored format before comparing. Otherwise a value such as 0.1,
// which the six bytes cannot hold exactly, would count as changed on every call. An equal value
// leaves the changed flag alone.
bool ChangePropValue(VisuRecordSpan rec, int entry, Extended v, std::int16_t changed) {
    const TReal6 stored = TReal6::From(v);
    if (GetPropValue(rec, entry) == stored.ToExtended()) return false;
    StoreAt(rec.data(), PropEntryAt(entry) + kPropValueAt, stored);
    SetPropChanged(rec, entry, changed);
    return true;
}

std::int16_t GetVisuChangeWord(ConstVisuRecordSpan rec) {
    return LoadAt<std::int16_t>(rec.data(), kVisuChangeWordAt);
}

void SetVisuChangeWord(VisuRecordSpan rec, std::int16_t word) {
    StoreAt(rec.data(), kVisuChangeWordAt, word);
}

void MarkVisuForRedraw(VisuRecordSpan rec) {
    SetVisuChangeWord(rec, 1);
    rec[kVisuRedrawAt1] = 1;
    rec[kVisuRedrawAt2] = 1;
}

std::int16_t GetVisuParent(ConstVisuRecordSpan rec) {
    return LoadAt<std::int16_t>(rec.data(), kVisuParentAt);
}

}  // namespace valdoran
