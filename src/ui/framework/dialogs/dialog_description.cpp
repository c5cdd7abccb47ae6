/*
 * Turns a dialog's item records into two texts with CR LF line ends: a wrapped description and an
 * unwrapped documentation text. The description functions start with the hint of record or pair 0,
 * send the later records through DescribeItem and AppendWrapped, and clip the result in Finished.
 * The documentation functions collect captions first and hints second; WriteDocumentationFile
 * wraps their text while writing it. Item and row counts are clamped to the array constants, so a
 * count that is too large ends at the last record or pair.
 */
#include "ui/framework/dialogs/dialog_description.h"

#include <algorithm>
#include <exception>

#include "foundation/files/text_file.h"
#include "foundation/messages/messages.h"
#include "foundation/text/text_buffer.h"

namespace valdoran {

namespace {

void AppendLine(std::string& description, int indent, std::string_view line) {
    description.append(std::size_t(indent), ' ');
    description.append(line);
    description.append("\r\n");
}

// An item with a caption and a hint: the caption with ":" and the hint.
void DescribeItem(std::string& description, const TDlgItemRec& rec, int indent) {
    if (rec.kind == dkNone || rec.caption.empty() || rec.hint.empty()) return;
    if (description.size() >= kDescriptionLimit) return;
    std::string caption(rec.caption.view());
    if (caption.back() != ':') caption += ':';
    // The caption goes in without indent or wrapping. If it lifts the description to the limit, no
    // hint follows, because AppendWrapped tests the limit again.
    description += caption + "\r\n";
    AppendWrapped(description, indent, rec.hint.view());
}

std::string Finished(std::string description) {
    // The limit just stops new text from starting: a long hint begun at 3799 characters can still
    // run past the capacity, and this cut may then fall inside a line.
    if (description.size() > kDescriptionCapacity) description.resize(kDescriptionCapacity);
    return description;
}

// The separator goes before the line, so the text has no CR LF at its end, and an empty hint still
// takes up a line of its own.
void AddLines(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

}  // namespace

void AppendWrapped(std::string& description, int indent, std::string_view t) {
    if (description.size() >= kDescriptionLimit) return;
    // An indent above 80 would give a negative number and so a huge unsigned width; the floor of 1
    // prevents that. Indent 2 gives 78.
    const std::size_t width = std::size_t(std::max(1, kDescriptionWidth - indent));
    std::string_view rest = t;
    while (rest.size() > width) {
        // A blank just behind the first width characters is not found, so with width 78 a line cut
        // here has at most 77 characters.
        const std::size_t blank = rest.substr(0, width).rfind(' ');
        if (blank == std::string_view::npos) break;  // a long word: the last line
        AppendLine(description, indent, rest.substr(0, blank));
        rest.remove_prefix(blank + 1);
    }
    AppendLine(description, indent, rest);
}

std::string DescribeItems(const TDlgItemArray& items, int itemCount) {
    std::string d;
    AppendWrapped(d, 1, items[0].hint.view());
    const int last = std::min<int>(itemCount, int(kDlgItemCount) - 1);
    for (int i = 1; i <= last; ++i) DescribeItem(d, items[std::size_t(i)], 2);
    return Finished(std::move(d));
}

std::string DescribePairs(const TDlgItemPairArray& pairs, int rowCount) {
    std::string d;
    AppendWrapped(d, 1, pairs[0].hint.view());
    const int last = std::min<int>(rowCount, int(kDlgPairCount) - 1);
    // Row i is the records 2i and 2i + 1, so row 3 is records 6 and 7.
    for (int i = 1; i <= last; ++i) {
        DescribeItem(d, pairs[2 * std::size_t(i)], 1);
        DescribeItem(d, pairs[2 * std::size_t(i) + 1], 1);
    }
    return Finished(std::move(d));
}

std::string DocumentationText(const TDlgItemArray& items, int itemCount) {
    const int last = std::min<int>(itemCount, int(kDlgItemCount) - 1);
    std::string text;
    for (int i = 0; i <= last; ++i)
        if (!items[std::size_t(i)].caption.empty())
            AddLines(text, std::string(items[std::size_t(i)].caption.view()));
    // The caption decides here too, which keeps hints and captions in the same order and number.
    for (int i = 0; i <= last; ++i)
        if (!items[std::size_t(i)].caption.empty())
            AddLines(text, std::string(items[std::size_t(i)].hint.view()));
    return text;
}

std::string DocumentationTextPairs(const TDlgItemPairArray& pairs, int rowCount) {
    const int last = std::min<int>(rowCount, int(kDlgPairCount) - 1);
    std::string text;
    auto captions = [&](int from, std::size_t column) {
        for (int i = from; i <= last; ++i) {
            const TDlgItemRec& r = pairs[2 * std::size_t(i) + column];
            if (!r.caption.empty()) AddLines(text, std::string(r.caption.view()));
        }
    };
    auto hints = [&](std::size_t column) {
        for (int i = 1; i <= last; ++i) {
            const TDlgItemRec& r = pairs[2 * std::size_t(i) + column];
            if (!r.caption.empty()) AddLines(text, std::string(r.hint.view()));
        }
    };
    // Row 0 adds the caption of its first record and no hint. Both columns then run from row 1,
    // first all captions, then all hints.
    captions(0, 0);
    captions(1, 1);
    hints(0);
    hints(1);
    return text;
}

bool WriteDocumentationFile(std::string_view fileName, int helpContext, std::string_view text) {
    if (text.size() <= 10) return false;
    TTextFile file;
    bool written = false;
    if (OpenTextWrite(file, fileName)) {
        try {
            file.WriteLine("#" + std::to_string(helpContext));
            std::size_t pos = 0;
            while (pos < text.size())
                file.WriteLine(GetNextPCharLine(kDescriptionWidth, text, pos));
            // Written becomes true after Close has returned, so an exception from a write or from
            // Close leads to Discard and the failure message.
            file.WriteLine("");
            file.Close();
            written = true;
        } catch (const std::exception&) {
            file.Discard();
        }
    }
    ShowMessageText(std::string(fileName) + (written ? " Expodlg ok" : " expodlg failed"));
    return written;
}

std::string DescriptionFileName(int dialogId) {
    return std::string(kDocumentationFolder) + "dlg" + std::to_string(dialogId) + ".txt";
}

}  // namespace valdoran
