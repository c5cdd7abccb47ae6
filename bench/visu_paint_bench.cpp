// The 2D painters against QPainter drawing the same primitives straight, in
// the same run: a data set of 171 elements of mixed kinds is painted into a
// 1024 x 768 image frame after frame through the element painters (the
// drawing primitives on the Qt canvas); beside it the primitives one frame
// of the painters issues, recorded once, are replayed with one QPainter on
// an image of the same size. Prints frames per second of both and their
// ratio: the painters' overhead.
//
//   bench_visu_paint_bench [seconds per side, default 3]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "frames_per_second.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/drawing/palette.h"
#include "platform/bitmap.h"
#include "project/visu/visu_props.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/painters/band_painters.h"
#include "visu/painters/element_painters.h"

using namespace valdoran;
using valdoran::bench::FramesPerSecond;

namespace {

// Both the recording and the two timed images use this size, so the replayed coordinates belong to
// the same area that the painters fill.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kElements = 171;

// 19 columns of 9 rows; kinds taken in turn from the 2D painters.
VisuDatensatzSlot MakeDataSet() {
    // 21 kinds over 171 elements: the first three in the list come up nine times, the others
    // eight.
    static constexpr int kKinds[] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                     21, 25, 26, 28, 29, 30, 6, 8, 27};
    VisuDatensatzSlot set{};
    // Elements are numbered from 1, and PaintFrame walks the same range; record 0 stays zeroed
    // here.
    for (int i = 1; i <= kElements; ++i) {
        VisuRecordSpan e = VisuRecord(set, std::size_t(i));
        const int kind = kKinds[(i - 1) % std::size(kKinds)];
        e[0] = std::uint8_t(kind);
        // Integer division gives the row: element 20 starts the second row at x 3, y 12.2, and
        // element 171 lands at x 96.6, y 69.6.
        const Extended x = 3 + ((i - 1) % 19) * 5.2L, y = 4 + ((i - 1) / 19) * 8.2L;
        SetPropValue(e, 0, 1);
        SetPropValue(e, 1, 0.3L);
        SetPropValue(e, 2, x);
        SetPropValue(e, 3, y);
        // For these kinds properties 4 and 5 depend on the element's own position (x + 4, y + 2);
        // the other kinds get the fixed values 4 and 3.
        const bool line = kind == 13 || kind == 14 || kind == 27;
        SetPropValue(e, 4, line ? x + 4 : 4);
        SetPropValue(e, 5, line ? y + 2 : 3);
        SetPropValue(e, 6, kind == 21 ? 100 : 30);
        SetPropValue(e, 7, kind == 13 ? 0 : 40);
        SetPropValue(e, 8, 1 + i % 14);
        SetPropValue(e, 9, kind == 20 ? -2 : 0);
        SetPropValue(e, 10, kind == 20 ? 3 : 100);
        SetPropValue(e, 12, 0);
        // The phase follows the element number, so the elements of this kind differ: element 6
        // gets 42, element 27 gets 189.
        if (kind == 14) SetFlowPhase(e, i * 7);
    }
    return set;
}

// Used for the recording as well as for the timed run, so the replayed list comes from the same
// calls that are measured.
void PaintFrame(VisuDatensatzSlot& set) {
    for (int i = 1; i <= kElements; ++i)
        PaintVisuElement2D(1, 0, i, 0, 0, 0, 0, 0, VisuRecord(set, std::size_t(i)));
}

// One recorded primitive, ready for QPainter.
struct Op {
    // The kind decides which fields count: colour and clear for Pen and Brush, width for Pen
    // alone, point for Move, Line and Text, rect for Rect and Ellipse, points for Polygon and
    // Polyline.
    enum Kind { Pen, Brush, Move, Line, Rect, Ellipse, Polygon, Polyline, Text } kind;
    QColor colour;
    int width = 1;
    bool clear = false;
    QRect rect;
    QPoint point;
    std::vector<QPoint> points;
    QString text;
};

// Takes hexadecimal digits with red in the highest of three bytes: FF8000 gives 255, 128, 0. Text
// that does not start as a number makes stoul throw.
QColor Hex(const std::string& s) {
    const unsigned v = unsigned(std::stoul(s, nullptr, 16));
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

// Turns each recorded call, a name followed by its arguments, into one Op in the same order. Calls
// with other names or unreadable coordinates are dropped and so are missing from the printed
// primitive count. Doing this once beforehand keeps text parsing out of the timed replay.
std::vector<Op> Parse(const std::vector<std::string>& calls) {
    std::vector<Op> ops;
    for (const std::string& c : calls) {
        std::istringstream in(c);
        std::string name;
        in >> name;
        Op op{};
        // Reads to the end of the call, skipping words that are not an x,y pair: "10,20 30,40"
        // gives two points.
        const auto points = [&] {
            std::string p;
            while (in >> p) {
                int x = 0, y = 0;
                if (std::sscanf(p.c_str(), "%d,%d", &x, &y) == 2) op.points.push_back({x, y});
            }
        };
        if (name == "SetPen") {
            std::string colour;
            int style = 0;
            in >> colour >> op.width >> style;
            op.kind = Op::Pen;
            op.colour = Hex(colour);
            op.clear = style == 5;
        } else if (name == "SetBrush") {
            std::string colour, style;
            in >> colour >> style;
            op.kind = Op::Brush;
            op.colour = Hex(colour);
            op.clear = style == "clear";
        } else if (name == "MoveTo" || name == "LineTo") {
            points();
            op.kind = name == "MoveTo" ? Op::Move : Op::Line;
            // Without a readable point, the access to the first element below would be out of
            // range.
            if (op.points.empty()) continue;
            op.point = op.points[0];
        } else if (name == "Rectangle" || name == "Ellipse") {
            std::string r;
            in >> r;
            int a, b, cc, d;
            if (std::sscanf(r.c_str(), "%d,%d,%d,%d", &a, &b, &cc, &d) != 4) continue;
            op.kind = name == "Rectangle" ? Op::Rect : Op::Ellipse;
            // QRect built from two points includes both corners, hence the minus one: 10,10,20,20
            // becomes 10 wide and 10 high.
            op.rect = QRect(QPoint(a, b), QPoint(cc - 1, d - 1));
        } else if (name == "Polygon" || name == "Polyline") {
            points();
            op.kind = name == "Polygon" ? Op::Polygon : Op::Polyline;
        } else if (name == "TextOut") {
            std::string at, rest;
            in >> at;
            // Takes the whole remainder of the call, so a text containing spaces stays in one
            // piece.
            std::getline(in, rest);
            if (std::sscanf(at.c_str(), "%d,%d", &op.point.rx(), &op.point.ry()) != 2) continue;
            op.kind = Op::Text;
            op.text = QString::fromLatin1(rest.c_str());
        } else {
            continue;
        }
        ops.push_back(std::move(op));
    }
    return ops;
}

// QPainter has no current position for separate lines, so pos carries it from Move and Line to the
// next Line. It starts at 0,0 on each replay and nothing passes over from the previous frame.
void Replay(QPainter& p, const std::vector<Op>& ops) {
    QPoint pos;
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Pen:
                p.setPen(op.clear ? QPen(Qt::NoPen) : QPen(op.colour, op.width));
                break;
            case Op::Brush:
                p.setBrush(op.clear ? QBrush(Qt::NoBrush) : QBrush(op.colour));
                break;
            case Op::Move: pos = op.point; break;
            case Op::Line:
                p.drawLine(pos, op.point);
                pos = op.point;
                break;
            case Op::Rect: p.drawRect(op.rect); break;
            case Op::Ellipse: p.drawEllipse(op.rect); break;
            case Op::Polygon: p.drawPolygon(op.points.data(), int(op.points.size())); break;
            case Op::Polyline: p.drawPolyline(op.points.data(), int(op.points.size())); break;
            case Op::Text: p.drawText(op.point, op.text); break;
        }
    }
}


}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin on construction.
    // The final 0 leaves a value already in the environment untouched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    InitPalette();
    ResetVisuDisplay();
    VisuFitActive = 1;
    PaintAreaWidth = kWidth;
    PaintAreaHeight = kHeight;
    VisuDatensatzSlot set = MakeDataSet();

    RecordingCanvas recording(kWidth, kHeight);
    // One untimed frame goes to the recording; the target is switched to the bitmap before timing,
    // so the call list does not grow during the measurement.
    SetOutputTarget(&recording);
    PaintFrame(set);
    const std::vector<Op> ops = Parse(recording.calls);

    TBitmap image(kWidth, kHeight);
    SetOutputTarget(image.Canvas());
    const double painters = FramesPerSecond(seconds, [&] { PaintFrame(set); });
    SetOutputTarget(nullptr);

    QImage straight(kWidth, kHeight, QImage::Format_RGB32);
    const double direct = FramesPerSecond(seconds, [&] {
        // A new painter for each frame starts with default pen and brush, and its setup and end
        // count towards the direct time.
        QPainter p(&straight);
        p.setRenderHint(QPainter::Antialiasing, false);
        Replay(p, ops);
    });
    // The primitive count includes pen, brush and move entries. With 100 painter frames and 200
    // direct frames per second the ratio is 2.00: the painters take twice as long per frame.
    std::printf("visu_paint elements=%d primitives=%zu painters_fps=%.1f qpainter_fps=%.1f "
                "ratio=%.2f\n",
                kElements, ops.size(), painters, direct, direct / painters);
    return 0;
}
