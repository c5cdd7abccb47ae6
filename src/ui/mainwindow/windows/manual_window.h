#pragma once
// The manual window ("Handbuch"): the program's help pages as a tree, one
// node per page of the help folder ("help/<id>.htm", ".html", ".txt",
// "dlg<id>.txt"), in the order of their ids, each named by its id and its
// title (the page's <title>, else its first heading, else its first line).
// A double click on a node shows that page. Its menu (99) expands and
// collapses the tree.

#include <string>
#include <vector>

namespace valdoran {

class TACW;
class tzusatzform;

struct TManualPage {
    int id = 0;
    std::string title;
    std::string file;
};

// The pages of the help folder below folder ("" the current folder), by id.
std::vector<TManualPage> ManualPages(const std::string& folder = "");
// The title of a page file: <title>, else <h1>, else the first line that
// is not empty (tags removed, at most 80 characters).
std::string ManualPageTitle(const std::string& file);

// Shows the manual window, filled again from the help folder; false (and a
// message) when the folder holds no page.
bool ShowManualWindow(TACW& window);
tzusatzform* ManualWindow();
void FreeManualWindow();

}  // namespace valdoran
