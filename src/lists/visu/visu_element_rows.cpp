/*
 * Turns the raw records of visualisation elements into German text: list rows, property lines,
 * captions, tree nodes and descriptions. A record is read by byte offset: byte 0 holds the kind,
 * with 255 skipped as deleted, byte 1 the definition number of a reference, and the 16 bits at 4
 * the parent. Element numbers count from 1, and no state is kept between calls. GetVisuRowLines
 * builds the property lines that GetVisuPropertyLines and MakeVisuDescription share; the two tree
 * builders hang such lines under titles with a deep link count. A reference leads to a definition,
 * whose components are the elements naming it as parent.
 */
#include "lists/visu/visu_element_rows.h"

#include <cstring>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/schema/visu_row_schema.h"
#include "foundation/text/captions.h"
#include "foundation/text/strings.h"
#include "foundation/text/record_text.h"
#include <algorithm>
#include <initializer_list>

namespace valdoran {
namespace {

std::int16_t I16(ConstVisuRecordSpan r, std::size_t at) { return LoadAt<std::int16_t>(r.data(), at); }
// The cast through uint16 keeps parent numbers above 32767 positive: a stored -1 reads as 65535.
int Parent(ConstVisuRecordSpan r) { return static_cast<std::uint16_t>(I16(r, 4)); }
// PropEntryAt counts from 0, so entry 1 is PropEntryAt(0). Within an entry this code reads the
// compare value at +8, the compare code at +10, the link mark at +12 (0 means unlinked) and the
// two operand numbers at +14 and +16.
std::size_t Entry(int k) { return PropEntryAt(k - 1); }  // k from 1
bool Linked(ConstVisuRecordSpan r, int k) { return I16(r, Entry(k) + 12) != 0; }
std::string Cut(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}
// Copies the front of the record, since a byte span need not be aligned for the struct. The record
// must hold at least sizeof(visibobjekt) bytes, and changes to the copy do not reach the element.
visibobjekt View(ConstVisuRecordSpan r) {
    visibobjekt e;
    std::memcpy(&e, r.data(), sizeof e);
    return e;
}

}  // namespace

std::array<std::string, 16> VisuPropertyLabels(int kind) {
    const TVisuParamLabels params = MakeVisuParamLabels(kind);
    static const char* defaults[16] = {"", "Sichtbar", "Aktiv", "X", "Y", "Br", "Hö", "Richt°", "Wert",
                                       "Farbe", "X-Drehpkt(%)", "Y-Drehpkt(%)", "", "Rfarbe", "", ""};
    std::array<std::string, 16> labels{};
    for (int k = 1; k <= 15; ++k) {
        // The kind's own label wins over the short default. Entries 12, 14 and 15 have no default,
        // so they stay empty unless the kind names them, and an empty label skips the translation
        // hook.
        std::string l = params[static_cast<std::size_t>(k)];
        if (l.empty()) l = Cp1252(defaults[k]);
        labels[static_cast<std::size_t>(k)] = l.empty() ? l : ApplyTranslateHook(l);
    }
    return labels;
}

std::vector<std::string> VisuElementColumns(bool components, bool data) {
    return {"Nr", "Name", components ? "Komponenten" : "Sichtbar", "Typ",
            data ? "Daten" : Cp1252("Verknüpfungen"), "Schrift"};
}

std::string GetElementDisplayName(ConstVisuRecordSpan element) {
    return TranslateProjektText(GetVisuObjectOwnName(element));
}

int CountVisuChildren(const VisuDatensatzSlot& set, int count, int n) {
    if (n < 1 || n > count) return 0;
    auto rec = VisuRecord(set, static_cast<std::size_t>(n));
    // Components name the definition as their parent, not the reference, so a reference is counted
    // under its definition. The new n is only compared with parents, never used to fetch a record.
    if (IsVisuObjektRef(rec[0])) n = rec[1];
    int children = 0;
    for (int i = 1; i <= count; ++i) {
        auto c = VisuRecord(set, static_cast<std::size_t>(i));
        if (c[0] != 255 && Parent(c) == n) ++children;
    }
    return children;
}

std::string VisuLinksText(const ProjectModel& m, ConstVisuRecordSpan e) {
    const auto labels = VisuPropertyLabels(e[0]);
    std::string text;
    for (int k = 1; k <= 15; ++k) {
        if (!Linked(e, k)) continue;
        const std::string var = GetOperandText(m, I16(e, Entry(k) + 14), static_cast<std::uint16_t>(I16(e, Entry(k) + 16)));
        // GetPropValue counts entries from 0, so value 7 belongs to the same entry 8 whose link is
        // shown here.
        if (e[0] == 3 && k == 8)
            text += " " + labels[8] + ":" + RealToStrDigits(GetPropValue(e, 7), 4, true, -99) + " -> " + var;
        else
            text += " " + labels[static_cast<std::size_t>(k)] + ":" + var;
    }
    if (e[0] == 37 && e[7] != 0) text += " Person:" + std::to_string(e[7]);
    return Cut(text, 255);
}

std::string VisuValuesText(ConstVisuRecordSpan e) {
    const auto labels = VisuPropertyLabels(e[0]);
    std::string text;
    for (int k = 1; k <= 15; ++k) {
        if (Linked(e, k)) continue;
        const Extended v = GetPropValue(e, k - 1);
        std::string value;
        // Entry 1 appears only as "0", and a plain number only when it is not 0. The colour
        // entries 9 and 13 are named even at 0; adding 0.5 makes the cast round, so 3.7 becomes
        // 4.2 and then 4.
        if (k == 1) value = v == 0 ? "0" : "";
        else if (k == 9 || k == 13) value = ColorIndexName(static_cast<TColorIndex>(static_cast<std::uint8_t>(v + 0.5L)));
        else if (k == 12 || k >= 14) value = "";
        else if (v != 0) value = RealToStrDigits(v, 4, true, -99);
        const std::string& label = labels[static_cast<std::size_t>(k)];
        if (!label.empty() && !value.empty()) text += label + ":" + value + ";";
    }
    return Cut(text, 255);
}

// n goes straight to VisuRecord, so the caller must pass a number within 1..count.
std::vector<std::string> VisuElementRow(const ProjectModel& m, bool components, bool data, int count,
                                        const VisuDatensatzSlot& set, int n) {
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    std::vector<std::string> cells(6);
    cells[0] = std::to_string(n);
    cells[1] = GetElementDisplayName(e);
    if (components) {
        cells[2] = std::to_string(CountVisuChildren(set, count, n));
    } else if (Linked(e, 1)) {
        // A visibility that follows a variable shows the variable and its comparison; the fixed
        // value of entry 1 is then ignored.
        cells[2] = GetOperandText(m, I16(e, Entry(1) + 14), static_cast<std::uint16_t>(I16(e, Entry(1) + 16))) +
                   MakeCompareText(I16(e, Entry(1) + 10), I16(e, Entry(1) + 8));
    } else {
        cells[2] = GetPropValue(e, 0) > 0 ? "x" : "";
    }
    if (IsVisuObjektRef(e[0])) {
        std::string def;
        // The stored number is checked before it picks a record. Outside 1..count the cell holds
        // just the kind name and a blank.
        if (e[1] >= 1 && e[1] <= count) def = MakeVisuObjectTitle(View(VisuRecord(set, e[1])));
        cells[3] = GetVisuKindName(e[0]) + " " + def;
    } else {
        cells[3] = GetVisuKindName(e[0]) + "(" + std::to_string(e[0]) + ")";
    }
    cells[4] = data ? VisuValuesText(e) : VisuLinksText(m, e);
    if (!IsVisuTextKind(e[0])) {
        cells[5] = "-";
    } else if (HasVisuObjectFont(e)) {
        TFontDesc f;
        std::memcpy(&f, e.data() + kVisuFontAt, sizeof f);
        cells[5] = f.name.str() + " " + std::to_string(f.size);
    } else {
        cells[5] = "Standard";
    }
    for (auto& c : cells) c = Cut(c, 120);
    return cells;
}

// The element is read in mode 1 only; a mode outside 0..2 gives an empty caption.
std::string VisuListCaption(int group, int mode, int currentSet, int setCount, ConstVisuRecordSpan element) {
    switch (mode) {
        case 0:
            return std::string(group == 1 ? " Visualisierung" : " Bedienfeld") + " (Datensatz " +
                   std::to_string(currentSet) + "/" + std::to_string(setCount) + ")";
        case 1: return " Elemente von \"" + GetElementDisplayName(element) + "\"";
        case 2: return " Objektdefinitionen";
        default: return {};
    }
}

std::vector<int> MakeVisuObjectList(const VisuDatensatzSlot& set, int count, int mode, int parent) {
    std::vector<int> list;
    // The limit counts elements taken, not elements looked at; matches after the hundredth are
    // left out.
    for (int n = 1; n <= count && list.size() < 100; ++n) {
        auto e = VisuRecord(set, static_cast<std::size_t>(n));
        if (e[0] == 255) continue;
        // Modes other than 0 and 1 list the definitions. Mode 1 compares the parent as given and
        // does not lead from a reference to its definition as CountVisuChildren does, so the
        // definition's number has to be passed to get its components.
        const bool take = mode == 0   ? IsVisuTopElement(View(e))
                          : mode == 1 ? Parent(e) == parent
                                      : IsVisuObjektDef(e[0]);
        if (take) list.push_back(n);
    }
    return list;
}

int CountVisibleVisuObjects(const VisuDatensatzSlot& set, int count) {
    int n = 0;
    for (int i = 1; i <= std::min<int>(count, kMaxVisuElemente); ++i)
        n += IsVisuObjectVisible(VisuRecord(set, static_cast<std::size_t>(i))) ? 1 : 0;
    return n;
}

// The output is written only on success and keeps its old value otherwise. A reference's number is
// handed on as stored and can lie outside 1..count.
bool FindObjektdefinition(const VisuDatensatzSlot& set, int count, int n, int& definition) {
    if (n < 1 || n > count) return false;
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    if (IsVisuObjektDef(e[0])) definition = n;
    else if (IsVisuObjektRef(e[0])) definition = e[1];
    else return false;
    return true;
}

// A reference is a hit too: if element 2 refers to 7 and element 5 is the first definition, the
// result is 7.
bool FindFirstObjektdefinition(const VisuDatensatzSlot& set, int count, int& definition) {
    for (int n = 1; n <= count; ++n)
        if (FindObjektdefinition(set, count, n, definition)) return true;
    return false;
}

TVisuRowLines GetVisuRowLines(const ProjectModel& m, ConstVisuRecordSpan e) {
    TVisuRowLines out;
    const TVisuRowSchema s = BuildVisuRowSchema(true, e[0]);
    for (int r = 1; r <= kVisuGridRows; ++r) {
        // Set before the test for hidden rows, so the entry number is there even when the line
        // stays empty.
        out.entries[static_cast<std::size_t>(r)] = GetVisuRowEntryNumber(r);
        const TVisuRowDef& row = s.Row(r);
        if (row.state == 0) continue;
        // r is the place in the grid and k the property entry behind it. Values and links are read
        // by k, while the special cases below go by r.
        const int k = GetVisuRowEntryNumber(r);
        std::string label = Cut(row.label, row.valueKind == TVisuValueKind::Colour ? 80 : 40);
        std::string line = PadStrRight(20, label + ":");
        const Extended v = GetPropValue(e, k - 1);
        // Rows 11 and 12 give colour names whatever their value kind, unless they are check rows,
        // which are tested first.
        std::string value;
        if (row.valueKind == TVisuValueKind::Check)
            value = BoolToYesNoStr(static_cast<std::uint8_t>(v + 0.5L) != 0);
        else if (r == 11 || r == 12 || row.valueKind == TVisuValueKind::Colour)
            value = ColorIndexName(static_cast<TColorIndex>(static_cast<std::uint16_t>(v + 0.5L)));
        else
            value = RealToStrFmt(v, 12, 2);
        // Right-aligns the value in 12 columns: a value of 4 characters gets 8 blanks in front. A
        // longer one stays whole and pushes the rest of the line to the right.
        if (value.size() < 12) value = std::string(12 - value.size(), ' ') + value;
        line += value;
        if (Linked(e, k)) {
            // Hidden rows never get here, so this number can be lower than that of CountLinks,
            // which goes through all 15 entries.
            ++out.links;
            const std::string var = GetOperandText(m, I16(e, Entry(k) + 14), static_cast<std::uint16_t>(I16(e, Entry(k) + 16)));
            if (r == 9) {
                TVisuPropRec entry;
                // The entry is copied out first, so converting its compare code for display leaves
                // the element's record as it was.
                std::memcpy(&entry, e.data() + Entry(k), sizeof entry);
                ConvertCompareCode(entry);
                line += " (Vergleich " + var + MakeCompareText(entry.compareCode, entry.compareValue) + ")";
            } else {
                line += Cp1252(" (verknüpft mit ") + var + ")";
            }
        }
        out.lines[static_cast<std::size_t>(r)] = Cut(line, 120);
    }
    return out;
}

namespace {
std::string FileName(ConstVisuRecordSpan e, std::size_t at) {
    return ShortStrAt(e, at, 80);
}
// Byte 73 is the length of a name of up to 80 characters, so 0 means no file. The second name of
// kind 22 follows directly: 73 + 1 + 80 = 154. Kind 22 gets both lines even when a name is empty.
void AddFileLines(ConstVisuRecordSpan e, std::vector<std::string>& lines) {
    if (e[0] == 3 && e[73] != 0) lines.push_back("Bitmap:" + FileName(e, 73));
    if (e[0] == 44 && e[73] != 0) lines.push_back("AVI:" + FileName(e, 73));
    if (e[0] == 22) {
        lines.push_back("Bitmap1=" + FileName(e, 73));
        lines.push_back("Bitmap2=" + FileName(e, 154));
    }
}
int CountLinks(ConstVisuRecordSpan e) {
    int n = 0;
    for (int k = 1; k <= 15; ++k) n += Linked(e, k) ? 1 : 0;
    return n;
}
// Adds the links of everything reached from n, once per path. A reference with 1 link, to a
// definition with 2 links and one component with 3, gives 1 + 2 + 3 = 6. The depth limit ends
// loops between elements that lead back to each other; an element that names itself is skipped
// directly. A number outside 1..count adds 0.
int CountDeep(const VisuDatensatzSlot& set, int count, int n, int depth) {
    if (n < 1 || n > count || depth > 10) return 0;
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    int links = CountLinks(e);
    if (IsVisuObjektRef(e[0]) && e[1] != n) links += CountDeep(set, count, e[1], depth + 1);
    if (IsVisuObjektDef(e[0]))
        for (int i = 1; i <= count; ++i) {
            auto c = VisuRecord(set, static_cast<std::size_t>(i));
            if (i != n && c[0] != 255 && Parent(c) == n) links += CountDeep(set, count, i, depth + 1);
        }
    return links;
}
}  // namespace

std::vector<std::string> GetVisuPropertyLines(const ProjectModel& m, ConstVisuRecordSpan e, int& links) {
    const TVisuRowLines rows = GetVisuRowLines(m, e);
    // The caller's count is overwritten, not added to.
    links = rows.links;
    std::vector<std::string> lines;
    // The cut comes after the translation, which can change the length. File lines are added
    // later, neither translated nor cut.
    for (int r = 1; r <= kVisuGridRows; ++r)
        if (!rows.lines[static_cast<std::size_t>(r)].empty())
            lines.push_back(Cut(ApplyTranslateHook(rows.lines[static_cast<std::size_t>(r)]), 120));
    AddFileLines(e, lines);
    return lines;
}

int CountVisuLinksDeep(const VisuDatensatzSlot& set, int count, int n) {
    return CountDeep(set, count, n, 0);
}

std::string MakeVisuLinkCountText(int links) {
    return " (" + std::to_string(links) + Cp1252(" Verknüpfung") + (links > 1 ? "en" : "") + ")";
}

// A reference nests the title of its definition, leading blank included: A referring to B gives '
// "A" ( "B" [kind])'. A definition number outside 1..count or equal to n leaves empty brackets.
std::string MakeVisuObjectTreeTitle(const VisuDatensatzSlot& set, int count, int n) {
    if (n < 1 || n > count) return {};
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    std::string title = " \"" + GetElementDisplayName(e) + "\"";
    if (IsVisuObjektRef(e[0])) {
        const int def = e[1];
        title += " (" + (def != n ? MakeVisuObjectTreeTitle(set, count, def) : std::string()) + ")";
    } else {
        title += " [" + GetVisuKindName(e[0]) + "]";
    }
    return title;
}

int GetVisuTreeIcon(int kind, int available) {
    // Kind and icon; kinds that share an icon stand once each.
    static constexpr std::pair<int, int> icons[] = {
        {1, 62},  {23, 62}, {2, 80},  {3, 79},  {4, 82},  {5, 83},  {7, 78},  {42, 78},
        {8, 63},  {9, 74},  {10, 74}, {11, 70}, {12, 69}, {13, 72}, {14, 73}, {15, 75},
        {17, 67}, {18, 66}, {19, 76}, {20, 77}, {21, 84}, {22, 81}, {44, 81}, {25, 65},
        {28, 65}, {26, 71}, {30, 68},
    };
    // The table's numbers lie 24 above the result, so a kind without an entry ends at icon 0.
    int number = 24;
    for (const auto& [k, icon] : icons)
        if (k == kind) number = icon;
    // Kind 1 gives 62 - 24 = 38; with only 30 icons available it gives 30.
    return std::min(number - 24, available);
}

namespace {
void AddPropertyNodes(const ProjectModel& m, ConstVisuRecordSpan e, int n, TVisuTreeNode& node) {
    int links = 0;
    // Each line becomes a leaf with the element's own number and icon 0. The count in links is
    // dropped, because node titles take theirs from CountVisuLinksDeep.
    for (const auto& line : GetVisuPropertyLines(m, e, links)) node.children.push_back({n, line, 0, {}});
    if (e[294] != 0) node.children.push_back({n, "PVarDsNr =" + std::to_string(e[294]), 0, {}});
}
// With no links the text stays as it is, so the count text is only made for 1 or more.
std::string WithLinks(const VisuDatensatzSlot& set, int count, int n, std::string text) {
    const int links = CountVisuLinksDeep(set, count, n);
    return links > 0 ? text + MakeVisuLinkCountText(links) : text;
}
// Opens one level only: a component that refers to a further definition gets its title and deep
// link count, but not that definition's components. def is only compared, so a number without an
// element adds no node.
void AddComponents(const ProjectModel& m, const VisuDatensatzSlot& set, int count, int def, TVisuTreeNode& node) {
    for (int i = 1; i <= count; ++i) {
        auto c = VisuRecord(set, static_cast<std::size_t>(i));
        if (i == def || c[0] == 255 || Parent(c) != def) continue;
        TVisuTreeNode child{i, WithLinks(set, count, i, MakeVisuObjectTreeTitle(set, count, i)), GetVisuTreeIcon(c[0]), {}};
        AddPropertyNodes(m, c, i, child);
        node.children.push_back(std::move(child));
    }
}
}  // namespace

std::vector<TVisuTreeNode> FillVisuElementTree(const ProjectModel& m, const VisuDatensatzSlot& set, int count) {
    std::vector<TVisuTreeNode> nodes;
    for (int n = 1; n <= count; ++n) {
        auto e = VisuRecord(set, static_cast<std::size_t>(n));
        if (e[0] == 255 || !IsVisuTopElement(View(e))) continue;
        TVisuTreeNode node{n, WithLinks(set, count, n, MakeVisuObjectTreeTitle(set, count, n)), GetVisuTreeIcon(e[0]), {}};
        // A reference has properties of its own besides the definition's components, so its lines
        // go under a separate node first. Other elements carry their lines directly.
        if (IsVisuObjektRef(e[0])) {
            TVisuTreeNode props{n, "Eigenschaften", 0, {}};
            AddPropertyNodes(m, e, n, props);
            node.children.push_back(std::move(props));
            AddComponents(m, set, count, e[1], node);
        } else {
            AddPropertyNodes(m, e, n, node);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<TVisuTreeNode> FillVisuObjectTree(const ProjectModel& m, const VisuDatensatzSlot& set, int count) {
    std::vector<TVisuTreeNode> nodes;
    for (int n = 1; n <= count; ++n) {
        auto e = VisuRecord(set, static_cast<std::size_t>(n));
        if (!IsVisuObjektDef(e[0])) continue;
        // The definition's own property lines do not appear here, only its components with theirs;
        // its links still count in the title.
        TVisuTreeNode node{n, WithLinks(set, count, n, GetElementDisplayName(e)), GetVisuTreeIcon(e[0]), {}};
        AddComponents(m, set, count, n, node);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::string MakeVisuDescription(const ProjectModel& m, const VisuDatensatzSlot& set, int count, int n,
                                std::string& title) {
    // Cleared before the range check, so an invalid n leaves no title from an earlier call.
    title.clear();
    if (n < 1 || n > count) return {};
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    title = GetElementDisplayName(e);
    if (e[1] != 0 && e[1] <= count) title += " (" + GetElementDisplayName(VisuRecord(set, e[1])) + ")";
    std::vector<std::string> lines;
    lines.push_back(Cut(ApplyTranslateHook("Typ: " + GetVisuKindName(e[0])), 45));
    const TVisuRowLines rows = GetVisuRowLines(m, e);
    // Unlike in GetVisuPropertyLines, the translated lines are not cut again one by one; the limit
    // on the whole text applies.
    for (int r = 1; r <= kVisuGridRows; ++r)
        if (!rows.lines[static_cast<std::size_t>(r)].empty())
            lines.push_back(ApplyTranslateHook(rows.lines[static_cast<std::size_t>(r)]));
    if (e[294] != 0) lines.push_back("PVARDSNR:" + std::to_string(e[294]));
    if (IsVisuTextKind(e[0]) && HasVisuObjectFont(e)) {
        TFontDesc f;
        std::memcpy(&f, e.data() + kVisuFontAt, sizeof f);
        lines.push_back(ApplyTranslateHook("Schrift:") + f.name.str() + " " + std::to_string(f.size));
    }
    if (e[307] != 0) lines.push_back(ApplyTranslateHook("Beschreibung:") + FileName(e, 307));
    AddFileLines(e, lines);
    std::string text;
    for (const auto& l : lines) {
        // The separator goes in front of every line but the first, so the text does not end with
        // one unless the final cut falls there.
        if (!text.empty()) text += "\r\n";
        text += l;
    }
    return Cut(text, 1000);
}

}  // namespace valdoran
