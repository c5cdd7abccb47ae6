#pragma once
// The font of a window kind (1 "Dialoge" .. 9 "Sprechblasen"): one font
// record per kind in the program settings, edited in the font dialog
// titled with the kind's name and "-Schriftart wählen".

#include "foundation/messages/ui_hooks.h"
#include "project/program/program_param.h"

namespace valdoran {

// For 1 <= kind <= kindCount the font dialog on the kind's record; on OK
// the record is checked and stored and `changed` is true. Any other kind
// shows no dialog and leaves `changed` false.
void AskWindowKindFont(TWindowRef owner, TProgParamRec& settings, int kindCount, int kind, bool& changed);

}  // namespace valdoran
