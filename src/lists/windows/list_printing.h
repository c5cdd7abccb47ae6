#pragma once
// Element lists on the printer: the page header and the rows of a list
// kind as text pages, through the print job of the drawing layer.
//
// A page: the header at rows 5..9 from the left margin column (the
// program's name line, "Projekt :" and the name, "Projektdatei :" and the
// file, "Version: " and the version with the time of printing, the subtitle
// and "  Seite " with the page), the column captions in row 10, the elements
// from row 11 on, each cell cut to its column. Page p holds the elements
// from the ((p - 1) x per page + 1)-th on, so that a range of pages prints the same
// elements as the whole job does on those pages.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/printing.h"
#include "lists/windows/element_list_window.h"
#include "project/model/model.h"

namespace valdoran {

struct TListPrintTitles {
    std::string title;     // the job's title, in the questions and messages
    std::string jobName;   // the document's name in the printer queue
    std::string subtitle;  // the header's last line
};

// What the header shows besides the titles.
struct TListPrintHeader {
    std::string programLine;  // the program's name line
    std::string projectName;
    std::string projectFile;
    std::string version;
    std::string printedAt;  // date and time of the job's start
};

// The program's name line of the page headers.
inline constexpr const char* kListPrintProgramLine = "Valdoran Automatisierungsstudio";
inline constexpr int kListPrintLeftColumn = 5;
inline constexpr int kListPrintHeaderRow = 5;
inline constexpr int kListPrintFirstRow = 11;

// The elements the list shows, in its order (as its window lists them).
std::vector<int> ListedElements(const TElementListKind& kind);
// Rows 5..9 of a page; the next row.
int PrintPageHeader(int col, int row, const TListPrintHeader& header, std::string_view subtitle,
                    int page);
// The elements a page of the given rows holds (at least 1).
int ListRowsPerPage(int pageRows);
// The list as the job's pages first..last of the settings' range (all
// pages when the range is "all"); landscape when the list is wider than a
// portrait page. The number of pages printed.
int PrintElementList(const TElementListKind& kind, const TListPrintTitles& titles,
                     const TListPrintHeader& header, const TPrintDlgSettingsRec& settings);

}  // namespace valdoran
