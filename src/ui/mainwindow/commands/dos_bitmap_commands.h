#pragma once
// The pictures of the target program: a bitmap as a monochrome target
// picture (".DBM") by a brightness threshold (916), a target picture back
// as a bitmap (937), and a target picture as assembler data lines (975).
// Only ".DBM" has a writer: the colour formats are refused.

#include <string>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class TCommandRegistry;

bool BmpToDosBitmap(TWindowRef owner, int kind, std::string& bitmapPath, std::string& targetPath);
bool DosBitmapToBmp(TWindowRef owner, std::string& sourcePath, std::string& targetPath);
void DosBitmapConvertCommand(TWindowRef owner);
bool DosBitmapToDataLines(bool colour, TWindowRef owner, std::string& bitmapPath);

void RegisterDosBitmapCommands(TCommandRegistry& registry);

}  // namespace valdoran
