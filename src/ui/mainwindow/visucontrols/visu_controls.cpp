/*
 * Creates, fills, places, refreshes and frees the window controls that stand for the input
 * elements of a group's data set. Each element's record holds a control number and a handle, and
 * the handle leads into a table that owns the control. CreateVisuControls frees what the group
 * had, then builds parameters from each listed record and makes the controls. Later calls go from
 * the record to its control and skip elements that have none. Linked values are usually read from
 * the model into the record first and shown from there, so the record also remembers what was last
 * shown. InstallVisuControlModel has to come first, since without data sets a group has no
 * elements.
 */
#include "ui/mainwindow/visucontrols/visu_controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "foundation/files/files.h"
#include "foundation/files/records.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/char_codes.h"
#include "foundation/text/strings.h"
#include "foundation/text/record_text.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/flow_animation.h"

namespace valdoran {

// Both arrays are indexed by group. At the start each last number is one below its first, for
// example 500 against 501 for group 2, which stands for an empty range.
int VisuFirstControlNr[3] = {0, 1, 501};
int VisuLastControlNr[3] = {0, 0, 500};
// The three hooks may stay unset; they are tested before each call, and the work that needs them
// is then left out.
std::function<void(const std::string&, std::int32_t)> AddVoiceCommandHook;
std::function<std::vector<std::string>(int)> VisuProfileTableHook;
std::function<std::vector<std::string>(int)> VisuStorageTableHook;

namespace {

ProjectModel* gModel = nullptr;
VisuDatasets* gSets = nullptr;

// The live controls by their handle; each knows the record it belongs to.
struct TControlEntry {
    std::unique_ptr<TVisuControl> control;
    // The control's parameters carry a plain pointer to this font, so the font is kept in the same
    // entry as its control.
    TFontObject font;
    // Identity check for the handle: the address of the record the control was made for. A record
    // copied to another place carries the same handle bytes but does not match here, so the copy
    // never reaches or frees the original's control.
    const std::uint8_t* record = nullptr;
};
// Made on first use. A std::map leaves its entries where they are when others are added or erased,
// so a pointer from EntryOf stays good until that entry itself is erased.
std::map<std::uint32_t, TControlEntry>& Table() {
    static std::map<std::uint32_t, TControlEntry> table;
    return table;
}
// Raised before each use, so the first handle given out is 0x56430001. A handle of 0 in a record
// means that it has no control.
std::uint32_t gNextHandle = 0x5643'0000u;

std::uint32_t HandleOf(ConstVisuRecordSpan e) {
    return LoadAt<std::uint32_t>(e.data(), kVisuControlAt);
}
void StoreHandle(VisuRecordSpan e, std::uint32_t h) {
    StoreAt(e.data(), kVisuControlAt, h);
}
void StoreControlNr(VisuRecordSpan e, std::int16_t nr) {
    StoreAt(e.data(), kVisuControlIndexAt, nr);
}

// Null for handle 0, for a handle no longer in the table, and for one whose entry belongs to a
// different record.
TControlEntry* EntryOf(ConstVisuRecordSpan e) {
    auto it = Table().find(HandleOf(e));
    if (it == Table().end() || it->second.record != e.data()) return nullptr;
    return &it->second;
}

// A control number above 0 and a live control.
TVisuControl* LiveControl(ConstVisuRecordSpan e) {
    if (VisuControlNr(e) <= 0) return nullptr;
    return ControlOfElement(e);
}

// Null both when there is no live control and when it is of another class, because a dynamic_cast
// of null gives null. Callers need just one test.
template <class T>
T* LiveAs(ConstVisuRecordSpan e) {
    return dynamic_cast<T*>(LiveControl(e));
}

std::int16_t RecordInt16(ConstVisuRecordSpan e, std::size_t at) {
    return LoadAt<std::int16_t>(e.data(), at);
}
void StoreInt16(VisuRecordSpan e, std::size_t at, std::int16_t v) {
    StoreAt(e.data(), at, v);
}

// The record is a plain block of bytes, so an entry is copied out, changed and copied back with
// StorePropRec instead of being addressed in place.
TVisuPropRec PropRec(ConstVisuRecordSpan e, int entry) {
    TVisuPropRec r;
    std::memcpy(&r, e.data() + PropEntryAt(entry), sizeof r);
    return r;
}
void StorePropRec(VisuRecordSpan e, int entry, const TVisuPropRec& r) {
    std::memcpy(e.data() + PropEntryAt(entry), &r, sizeof r);
}

bool ValueLinked(ConstVisuRecordSpan e) { return PropLinked(e, kPropInputValue); }

// Elements without a link, or without a model, are formatted as plain values.
TValueDisplayKind LinkedType(ConstVisuRecordSpan e) {
    if (!gModel || !ValueLinked(e)) return kKindValue;
    return GetVariableType(*gModel, PropLinkClass(e, kPropInputValue),
                           PropLinkNumber(e, kPropInputValue));
}

int TextVarCount() { return gModel ? int(gModel->textvars.Count()) : 0; }

std::string TranslatedName(ConstVisuRecordSpan e) {
    return GetVisuTranslatedName(e);
}

// The visibility entry's link read and normalised.
void ReadVisibilityLink(VisuRecordSpan e) {
    // An unlinked entry keeps the value stored in the record. A linked one is read and then
    // normalised as a flag, so what the callers test is the normalised value.
    if (!PropLinked(e, kPropVisible)) return;
    ReadVisuLinkedValue(e, kPropVisible);
    TVisuPropRec r = PropRec(e, kPropVisible);
    NormalizeRealFlag(r);
    StorePropRec(e, kPropVisible, r);
}

// The short texts of the record: the hint (String[118] at 307) and the
// button's bitmap file (String[255] at 73).
using THintText = TShortStr<kVisuHintMax>;
std::string HintOf(ConstVisuRecordSpan e) {
    THintText t;
    std::memcpy(&t, e.data() + kVisuHintAt, sizeof t);
    return t.str();
}
void StoreHint(VisuRecordSpan e, std::string_view text) {
    const THintText t(text);
    std::memcpy(e.data() + kVisuHintAt, &t, sizeof t);
}
std::string BitmapFileOf(ConstVisuRecordSpan e) {
    // The text is limited to the room before the hint: the length byte is at 73, the characters
    // run from 74 to 306, and 307 - 74 gives 233 at most, although the field is declared longer.
    return ShortStrAt(e, 73, kVisuHintAt - 74);
}

// The clipped text goes into the parameters as well as the control, so both hold the same string.
void SetText40(TVisuControl& c, const std::string& text) {
    c.Params().text = ClipText(text, kVisuCtlTextMax);
    c.SetText(c.Params().text);
}

}  // namespace

// --- the model ----------------------------------------------------------------

void InstallVisuControlModel(ProjectModel* model, VisuDatasets* sets) {
    // Only the pointers are kept. Both objects belong to the caller and must live until they are
    // replaced here or set to null.
    gModel = model;
    gSets = sets;
}
ProjectModel* VisuControlModel() { return gModel; }
VisuDatasets* VisuControlSets() { return gSets; }

VisuDatensatzSlot* VisuGroupSet(int group) {
    if (!gSets || (group != 1 && group != 2)) return nullptr;
    return gSets->Current(group);
}

// Capped at kMaxVisuElemente, so loops up to this count stay within the records of the data set; 0
// without a data set.
int VisuGroupCount(int group) {
    if (!VisuGroupSet(group)) return 0;
    return std::min<int>(gSets->ElementCount(group), int(kMaxVisuElemente));
}

// Numbers outside the second group's range count as group 1, including 0 and negative ones.
int VisuGroupOfControlNr(int nr) {
    const int first2 = VisuFirstControlNr[2];
    return nr >= first2 && nr < first2 + int(kMaxVisuElemente) + 329 ? 2 : 1;
}

// Stores the variable's value in the record's entry. On failure the record keeps its former value,
// which callers may go on to show.
bool ReadVisuLinkedValue(VisuRecordSpan e, int entry) {
    TReal6 v;
    if (!PeekVisuLinkedValue(e, entry, v)) return false;
    SetPropValue(e, entry, v.ToExtended());
    return true;
}

// Reads without touching the record. The IfChanged functions depend on this: they compare the
// fresh value with the one the record still holds from the last refresh.
bool PeekVisuLinkedValue(ConstVisuRecordSpan e, int entry, TReal6& v) {
    if (!gModel || !PropLinked(e, entry)) return false;
    return GetVariableValue(*gModel, PropLinkClass(e, entry), PropLinkNumber(e, entry), v);
}

// --- the control of an element --------------------------------------------------

TVisuControl* ControlOfElement(ConstVisuRecordSpan e) {
    TControlEntry* entry = EntryOf(e);
    return entry ? entry->control.get() : nullptr;
}

std::int16_t VisuControlNr(ConstVisuRecordSpan e) { return RecordInt16(e, kVisuControlIndexAt); }

std::int16_t GetVisuControlShown(ConstVisuRecordSpan e) {
    return RecordInt16(e, kVisuControlShownAt);
}
void StoreVisuControlShown(VisuRecordSpan e, std::int16_t shown) {
    StoreInt16(e, kVisuControlShownAt, shown);
}

// --- creating ---------------------------------------------------------------------

int CreateVisuControls(TWindow& parent, int count, const std::vector<int>& list, int firstNr,
                       int visibilityFlag, int group) {
    // The result is the last number used. Numbers follow without gaps, because CreateVisuControl
    // advances nr only after it has made a control: from 501 with three controls made the result
    // is 503, and with none made it is 500.
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return firstNr - 1;
    // Forgetting the controls the group had would leave them on the window:
    // they are freed, then every reference is cleared.
    ClearVisuControlRefs(group);
    const int elements = VisuGroupCount(group);
    // Record 0 is not an element; its colour entry gives the background passed to every control of
    // the group.
    const int bg = RealToByte(GetPropValue(VisuRecord(*set, 0), kPropInputColour));
    int nr = firstNr;
    // Entry 0 of the list is unused, so a list of size 4 has three elements. The size is made an
    // int before the subtraction, so an empty list gives -1 and the loop does not run.
    count = std::min<int>(count, int(list.size()) - 1);
    for (int k = 1; k <= count; ++k) {
        const int n = list[std::size_t(k)];
        if (n <= 0 || n > elements) continue;
        VisuRecordSpan e = VisuRecord(*set, std::size_t(n));
        if (!IsVisuInputKind(e[0])) continue;
        ClearVisuChangeFlags(e);
        CreateVisuControl(parent, group, n, e, bg, 0, nr);
    }
    UpdateVisuScrollBarsOfList(group, count, list);
    // Covers all input elements of the group, not just the listed ones. For those without a
    // control, a value other than 2 still sets the shown state in the record.
    if (visibilityFlag == 0) SetVisuControlsByValue(group);
    return nr - 1;
}

// Turns the record into the parameters for the control classes and computes where the control sits
// inside the element. It also writes to the record: the linked value is read into it, and the edit
// width is stored for PlaceVisuControl.
void BuildVisuCtlParams(VisuRecordSpan e, int n, int nr, int flag, TVisuCtlParamRec& p,
                        TFontObject& font) {
    const int kind = e[0];
    const int decimals = kind == kVisuEdit ? std::min<int>(RealToByte(Prop(e, kPropInputParam)), 10) : 2;
    p = TVisuCtlParamRec{};
    int left = 0, top = 0, width = 0, height = 0;
    GetVisuElementPixelRect(e, left, top, width, height, 0, 0);
    p.objectNumber = std::int16_t(n);
    p.built = 1;
    p.flag = std::uint8_t(flag);
    p.enabled = RealToByte(Prop(e, kPropActive));
    p.caption = ClipText(CharCodesToStr(TranslatedName(e)), kVisuCtlCaptionMax);
    // Without a model the height stays 0, and the widths below that depend on the font are
    // skipped.
    int h = 0, h07 = 0;
    if (gModel) GetVisuFontHeight(*gModel, e, h, h07, font);
    p.font = font ? font.get() : nullptr;
    p.controlNumber = nr;
    if (kind != kVisuButton) {
        if (kind == kVisuMemo) {
            p.unit.clear();
            p.text = ClipText(RealToStrDefault(Prop(e, kPropInputValue)), kVisuCtlTextMax);
        } else if (ValueLinked(e) && gModel) {
            p.unit = ClipText(GetVarUnitByClass(*gModel, PropLinkClass(e, kPropInputValue),
                                                PropLinkNumber(e, kPropInputValue)),
                              kVisuCtlUnitMax);
            if (kind == kVisuEdit) {
                p.text = FormatVisuEditValue(e);
            } else {
                ReadVisuLinkedValue(e, kPropInputValue);
                p.text = ClipText(ValueToStrByKind(DefaultNumberFormat.compact,
                                                   DefaultNumberFormat.fixedPoint,
                                                   DefaultNumberFormat.width, decimals,
                                                   LinkedType(e), Prop(e, kPropInputValue)),
                                  kVisuCtlTextMax);
            }
        }
    }
    // Must follow the text block above: for linked fields that block has just read the variable
    // into the record, so text and value come from the same reading.
    p.value = TReal6::From(Prop(e, kPropInputValue));
    p.left = std::int16_t(left);
    p.top = std::int16_t(top);
    p.width = std::int16_t(width);
    p.height = std::int16_t(height);
    const int W = width;
    if (kind == kVisuEdit) {
        p.password = Prop(e, kPropInputExtra) > 0 ? 1 : 0;
        // The edit part sits at the right and the caption keeps the rest. A caption share above 0
        // is taken off the width. A share of 0 gives 8 font heights: with W = 200 and h = 12 the
        // edit is 96 wide and starts at left + 104. With h = 24 the 192 pixels reach W - 10 = 190,
        // so half the width, 100, is used instead.
        int edit = W / 2;
        if (Prop(e, kPropInputCaption) > 0) edit = W - PercentToPixel(Prop(e, kPropInputCaption));
        if (ValueLinked(e))
            p.caption = ClipText(p.caption + " (" + p.unit + ")", kVisuCtlCaptionMax);
        if (Prop(e, kPropInputCaption) == 0 && h > 0) {
            edit = 8 * h;
            if (8 * h >= W - 10) edit = W / 2;
        }
        // Kept in the record because PlaceVisuControl splits the element by this width when no
        // caption share is set.
        StoreInt16(e, kVisuEditWidthAt, std::int16_t(edit));
        p.left = std::int16_t(left + W - edit);
        p.width = std::int16_t(edit);
    } else if (kind == kVisuButton) {
        p.buttonValue = TReal6::From(Prop(e, kPropInputValue));
        p.furtherValue = TReal6::From(Prop(e, kPropInputFollow));
        const std::string file = BitmapFileOf(e);
        // The name is passed on only if the file exists; otherwise the button's bitmap name stays
        // empty.
        if (!file.empty() && FileExists(file)) p.bitmapFile = ClipText(file, kVisuCtlBitmapMax);
        p.colour = RealToByte(Prop(e, kPropInputColour));
        p.colour2 = RealToByte(Prop(e, kPropInputColour2));
        p.buttonMode = RealToByte(Prop(e, kPropInputRefill));
        // The property slots are shared between kinds. This one is the caption share of edits and
        // memos, the minimum of sliders and the first text variable of selection fields; the next
        // one is the password switch, the maximum and the last text variable.
        p.extra1 = RealToByte(Prop(e, kPropInputCaption));
        p.extra2 = RealToByte(Prop(e, kPropInputExtra));
    } else if (kind == kVisuMemo) {
        int edit = Prop(e, kPropInputCaption) > 0 ? W - PercentToPixel(Prop(e, kPropInputCaption))
                                                  : W / 2;
        // The reverse of the edit field: here the caption gets 8 font heights and the memo the
        // rest. W = 300 and h = 12 give 204; W = 80 would give -16 and is raised to 10.
        if (Prop(e, kPropInputCaption) == 0 && h > 0) edit = std::max(W - 8 * h, 10);
        StoreInt16(e, kVisuEditWidthAt, std::int16_t(edit));
        p.left = std::int16_t(left + W - edit);
        p.width = std::int16_t(edit);
    }
}

// Makes one control and enters it in the table. The old number and handle are overwritten without
// freeing anything, so the caller must have dropped an earlier control first, as
// CreateVisuControls does. On false, nr is unchanged and the record has no control.
bool CreateVisuControl(TWindow& parent, int group, int n, VisuRecordSpan e, int backgroundColour,
                       int flag, int& nr) {
    (void)group;
    StoreControlNr(e, 0);
    StoreHandle(e, 0);
    const int kind = e[0];
    if (!IsVisuInputKind(kind) || !IsVisuObjectShown(e)) return false;
    // An empty hint is replaced in the record itself by the element's own name. It is stored
    // untranslated; the translation is made further down, when the hint is given to the control.
    if (HintOf(e).empty()) StoreHint(e, GetVisuObjectOwnName(e));
    TControlEntry entry;
    TVisuCtlParamRec p;
    BuildVisuCtlParams(e, n, nr, flag, p, entry.font);
    p.backgroundColour = std::uint8_t(backgroundColour);
    if (kind == kVisuEdit && gModel) {
        // The defaults hold for unlinked fields; a linked field takes the limits of its variable.
        // The result is stored in the record.
        Extended lo = kDefaultLowerLimit, hi = kDefaultUpperLimit;
        if (ValueLinked(e))
            GetVariableLimits(*gModel, PropLinkClass(e, kPropInputValue),
                              PropLinkNumber(e, kPropInputValue), lo, hi);
        SetVisuReal(e, kVisuLowerLimitAt, lo);
        SetVisuReal(e, kVisuUpperLimitAt, hi);
    }
    switch (kind) {
        case kVisuEdit: entry.control = CreateVisuEdit(parent, p); break;
        case kVisuCheck: entry.control = CreateVisuCheckBox(parent, p); break;
        case kVisuButton: entry.control = CreateVisuButton(parent, p); break;
        case kVisuHSlider: entry.control = CreateVisuScrollBar(parent, p, 1); break;
        case kVisuVSlider: entry.control = CreateVisuScrollBar(parent, p, 0); break;
        case kVisuMemo: entry.control = CreateVisuMemo(parent, p); break;
        case kVisuSelection:
            // Parameter 0 makes a drop-down list and any other value a list box.
            // FillVisuSelectionList uses the same test, so the two must stay in step.
            if (RealToSmallIntCounted(Prop(e, kPropInputParam)) == 0)
                entry.control = CreateVisuComboBox(parent, p);
            else
                entry.control = CreateVisuListBox(parent, p);
            break;
        default: return false;
    }
    const std::string hint = HintOf(e);
    if (!hint.empty()) entry.control->SetHint(TranslateProjektText(hint));
    entry.record = e.data();
    const std::uint32_t handle = ++gNextHandle;
    // Taken before the entry is moved into the table. The move hands over ownership, while the
    // control stays at the same address.
    TVisuControl* control = entry.control.get();
    Table()[handle] = std::move(entry);
    StoreHandle(e, handle);
    StoreControlNr(e, std::int16_t(nr));
    // Has to come after the handle and number are stored: SelectVisuListItem finds the control
    // through the record and would do nothing before that.
    if (kind == kVisuSelection) {
        if (auto* combo = dynamic_cast<tvxcombobox*>(control))
            FillVisuComboList(true, e, *combo);
        else if (auto* box = dynamic_cast<tvxlistbox*>(control))
            FillVisuListBox(true, e, *box);
        SelectVisuListItem(e);
    }
    ++VisuControlCount;
    ++nr;
    return true;
}

// --- freeing -----------------------------------------------------------------------

namespace {

// Erasing the entry destroys the control. The number and handle in the record are left alone, so
// the callers clear them.
void DropControl(VisuRecordSpan e) {
    auto it = Table().find(HandleOf(e));
    if (it == Table().end() || it->second.record != e.data()) return;
    Table().erase(it);
    --VisuControlCount;
}

}  // namespace

// Goes by the kind in the record, so a record whose kind is no longer an input kind is left
// untouched. FreeVisuControlOfKind takes the kind from the caller instead.
void FreeVisuControl(VisuRecordSpan e) {
    const int kind = e[0];
    if (!IsVisuInputKind(kind)) return;
    DropControl(e);
    if (VisuControlNr(e) > 0) {
        StoreControlNr(e, 0);
        StoreHandle(e, 0);
    }
}

void FreeVisuControlOfKind(int kind, VisuRecordSpan e, TVisuControl* control) {
    if (!IsVisuInputKind(kind)) return;
    // If the caller names a control other than the element's present one, that control alone is
    // searched for and freed, and the record keeps its references. Selection fields skip this and
    // are always freed through the record.
    if (kind != kVisuSelection && control && control != ControlOfElement(e)) {
        // A control that is not (any longer) the element's: find and free it.
        for (auto it = Table().begin(); it != Table().end(); ++it)
            if (it->second.control.get() == control) {
                Table().erase(it);
                --VisuControlCount;
                return;
            }
        return;
    }
    DropControl(e);
    StoreControlNr(e, 0);
    StoreHandle(e, 0);
}

void FreeVisuControls(int group) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    // Runs over all records, not just the counted ones, so controls of elements beyond the present
    // count are freed too.
    for (std::size_t n = 1; n <= kMaxVisuElemente; ++n) FreeVisuControl(VisuRecord(*set, n));
}

// Unlike FreeVisuControls it ignores the kind, so it also drops controls of records that have
// since become something else.
void ClearVisuControlRefs(int group) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    for (std::size_t n = 1; n <= kMaxVisuElemente; ++n) {
        VisuRecordSpan e = VisuRecord(*set, n);
        DropControl(e);
        StoreControlNr(e, 0);
        StoreHandle(e, 0);
    }
}

// --- updating and placing --------------------------------------------------------------

void SetVisuControlCaption(VisuRecordSpan e) {
    TVisuControl* c = LiveControl(e);
    if (!c) return;
    const std::string name = TranslatedName(e);
    if (e[0] == kVisuCheck) {
        if (c->Text() != name) c->SetText(name);
    } else if (e[0] == kVisuButton) {
        const std::string decoded = CharCodesToStr(name);
        // A name starting with an underscore leaves the button's text as it is. Comparing first
        // avoids setting the same text again.
        if (c->Text() != decoded && (name.empty() || name[0] != '_')) c->SetText(decoded);
    }
}

// Moves the control to its element's present pixel place. Apart from check boxes, the bounds are
// set only if they differ from the current ones.
void PlaceVisuControl(VisuRecordSpan e, int) {
    TVisuControl* c = LiveControl(e);
    if (!c) return;
    int left = 0, top = 0, width = 0, height = 0;
    GetVisuElementPixelRect(e, left, top, width, height, 0, 0);
    const TRect now = c->Bounds();
    const auto differs = [&](int l, int t, int w, int h) {
        return now.left != l || now.top != t || now.right - now.left != w || now.bottom - now.top != h;
    };
    switch (e[0]) {
        case kVisuEdit:
        case kVisuMemo: {
            // cw is the caption part on the left. With a width of 200 and a caption of 60 pixels
            // the control starts at left + 60 and is 140 wide.
            int cw = 0;
            const int wp = PercentToPixelProjekt(Prop(e, kPropInputWidth));
            if (Prop(e, kPropInputCaption) > 0) {
                cw = PercentToPixelProjekt(Prop(e, kPropInputCaption));
                StoreInt16(e, kVisuEditWidthAt, std::int16_t(wp - cw));
            } else {
                // An edit part split at a larger size keeps within the element.
                const int edit = std::clamp<int>(RecordInt16(e, kVisuEditWidthAt), 0, std::max(wp, 0));
                StoreInt16(e, kVisuEditWidthAt, std::int16_t(edit));
                cw = wp - edit;
            }
            if (differs(left + cw, top, width - cw, height))
                c->SetBounds(left + cw, top, width - cw, height);
            break;
        }
        case kVisuCheck: c->SetBounds(left, top, width, height); break;
        case kVisuSelection:
            // Position and width follow the element, while the height stays the control's own.
            if (now.left != left || now.top != top || now.right - now.left != width)
                c->SetBounds(left, top, width, now.bottom - now.top);
            break;
        default:
            if (differs(left, top, width, height)) c->SetBounds(left, top, width, height);
    }
}

// With force 0, caption, enabled state and place are handled only for elements marked as changed;
// force 1 does them regardless, and force above 1 also repositions sliders that are not marked.
void UpdateVisuControl(int force, VisuRecordSpan e, int flag) {
    if (!IsVisuInputKind(e[0]) || !LiveControl(e)) return;
    TVisuControl* c = LiveControl(e);
    const bool captionChanged = GetVisuChangeWord(e) != 0;
    if (force != 0 || captionChanged) {
        SetVisuControlCaption(e);
        if (e[0] == kVisuSelection && GetPropChanged(e, kPropInputRefill) > 0) {
            // Request 1 refills the list only if the element is visible; a higher one refills it
            // even when hidden. The request is cleared in either case.
            const int request = GetPropChanged(e, kPropInputRefill);
            SetPropChanged(e, kPropInputRefill, 0);
            ReadVisibilityLink(e);
            if (Prop(e, kPropVisible) > 0 || request > 1) FillVisuSelectionList(e);
        }
        if (force != 0 || GetPropChanged(e, kPropActive) != 0) {
            const bool on = RealToWordLimited(Prop(e, kPropActive)) != 0;
            if (c->Enabled() != on) c->SetEnabled(on);
            SetPropChanged(e, kPropActive, 0);
        }
        // Applied only when marked, even with force, because value 2 toggles and would flip the
        // control on every forced pass.
        if (GetPropChanged(e, kPropVisible) != 0) {
            ApplyVisuControlShown(e, RealToWordLimited(Prop(e, kPropVisible)));
            SetPropChanged(e, kPropVisible, 0);
        }
        PlaceVisuControl(e, flag);
    }
    if (e[0] == kVisuHSlider || e[0] == kVisuVSlider) {
        // A slider set to follow reads its variable again on every call, without any mark.
        const bool follows = Prop(e, kPropInputFollow) > 0;
        if (force > 1 || captionChanged || follows || GetPropChanged(e, kPropInputValue) != 0) {
            if (follows && ValueLinked(e)) ReadVisuLinkedValue(e, kPropInputValue);
            SetVisuScrollPos(e);
            SetPropChanged(e, kPropInputValue, 0);
        }
    }
}

void UpdateVisuControls(int force, int count, VisuDatensatzSlot& set, int flag) {
    count = std::min<int>(count, int(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) UpdateVisuControl(force, VisuRecord(set, std::size_t(n)), flag);
}

void AddVisuVoiceCommands(int count, int group, VisuDatensatzSlot& set) {
    if (!AddVoiceCommandHook) return;
    count = std::min<int>(count, int(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) {
        ConstVisuRecordSpan e = VisuRecord(set, std::size_t(n));
        // The command number holds the group in the upper 16 bits and the element in the lower:
        // group 2, element 5 gives 131072 + 5 = 131077.
        if ((e[0] == kVisuCheck || e[0] == kVisuButton) && IsVisuObjectShown(e))
            AddVoiceCommandHook(GetVisuObjectOwnName(e), (std::int32_t(group) << 16) | n);
    }
}

// The list counts from 0 and the value from 1, so index 2 gives 3. No selection, or no live list,
// gives 0.
void GetVisuListSelection(ConstVisuRecordSpan e, TReal6& value) {
    int index = -1;
    if (auto* combo = LiveAs<tvxcombobox>(e)) index = combo->ItemIndex();
    else if (auto* box = LiveAs<tvxlistbox>(e)) index = box->ItemIndex();
    value = TReal6::From(index >= 0 ? index + 1 : 0);
}

void SetVisuListItemIndex(ConstVisuRecordSpan e, int index) {
    if (auto* combo = LiveAs<tvxcombobox>(e)) combo->SetItemIndex(index);
    else if (auto* box = LiveAs<tvxlistbox>(e)) box->SetItemIndex(index);
}

// --- values ------------------------------------------------------------------------------

std::string FormatVisuEditValue(VisuRecordSpan e) {
    // Reading the link also updates the record, which is what makes RefreshVisuEditIfChanged see
    // the value as unchanged afterwards. The text is empty if there is no link or the reading
    // fails.
    if (!ValueLinked(e) || !ReadVisuLinkedValue(e, kPropInputValue)) return {};
    bool fixed = DefaultNumberFormat.fixedPoint;
    int d = RealToSmallIntCounted(Prop(e, kPropInputParam));
    // A number of decimals in the element forces fixed-point format within 0 to 10, so 12 becomes
    // 10 and -1 becomes 0. The value 0 means the program's default format.
    if (d != 0) {
        fixed = true;
        d = std::clamp(d, 0, 10);
    } else {
        d = DefaultNumberFormat.decimals;
    }
    std::string text = ClipText(ValueToStrByKind(DefaultNumberFormat.compact, fixed,
                                                 DefaultNumberFormat.width, d, LinkedType(e),
                                                 Prop(e, kPropInputValue)),
                                kVisuCtlTextMax);
    // Padding from the formatting is removed and exactly one space put in front, so "   12.50"
    // becomes " 12.50".
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first);
    return ClipText(" " + text, kVisuCtlTextMax);
}

void RefreshVisuEdit(bool keepTyping, VisuRecordSpan e) {
    if (!ValueLinked(e)) return;
    auto* edit = LiveAs<tvxedit2>(e);
    // Typing is noted in two places, the control and its parameters, and either one is enough to
    // keep the text.
    if (!edit || (keepTyping && (edit->Modified() || edit->Params().modified != 0))) return;
    SetText40(*edit, FormatVisuEditValue(e));
}

void RefreshVisuEditIfChanged(VisuRecordSpan e) {
    if (!ValueLinked(e)) return;
    auto* edit = LiveAs<tvxedit2>(e);
    if (!edit || edit->Modified() || edit->Params().modified != 0) return;
    TReal6 v;
    if (!PeekVisuLinkedValue(e, kPropInputValue, v)) return;
    if (v.ToExtended() != Prop(e, kPropInputValue)) RefreshVisuEdit(true, e);
}

void RefreshVisuMemo(bool keepTyping, VisuRecordSpan e) {
    auto* memo = LiveAs<tvxmemo>(e);
    if (!memo || (keepTyping && (memo->Modified() || memo->Params().modified != 0))) return;
    // A memo's parameter is the number of a text variable, and this number may itself come from a
    // link. A number outside 1 to the count leaves the memo's text as it is.
    if (PropLinked(e, kPropInputParam)) ReadVisuLinkedValue(e, kPropInputParam);
    const int n = RealToWordLimited(Prop(e, kPropInputParam));
    if (n >= 1 && n <= TextVarCount() && gModel) SetText40(*memo, GetTextVarText(*gModel, n));
}

void RefreshVisuMemoIfChanged(VisuRecordSpan e) {
    if (!PropLinked(e, kPropInputParam)) return;
    auto* memo = LiveAs<tvxmemo>(e);
    if (!memo || memo->Modified() || memo->Params().modified != 0) return;
    TReal6 v;
    if (!PeekVisuLinkedValue(e, kPropInputParam, v)) return;
    // False is enough here, since a memo being typed into has already been turned away above.
    if (v.ToExtended() != Prop(e, kPropInputParam)) RefreshVisuMemo(false, e);
}

void RefreshVisuCheckBox(VisuRecordSpan e) {
    if (!ValueLinked(e)) return;
    auto* box = LiveAs<tvxcheckbox>(e);
    if (!box) return;
    ReadVisuLinkedValue(e, kPropInputValue);
    const Extended v = Prop(e, kPropInputValue);
    // Compared with the value last given to the box, not with the record, which has just been
    // overwritten by the reading.
    if (v == box->Params().value.ToExtended()) return;
    box->Params().value = TReal6::From(v);
    box->SetChecked(RealToWordLimited(v) != 0);
}

void SelectVisuListItem(VisuRecordSpan e) {
    if (!ValueLinked(e) || !LiveControl(e)) return;
    ReadVisuLinkedValue(e, kPropInputValue);
    const int i = RealToSmallIntCounted(Prop(e, kPropInputValue));
    // Reverse of GetVisuListSelection: value 3 selects index 2. Values of 0 or below select the
    // first entry.
    SetVisuListItemIndex(e, i > 0 ? i - 1 : 0);
}

void RefreshVisuControlValue(bool keepTyping, VisuRecordSpan e) {
    switch (e[0]) {
        case kVisuEdit: RefreshVisuEdit(keepTyping, e); break;
        case kVisuCheck: RefreshVisuCheckBox(e); break;
        case kVisuMemo: RefreshVisuMemo(keepTyping, e); break;
        case kVisuSelection: SelectVisuListItem(e); break;
        default: break;
    }
}

namespace {

// Calls f for the listed records. Entries that are not positive or lie beyond the group's present
// count are skipped, so a list made for a larger data set does no harm.
template <class F>
void ForListed(int group, int count, const std::vector<int>& list, F f) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    const int elements = VisuGroupCount(group);
    count = std::min<int>(count, int(list.size()) - 1);
    for (int k = 1; k <= count; ++k) {
        const int n = list[std::size_t(k)];
        if (n > 0 && n <= elements) f(VisuRecord(*set, std::size_t(n)));
    }
}

}  // namespace

void RefreshVisuControlValues(bool keepTyping, int count, int group, const std::vector<int>& list) {
    ForListed(group, count, list, [&](VisuRecordSpan e) { RefreshVisuControlValue(keepTyping, e); });
}

// Passes false for keepTyping, so text the user is typing is replaced.
void RefreshAllVisuControlValues(int count, VisuDatensatzSlot& set) {
    count = std::min<int>(count, int(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) RefreshVisuControlValue(false, VisuRecord(set, std::size_t(n)));
}

// Edits and memos are compared before they are written; check boxes and selections are read again
// each time. Sliders are not handled here.
void RefreshVisuControlValuesIfChanged(int count, int group, const std::vector<int>& list) {
    ForListed(group, count, list, [](VisuRecordSpan e) {
        switch (e[0]) {
            case kVisuEdit: RefreshVisuEditIfChanged(e); break;
            case kVisuMemo: RefreshVisuMemoIfChanged(e); break;
            case kVisuCheck: RefreshVisuCheckBox(e); break;
            case kVisuSelection: SelectVisuListItem(e); break;
            default: break;
        }
    });
}

int GetVisuScrollPos(ConstVisuRecordSpan e) {
    // Maps the value to a share of the slider's range: limits 20 to 120 and value 45 give 0.25. A
    // minimum above the maximum works too: 100 to 0 with value 25 gives 0.75.
    const Extended minimum = Prop(e, kPropInputCaption);
    Extended range = Prop(e, kPropInputExtra) - minimum;
    // Equal limits would divide by zero. With the tiny range the minimum gives 0, and a value
    // clearly above it is clamped to 1.
    if (std::fabs(range) < 0.000001L) range = 0.000001L;
    Extended f = std::clamp<Extended>((Prop(e, kPropInputValue) - minimum) / range, 0, 1);
    // Vertical sliders run the other way, so 0.25 becomes 0.75 and larger values lie nearer the
    // start of the bar.
    if (e[0] == kVisuVSlider) f = 1 - f;
    return RealToSmallIntCounted(f * VisuScrollRangeMaximum());
}

void SetVisuScrollPos(VisuRecordSpan e) {
    auto* bar = LiveAs<tvxpscrollbar>(e);
    if (!bar) return;
    const int pos = std::clamp(GetVisuScrollPos(e), bar->Minimum(), bar->Maximum());
    if (pos != bar->Position()) bar->SetPositionQuiet(pos);
}

void UpdateVisuScrollBars(int count, VisuDatensatzSlot& set) {
    count = std::min<int>(count, int(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(n));
        if (e[0] != kVisuHSlider && e[0] != kVisuVSlider) continue;
        // For an unlinked slider this changes nothing, and the position follows the value stored
        // in the record.
        ReadVisuLinkedValue(e, kPropInputValue);
        SetVisuScrollPos(e);
    }
}

void UpdateVisuScrollBarsOfList(int group, int count, const std::vector<int>& list) {
    ForListed(group, count, list, [](VisuRecordSpan e) {
        if (e[0] != kVisuHSlider && e[0] != kVisuVSlider) return;
        ReadVisuLinkedValue(e, kPropInputValue);
        SetVisuScrollPos(e);
    });
}

void FillVisuSelectionList(VisuRecordSpan e) {
    TVisuControl* c = LiveControl(e);
    if (!c) return;
    if (RealToSmallIntCounted(Prop(e, kPropInputParam)) != 0) {
        // A disabled list is neither cleared nor refilled, though the selection below is still
        // set. Clearing comes first because the fill functions only append.
        if (auto* box = dynamic_cast<tvxlistbox*>(c); box && box->Enabled()) {
            box->Clear();
            FillVisuListBox(true, e, *box);
        }
    } else if (auto* combo = dynamic_cast<tvxcombobox*>(c); combo && combo->Enabled()) {
        combo->Clear();
        FillVisuComboList(true, e, *combo);
    }
    SelectVisuListItem(e);
}

namespace {

// The names of a selection field; false when nothing was to be done.
template <class List>
bool AddNames(bool force, VisuRecordSpan e, List& list, int& added) {
    const std::int16_t count = RecordInt16(e, kVisuListCountAt);
    // The state field holds the entry count of the last fill. Without force an equal count means
    // the list is taken as filled.
    if (!force && RecordInt16(e, kVisuListStateAt) == count) return false;
    StoreInt16(e, kVisuListStateAt, count);
    added = 0;
    if (!gModel) return true;
    // First and last are limited to the existing text variables: 0 to 50 with 12 variables gives 1
    // to 12, and a first above the last adds none.
    const int first = std::max<int>(RealToWordLimited(Prop(e, kPropInputCaption)), 1);
    const int last = std::min<int>(RealToWordLimited(Prop(e, kPropInputExtra)), TextVarCount());
    for (int n = first; n <= last; ++n) {
        list.Add(TranslateProjektText(gModel->textvars[std::size_t(n)].text.str()));
        ++added;
    }
    // The element's own entries follow the text variables, 20 at most, each 6 bytes apart with
    // class and number in the first 4. The order matters, because the position is the selected
    // value: after 5 texts the first of these is value 6.
    const int entries = std::clamp<int>(count, 0, 20);
    for (int k = 0; k < entries; ++k) {
        const std::size_t at = kVisuListEntriesAt + 6 * std::size_t(k);
        const int cls = LoadAt<std::int16_t>(e.data(), at);
        const int number = LoadAt<std::int16_t>(e.data(), at + 2);
        list.Add(GetOperandText(*gModel, cls, number));
        ++added;
    }
    return true;
}

}  // namespace

void FillVisuComboList(bool force, VisuRecordSpan e, tvxcombobox& combo) {
    int added = 0;
    if (AddNames(force, e, combo, added)) combo.SetDropDownCount(added);
}

// Parameter 1 lists names, 2 the lines of a profile table and any other value those of a storage
// table. The table lines are added on every call whatever force says, so a filled box must be
// cleared beforehand.
void FillVisuListBox(bool force, VisuRecordSpan e, tvxlistbox& box) {
    const int kind = RealToSmallIntCounted(Prop(e, kPropInputParam));
    if (kind == 1) {
        int added = 0;
        AddNames(force, e, box, added);
        return;
    }
    const int number = RealToWordLimited(Prop(e, kPropInputFollow));
    const auto& hook = kind == 2 ? VisuProfileTableHook : VisuStorageTableHook;
    if (!hook) return;
    for (const std::string& line : hook(number)) box.Add(line);
}

// --- shown state ------------------------------------------------------------------------------

void SetVisuControlShown(VisuRecordSpan e, std::int16_t value) {
    // The state is stored even when the element has no control.
    StoreVisuControlShown(e, value);
    if (TVisuControl* c = ControlOfElement(e)) c->SetVisible(value != 0);
}

void ToggleVisuControlShown(VisuRecordSpan e) {
    TVisuControl* c = LiveControl(e);
    if (!c) return;
    // The stored state and the control's visibility each flip from their own present value, so
    // they agree afterwards only if they agreed before. SetVisuControlShown sets both to one
    // state.
    StoreVisuControlShown(e, std::int16_t(1 - GetVisuControlShown(e)));
    c->SetVisible(!c->Visible());
}

void ApplyVisuControlShown(VisuRecordSpan e, int value) {
    if (value == 2)
        ToggleVisuControlShown(e);
    else
        SetVisuControlShown(e, std::int16_t(value));
}

namespace {

template <class F>
void ForInputElements(int first, int group, F f) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    const int count = VisuGroupCount(group);
    // Starts at 1 at the lowest, because record 0 holds settings of the group and is no element.
    for (int n = std::max(first, 1); n <= count; ++n) {
        VisuRecordSpan e = VisuRecord(*set, std::size_t(n));
        if (IsVisuInputKind(e[0])) f(e);
    }
}

}  // namespace

void SetVisuControlsVisible(int first, int group, int value) {
    ForInputElements(first, group, [value](VisuRecordSpan e) { ApplyVisuControlShown(e, value); });
}

// Reads the visibility variables first; SetVisuControlsByValue applies the values already in the
// records.
void UpdateVisuControlsVisibility(int first, int group) {
    ForInputElements(first, group, [](VisuRecordSpan e) {
        ReadVisibilityLink(e);
        ApplyVisuControlShown(e, RealToWordLimited(Prop(e, kPropVisible)));
    });
}

void SetVisuControlsByValue(int group) {
    ForInputElements(1, group, [](VisuRecordSpan e) {
        ApplyVisuControlShown(e, RealToWordLimited(Prop(e, kPropVisible)));
    });
}

void ShowVisuComponentControls(int group, int element) {
    VisuDatensatzSlot* set = VisuGroupSet(group);
    if (!set) return;
    const int count = VisuGroupCount(group);
    // The mark byte is a scratch field: cleared for every element here, set during the walk and
    // read at the end.
    for (int n = 1; n <= count; ++n) VisuRecord(*set, std::size_t(n))[kVisuMarkAt] = 0;
    // Each definition is walked once: definitions that refer to each other
    // in a circle end the walk.
    std::set<int> walked;
    std::vector<int> pending{element};
    while (!pending.empty()) {
        const int parent = pending.back();
        pending.pop_back();
        if (parent <= 0 || !walked.insert(parent).second) continue;
        for (int n = 1; n <= count; ++n) {
            VisuRecordSpan e = VisuRecord(*set, std::size_t(n));
            if (GetVisuParent(e) != parent || !IsVisuObjectShown(e)) continue;
            if (IsVisuInputKind(e[0])) {
                e[kVisuMarkAt] = 1;
            } else if (e[0] == 24 || e[0] == 40) {
                const int def = e[1];
                if (def > 0 && def != n) pending.push_back(def);
            }
        }
    }
    // Goes over all input elements, so those the walk did not reach are hidden.
    ForInputElements(1, group, [](VisuRecordSpan e) { SetVisuControlShown(e, e[kVisuMarkAt]); });
}

// Only brings the records up to date; the controls change when the values are applied.
void ReadVisuVisibilityLinks(int count, VisuDatensatzSlot& set) {
    count = std::min<int>(count, int(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) ReadVisibilityLink(VisuRecord(set, std::size_t(n)));
}

}  // namespace valdoran
