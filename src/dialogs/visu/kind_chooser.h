#pragma once
// "Typ des Elements wählen" (dialog 382): the kind of a new element, or the
// object definition that a new reference shows.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

struct TVisuKindEntry {
    std::string text;      // empty: a definition without a name (no line)
    int kind = 0;          // the kind of a new element
    int definition = 0;    // a definition entry: its record number
    bool threeD = false;   // a 3D definition
};

// The kinds of the mode (2D or 3D) without definitions, references and
// blocked kinds, and without input kinds for a component, sorted by name;
// then the definitions 1..count of the set.
std::vector<TVisuKindEntry> BuildVisuKindList(const VisuDatensatzSlot& set, int count, bool threeD,
                                              int parentDefinition, int& kindEntries);

class Tvotypdlg : public Tvxdialog {
  public:
    Tvotypdlg(TWindowRef owner, const VisuDatensatzSlot& set, int count, bool threeD,
              int parentDefinition, int preselectKind);
    void SetupWindow() override;
    bool canclose() override;
    int ChosenKind() const { return kind_; }
    int ChosenDefinition() const { return definition_; }
    const std::vector<TVisuKindEntry>& Entries() const { return entries_; }

  private:
    const VisuDatensatzSlot& set_;
    bool threeD_;
    int parent_;
    int preselect_;
    int kindEntries_ = 0;
    std::vector<TVisuKindEntry> entries_;
    std::vector<int> lines_;  // list line -> entry
    int kind_ = 0;
    int definition_ = 0;
};

inline constexpr int kVisuKindListId = 301;

// True on OK with the kind and, for a reference, the definition number.
bool ShowVisuKindChooser(TWindowRef owner, int& definition, int& kind, bool threeD,
                         const VisuDatensatzSlot& set, int parentDefinition, int count);
// "Objekttyp wählen": 0 "2D-Objektdef." or 39 "3D-Objektdef".
bool AskVisuObjektDefKind(TWindowRef owner, int& kind);

}  // namespace valdoran
