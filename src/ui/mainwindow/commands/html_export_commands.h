#pragma once
// The visualisation as an HTML page (890): the page file and its picture
// folder "<name>-Dateien", which holds the picture of the drawn
// visualisation and the row and column images the page uses.

#include <string>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The page text: the title, the picture of the visualisation (its size in
// pixels) from the picture folder.
std::string HtmlPageText(const std::string& title, const std::string& folderName, const std::string& picture,
                         int width, int height);

void ExportVisuHtml(ValdoranProgram& program, TACW& window);

void RegisterHtmlExportCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
