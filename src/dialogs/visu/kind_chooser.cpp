/*
 * Offers the kinds an element may have, together with the object definitions of a data set, and
 * returns the user's choice. BuildVisuKindList gathers the entries, Tvotypdlg shows those that
 * have a text and keeps a table from list line to entry, and canclose uses this table to find the
 * chosen entry and check it. ShowVisuKindChooser wraps this in one call; AskVisuObjektDefKind is a
 * separate choice between a 2D and a 3D definition.
 */
#include "dialogs/visu/kind_chooser.h"

#include <algorithm>
#include <cctype>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_hooks.h"
#include "project/visu/visu_record.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// umlauts give where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<TVisuKindEntry> BuildVisuKindList(const VisuDatensatzSlot& set, int count, bool threeD,
                                              int parentDefinition, int& kindEntries) {
    std::vector<TVisuKindEntry> kinds;
    for (int k = 0; k <= kLastVisuKind; ++k) {
        if (IsVisuObjektDef(k) || IsVisuObjektRef(k) || IsVisuKindBlocked(k)) continue;
        if (threeD ? !IsVisu3DKind(k) : !IsVisu2DKind(k)) continue;
        // A component of an object definition, marked by a parent other than 0, cannot be an input
        // element.
        if (parentDefinition != 0 && IsVisuInputKind(k)) continue;
        std::string name = GetVisuKindName(k);
        // A kind without a name gets a placeholder, since SetupWindow leaves out entries with an
        // empty text.
        kinds.push_back({name.empty() ? "??" : name, k, 0, false});
    }
    // Selection sort by name: equal names keep their order.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < kinds.size(); ++j)
            if (Lower(kinds[j].text) < Lower(kinds[best].text)) best = j;
        if (best != i) std::swap(kinds[i], kinds[best]);
    }
    // Taken before the definitions are appended: entries below this index are plain kinds, the
    // rest are definitions in record order.
    kindEntries = static_cast<int>(kinds.size());
    for (int n = 1; n <= std::min<int>(count, kMaxVisuElemente); ++n) {
        auto rec = VisuRecord(set, static_cast<std::size_t>(n));
        if (!IsVisuObjektDef(rec[0])) continue;
        const std::string name = GetVisuObjectOwnName(rec);
        TVisuKindEntry e;
        e.text = name.empty() ? std::string() : name + " (" + GetVisuKindName(rec[0]) + ")";
        // The entry carries the kind of the new reference, not that of the definition. A
        // definition of kind 39 in record 5 gives kind 40 with definition 5; other definitions
        // give kind 24.
        e.kind = rec[0] == 39 ? 40 : 24;
        e.definition = n;
        e.threeD = rec[0] == 39;
        kinds.push_back(e);
    }
    return kinds;
}

// Keeps a reference to the set, which must outlive the dialog. The entries have to be built before
// SetupWindow, which turns them into list lines.
Tvotypdlg::Tvotypdlg(TWindowRef owner, const VisuDatensatzSlot& set, int count, bool threeD,
                     int parentDefinition, int preselectKind)
    : Tvxdialog(owner), set_(set), threeD_(threeD), parent_(parentDefinition), preselect_(preselectKind) {
    SetDialogId(382);
    GetDlgLineMetrics();
    entries_ = BuildVisuKindList(set, count, threeD, parentDefinition, kindEntries_);
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(2, 1, i, 30, "Art", p[i]);
    p[i++].hint = Cp1252("Art wählen");
    labelcount = 1;
    AddDlgListBox(2, 3, 1, 30, 20, 0, p[i]);
    p[i++].hint = Cp1252("Art wählen");
    inputcount = 1;
    int buttons = 2;
    AddDlgStdButtons(52, 24, i, buttons, p);
    itemcount = std::uint16_t(i - 1 + buttons);
    SetDlgHeader(52, 28, Cp1252("Typ des Elements wählen"), p[0]);
    SetupWindow();
}

void Tvotypdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    lines_.clear();
    int select = -1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        if (entries_[e].text.empty()) continue;
        // Only a plain kind can be preselected, and a preselected kind of 0 means none. The size
        // of lines_ before the push is the number of the line about to be added.
        if (entries_[e].definition == 0 && entries_[e].kind == preselect_ && preselect_ != 0) select = int(lines_.size());
        AddDlgListString(*this, kVisuKindListId, ApplyTranslateHook(entries_[e].text));
        lines_.push_back(static_cast<int>(e));
    }
    if (select >= 0) SetDlgListSel(*this, kVisuKindListId, select);
}

// Sets the chosen kind and definition only when it returns true; until then both stay 0.
bool Tvotypdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int line = ReadDlgComboSel(*this, kVisuKindListId);
    if (line < 0) {
        ShowMeldung("Kein Listeneintrag gewählt"_cp);
        return false;
    }
    if (line >= static_cast<int>(lines_.size())) {
        ShowMeldung("Falscher Listeneintrag " + std::to_string(line));
        return false;
    }
    const TVisuKindEntry& e = entries_[static_cast<std::size_t>(lines_[static_cast<std::size_t>(line)])];
    if (parent_ != 0) {
        // Definitions are listed in both modes, so a component is checked here: with a 2D parent,
        // an entry of kind 40 is refused and the dialog stays open.
        const bool is3D = IsVisu3DKind(e.kind) || e.kind == 40;
        if (is3D != threeD_) {
            ShowFehlerMeldung("Element passt nicht zum Objekt " +
                              GetVisuObjectOwnName(VisuRecord(set_, static_cast<std::size_t>(parent_))));
            return false;
        }
    }
    kind_ = e.kind;
    definition_ = e.definition;
    return true;
}

// On entry kind is the kind to preselect. Both outputs are written only on OK, and definition is
// then 0 for a plain kind.
bool ShowVisuKindChooser(TWindowRef owner, int& definition, int& kind, bool threeD,
                         const VisuDatensatzSlot& set, int parentDefinition, int count) {
    Tvotypdlg d(owner, set, count, threeD, parentDefinition, kind);
    if (d.ShowModal() != 1) return false;
    kind = d.ChosenKind();
    definition = d.ChosenDefinition();
    return true;
}

bool AskVisuObjektDefKind(TWindowRef owner, int& kind) {
    const std::vector<std::string> entries = {"2D-Objektdef.", "3D-Objektdef"};
    const int chosen = ChooseListEntryHook ? ChooseListEntryHook(owner, Cp1252("Objekttyp wählen"), "Objekttyp:",
                                                                 entries, kind == 39 ? 2 : 1)
                                           : 0;
    // Without a hook or a choice, chosen is 0 and kind is still set to 0, so the caller may use
    // kind only if the result is true.
    kind = chosen == 2 ? 39 : 0;
    return chosen == 1 || chosen == 2;
}

}  // namespace valdoran
