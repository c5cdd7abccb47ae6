/*
 * Lists, copies, exports, imports, deletes and edits the objects of a visualisation set, each
 * handler reaching its records through VisuGroupSet, which turns a group number into a set pointer
 * and an element count. That count is a snapshot: code that adds or removes records works on its
 * own copy and hands the result to StoreVisuGroupCount, which writes the system objects to file
 * for group 0 and otherwise updates the project's set and its undo state. Element numbers start at
 * 1 and are checked against the count before a record is read. The list views also pass state
 * through VisuEditGlobals and the window's current element, so the old element has to be saved
 * before it is overwritten.
 */
#include "ui/mainwindow/commands/visu_object_commands.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "foundation/dialogs/dialog_items.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/program/program_data_files.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "lists/visu/visu_element_rows.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/camera/kamera_access.h"
#include "visu/editing/visu_group_editing.h"
#include "visu/editing/visu_element_commands.h"
#include "visu/hierarchy/system_objects.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/hierarchy/vob_file.h"

namespace valdoran {
namespace {

// Zero-based byte offset of the camera block within an element record. EditVisuObjectCamera reads
// and writes the block at this same place, so a record must reach at least this offset plus the
// size of TKameraParamRec::bytes.
constexpr std::size_t kCameraBlockAt = 73;
constexpr int kViewObjektDefinitionen = 48;
constexpr int kMenuObjektDefinitionen = 133;
constexpr int kViewKomponenten = 49;
constexpr int kMenuKomponenten = 129;
constexpr int kViewSystemObjekte = 50;
constexpr int kMenuSystemObjekte = 136;

// Groups up to 2 pass through unchanged and anything higher falls back to 1: 0 stays 0, 2 stays 2,
// 3 becomes 1.
int WindowGroup(const TACW& window) { return window.visuGroup <= 2 ? window.visuGroup : 1; }

// The program's system-object files, unless others were named.
void LoadSystemObjectFiles(ValdoranProgram& p) {
    // A file name already present ends the call, so names set elsewhere survive and repeated calls
    // change nothing.
    if (!SystemObjects().vst.empty()) return;
    SetSystemObjectFiles(p.Data().files.Name(pdSysObjekte), p.Data().files.Name(pdSysObjekteAlt1),
                         p.Data().files.Name(pdSysObjekteAlt2));
}

// The element the window's list or view has current.
int CurrentElementOf(const TACW& window) { return VisuCurrentElement(window); }

// The camera's position, angles and zoom in the standard dialog.
bool StandardCameraDialog(TWindowRef owner, TKameraParamRec& camera, const std::string& caption) {
    // One input row: its label, the index of the value within the camera block, and the limits the
    // input accepts.
    struct TField {
        const char* label;
        int entry;
        Extended low, high;
    };
    // Both loops below and the item positions derive from this table, so a new row needs no other
    // change here as long as the item array has room for two more entries.
    static constexpr TField kFields[] = {
        {"X", kKamX, -100000, 100000},        {"Y", kKamY, -100000, 100000},
        {"Z", kKamZ, 0, 100000},              {"Hubwinkel", kKamHub, -360, 360},
        {"Drehwinkel", kKamDreh, -360, 360},  {"Kippwinkel", kKamKipp, -90, 90},
        {"Zoom", kKamZoom, 0.01L, 100},
    };
    constexpr int n = static_cast<int>(std::size(kFields));
    // Item 0 holds the caption, items 1 to n the labels and items n+1 to 2n the inputs. With the
    // seven rows above, Zoom (k = 6) has its label in item 7 and its input in item 14.
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = caption;
    for (int k = 0; k < n; ++k) {
        TDlgItemRec& label = items[static_cast<std::size_t>(1 + k)];
        label.caption = kFields[k].label;
        label.cols = 14;
        TDlgItemRec& input = items[static_cast<std::size_t>(1 + n + k)];
        input.kind = dkNumberEdit;
        input.minvalue = TReal6::From(kFields[k].low);
        input.maxvalue = TReal6::From(kFields[k].high);
        // stepvalue carries the number both ways: the current camera value goes in here and the
        // entered one is read back from the same field after the dialog.
        input.stepvalue = TReal6::From(KameraValue(camera, kFields[k].entry));
    }
    // A cancelled dialog returns before the camera has been touched.
    if (!ShowStandardDlg(owner, 301, false, n, items)) return false;
    for (int k = 0; k < n; ++k)
        SetKameraValue(camera, kFields[k].entry, items[static_cast<std::size_t>(1 + n + k)].stepvalue.ToExtended());
    return true;
}

}  // namespace

// The single instance is created on the first call and returned by reference, so a hook assigned
// through it is seen by later calls.
TVisuObjectHooks& VisuObjectHooks() {
    static TVisuObjectHooks h;
    return h;
}

// The returned pointer is borrowed; the system objects or the project's data sets keep ownership.
TVisuGroupSet VisuGroupSet(ValdoranProgram& p, int group) {
    TVisuGroupSet g;
    if (group == 0) {
        // The file names must be set before LoadedSystemObjects is asked for the objects.
        LoadSystemObjectFiles(p);
        TSystemObjects& s = LoadedSystemObjects();
        g.set = s.set.get();
        g.count = s.count;
        return g;
    }
    VisuDatasets& sets = p.VisuSets();
    // Asking for a group can change the selection: with no data set current, number 1 is selected
    // if it is valid. This has to precede Current, which would otherwise not see the new choice.
    if (sets.CurrentNr(group) == 0 && sets.IsVisuDatensatzValid(group, 1)) sets.SelectDatensatz(group, 1);
    g.set = sets.Current(group);
    g.count = g.set ? sets.ElementCount(group) : 0;
    return g;
}

// For group 0 the undo flag and the title play no part; the count is set first so that the file is
// written with the new number of elements.
void StoreVisuGroupCount(ValdoranProgram& p, int group, int count, bool undo, const std::string& title) {
    if (group == 0) {
        SystemObjects().count = count;
        if (!SaveSystemObjects()) ShowFehlerMeldung("Die Systemobjekte konnten nicht gespeichert werden"_cp);
        return;
    }
    p.VisuSets().SetElementCount(group, static_cast<std::uint16_t>(count));
    p.VisuSets().SaveUndoState(group, undo, title);
}

void ShowObjektdefinitionen(ValdoranProgram& p, TACW& window) {
    const int group = WindowGroup(window);
    // Must come before the current element is reset to 1 below, or the element the user came from
    // would be lost.
    VisuEditGlobals().entryElement = CurrentElementOf(window);
    VisuEditGlobals().editedDefinition = 0;
    VisuCurrentElement(window) = 1;
    ShowVisuElementList(p, window, group, 2, 0, kViewObjektDefinitionen, kMenuObjektDefinitionen,
                        "Objektdefinitionen");
    // The object tree beside the list in windows that prefer trees.
    if (window.elementTreeOption && VisuGroupSet(p, group).set) ShowObjektdefinitionTree(p, window);
    RepaintWindow(window, true);
}

void ShowSystemObjects(ValdoranProgram& p, TACW& window) {
    const TVisuGroupSet g = VisuGroupSet(p, 0);
    // A repair of the hierarchy is kept in the file at once.
    if (CheckVisuHierarchy(*g.set, g.count) > 0) StoreVisuGroupCount(p, 0, g.count, false, "");
    ClearVisuGroupSelection();
    ClearVisuObjectSelection(g.count, *g.set);
    VisuEditGlobals().entryElement = CurrentElementOf(window);
    ShowVisuElementList(p, window, 0, 2, 0, kViewSystemObjekte, kMenuSystemObjekte, "SystemObjekte");
    window.verticalRange.position = 1;
    VisuCurrentElement(window) = 1;
    ShowObjektdefinitionTree(p, window);
    RepaintWindow(window, true);
}

// Refuses in three steps before anything changes: a number outside 1 to count, an object still
// referenced, and a declined question.
bool DeleteSystemObject(ValdoranProgram& p, int element) {
    const TVisuGroupSet g = VisuGroupSet(p, 0);
    if (element < 1 || element > g.count) {
        ShowMeldung("nicht in der Liste");
        return false;
    }
    ConstVisuRecordSpan e = VisuRecord(*g.set, static_cast<std::size_t>(element));
    const std::string name = GetVisuObjectName(e);
    // Deleting a referenced object would leave those references pointing at a record that is gone.
    if (CountVisuReferences(*g.set, g.count, element) > 0) {
        ShowMeldung(name + " wird benutzt");
        return false;
    }
    if (!AskFrage(name + (IsVisuObjektDef(e[0]) ? " und Komponenten löschen?"_cp : " löschen?"_cp))) return false;
    // DeleteVisuElement adjusts this copy. A definition takes its components with it, so the count
    // can drop by more than one.
    int count = g.count;
    DeleteVisuElement(TFreeVisuControl{}, count, element, *g.set);
    StoreVisuGroupCount(p, 0, count, false, "");
    return true;
}

void ShowKomponenten(ValdoranProgram& p, TACW& window) {
    const int group = WindowGroup(window);
    const TVisuGroupSet g = VisuGroupSet(p, group);
    const int current = CurrentElementOf(window);
    int definition = 0;
    // The order matters: the set and the range are checked before FindObjektdefinition reads the
    // record. A result below 1 counts as having no components.
    if (!g.set || current < 1 || current > g.count || !FindObjektdefinition(*g.set, g.count, current, definition) ||
        definition < 1) {
        // The message uses the object's name when the record can be read, and the plain word
        // "Element" when there is no set or the number is out of range.
        const std::string name = g.set && current >= 1 && current <= g.count
                                     ? GetVisuObjectName(VisuRecord(*g.set, static_cast<std::size_t>(current)))
                                     : std::string("Element");
        ShowMeldung(name + " hat keine Komponenten");
        return;
    }
    VisuEditGlobals().entryElement = current;
    VisuEditGlobals().chosenGroup = group;
    VisuEditGlobals().chosenElement = current;
    HideObjektbaum();
    ShowVisuElementList(p, window, group, 1, definition, kViewKomponenten, kMenuKomponenten,
                        "Komponenten " + std::to_string(current) + " " + std::to_string(definition));
    RepaintWindow(window, true);
}

void ExportVisuObjekt(ValdoranProgram& p, TACW& window, int group, int element) {
    const TVisuGroupSet g = VisuGroupSet(p, group);
    if (!g.set || element < 1 || element > g.count ||
        !IsVisuObjektDef(VisuRecord(*g.set, static_cast<std::size_t>(element))[0])) {
        ShowNotPossible();
        return;
    }
    // Serves first as the suggested file name, then holds the user's choice, which the export
    // writes to and the final message shows.
    std::string name = GetVisuObjectOwnName(VisuRecord(*g.set, static_cast<std::size_t>(element))) + ".VOB";
    if (!AskSaveFileName(window.Ref(), "Objektdatei", "Objekt exportieren", ".VOB", name)) return;
    // Stays false when the tree has no links, in which case the question is skipped.
    bool unlink = false;
    if (const int links = CountVisuTreeLinks(*g.set, g.count, element); links > 0)
        unlink = AskYesNo(VisuTreeLinksQuestion(links));
    const TVobResult r = ExportVobFile(unlink, *g.set, g.count, name, element);
    if (!r.ok) ShowFehlerMeldung(r.message);
    else ShowMeldung(std::to_string(r.records) + " Elemente nach " + name + " exportiert");
}

void ImportVisuObjekt(ValdoranProgram& p, TACW& window, int group) {
    TVisuGroupSet g = VisuGroupSet(p, group);
    // A set with 170 elements may still import; from 171 on the command is refused before a file
    // is asked for.
    if (!g.set || g.count > 170) {
        ShowNotPossible();
        return;
    }
    std::string name;
    if (!AskOpenFileName(window.Ref(), "Objektdatei", "Objekt importieren", ".VOB", name)) return;
    // The import raises this copy. On failure the function returns before storing it, so the group
    // keeps its old count.
    int count = g.count;
    const TVobResult r = ImportVobFile(*g.set, count, name);
    if (!r.ok) {
        ShowFehlerMeldung(r.message);
        return;
    }
    // The new count has to be in the group before the list is refilled, since FillVisuElementList
    // receives only the program and the window.
    StoreVisuGroupCount(p, group, count, false, "");
    VisuCurrentElement(window) = r.firstElement;
    if (IsObjectListView(window.viewType)) FillVisuElementList(p, window);
    RepaintWindow(window, true);
}

bool CopyObjektBetweenGroups(ValdoranProgram& p, TACW& window, int sourceGroup, int targetGroup, int element,
                             const std::string& question) {
    const TVisuGroupSet source = VisuGroupSet(p, sourceGroup);
    TVisuGroupSet target = VisuGroupSet(p, targetGroup);
    // The target needs at least one free place, so a count equal to kMaxVisuElemente is already
    // refused.
    if (!source.set || !target.set || element < 1 || element > source.count ||
        !IsVisuObjektDef(VisuRecord(*source.set, static_cast<std::size_t>(element))[0]) ||
        target.count >= static_cast<int>(kMaxVisuElemente)) {
        ShowNotPossible();
        return false;
    }
    if (!AskYesNo(question)) return false;
    bool unlink = false;
    if (const int links = CountVisuTreeLinks(*source.set, source.count, element); links > 0)
        unlink = AskYesNo(VisuTreeLinksQuestion(links));
    int count = target.count;
    // The system objects and the project's sets are separate slots, so the
    // copy never reads what it writes.
    const int made = CopyVisuTreeBetweenSets(unlink, element, 0, *target.set, count, *source.set, source.count);
    // Zero copied elements means failure, and the target's count is then not stored.
    if (made == 0) {
        ShowNotPossible();
        return false;
    }
    // The undo entry arises when the target is a project group; with target 0 the system-object
    // file is written instead.
    StoreVisuGroupCount(p, targetGroup, count, true, "Objekt kopiert");
    if (IsObjectListView(window.viewType)) FillVisuElementList(p, window);
    RepaintWindow(window, true);
    return true;
}

// May replace the caller's choice without a message: if element 5 is not 3D and the first
// top-level 3D reference is 8, chosen becomes 8 and the result is true.
bool Check3DObjectChosen(const VisuDatensatzSlot& set, int count, int& chosen) {
    if (chosen >= 1 && chosen <= count && IsVisu3DDefOrRef(VisuRecord(set, static_cast<std::size_t>(chosen))[0]))
        return true;
    if (const int first = FindFirst3DRef(set, count, 0); first != 0) {
        chosen = first;
        return true;
    }
    // With chosen outside the list there is no name to show, so the result is false without a
    // message.
    if (chosen >= 1 && chosen <= count)
        ShowFehlerMeldung("Objekt " + GetVisuObjectOwnName(VisuRecord(set, static_cast<std::size_t>(chosen))) +
                          " ist kein 3D-Objekt!");
    return false;
}

// chosen is passed by value, so a substituted 3D reference is edited while the window's current
// element stays as it was.
void EditVisuObjectCamera(ValdoranProgram& p, TACW& window, int group, int chosen) {
    const TVisuGroupSet g = VisuGroupSet(p, group);
    if (!g.set || !Check3DObjectChosen(*g.set, g.count, chosen)) return;
    VisuRecordSpan e = VisuRecord(*g.set, static_cast<std::size_t>(chosen));
    // The dialog works on a copy of the block, so cancelling leaves the record unchanged.
    TKameraParamRec camera;
    std::copy(e.begin() + kCameraBlockAt, e.begin() + kCameraBlockAt + camera.bytes.size(), camera.bytes.begin());
    const std::string caption = "Kamera-Parameter des Elements " + std::to_string(chosen) + " " +
                                GetVisuObjectOwnName(e) + " eingeben";
    const bool reference = e[0] == 40;
    // An empty hook tests false and leads to the standard dialog, which has no use for the
    // reference flag.
    const auto& dialog = VisuObjectHooks().cameraDialog;
    const bool ok = dialog ? dialog(window.Ref(), camera, caption, reference)
                           : StandardCameraDialog(window.Ref(), camera, caption);
    if (!ok) return;
    // e refers to the record inside the set, so this writes the new camera straight into it. The
    // count is unchanged and goes through StoreVisuGroupCount only to save the change and its undo
    // state.
    std::copy(camera.bytes.begin(), camera.bytes.end(), e.begin() + kCameraBlockAt);
    MarkVisuForRedraw(e);
    StoreVisuGroupCount(p, group, g.count, true, "kamera");
    RepaintWindow(window, true);
}

void RegisterVisuObjectCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers capture this pointer by value, so the program must outlive the registry that
    // holds them.
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    r.Register(D::Child, 227, [p](TACW& w, TCommandCode) { ShowObjektdefinitionen(*p, w); });
    r.Register(D::Child, 295, [p](TACW& w, TCommandCode) { ShowSystemObjects(*p, w); });
    r.Register(D::Child, 510, [p](TACW& w, TCommandCode) { ExportVisuObjekt(*p, w, WindowGroup(w), CurrentElementOf(w)); });
    r.Register(D::Child, 511, [p](TACW& w, TCommandCode) { ImportVisuObjekt(*p, w, WindowGroup(w)); });
    r.Register(D::Child, 299, [p](TACW& w, TCommandCode) {
        // The target is group 0, so a window showing the system objects uses group 1 as the
        // source; otherwise source and target would be the same set.
        const int group = WindowGroup(w) == 0 ? 1 : WindowGroup(w);
        CopyObjektBetweenGroups(*p, w, group, 0, CurrentElementOf(w), "Objekt zu System-Objekten hinzufügen?"_cp);
    });
    r.Register(D::Child, 300, [p](TACW& w, TCommandCode) {
        const int element = CurrentElementOf(w);
        if (WindowGroup(w) != 0 || element == 0) {
            ShowNotPossible();
            return;
        }
        // This call may itself select data set 1, so it must run before CurrentNr supplies the
        // number named in the question below.
        if (!VisuGroupSet(*p, 1).set) {
            ShowMeldung("Keine Visualisierung vorhanden");
            return;
        }
        CopyObjektBetweenGroups(*p, w, 0, 1, element,
                                "System-Objekt zu Objekten von Datensatz "_cp +
                                    std::to_string(p->VisuSets().CurrentNr(1)) + " hinzufügen?"_cp);
    });
    r.Register(D::Child, 301, [p](TACW& w, TCommandCode) {
        EditVisuObjectCamera(*p, w, WindowGroup(w), CurrentElementOf(w));
    });
}

}  // namespace valdoran
