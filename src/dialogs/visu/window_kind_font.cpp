/*
 * Edits the font record of one window kind on a local copy, which is checked and written back to
 * the settings only after the font dialog has returned true.
 */
#include "dialogs/visu/window_kind_font.h"

#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "ui/framework/generic/folder_colour_font_choice.h"

namespace valdoran {

void AskWindowKindFont(TWindowRef owner, TProgParamRec& settings, int kindCount, int kind, bool& changed) {
    changed = false;
    // Kind 0, or a kind past either limit, ends here before settings.Font is reached.
    if (kind < 1 || kind > kindCount || kind > kProgramFontSlots) return;
    TFontDesc desc = LoadAt<TFontDesc>(settings.Font(kind), 0);
    TFontObject font;
    if (!AskFont(owner, GetWindowKindName(kind) + "-Schriftart wählen"_cp, desc, font)) return;
    CheckFontDesc(desc);
    StoreFontDesc(desc, settings.Font(kind));
    changed = true;
}

}  // namespace valdoran
