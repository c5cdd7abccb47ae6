/*
 * Edits short fixed-size arrays of operand references inside the project model and unpacks
 * bit-packed single values from text. Each insert or delete first clamps the stored count to the
 * array size, checks the position, and only then shifts elements, stores the new count and marks
 * the part of the project for saving. Deletes also ask the user before they change anything.
 * Storage columns have a parallel row of format bytes that has to move in step with the
 * references.
 */
#include "editing/elements/variable_lists.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "editing/usage/element_use.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/project_text_helpers.h"
#include "project/recording/storage_process_run.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// With always set the question is put through AskFrage; otherwise AskIfConfirmOn decides how it is
// answered.
bool ConfirmDeleteElement(const char* prefix, bool always) {
    const std::string question = Cp1252(prefix) + ":Gewähltes Element wirklich löschen?"_cp;
    return always ? AskFrage(question) : AskIfConfirmOn(question);
}

// Inserts into list[0..count) at position, moving the rest up.
template <class T, std::size_t N>
void InsertAt(T (&list)[N], int count, int position, const T& value) {
    // Copying from the back keeps the overlapping elements intact. The array needs room for count
    // + 1 elements, so callers refuse a full list beforehand.
    std::copy_backward(list + position, list + count, list + count + 1);
    list[position] = value;
}

// Needs 0 <= position < count. The place that falls free at the end is reset to T{}, so no stale
// reference stays behind the new count.
template <class T, std::size_t N>
void RemoveAt(T (&list)[N], int count, int position) {
    std::copy(list + position + 1, list + count, list + position);
    list[count - 1] = T{};
}

}  // namespace

TPackedValues DecodePackedValues(std::string_view text) {
    TPackedValues out;
    std::array<std::uint8_t, kMaxPackedBits> bits{};
    int n = 0;
    for (unsigned char c : text) {
        // 'A' is 65, which gives 33 and so the bits 0100001.
        const int v = (c - 32) & 0x7F;
        // The limit is tested per bit because 1000 is no multiple of 7: 142 characters give 994
        // bits and the next one adds just its upper 6.
        for (int b = 6; b >= 0 && n < kMaxPackedBits; --b) bits[std::size_t(n++)] = (v >> b) & 1;
        if (n >= kMaxPackedBits) break;
    }
    // Five characters give 35 bits and thus one value; the 3 bits left over are dropped.
    out.count = std::min(n / 32, kMaxPackedValues);
    for (int k = 0; k < out.count; ++k) {
        std::uint32_t word = 0;
        for (int byte = 0; byte < 4; ++byte) {
            std::uint32_t value = 0;
            for (int b = 0; b < 8; ++b) value = (value << 1) | bits[std::size_t(k * 32 + byte * 8 + b)];
            // The bytes 00 00 80 3F build the word 3F800000, which is 1.0 as a single.
            word |= value << (8 * byte);  // the first byte is the lowest
        }
        const float f = std::bit_cast<float>(word);
        // A number TReal6 cannot take becomes TReal6{} and still uses up its place, so the later
        // values keep their index.
        out.values[std::size_t(k + 1)] = TReal6::TryFrom(f).value_or(TReal6{});
    }
    return out;
}

// A position equal to count appends, as the shift then moves nothing.
bool VariableLists::InsertGraphicVariable(int position, const TOperandRef& ref) {
    const int count = std::clamp<int>(m_.param.grafikVarZahl, 0, kMaxGrafikVars);
    if (count >= kMaxGrafikVars || position < 0 || position > count) return false;
    InsertAt(m_.param.grafikVars, count, position, ref);
    m_.param.grafikVarZahl = static_cast<std::uint8_t>(count + 1);
    m_.changeFlags[cfProjekt] = kChangedByEditor;
    menuRebuild = true;
    return true;
}

bool VariableLists::DeleteGraphicVariable(bool confirm, int position) {
    const int count = std::clamp<int>(m_.param.grafikVarZahl, 0, kMaxGrafikVars);
    if (position < 0 || position >= count) return false;
    // The operand check comes before the question, so the user is not asked about a deletion that
    // would be refused.
    if (!CheckOperandReleased(m_, m_.param.grafikVars[position])) return false;
    if (!ConfirmDeleteElement("Grafikvariable", confirm)) return false;
    RemoveAt(m_.param.grafikVars, count, position);
    m_.param.grafikVarZahl = static_cast<std::uint8_t>(count - 1);
    m_.changeFlags[cfProjekt] = kChangedByEditor;
    menuRebuild = true;
    // Runs after the list has been shortened, so that the count is taken from the new state.
    ElementUseAnalysis(m_).CountVariableUse(true);
    return true;
}

bool VariableLists::InsertMonitorVariable(int position, const TOperandRef& ref) {
    const int count = std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars);
    if (count >= kMaxMonitorVars || position < 1 || position > count + 1) return false;
    // Positions count from 1 here while the array starts at 0.
    InsertAt(m_.param.monitorVars, count, position - 1, ref);
    m_.param.monitorVarZahl = static_cast<std::int16_t>(count + 1);
    m_.changeFlags[cfProjekt] = kChangedByEditor;
    menuRebuild = true;
    return true;
}

bool VariableLists::DeleteMonitorVariable(bool confirm, int position) {
    const int count = std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars);
    if (position < 1 || position > count) return false;
    if (!CheckOperandReleased(m_, m_.param.monitorVars[position - 1])) return false;
    if (!ConfirmDeleteElement("Monitorvariable", confirm)) return false;
    RemoveAt(m_.param.monitorVars, count, position - 1);
    m_.param.monitorVarZahl = static_cast<std::int16_t>(count - 1);
    m_.changeFlags[cfProjekt] = kChangedByEditor;
    menuRebuild = true;
    return true;
}

bool VariableLists::InsertStorageVariable(int storage, int position, const TOperandRef& ref) {
    if (storage < 1 || storage > int(m_.speicherprozesse.Count())) return false;
    TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(storage)];
    const int count = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
    if (count >= kSpeicherprozSpalten || position < 1 || position > count + 1) return false;
    // The format bytes are those of the header: byte 0 the time, byte k
    // column k. The new column shows its value as the one it is put before.
    const std::uint8_t format = position <= count ? rec.formate[position] : 0;
    // Column k lies at spalten[k - 1] but its format at formate[k]. With 3 columns and position 2,
    // the reference goes to index 1 and the format to index 2 of the 4 bytes in use.
    InsertAt(rec.spalten, count, position - 1, ref);
    std::uint8_t formats[kSpeicherprozSpalten + 1];
    std::memcpy(formats, rec.formate, sizeof formats);
    InsertAt(formats, count + 1, position, format);
    std::memcpy(rec.formate, formats, sizeof formats);
    rec.spaltenzahl = static_cast<std::int16_t>(count + 1);
    SpeicherprozessRun(rec).SetDefinitionChanged(true);
    m_.changeFlags[cfSpeicherproz] = kChangedByEditor;
    // Assigned rather than just raised: true only when the first column enters an empty list, and
    // false otherwise, even if it was true before.
    menuRebuild = count == 0;
    return true;
}

bool VariableLists::DeleteStorageVariable(bool confirm, int storage, int position) {
    if (storage < 1 || storage > int(m_.speicherprozesse.Count())) return false;
    TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(storage)];
    const int count = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
    if (position < 1 || position > count) return false;
    if (!ConfirmDeleteElement("Speichervariable", confirm)) return false;
    m_.changeFlags[cfSpeicherproz] = kChangedByEditor;
    // Likewise true only when the last remaining column goes.
    menuRebuild = count == 1;
    RemoveAt(rec.spalten, count, position - 1);
    std::uint8_t formats[kSpeicherprozSpalten + 1];
    std::memcpy(formats, rec.formate, sizeof formats);
    // The time byte in front makes count + 1 bytes, and position needs no shift because byte k
    // belongs to column k.
    RemoveAt(formats, count + 1, position);
    std::memcpy(rec.formate, formats, sizeof formats);
    rec.spaltenzahl = static_cast<std::int16_t>(count - 1);
    SpeicherprozessRun(rec).SetDefinitionChanged(true);
    return true;
}

}  // namespace valdoran
