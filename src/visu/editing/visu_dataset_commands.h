#pragma once
// The data-set commands of the visualisation and control-panel editor:
// a new data set, save as, load, next, previous and direct choice, delete,
// and undo and redo of the current data set's stored states.
//
// Every switch gives the outgoing set its saved head back, makes the new
// set current, rebuilds the window's display (only when the window shows
// one) and stores the new set's start state "Start". The numbers, questions
// and the display come through TVisuDatasetHooks; a number hook that is not
// set answers "cancelled", a question hook no.

#include <functional>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

struct TVisuDatasetHooks {
    // A whole-number input in lo..hi preset with value; false: cancelled.
    std::function<bool(const std::string& caption, const std::string& prompt, int lo, int hi, int& value)> askNumber;
    // A question whose yes destroys data: answered no when nobody can answer.
    std::function<bool(const std::string& text)> askDestructive;
    // The undo chooser ("Zustand wählen") and the redo question.
    std::function<bool(int group)> chooseUndo;
    std::function<bool(int group)> confirmRedo;
    // The window's display, its element list and its repaint.
    std::function<void(int group)> closeDisplay;
    std::function<void(int group)> openDisplay;
    std::function<void(int group)> refresh;
};

// The window the command came from: its group, whether it shows the drawn
// visualisation, its menu number.
struct TVisuDatasetWindow {
    int group = 1;
    bool displayView = false;
    int menuNumber = 0;
    TWindowRef ref = nullptr;
};

// The group of a window's menu: the control-panel menus 134 and 135 give 2.
int VisuDatasetGroupOfMenu(int menuNumber);

// The commands; true when another set became current or the set changed.
bool NewVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w);
// An occupied target set is overwritten only after a yes.
bool SaveVisuDatensatzAs(ProjectModel& m, VisuDatasets& sets, const TVisuDatasetHooks& h,
                         const TVisuDatasetWindow& w);
bool LoadVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w);
// step +1 / -1: next and previous with their notes at the ends; 0: set n.
bool GotoVisuDatensatz(VisuDatasets& sets, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w, int n,
                       int step = 0);
// Asks first; the sets behind the current one move down by one place.
bool DeleteVisuDatensatz(ProjectModel& m, VisuDatasets& sets, const TVisuDatasetHooks& h,
                         const TVisuDatasetWindow& w);
bool UndoVisuState(VisuDatasets& sets, UndoStore& undo, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w);
bool RedoVisuState(VisuDatasets& sets, UndoStore& undo, const TVisuDatasetHooks& h, const TVisuDatasetWindow& w);

// The data set has no element.
bool IsVisuDatensatzEmpty(const ProjectModel& m, int group, int set);

}  // namespace valdoran
