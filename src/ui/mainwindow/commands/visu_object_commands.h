#pragma once
// The object definitions of a visualisation or control panel and the
// system objects: the list of definitions (227), the components of the
// current definition or reference (226), the object files (export 510,
// import 511), the copies between the project's data set and the system
// objects (299, 300), the system objects themselves (295) and the camera
// of a 3D element (301).
//
// Group 0 names the system objects (visu/hierarchy/system_objects.h): a
// window shows them while its visualisation group is 0.
//
// Hooks (VisuObjectHooks(); an empty hook acts as noted):
//   cameraDialog  the camera dialog on an element's camera block (caption,
//                 whether the element is a 3D reference); none: the
//                 standard dialog of the camera's position, angles and zoom

#include <functional>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/visu/kamera_param.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

struct TVisuObjectHooks {
    std::function<bool(TWindowRef owner, TKameraParamRec& camera, const std::string& caption, bool reference)>
        cameraDialog;
};
TVisuObjectHooks& VisuObjectHooks();

// The data set a group's commands work on: the current set of group 1 or
// 2, or the system objects for group 0; nullptr while there is none.
struct TVisuGroupSet {
    VisuDatensatzSlot* set = nullptr;
    int count = 0;
};
TVisuGroupSet VisuGroupSet(ValdoranProgram& program, int group);
// The count back into the group, the change marked (group 0: the system
// objects written).
void StoreVisuGroupCount(ValdoranProgram& program, int group, int count, bool undo, const std::string& title);

void ShowObjektdefinitionen(ValdoranProgram& program, TACW& window);
void ShowKomponenten(ValdoranProgram& program, TACW& window);
// "SystemObjekte" (view 50, menu 136): the system objects' hierarchy
// checked, their selection cleared, their definitions listed from the
// first and shown in the object tree.
void ShowSystemObjects(ValdoranProgram& program, TACW& window);
// Deletes a system object with its components after the question; refused
// while a reference shows it. True when deleted (and written).
bool DeleteSystemObject(ValdoranProgram& program, int element);
// The element must be a definition of the group; asks for the file and,
// with links, whether they are removed.
void ExportVisuObjekt(ValdoranProgram& program, TACW& window, int group, int element);
void ImportVisuObjekt(ValdoranProgram& program, TACW& window, int group);
// Copies a definition and its components from one group to another (0 the
// system objects) after the question; true when copied.
bool CopyObjektBetweenGroups(ValdoranProgram& program, TACW& window, int sourceGroup, int targetGroup,
                             int element, const std::string& question);
void EditVisuObjectCamera(ValdoranProgram& program, TACW& window, int group, int chosen);
// The chosen element is a 3D definition or reference, else the first
// top-level 3D reference becomes the chosen one; false with "Objekt # ist
// kein 3D-Objekt!" when neither.
bool Check3DObjectChosen(const VisuDatensatzSlot& set, int count, int& chosen);

void RegisterVisuObjectCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
