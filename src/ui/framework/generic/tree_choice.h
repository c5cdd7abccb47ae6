#pragma once
// Choosing one node of a tree: the caller fills the tree (and may select
// the current node); OK delivers the data of the chosen node, and a node
// whose data is 0 (or none chosen) keeps the dialog open without a word.

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {

using TTreeChoiceFill = std::function<void(tvxtreeview& tree, std::int32_t& result)>;
// The data of the chosen node (0: none may be taken); none given: the
// selected node's data word.
using TTreeChoiceAccept = std::function<void(tvxtreeview& tree, std::int32_t& data)>;

// width in columns; rows: the tree's rows, the buttons below them.
bool AskTreeChoice(TWindowRef owner, std::string_view caption, std::string_view okCaption,
                   std::string_view cancelCaption, int width, int rows, std::int32_t& result,
                   const TTreeChoiceFill& fill, const TTreeChoiceAccept& accept);

}  // namespace valdoran
