#include "lists/visu/visu_element_rows.h"

#include <cstring>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/fonts.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {
namespace {

std::int16_t I16(ConstVisuRecordSpan r, std::size_t at) {
    return static_cast<std::int16_t>(r[at] | (r[at + 1] << 8));
}
int Parent(ConstVisuRecordSpan r) { return static_cast<std::uint16_t>(I16(r, 4)); }
std::size_t Entry(int k) { return PropEntryAt(k - 1); }  // k from 1
bool Linked(ConstVisuRecordSpan r, int k) { return I16(r, Entry(k) + 12) != 0; }
std::string Cut(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}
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
        if (k == 1) value = v == 0 ? "0" : "";
        else if (k == 9 || k == 13) value = ColorIndexName(static_cast<TColorIndex>(static_cast<std::uint8_t>(v + 0.5L)));
        else if (k == 12 || k >= 14) value = "";
        else if (v != 0) value = RealToStrDigits(v, 4, true, -99);
        const std::string& label = labels[static_cast<std::size_t>(k)];
        if (!label.empty() && !value.empty()) text += label + ":" + value + ";";
    }
    return Cut(text, 255);
}

std::vector<std::string> VisuElementRow(const ProjectModel& m, bool components, bool data, int count,
                                        const VisuDatensatzSlot& set, int n) {
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    std::vector<std::string> cells(6);
    cells[0] = std::to_string(n);
    cells[1] = GetElementDisplayName(e);
    if (components) {
        cells[2] = std::to_string(CountVisuChildren(set, count, n));
    } else if (Linked(e, 1)) {
        cells[2] = GetOperandText(m, I16(e, Entry(1) + 14), static_cast<std::uint16_t>(I16(e, Entry(1) + 16))) +
                   MakeCompareText(I16(e, Entry(1) + 10), I16(e, Entry(1) + 8));
    } else {
        cells[2] = GetPropValue(e, 0) > 0 ? "x" : "";
    }
    if (IsVisuObjektRef(e[0])) {
        std::string def;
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
    for (int n = 1; n <= count && list.size() < 100; ++n) {
        auto e = VisuRecord(set, static_cast<std::size_t>(n));
        if (e[0] == 255) continue;
        const bool take = mode == 0   ? IsVisuTopElement(View(e))
                          : mode == 1 ? Parent(e) == parent
                                      : IsVisuObjektDef(e[0]);
        if (take) list.push_back(n);
    }
    return list;
}

bool FindObjektdefinition(const VisuDatensatzSlot& set, int count, int n, int& definition) {
    if (n < 1 || n > count) return false;
    auto e = VisuRecord(set, static_cast<std::size_t>(n));
    if (IsVisuObjektDef(e[0])) definition = n;
    else if (IsVisuObjektRef(e[0])) definition = e[1];
    else return false;
    return true;
}

bool FindFirstObjektdefinition(const VisuDatensatzSlot& set, int count, int& definition) {
    for (int n = 1; n <= count; ++n)
        if (FindObjektdefinition(set, count, n, definition)) return true;
    return false;
}

std::string MakeVisuObjectTreeTitle(int n, ConstVisuRecordSpan element) {
    return GetVisuElementTitle(n, element);
}

namespace {
void AddChildren(const VisuDatensatzSlot& set, int count, TVisuTreeNode& node, int depth) {
    if (depth > 10) return;
    for (int i = 1; i <= count; ++i) {
        auto c = VisuRecord(set, static_cast<std::size_t>(i));
        if (c[0] == 255 || i == node.number || Parent(c) != node.number) continue;
        TVisuTreeNode child{i, MakeVisuObjectTreeTitle(i, c), {}};
        AddChildren(set, count, child, depth + 1);
        node.children.push_back(std::move(child));
    }
}
}  // namespace

std::vector<TVisuTreeNode> FillVisuElementTree(const VisuDatensatzSlot& set, int count) {
    std::vector<TVisuTreeNode> nodes;
    for (int n = 1; n <= count; ++n) {
        auto e = VisuRecord(set, static_cast<std::size_t>(n));
        if (e[0] == 255 || Parent(e) != 0) continue;
        TVisuTreeNode node{n, MakeVisuObjectTreeTitle(n, e), {}};
        AddChildren(set, count, node, 0);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

int CountVisuLinksDeep(const VisuDatensatzSlot& set, int count, int n) {
    if (n < 1 || n > count) return 0;
    int links = CountLinkedProps(VisuRecord(set, static_cast<std::size_t>(n)));
    for (int i = 1; i <= count; ++i) {
        auto c = VisuRecord(set, static_cast<std::size_t>(i));
        if (i != n && c[0] != 255 && Parent(c) == n) links += CountVisuLinksDeep(set, count, i);
    }
    return links;
}

std::string MakeVisuLinkCountText(int links) {
    return links == 0 ? std::string() : " (" + std::to_string(links) + Cp1252(" Verknüpfungen)");
}

}  // namespace valdoran
