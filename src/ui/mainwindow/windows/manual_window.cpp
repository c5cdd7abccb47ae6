/*
 * Lists the manual pages of the help folder in a tree window and opens a page on a double click.
 * ManualPages finds the page files and their ids, ManualPageTitle reads a title out of each, and
 * ShowManualWindow fills the tree with both. The form and its tree are kept in one static record
 * between calls, and the tree must be released before the form it sits in.
 */
#include "ui/mainwindow/windows/manual_window.h"

#include <QBoxLayout>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/controls/list_views.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {

namespace {

constexpr int kManualTag = 504;
constexpr int kManualWidth = 440, kManualHeight = 450, kManualTop = 200, kManualLeft = 50;
constexpr std::size_t kTitleLength = 80;
constexpr std::size_t kTitleScan = 16384;  // the title stands near the top

// The form can be deleted from outside, and QPointer then turns null by itself. The tree is held
// separately and does not notice this, so ShowManualWindow drops an old tree before it makes a new
// form.
struct TManualWindow {
    QPointer<tzusatzform> form;
    TTreeViewPtr tree;
};

TManualWindow& Manual() {
    static TManualWindow manual;
    return manual;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The text between <tag ...> and </tag>, or empty.
std::string Element(const std::string& text, const std::string& lowered, const std::string& tag) {
    // Searches the lowered copy but cuts from the original. This works because Lower changes byte
    // for byte, so positions agree. In "<h1>Hilfe</h1>" start is 3 and end is 9, which gives 5
    // characters from position 4. Without an end tag the rest of the text is taken.
    const std::size_t open = lowered.find("<" + tag);
    if (open == std::string::npos) return {};
    const std::size_t start = lowered.find('>', open);
    if (start == std::string::npos) return {};
    const std::size_t end = lowered.find("</" + tag, start);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Tags removed, runs of white space made one blank, cut to the title length;
// a page written in UTF-8 (as the pages of the help folder are) gives its
// title in Windows-1252.
std::string PlainLine(const std::string& raw) {
    const std::string text = IsValidUtf8(raw) ? Cp1252(raw) : raw;
    std::string out;
    bool inTag = false, blank = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                // A blank is only noted here and written before the next visible character, so
                // leading and trailing white space vanish and a run becomes one blank.
                blank = !out.empty();
                continue;
            }
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    // Cut after the conversion to Windows-1252, where a character is one byte, so no umlaut is
    // split.
    if (out.size() > kTitleLength) out.resize(kTitleLength);
    return out;
}

// The id a page file stands for ("12.htm", "dlg210.txt"), or 0.
int PageId(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    const std::string ext = Lower(file.extension().string());
    const bool dialog = stem.rfind("dlg", 0) == 0;
    if (dialog) {
        if (ext != ".txt") return 0;
        stem.erase(0, 3);
    } else if (ext != ".htm" && ext != ".html" && ext != ".txt") {
        return 0;
    }
    // Four digits at most keep stoi from overflowing. Leading zeros are allowed: "0012" gives 12,
    // while "1000" passes this test and is refused by the range below.
    if (stem.empty() || stem.size() > 4 ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const int id = std::stoi(stem);
    return id >= 1 && id <= 999 ? id : 0;
}

QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

}  // namespace

// Tries the title element, then the first heading, then the first line that still has text once
// its tags are removed; the last serves plain text pages. A file that cannot be opened reads 0
// bytes and gives an empty title.
std::string ManualPageTitle(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kTitleScan, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    const std::string lowered = Lower(text);
    for (const char* tag : {"title", "h1"}) {
        const std::string title = PlainLine(Element(text, lowered, tag));
        if (!title.empty()) return title;
    }
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::string line =
            PlainLine(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (!line.empty()) return line;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return {};
}

std::vector<TManualPage> ManualPages(const std::string& folder) {
    // The page HelpPageFile shows for an id is the one listed for it.
    std::map<int, TManualPage> pages;
    // With the error code a missing or unreadable folder ends the loop instead of throwing, and
    // the list stays empty.
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(folder.empty() ? "." : folder) / "help";
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const int id = PageId(it->path());
        // Several files can stand for one id, such as "12.htm" and "12.txt". The first one found
        // enters the id, and HelpPageFile decides which file is listed, so the order of the folder
        // does not matter.
        if (id == 0 || pages.count(id)) continue;
        const std::string file = HelpPageFile(id, folder);
        if (file.empty()) continue;
        pages[id] = {id, ManualPageTitle(file), file};
    }
    std::vector<TManualPage> list;
    // The map is sorted by id, so the list comes out in ascending order.
    for (auto& [id, page] : pages) list.push_back(std::move(page));
    return list;
}

bool ShowManualWindow(TACW& window) {
    const std::vector<TManualPage> pages = ManualPages();
    if (pages.empty()) {
        ShowFehlerMeldung("Im Ordner help sind keine Handbuchseiten vorhanden");
        return false;
    }
    TManualWindow& m = Manual();
    if (!m.form) {
        m.tree.reset();
        CreateZusatzform(OwnerOf(window), zkHandbuch, "Handbuch", m.form, kManualTag, kManualWidth,
                         kManualHeight, kManualTop, kManualLeft);
    }
    tzusatzform* f = m.form;
    if (!m.tree) {
        tvxtreeview* raw = &AttachZusatzTree(*f, m.tree);  // below menu 99
        // The handler may keep the plain pointer because it is stored in that tree's own control
        // and goes with it. A node carries its page id as data; 0 opens nothing.
        raw->control.onDoubleClick = [raw] {
            const int id = int(raw->control.Data(raw->control.Selected()));
            if (id > 0) ShowHelpId(id);
        };
    }
    // Filled anew at each call, so pages added to or removed from the folder show up when the
    // window is opened again.
    ClearTreeView(m.tree.get());
    for (const TManualPage& page : pages)
        AddTreeChild(m.tree.get(), nullptr, std::to_string(page.id) + "  " + page.title, std::uint32_t(page.id));
    f->showNormal();
    f->raise();
    return true;
}

// Returns nullptr before the first showing and after the form has been deleted.
tzusatzform* ManualWindow() {
    return Manual().form;
}

void FreeManualWindow() {
    TManualWindow& m = Manual();
    // The tree goes before the form that contains it. Deleting a null form does nothing and the
    // QPointer clears itself, so a second call is harmless.
    m.tree.reset();
    delete m.form.data();
}

}  // namespace valdoran
