#pragma once
// Services of the visualisation and of the windows that the data-set and
// undo services call. Each has a headless default; the program installs the
// real ones at start-up and tests install fakes.
//
//   IVisuEngine (InstallVisuEngine)  shows a data set in its window and
//       prepares the run-time state of input and output elements; default:
//       shows nothing (result 0) and clears the element's control links
//   ChooseListEntryHook  the choice dialog of the dialog framework; default:
//       cancelled
//   IVisuDisplay  the main window's side of a data-set switch during a run
//       (passed to ApplyDatensatzRequests, visu_datasets.h); the default
//       base class shows no visualisation and does nothing

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class IVisuEngine {
  public:
    virtual ~IVisuEngine() = default;
    // (Re)builds the elements 1..count of a group's current data set in the
    // caller's window; the result word is the engine's.
    virtual std::uint16_t ShowVisuDatensatz(int group, std::uint16_t count, VisuDatensatzSlot& set,
                                            TWindowRef window);
    // The run-time control state of one input or output element after a
    // project was loaded.
    virtual void InitVisuControlState(VisuRecordSpan element);
};

// nullptr goes back to the headless engine; the service does not own it.
void InstallVisuEngine(IVisuEngine* engine);
IVisuEngine& VisuEngine();

// A list to choose from (captioned, with a prompt), entry `preselected`
// (1-based) marked; returns the chosen entry 1..size, 0 when cancelled.
using ChooseListEntryFn =
    std::function<int(TWindowRef owner, const std::string& caption, const std::string& prompt,
                      const std::vector<std::string>& entries, int preselected)>;
extern ChooseListEntryFn ChooseListEntryHook;

class IVisuDisplay {
  public:
    virtual ~IVisuDisplay() = default;
    // The visualisation is shown in the run view.
    virtual bool VisuShown() { return false; }
    // One data-set change of the group for the run statistics.
    virtual void CountDatensatzChange(int /*group*/) {}
    virtual void CloseDisplay(int /*group*/) {}
    // The window data passed to the engine when it shows the group's set.
    virtual TWindowRef Window(int /*group*/) { return nullptr; }
    virtual void Repaint(int /*group*/) {}
};

// Every hook of this header back to its default.
void ResetVisuHooks();

}  // namespace valdoran
