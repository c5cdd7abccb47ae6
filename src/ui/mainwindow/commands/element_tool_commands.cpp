/*
 * Connects the window commands for simulation, merging identical elements, exporting system
 * elements and changing an element's kind to the tools that do the work. The handlers take the
 * view, line and group from the window, call the tool on the project model and repaint where the
 * display may have changed. Changing a kind works on a copy of the data set's elements, which is
 * written back only on success. The export gets its file dialog and error display as callbacks.
 */
#include "ui/mainwindow/commands/element_tool_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/messages/system_error.h"
#include "lists/routines/system_element_exports.h"
#include "lists/tools/element_tools.h"
#include "lists/tools/visu_element_tools.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_datasets.h"
#include "foundation/messages/messages.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdAlleSimulieren = 737;
constexpr TCommandCode kCmdKeineSimulieren = 738;
constexpr TCommandCode kCmdVereinfachen = 761;
constexpr TCommandCode kCmdSystemelementeExportieren = 589;
constexpr TCommandCode kCmdTypAendern = 827;

// The kind of the window's chosen element of the current data set of its
// group. The kind choice and the element's properties dialog belong to the
// visualisation's dialogs; until the program installs them the tool says
// so and changes nothing.
void ChangeKindOfChosenElement(ValdoranProgram& p, TACW& window) {
    VisuDatasets& sets = p.VisuSets();
    const int group = window.visuGroup;
    if (group != 1 && group != 2) return;
    VisuDatensatzSlot* set = sets.Current(group);
    // The count is capped because it sets how many records are copied out of the data set and
    // back.
    const int count = std::min<int>(sets.ElementCount(group), int(kMaxVisuElemente));
    const int n = window.currentLine;
    // Past this check the count is at least 1, so the vector below is not empty and the cast
    // cannot meet a negative number.
    if (!set || n < 1 || n > count) return;
    std::vector<visibobjekt> elements(static_cast<std::size_t>(count));
    // The record at offset 0 is skipped: with a count of 3, records 1 to 3 land in elements[0] to
    // elements[2], while n still counts from 1.
    std::memcpy(elements.data(), set->data() + kVisibobjektSize, elements.size() * sizeof(visibobjekt));
    TVisuToolDialogs dialogs = VisuToolDialogs();
    ProjectModel* m = &p.Model();
    TACW* w = &window;
    VisuDatasets* sp = &sets;
    dialogs.changed = [m, w, group, sp] {
        sp->SaveUndoState(group, true, "");
        // Group 1 marks the visualisation as changed, group 2 the control panels.
        m->changeFlags[group == 1 ? cfVisu : cfBedienfelder] = kChangedByEditor;
        m->listChanged[lkVisuElemente] = 1;
        RepaintWindow(*w);
    };
    if (!ChangeVisuElementType(dialogs, int(window.viewType), elements, n)) return;
    // The data set keeps its old elements until this copy, so a repaint made by the callback
    // during the change cannot show the new kind; hence the second repaint.
    std::memcpy(set->data() + kVisibobjektSize, elements.data(), elements.size() * sizeof(visibobjekt));
    RepaintWindow(window);
}

// The folder the exports propose: the open project's.
std::string ExportFolder() {
    std::string folder = CurrentProjectFolder();
    // Ends the folder with one backslash so that a file name can be appended; an empty folder
    // stays empty.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

void ExportSystemElementFiles(ValdoranProgram& p, TACW& window) {
    TSystemElementExport e;
    e.model = &p.Model();
    e.folder = ExportFolder();
    TWindowRef owner = window.Ref();
    e.chooseFile = [owner](std::string_view caption, std::string_view fileType,
                           std::string_view pattern, const std::string& proposed) {
        // The dialog starts from the proposed name, and an empty result stands for a cancelled
        // choice.
        std::string name = proposed;
        return AskSaveFileName(owner, fileType, caption, pattern, name) ? name : std::string();
    };
    e.writeFailed = [owner](const std::string& name) {
        // The error number is read when the callback runs, so it has to be called right after the
        // failed write, before another library call changes it.
        ShowError(owner, name + ":" + SystemErrorText(errno));
    };
    ExportSystemElements(e);
}

}  // namespace

void RegisterElementToolCommands(TCommandRegistry& r, ValdoranProgram& program) {
    using D = TDispatcher;
    ValdoranProgram* p = &program;
    r.Register(D::Child, kCmdVereinfachen, [p](TACW& window, TCommandCode) {
        // The result is compared with 0 so that the window is repainted only when elements were
        // merged.
        if (MergeIdenticalElements(p->Model(), p->VisuSets(), int(window.viewType)) > 0)
            RepaintWindow(window);
    });
    r.Register(D::Child, kCmdSystemelementeExportieren,
               [p](TACW& window, TCommandCode) { ExportSystemElementFiles(*p, window); });
    r.Register(D::Child, kCmdTypAendern,
               [p](TACW& window, TCommandCode) { ChangeKindOfChosenElement(*p, window); });
    for (const TCommandCode code : {kCmdAlleSimulieren, kCmdKeineSimulieren})
        r.Register(D::Child, code, [p](TACW& window, TCommandCode c) {
            // One handler serves both codes: 737 passes true and 738 false.
            SetIOSimulation(p->Model(), c == kCmdAlleSimulieren);
            RepaintWindow(window);
        });
}

}  // namespace valdoran
