#pragma once
// The list-view form of the elements of a visualisation or control-panel
// data set: six cells per element (number, name, visibility or component
// count, kind, links or values, font), the caption of the list, the texts
// of an element's links and values, and the element numbers a list shows
// in its three modes (0 top-level elements, 1 components of an element,
// 2 object definitions).

#include <array>
#include <string>
#include <vector>

#include "project/model/model.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// Labels 1..15 of the property entries of the element's kind (index 0
// unused), with the short defaults, translated.
std::array<std::string, 16> VisuPropertyLabels(int kind);

inline constexpr std::array<int, 6> VisuElementWidths = {5, 20, 7, 14, 50, 20};
// "Nr", "Name", "Sichtbar" / "Komponenten", "Typ", "Verknüpfungen" / "Daten", "Schrift".
std::vector<std::string> VisuElementColumns(bool components, bool data);

// The element's name through the project's identifier translation.
std::string GetElementDisplayName(ConstVisuRecordSpan element);
// Elements 1..count whose parent is n (for a reference: its definition).
int CountVisuChildren(const VisuDatensatzSlot& set, int count, int n);
// Each linked entry 1..15: " label:variable" (the button's set value
// before "->"), the person of an actor; at most 255 characters.
std::string VisuLinksText(const ProjectModel& m, ConstVisuRecordSpan element);
// Each unlinked entry with a label and a value text: "label:value;".
std::string VisuValuesText(ConstVisuRecordSpan element);
// The six cells of element n.
std::vector<std::string> VisuElementRow(const ProjectModel& m, bool components, bool data, int count,
                                        const VisuDatensatzSlot& set, int n);
// " Visualisierung (Datensatz 1/2)", " Elemente von "name"", " Objektdefinitionen".
std::string VisuListCaption(int group, int mode, int currentSet, int setCount,
                            ConstVisuRecordSpan element);

// Up to 100 element numbers of the mode: 0 top-level elements, 1 the
// components of `parent`, 2 the object definitions.
std::vector<int> MakeVisuObjectList(const VisuDatensatzSlot& set, int count, int mode, int parent);
// The elements 1..count that are shown (not deleted, visible or following
// a variable).
int CountVisibleVisuObjects(const VisuDatensatzSlot& set, int count);
// For a definition the element itself, for a reference its definition.
bool FindObjektdefinition(const VisuDatensatzSlot& set, int count, int n, int& definition);
bool FindFirstObjektdefinition(const VisuDatensatzSlot& set, int count, int& definition);

// One node of the trees: its text, its data (the element number) and icon.
struct TVisuTreeNode {
    int number = 0;
    std::string text;
    int icon = 0;
    std::vector<TVisuTreeNode> children;
};

// Property line of every shown row in the position form (14 slots, empty
// for hidden rows), the number of linked rows and each row's entry number.
struct TVisuRowLines {
    std::array<std::string, 15> lines{};  // 1..14
    int links = 0;
    std::array<int, 15> entries{};
};
TVisuRowLines GetVisuRowLines(const ProjectModel& m, ConstVisuRecordSpan element);
// The non-empty row lines, translated, then the file lines.
std::vector<std::string> GetVisuPropertyLines(const ProjectModel& m, ConstVisuRecordSpan element, int& links);
// Linked entries 1..15 of the element, of a reference's definition and of a
// definition's components, deep.
int CountVisuLinksDeep(const VisuDatensatzSlot& set, int count, int n);
// " (n Verknüpfung)" or " (n Verknüpfungen)".
std::string MakeVisuLinkCountText(int links);
// " \"name\"" + " (" + the definition's title + ")" for a reference, else
// " [kind name]".
std::string MakeVisuObjectTreeTitle(const VisuDatensatzSlot& set, int count, int n);
// The icon of a kind in the tree's icon list of `available` icons.
int GetVisuTreeIcon(int kind, int available = 64);
// The element tree (plain top-level elements) and the object tree
// (definitions with their components), with property lines as children.
std::vector<TVisuTreeNode> FillVisuElementTree(const ProjectModel& m, const VisuDatensatzSlot& set, int count);
std::vector<TVisuTreeNode> FillVisuObjectTree(const ProjectModel& m, const VisuDatensatzSlot& set, int count);
// The description of element n: its title and its lines (CR LF apart, at
// most 1000 characters).
std::string MakeVisuDescription(const ProjectModel& m, const VisuDatensatzSlot& set, int count, int n,
                                std::string& title);

}  // namespace valdoran
