#pragma once
// Plain lists of the files of one directory (no sub-directories) for the
// program's file list views, and the list view that shows them.
//
// A listing clears the stop flag (FileListStop) when it starts and stops
// early when the stop command sets it; what was listed until then stays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/time/dates.h"
#include "ui/framework/controls/list_views.h"

namespace valdoran {

// One file of a list, linked in directory order (by name, upper case first).
struct TFileListNode {
    TFileListNode() = default;
    ~TFileListNode();  // frees the rest of the list without deep recursion
    TFileListNode(const TFileListNode&) = delete;
    TFileListNode& operator=(const TFileListNode&) = delete;

    std::string name;       // at most 255 characters, with or without the directory
    TPackedDate date = 0;   // the last change
    std::int32_t sizeKb = 0;  // the byte size div 1024
    std::unique_ptr<TFileListNode> next;
};

using TFileListPtr = std::unique_ptr<TFileListNode>;
// Gets each new node as it is appended.
using TFileListCallback = std::function<void(TFileListNode& node)>;

// The files of the directory (Windows form) that match the pattern ("*.SDT"),
// in a new list (the list held in first before is freed, count restarts at
// 0). Directories are never listed. After each file the application handles
// its pending messages, so that the stop command can arrive.
void BuildFileList(bool withDirectory, std::string_view directory, std::string_view pattern,
                   TFileListPtr& first, const TFileListCallback& perFile, int& count);
// BuildFileList with the directory before each name.
void BuildFileListWithPath(std::string_view directory, std::string_view pattern, int& count,
                           TFileListPtr& first, const TFileListCallback& perFile);

// Column widths of a file list view: column 1 is 60 characters wide, the
// others 20 (8 pixels a character).
std::vector<int> FileListColumnWidths(int columnCount);
// A read-only list view filling the owner with titles[0 .. count - 1].
// The width and height are those of the list when it is later placed by
// its bounds.
tvxlistview& CreateFileListView(TWindow& owner, bool sorted, int width, int height,
                                const TFont* font, int columnCount,
                                const std::vector<std::string>& titles, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list);

}  // namespace valdoran
