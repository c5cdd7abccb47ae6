#pragma once
// List view and tree view controls over Qt's item views, placed in a
// window's client area: rows and nodes carry a 32-bit data word, and the
// click, double-click and context-menu events report the selected row or
// node. Texts are Windows-1252.

#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

class TWindow;

// Column alignment: 0 left, 1 right, 2 centred.
struct TListColumn {
    std::string caption;
    int width = 80;  // pixels; the user may size it between half and four times
    int alignment = 0;
};

// Where a control sits in its owner's client area: 0 by its bounds, 3 at
// the left edge, 4 at the right edge (both with their width, over the
// whole height), 5 filling the rest; 1 and 2 (top, bottom) are placed by
// their bounds over the owner's width.
inline constexpr int kPlaceByBounds = 0;
inline constexpr int kPlaceLeft = 3;
inline constexpr int kPlaceRight = 4;
inline constexpr int kPlaceFill = 5;

// Whether one of a control's own handlers is running, and whether the
// control was freed meanwhile. A handler may free the control it came from
// (a dialog's OK that refills the list, a view change): the Qt view then
// lives on, hidden and deaf, until the event that called the handler has
// returned to the event loop.
struct TControlHandlerState {
    int running = 0;
    bool freed = false;
};

class TListControl {
  public:
    // A list filling the owner's client area (report view with more than one
    // column, a plain list with one).
    TListControl(TWindow& owner, int tag, bool sorted, bool readOnly);
    ~TListControl();
    TListControl(const TListControl&) = delete;
    TListControl& operator=(const TListControl&) = delete;

    void SetColumns(const std::vector<TListColumn>& columns);
    // The width limits of column k (from 1): half and four times its width.
    int ColumnMinWidth(int k) const;
    int ColumnMaxWidth(int k) const;
    int ColumnWidth(int k) const;
    int ColumnAlignment(int k) const;
    int ColumnCount() const;
    std::string ColumnCaption(int k) const;  // k from 1
    void SetColumnCaption(int k, std::string_view caption);
    bool ReportView() const;

    // Appends a row; returns its index (from 0). The image index picks a
    // picture of SetImages (-1 or beyond the list: none).
    int AddRow(std::string_view caption, std::uint32_t data, int imageIndex = -1);
    int ImageIndex(int row) const;
    // The pictures rows show by their image index.
    void SetImages(std::vector<QPixmap> images);
    int ImageCount() const { return int(images_.size()); }
    // Rows with a check box (unchecked when added).
    void SetCheckBoxes(bool on);
    bool CheckBoxes() const { return checkBoxes_; }
    bool Checked(int row) const;
    // The row under the mouse is underlined and the pointer is a hand.
    void SetHotTrack(bool on);
    bool HotTrack() const { return hotTrack_; }
    void SetFont(const QFont& font);
    // Places the list in the owner's client area (see kPlace...).
    void Place(int placement, int left, int top, int width, int height);
    int Placement() const { return placement_; }
    void AddSubItem(int row, std::string_view text);
    int RowCount() const;
    void ClearRows();
    std::string Caption(int row) const;
    void SetCaption(int row, std::string_view text);
    // "" when the row has fewer sub-items.
    std::string SubItem(int row, int sub) const;
    void SetSubItem(int row, int sub, std::string_view text);
    std::uint32_t Data(int row) const;
    int SubItemCount(int row) const;

    // -1: none.
    int Selected() const;
    void Select(int row);
    void ClearSelection();
    // Scrolls the content down by pixels.
    void ScrollBy(int pixels);
    int ScrollOffset() const;

    int tag = 0;
    int rowHeight = 14;
    bool readOnly = true;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void()> onPopup;
    // The edited caption of the selected row; may change the text.
    std::function<void(std::string& text)> onEdited;

    QTreeWidget* Widget() const { return view_; }

    bool autoSize = false;

  private:
    QTreeWidgetItem* Item(int row) const;
    TWindow& owner_;
    QPointer<QTreeWidget> view_;
    std::shared_ptr<TControlHandlerState> handlers_ = std::make_shared<TControlHandlerState>();
    std::vector<QPixmap> images_;
    std::vector<TListColumn> columns_;
    bool checkBoxes_ = false;
    bool hotTrack_ = false;
    int placement_ = kPlaceFill;
};

class TTreeControl {
  public:
    using Node = QTreeWidgetItem*;
    // A read-only tree filling the owner's client area, or at its left edge
    // with the width (width > 0).
    TTreeControl(TWindow& owner, int width = 0);
    // A tree on any widget (a dialog's form) at the bounds in pixels.
    TTreeControl(QWidget* parent, int left, int top, int width, int height);
    ~TTreeControl();
    TTreeControl(const TTreeControl&) = delete;
    TTreeControl& operator=(const TTreeControl&) = delete;

    // Under the parent (none: a top-level node). The node shows picture
    // image of SetImages, and picture selectedImage while it is selected
    // (-1 or beyond the list: none).
    Node AddChild(Node parent, std::string_view text, std::uint32_t data, int image = -1,
                  int selectedImage = -1);
    // Beside the sibling (none: a top-level node).
    Node AddSibling(Node sibling, std::string_view text, std::uint32_t data, int image = -1,
                    int selectedImage = -1);
    int ImageIndex(Node node) const;
    int SelectedImageIndex(Node node) const;
    // The picture a node shows now (its selected one while selected).
    QPixmap NodePicture(Node node) const;
    void SetImages(std::vector<QPixmap> images);
    int ImageCount() const { return int(images_.size()); }
    void SetFont(const QFont& font);
    void Clear();
    std::vector<Node> AllNodes() const;  // in order, depth first
    std::uint32_t Data(Node node) const;
    std::string Text(Node node) const;
    Node Selected() const;
    void Select(Node node);
    void ClearSelection();
    void Expand(Node node, bool expanded);
    bool Expanded(Node node) const;
    void ExpandAll(bool expanded);

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(bool& handled)> onPopup;

    QTreeWidget* Widget() const { return view_; }

    bool autoSize = false;

  private:
    void ShowNodePicture(Node node) const;
    QPointer<QTreeWidget> view_;
    std::shared_ptr<TControlHandlerState> handlers_ = std::make_shared<TControlHandlerState>();
    std::vector<QPixmap> images_;
};

}  // namespace valdoran
