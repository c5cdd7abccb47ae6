/*
 * Reads the matching files of one directory into a singly linked list and creates the list view
 * for such lists. BuildFileList clears the stop flag, frees the old list and then appends node by
 * node, handling pending messages in between so that the flag can be set while it runs. The list
 * is owned through its first node, which the caller holds.
 */
#include "ui/framework/generic/file_lists.h"

#include "foundation/files/files.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/text/short_string.h"
#include "ui/framework/generic/file_search.h"

namespace valdoran {

TFileListNode::~TFileListNode() {
    // The move detaches the successor before the old node is deleted, so that node's own
    // destructor finds next empty. Without the loop, a long list would nest one destructor call
    // per file.
    TFileListPtr rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

namespace {

std::string WithBackslash(std::string_view directory) {
    std::string d(directory);
    // After "C:" no backslash is added, as that would turn the drive's current directory into its
    // root; an empty directory stays empty.
    if (!d.empty() && d.back() != '\\' && d.back() != ':') d += '\\';
    return d;
}

}  // namespace

void BuildFileList(bool withDirectory, std::string_view directory, std::string_view pattern,
                   TFileListPtr& first, const TFileListCallback& perFile, int& count) {
    FileListStop = false;
    // The old list is freed before directory and pattern are read, so neither may point into it.
    first.reset();
    count = 0;
    const std::string dir = WithBackslash(directory);
    TFileSearch search;
    std::string name;
    // Points to the tail, so appending needs no walk through the list. Neither perFile nor a
    // message handler may free or rebuild the list during the loop, because this pointer would
    // then dangle.
    TFileListNode* last = nullptr;
    for (bool more = FindFirstFileName(dir + std::string(pattern), false, search, name);
         more && !FileListStop; more = FindNextFileName(search, name)) {
        const TFileInfo info = GetFileInfo(dir + name);
        if (!info.found) continue;  // gone since the search started
        ++count;
        auto node = std::make_unique<TFileListNode>();
        node->name = ClipText(withDirectory ? dir + name : name, 255);
        node->date = LinZeitToDate(info.time);
        // Rounds down: 1023 bytes give 0, 2048 give 2.
        node->sizeKb = std::int32_t(info.size / 1024);
        TFileListNode* added = node.get();
        if (last)
            last->next = std::move(node);
        else
            first = std::move(node);
        last = added;
        if (perFile) perFile(*added);
        ProcessPendingMessages();
    }
}

void BuildFileListWithPath(std::string_view directory, std::string_view pattern, int& count,
                           TFileListPtr& first, const TFileListCallback& perFile) {
    BuildFileList(true, directory, pattern, first, perFile, count);
}

std::vector<int> FileListColumnWidths(int columnCount) {
    std::vector<int> widths;
    // Three columns give 480, 160 and 160 pixels.
    for (int k = 1; k <= columnCount; ++k) widths.push_back((k == 1 ? 60 : 20) * 8);
    return widths;
}

tvxlistview& CreateFileListView(TWindow& owner, bool sorted, int width, int height,
                                const TFont* font, int columnCount,
                                const std::vector<std::string>& titles, TDataCallback click,
                                TDataCallback doubleClick, TDataCallback popup,
                                TListViewPtr& list) {
    TListViewColumns columns;
    // Missing titles become empty and surplus ones are ignored, so that titles and widths have the
    // same number of entries.
    for (int k = 0; k < columnCount; ++k)
        columns.titles.push_back(k < int(titles.size()) ? titles[std::size_t(k)] : std::string());
    columns.widths = FileListColumnWidths(columnCount);
    tvxlistview& made = CreateListView(owner, 0, sorted, font, columns, std::move(click),
                                       std::move(doubleClick), std::move(popup), list);
    if (QWidget* view = made.control.Widget()) view->resize(width, height);
    return made;
}

}  // namespace valdoran
