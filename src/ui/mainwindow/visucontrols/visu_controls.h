#pragma once
// The controls of the input elements of a visualisation (group 1) or
// control panel (group 2) over the picture of their window: their life
// cycle (create, number, split caption and control, place, update, free),
// the values and entries they show, and their shown state.
//
// An element that has a control holds its control number at offset 14 and
// a handle of the control at offset 16; the controls themselves live in
// the table of this module (ControlOfElement), which owns them. A handle
// that does not name a live control of that very record counts as none, so
// a record read from a file or copied never reaches a control.
//
// The shown state of an element's control is the int16 at offset 588 (the
// compare-value slot of the value entry, which only the visibility entry
// uses for its condition): 1 shown, 0 hidden, kept whether or not the
// element has a control.
//
// Each group has a fixed first control number (VisuFirstControlNr) and the
// last number its controls used (VisuLastControlNr); the input handler
// maps a number back to its group by these ranges.
//
// Everything runs on the program's one thread. The model and the data sets
// come from InstallVisuControlModel (the program object's, set when the
// window program connects to it; tests set their own).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/fonts.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/visu/visu_record.h"
#include "ui/framework/controls/visu_input_controls.h"
#include "visu/resources/element_resources.h"  // kVisuListStateAt: entries at the last fill

namespace valdoran {

class VisuDatasets;
class TWindow;

inline constexpr std::size_t kVisuEditWidthAt = 12;     // int16: width of the control part
inline constexpr std::size_t kVisuLowerLimitAt = 20;    // 6-byte real
inline constexpr std::size_t kVisuUpperLimitAt = 26;    // 6-byte real
inline constexpr std::size_t kVisuHintAt = 307;         // String[118]
inline constexpr std::size_t kVisuHintMax = 118;
inline constexpr std::size_t kVisuControlShownAt = 588;  // int16: 1 shown, 0 hidden
inline constexpr std::size_t kVisuListCountAt = 75;     // int16: operand list entries
inline constexpr std::size_t kVisuListEntriesAt = 77;   // 6 bytes each
inline constexpr std::size_t kVisuMarkAt = 11;          // byte

// Property entries (index from 0 at 454) with their meaning for input kinds.
inline constexpr int kPropInputWidth = 4;      // 526
inline constexpr int kPropInputHeight = 5;     // 544
inline constexpr int kPropInputParam = 6;      // 562: decimals, text variable, field kind
inline constexpr int kPropInputValue = 7;      // 580
inline constexpr int kPropInputColour = 8;     // 598
inline constexpr int kPropInputCaption = 9;    // 616: caption width; slider minimum; first text var
inline constexpr int kPropInputExtra = 10;     // 634: password; slider maximum; last text var
inline constexpr int kPropInputColour2 = 12;   // 670
inline constexpr int kPropInputRefill = 13;    // 688: its changed flag is the refill request
inline constexpr int kPropInputFollow = 14;    // 706: sliders follow; profile / storage process

inline constexpr std::uint8_t kVisuEdit = 1, kVisuCheck = 2, kVisuButton = 3,
                              kVisuHSlider = 4, kVisuVSlider = 5, kVisuMemo = 23,
                              kVisuSelection = 41;

// --- the model ----------------------------------------------------------------

void InstallVisuControlModel(ProjectModel* model, VisuDatasets* sets);
ProjectModel* VisuControlModel();
VisuDatasets* VisuControlSets();
// The group's current data set and its element count; nullptr / 0 without.
VisuDatensatzSlot* VisuGroupSet(int group);
int VisuGroupCount(int group);

extern int VisuFirstControlNr[3];
extern int VisuLastControlNr[3];
// The group a control number belongs to: 2 inside group 2's range, else 1.
int VisuGroupOfControlNr(int nr);

// --- the control of an element --------------------------------------------------

TVisuControl* ControlOfElement(ConstVisuRecordSpan element);
std::int16_t VisuControlNr(ConstVisuRecordSpan element);
std::int16_t GetVisuControlShown(ConstVisuRecordSpan element);
void StoreVisuControlShown(VisuRecordSpan element, std::int16_t shown);

// --- life cycle ------------------------------------------------------------------

// The controls of list entries 1..count (0 entries skipped) of the group's
// current data set, numbered from firstNr; the controls the group had are
// freed first. Returns the last control number used (firstNr - 1 when none
// was made). visibilityFlag 0: every shown state from its visibility value.
int CreateVisuControls(TWindow& parent, int count, const std::vector<int>& list, int firstNr,
                       int visibilityFlag, int group);
// One element; nr is raised by one when a control was made.
bool CreateVisuControl(TWindow& parent, int group, int n, VisuRecordSpan element,
                       int backgroundColour, int flag, int& nr);
// The record a control is built from (its font kept in font).
void BuildVisuCtlParams(VisuRecordSpan element, int n, int nr, int flag, TVisuCtlParamRec& p,
                        TFontObject& font);
void FreeVisuControl(VisuRecordSpan element);
void FreeVisuControlOfKind(int kind, VisuRecordSpan element, TVisuControl* control);
void FreeVisuControls(int group);
// Every control of the group freed and forgotten.
void ClearVisuControlRefs(int group);
void UpdateVisuControls(int force, int count, VisuDatensatzSlot& set, int flag);
void UpdateVisuControl(int force, VisuRecordSpan element, int flag);
void PlaceVisuControl(VisuRecordSpan element, int flag);
void SetVisuControlCaption(VisuRecordSpan element);
// Check boxes and buttons among elements 1..count that are shown, with
// command number group << 16 | element; registered through the hook (the
// speech-recognition control), nothing without it.
void AddVisuVoiceCommands(int count, int group, VisuDatensatzSlot& set);
extern std::function<void(const std::string& name, std::int32_t command)> AddVoiceCommandHook;
// The item index + 1 (0 without a selection).
void GetVisuListSelection(ConstVisuRecordSpan element, TReal6& value);
void SetVisuListItemIndex(ConstVisuRecordSpan element, int index);

// --- values and entries -------------------------------------------------------------

std::string FormatVisuEditValue(VisuRecordSpan element);
void RefreshVisuEdit(bool keepTyping, VisuRecordSpan element);
void RefreshVisuEditIfChanged(VisuRecordSpan element);
void RefreshVisuMemo(bool keepTyping, VisuRecordSpan element);
void RefreshVisuMemoIfChanged(VisuRecordSpan element);
void RefreshVisuCheckBox(VisuRecordSpan element);
void SelectVisuListItem(VisuRecordSpan element);
void RefreshVisuControlValue(bool keepTyping, VisuRecordSpan element);
void RefreshVisuControlValues(bool keepTyping, int count, int group, const std::vector<int>& list);
void RefreshAllVisuControlValues(int count, VisuDatensatzSlot& set);
void RefreshVisuControlValuesIfChanged(int count, int group, const std::vector<int>& list);
int GetVisuScrollPos(ConstVisuRecordSpan element);
void SetVisuScrollPos(VisuRecordSpan element);
void UpdateVisuScrollBars(int count, VisuDatensatzSlot& set);
void UpdateVisuScrollBarsOfList(int group, int count, const std::vector<int>& list);
void FillVisuSelectionList(VisuRecordSpan element);
void FillVisuComboList(bool force, VisuRecordSpan element, tvxcombobox& control);
void FillVisuListBox(bool force, VisuRecordSpan element, tvxlistbox& control);
// The lines of a profile table (field kind 2) and of a storage-process
// table (other field kinds) for profile or storage process p: header line
// first; empty for an invalid number. Installed by the program with the
// measurement files; without them nothing is added.
extern std::function<std::vector<std::string>(int p)> VisuProfileTableHook;
extern std::function<std::vector<std::string>(int s)> VisuStorageTableHook;

// --- shown state --------------------------------------------------------------------

void SetVisuControlShown(VisuRecordSpan element, std::int16_t value);
void ToggleVisuControlShown(VisuRecordSpan element);
// 2 toggles, any other value sets.
void ApplyVisuControlShown(VisuRecordSpan element, int value);
void SetVisuControlsVisible(int first, int group, int value);
void UpdateVisuControlsVisibility(int first, int group);
void SetVisuControlsByValue(int group);
void ShowVisuComponentControls(int group, int element);
void ReadVisuVisibilityLinks(int count, VisuDatensatzSlot& set);

// --- helpers shared with the input handler ---------------------------------------------

// The variable linked to entry k read into the entry; false when it is not
// linked or the read failed.
bool ReadVisuLinkedValue(VisuRecordSpan element, int entry);
// The same into v, the entry unchanged.
bool PeekVisuLinkedValue(ConstVisuRecordSpan element, int entry, TReal6& v);

}  // namespace valdoran
