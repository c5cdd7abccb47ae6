#pragma once
// A dialog describes itself from its item records: the header's hint, then
// the caption and hint of every item, wrapped at 80 columns. The same
// records give the documentation text that documentation mode writes to
// "dlg" + id + ".txt" in the documentation folder.

#include <string>
#include <string_view>

#include "foundation/dialogs/dialog_items.h"

namespace valdoran {

inline constexpr std::size_t kDescriptionLimit = 3800;    // no item starts beyond
inline constexpr std::size_t kDescriptionCapacity = 9999;  // the buffer, without its 0
inline constexpr int kDescriptionWidth = 80;

// Appends t as lines of indent blanks, text and CR LF: a text longer than
// 80 - indent is cut at the last blank within the first 80 - indent
// characters (the blank is dropped) until what is left fits or has no such
// blank. Nothing is added once the description has reached the limit.
void AppendWrapped(std::string& description, int indent, std::string_view t);

// The description of a single item array (items 1..itemCount) and of a
// two-column array (rows 1..rowCount).
std::string DescribeItems(const TDlgItemArray& items, int itemCount);
std::string DescribePairs(const TDlgItemPairArray& pairs, int rowCount);

// The documentation text: the captions, then the hints of the captioned
// records, one a line (CR LF between them).
std::string DocumentationText(const TDlgItemArray& items, int itemCount);
std::string DocumentationTextPairs(const TDlgItemPairArray& pairs, int rowCount);

// Writes "#" + help context, the text in lines of at most 80 characters and
// an empty line to a new file (replaced only once complete); then the
// message: the name + " Expodlg ok", or + " expodlg failed". Texts of 10
// characters or fewer write nothing. True when the file was written.
bool WriteDocumentationFile(std::string_view fileName, int helpContext, std::string_view text);

// The documentation folder and a dialog's description file in it.
inline constexpr const char* kDocumentationFolder = "help\\";
std::string DescriptionFileName(int dialogId);

}  // namespace valdoran
