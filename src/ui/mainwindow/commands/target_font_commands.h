#pragma once
// The target's pixel fonts: a font file made from a Windows font (912),
// shown (913, view 95 "pixcharfont"), the font files of a folder listed
// and the fonts of the visualisation set against the project's DOS font
// assignment (958, view 96 "ostrelfont"), a Windows font shown on a text
// file's lines (940, view 535), the lines of a text file rendered as
// target pictures for the speech package (941 one line, 942 all), and one
// font replaced across the elements of a visualisation (931).

#include <string>
#include <vector>

#include "export/resources/target_fonts.h"
#include "foundation/drawing/fonts.h"
#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// What the font views draw.
struct TTargetFontView {
    std::string fontPath;             // view 95: the font file
    std::vector<std::string> lines;   // views 95 and 535: the lines shown
    TFontObject pixelFont;            // view 535: the Windows font
    int prefix = 0;                   // view 535: the prefix code of the lines
    std::string exportFolder;         // view 96: where the font files lie
    std::string inventory;            // view 96: the font report
};
TTargetFontView& TargetFontView();

bool MakeTargetFont(TWindowRef owner, std::string& path, TFontDesc& desc, bool& ok, bool& tooBig);
// The font file path, and the lines of the character table, for view 95.
void ShowDosFont(TACW& window, int pixelRow);
void ListFontFiles(TWindowRef owner, std::string& folder);
void ShowPixelFontText(ValdoranProgram& program, TACW& window);
void MakeUlvarFontBitmaps(TWindowRef owner, int stringNumber, std::string& textFile, TFontDesc& desc,
                          std::string& folder);

// The font report of elements of a data set: the analysis, then the font
// files of the export folder and the entries of its "FONTS.TXT".
struct TFontAnalysis {
    TFontTally tally;
    int fontElements = 0;
    int added = 0;  // fonts added to the assignment
};
TFontAnalysis AnalyseElementFonts(ProjectModel& m, const VisuDatensatzSlot& set,
                                  const std::vector<int>& elements, std::string& text);
std::string FontInventoryText(ProjectModel& m, const VisuDatensatzSlot& set, const std::vector<int>& elements,
                              const std::string& exportFolder);
// The assignment in the report view: "Zuordnung:", then "index->target";
// and per font file that is assigned its number and description, with the
// entries assigned to it below.
void ShowFontAssignment(const TProjektParamRec& param, int col, int row);
void ShowFontAssignmentByFile(const TProjektParamRec& param, const std::string& exportFolder, int col, int row);

// The first element's font edited, then each other element of the list
// that shows text, has its own font equal to the first one's old font and
// is no control element asked "Change ...?"; the number changed, -1 when
// nothing was started.
int ReplaceElementFonts(TWindowRef owner, ProjectModel& m, VisuDatensatzSlot& set, int element,
                        const std::vector<int>& elements);

// "Ändern" in the font report (view 96): one entry's target font number.
bool EditFontAssignment(ValdoranProgram& program, TACW& window);

// The export folder: the folder of the program to produce, else the
// project's "Ostrel\".
std::string TargetExportFolder(ValdoranProgram& program);

void RegisterTargetFontCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
