#pragma once
// The pictures of the target program: a bitmap as a monochrome (916), an
// 8-colour (979) or a packed target picture, a target picture back as a
// bitmap (937), a target picture shown (943), a folder of monochrome
// pictures as bitmaps, and a target picture as assembler data lines (975
// monochrome, 980 colour). The test view "dosbitmaptest" (532) shows the
// loaded bitmap at x = 100 and the target picture beside it.

#include <string>

#include "foundation/drawing/picture_files.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class TACW;
class TCommandRegistry;

struct TDosBitmapView {
    TBitmapObject bitmap;  // none, or the bitmap the picture was made from
    std::string dosPath;   // the target picture drawn beside it
};
TDosBitmapView& DosBitmapView();

bool BmpToDosBitmap(TWindowRef owner, int kind, std::string& bitmapPath, std::string& targetPath);
bool DosBitmapToBmp(TWindowRef owner, std::string& sourcePath, std::string& targetPath);
void DosBitmapConvertCommand(TACW& window);
void ShowDosBitmap(TACW& window);
// Asks the source and target folders and the factor (0.1 .. 1.0), then
// converts every ".DBM" of the source into a bitmap file in the target.
bool ConvertDosBitmapFolder(TWindowRef owner, double& factor, std::string& sourceFolder,
                            std::string& targetFolder);
bool DosBitmapToDataLines(bool colour, TWindowRef owner, std::string& bitmapPath);

void RegisterDosBitmapCommands(TCommandRegistry& registry);

}  // namespace valdoran
