#pragma once
// The commands on the outside files of a project: the list of them in the
// view "Resourceinfo" (844), gathering them into the project folder (867)
// and packing them into the container beside the project (845).

#include <string>
#include <vector>

#include "project/session/outside_files.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The four columns "Verwendung", "Pfad relativ", "Datei existiert",
// "Dateipfad" of the listed files: the usage (at most 80 characters),
// "ja"/"nein" twice, and the path (a relative one in full, followed by the
// stored form in brackets).
std::vector<std::vector<std::string>> OutsideFileRows(const TProjektSession& s,
                                                       const TOutsideFileList& list);
// The list view of the rows on the window (made anew).
void ShowOutsideFileList(TWindow& owner, const TProjektSession& s, const TOutsideFileList& list,
                         TListViewPtr& view);

// The list view of the view "Resourceinfo" of a window; none elsewhere.
tvxlistview* ResourceInfoList(const TACW& window);

void RegisterResourceCommands(TCommandRegistry& r, ValdoranProgram& program);

}  // namespace valdoran
