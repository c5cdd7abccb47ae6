/*
 * Asks for the numbers behind several kinds of element copies and edits the background settings
 * held in a head record. Each copy question sets its out values to defaults, gives a list of lines
 * to AskCopyItems and, on OK, converts the returned values by their position.
 * MakeVisuCopyDialogHooks wraps these questions as callbacks. The background dialog fills its
 * controls from a private copy of the record; on OK it checks the inputs against a local record,
 * which then replaces the private copy and the caller's bytes.
 */
#include "dialogs/visu/copy_dialogs.h"

#include "foundation/files/path_map.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "dialogs/dialog_show.h"
#include "dialogs/visu/element_dialog.h"
#include "foundation/files/records.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/record_text.h"
#include "platform/window.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_props.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/standard_dialog.h"
#include "foundation/files/path_map.h"

namespace valdoran {
namespace {

// One line of a copy dialog: a count (spin edit) or a number.
struct TCopyItem {
    const char* label;
    // May be null; then neither the label nor the input gets a hint.
    const char* hint;
    // Only picks the control. The result comes back as an Extended either way, and the caller
    // rounds it with Count.
    bool count;
    Extended lowest, highest, preset;
};

// Shows the standard dialog of the lines; the values in order on OK.
bool AskCopyItems(TWindowRef owner, int dialogId, const char* caption, int labelCols,
                  std::initializer_list<TCopyItem> lines, std::vector<Extended>& values) {
    // Slot 0 is the header, slots 1 to n are the labels and n + 1 to 2n the inputs. With three
    // lines the second label is in slot 2 and its input in slot 5.
    TDlgItemArray items;
    InitDlgItemTable(items);
    const int n = static_cast<int>(lines.size());
    int i = 1;
    for (const TCopyItem& line : lines) {
        TDlgItemRec& label = items[static_cast<std::size_t>(i)];
        label.caption = Cp1252(line.label);
        label.cols = static_cast<std::uint16_t>(labelCols);
        if (line.hint) label.hint = Cp1252(line.hint);
        TDlgItemRec& input = items[static_cast<std::size_t>(n + i)];
        input.kind = line.count ? dkSpinEdit : dkNumberEdit;
        input.cols = 16;
        input.minvalue = TReal6::From(line.lowest);
        input.maxvalue = TReal6::From(line.highest);
        // This field carries the preset into the dialog and the accepted value out of it, which is
        // why the results are read from stepvalue below.
        input.stepvalue = TReal6::From(line.preset);
        if (line.hint) input.hint = Cp1252(line.hint);
        ++i;
    }
    items[0].caption = Cp1252(caption);
    // Emptied before the dialog runs, so after Cancel there is nothing to index; callers read
    // values only when the result is true.
    values.clear();
    if (!ShowStandardDlg(owner, dialogId, false, n, items)) return false;
    for (int k = 1; k <= n; ++k) values.push_back(items[static_cast<std::size_t>(n + k)].stepvalue.ToExtended());
    return true;
}

// Rounds to the nearest whole number and limits it before narrowing: 2.6 gives 3, -1 gives 0, and
// 70000 gives 65535 instead of wrapping to 4464.
std::uint16_t Count(Extended v) { return static_cast<std::uint16_t>(std::clamp<long>(std::lround(v), 0, 65535)); }
TReal6 Real(Extended v) { return TReal6::From(v); }

constexpr const char* kCopies = "Anzahl der Kopien eingeben";
constexpr const char* kXPercent = "Die x-Verschiebung pro Kopie in % der Bildbreite eingeben";
constexpr const char* kYPercent = "Die y-Verschiebung pro Kopie in % der Bildbreite eingeben";

}  // namespace

bool AskVisu2DCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& dx, TReal6& dy) {
    // The defaults are set before the dialog opens because nothing else writes the out values on
    // Cancel. The other copy questions work the same way.
    count = 1;
    dx = dy = TReal6::From(0);
    std::vector<Extended> v;
    ok = AskCopyItems(owner, kDlgVisu2DCopy, "Kopierparameter eingeben", 20,
                      {{"Kopien:", kCopies, true, 1, 40, 1},
                       {"X-Verschiebung(%):", kXPercent, false, -100, 100, 0},
                       {"Y-Verschiebung(%):", kYPercent, false, -100, 100, 0}},
                      v);
    // The indexes follow the order of the lines above; adding or moving a line means changing them
    // too.
    if (ok) count = Count(v[0]), dx = Real(v[1]), dy = Real(v[2]);
    return ok;
}

bool AskVisu3DCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& dx, TReal6& dy, TReal6& dz) {
    count = 1;
    dx = dy = dz = TReal6::From(0);
    std::vector<Extended> v;
    // The steps are 3D units here, while the 2D question asks for percentages of the picture
    // width, so the two sets of numbers are not interchangeable.
    ok = AskCopyItems(owner, kDlgVisu3DCopy, "Kopierparameter eingeben", 20,
                      {{"Kopien:", kCopies, true, 1, 40, 1},
                       {"X-Verschiebung:", "Die x-Verschiebung pro Kopie in 3D-Einheiten eingeben", false, -100, 100, 0},
                       {"Y-Verschiebung:", "Die y-Verschiebung pro Kopie in 3D-Einheiten eingeben", false, -100, 100, 0},
                       {"Z-Verschiebung:", "Die z-Verschiebung pro Kopie in 3D-Einheiten eingeben", false, -100, 100, 0}},
                      v);
    if (ok) count = Count(v[0]), dx = Real(v[1]), dy = Real(v[2]), dz = Real(v[3]);
    return ok;
}

bool AskVisuCopyParams(TWindowRef owner, VisuDatasets& sets, int group, int element, bool& ok,
                       std::uint16_t& count, TReal6& dx, TReal6& dy, TReal6& dz) {
    // The 2D question has no z step, so dz gets its value here; the 3D question sets it again
    // itself.
    dz = TReal6::From(0);
    VisuDatensatzSlot* set = sets.Current(group);
    // The first byte of an element record is its kind. Without a current set, or with an element
    // outside 1 to kMaxVisuElemente, no record is touched and the kind is 0.
    const int kind = set && element >= 1 && element <= static_cast<int>(kMaxVisuElemente)
                         ? VisuRecord(*set, static_cast<std::size_t>(element))[0]
                         : 0;
    if (IsVisu3DAny(kind)) return AskVisu3DCopyParams(owner, ok, count, dx, dy, dz);
    return AskVisu2DCopyParams(owner, ok, count, dx, dy);
}

bool AskVisuArrayCopyParams(TWindowRef owner, bool& ok, std::uint16_t& rows, std::uint16_t& columns, TReal6& dx,
                            TReal6& dy) {
    rows = columns = 1;
    dx = dy = TReal6::From(0);
    std::vector<Extended> v;
    // Rows and columns are limited separately, so the largest array is 40 by 40, or 1600 cells.
    ok = AskCopyItems(owner, kDlgVisuArrayCopy, "Array- Kopierparameter eingeben", 20,
                      {{"Zeilen:", "Die Anzahl der zu erzeugenden Zeilen eingeben", true, 1, 40, 1},
                       {"Spalten:", "Die Anzahl der zu erzeugenden Spalten eingeben", true, 1, 40, 1},
                       {"X-Verschiebung(%):", kXPercent, false, -100, 100, 0},
                       {"Y-Verschiebung(%):", kYPercent, false, -100, 100, 0}},
                      v);
    if (ok) rows = Count(v[0]), columns = Count(v[1]), dx = Real(v[2]), dy = Real(v[3]);
    return ok;
}

bool AskVisu3DCircleCopyParams(TWindowRef owner, bool& ok, std::uint16_t& startAngle, std::uint16_t& endAngle,
                               std::uint16_t& perCircle, TReal6& radius, std::uint16_t& layers, TReal6& dz) {
    // These values repeat the presets of the lines below. Change both together, or Cancel and an
    // unchanged OK would give different numbers.
    startAngle = 0, endAngle = 360, perCircle = 4, layers = 1;
    radius = TReal6::From(100);
    dz = TReal6::From(0);
    std::vector<Extended> v;
    ok = AskCopyItems(owner, kDlgVisuArrayCopy, "3D-Kreis- Kopierparameter eingeben", 25,
                      {{"Startwinkel:", nullptr, true, 0, 350, 0},
                       {"Endwinkel:", nullptr, true, 10, 360, 360},
                       {"Elemente im Kreis:", "Anzahl der Elemente im Kreis", true, 2, 40, 4},
                       {"Kreisradius:", nullptr, false, 2, 10000, 100},
                       {"Elemente in Z-Richtung:", "Anzahl der Elemente in Z-Richtung", true, 1, 40, 1},
                       {"Z-Verschiebung:", "Die z-Verschiebung pro Ebene eingeben", false, -10000, 10000, 0}},
                      v);
    if (ok) {
        // The angles pass through Count and are therefore whole numbers. The radius at v[3] lies
        // between counts and keeps its fraction.
        startAngle = Count(v[0]), endAngle = Count(v[1]), perCircle = Count(v[2]);
        radius = Real(v[3]), layers = Count(v[4]), dz = Real(v[5]);
    }
    return ok;
}

bool AskVisu3DArrayCopyParams(TWindowRef owner, bool& ok, std::uint16_t& nx, std::uint16_t& ny, std::uint16_t& nz,
                              TReal6& dx, TReal6& dy, TReal6& dz) {
    nx = ny = nz = 1;
    dx = dy = dz = TReal6::From(0);
    std::vector<Extended> v;
    // Each direction has its own limit of 40, so a full grid can reach 64000 cells. The count
    // lines come first and the three steps follow at v[3] to v[5].
    ok = AskCopyItems(owner, kDlgVisuArrayCopy, "3D-Array- Kopierparameter eingeben", 25,
                      {{"Elemente in X-Richtung:", "Anzahl der Elemente in X-Richtung", true, 1, 40, 1},
                       {"Elemente in Y-Richtung:", "Anzahl der Elemente in Y-Richtung", true, 1, 40, 1},
                       {"Elemente in Z-Richtung:", "Anzahl der Elemente in Z-Richtung", true, 1, 40, 1},
                       {"X-Verschiebung:", "Die x-Verschiebung pro Ebene eingeben", false, -10000, 10000, 0},
                       {"Y-Verschiebung:", "Die y-Verschiebung pro Ebene eingeben", false, -10000, 10000, 0},
                       {"Z-Verschiebung:", "Die z-Verschiebung pro Ebene eingeben", false, -10000, 10000, 0}},
                      v);
    if (ok) nx = Count(v[0]), ny = Count(v[1]), nz = Count(v[2]), dx = Real(v[3]), dy = Real(v[4]), dz = Real(v[5]);
    return ok;
}

bool AskRotatedCopyParams(TWindowRef owner, bool& ok, std::uint16_t& count, TReal6& angle) {
    count = 1;
    // Unlike the shifts of the other questions, the angle defaults to 10 rather than 0, and Cancel
    // leaves it there.
    angle = TReal6::From(10);
    std::vector<Extended> v;
    // The angle may be negative, down to a full turn, and keeps its fraction, while the number of
    // copies is rounded.
    ok = AskCopyItems(owner, kDlgVisuRotatedCopy, "Kopierparameter eingeben", 20,
                      {{"Kopien:", kCopies, true, 1, 40, 1}, {"Drehwinkel(°):", nullptr, false, -360, 360, 10}}, v);
    if (ok) count = Count(v[0]), angle = Real(v[1]);
    return ok;
}

// The callbacks hold the owner and a plain pointer to sets, so sets must live as long as the
// returned hooks are used.
TVisuCopyHooks MakeVisuCopyDialogHooks(TWindowRef owner, VisuDatasets& sets) {
    TVisuCopyHooks h;
    VisuDatasets* s = &sets;
    // The parameters are overwritten with the defaults even on Cancel, so the caller must go by
    // the returned bool. The local ok only repeats that result.
    h.askCopy = [owner, s](int group, int n, TVisuCopyParams& p) {
        bool ok = false;
        return AskVisuCopyParams(owner, *s, group, n, ok, p.count, p.dx, p.dy, p.dz);
    };
    h.askArray = [owner](TVisuArrayParams& p) {
        bool ok = false;
        return AskVisuArrayCopyParams(owner, ok, p.rows, p.columns, p.dx, p.dy);
    };
    h.askRotated = [owner](TVisuRotatedParams& p) {
        bool ok = false;
        return AskRotatedCopyParams(owner, ok, p.count, p.angle);
    };
    h.ask3DArray = [owner](TVisu3DArrayParams& p) {
        bool ok = false;
        return AskVisu3DArrayCopyParams(owner, ok, p.nx, p.ny, p.nz, p.dx, p.dy, p.dz);
    };
    h.askCircle = [owner](TVisu3DCircleParams& p) {
        bool ok = false;
        return AskVisu3DCircleCopyParams(owner, ok, p.startAngle, p.endAngle, p.perCircle, p.radius, p.layers, p.dz);
    };
    h.ask = [owner](const std::string& text) { return AskYesNoOwner(owner, text); };
    h.askBaseName = [owner](std::string& name) {
        return AskTextInput(owner, Cp1252("Basisname wählen"), "Basisname", 0, 40, name);
    };
    return h;
}

// --- Tvisibhgdlg ---------------------------------------------------------------------

namespace {

// The file name is a length byte at 73 followed by up to 80 characters at 74 to 153.
constexpr std::size_t kBgFileAt = 73;
constexpr std::size_t kBgFileCapacity = 80;
// Centring has no property index here; it is read and written as a six-byte real at this byte
// offset.
constexpr std::size_t kBgCentreAt = 20;
// These are indexes for GetPropValue and SetPropValue, not byte offsets like the constants above.
constexpr int kEntryVisible = 0, kEntryActive = 1, kEntryX = 2, kEntryY = 3, kEntryWidth = 4, kEntryHeight = 5;
constexpr int kEntryColour = 8, kEntryLineMark = 11;
// Valid colour selections run from 0 to 17.
constexpr int kBackgroundColours = 18;

std::string FileOf(ConstVisuRecordSpan r) {
    return ShortStrAt(r, kBgFileAt, kBgFileCapacity);
}

void PutFile(VisuRecordSpan r, const std::string& s) {
    const std::size_t n = std::min(s.size(), kBgFileCapacity);
    // Clears the length byte and all 80 characters, so a shorter name leaves no rest of the old
    // one behind. For "a.bmp" byte 73 becomes 5, bytes 74 to 78 hold the text and the others stay
    // 0.
    std::fill(r.begin() + kBgFileAt, r.begin() + kBgFileAt + kBgFileCapacity + 1, std::uint8_t{0});
    r[kBgFileAt] = static_cast<std::uint8_t>(n);
    std::memcpy(r.data() + kBgFileAt + 1, s.data(), n);
}

// Flags are stored as reals, so they are rounded before the test: 0.4 counts as off, 0.5 and -1 as
// on.
bool On(Extended v) { return std::lround(v) != 0; }

void Check(int x, int y, int id, int width, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgItem(x, y, id, dkCheckBox, width, 1, Cp1252(caption), 0, rec);
    rec.hint = Cp1252(hint);
}

void Label(int x, int y, int n, const char* caption, const char* hint, TDlgItemRec& rec) {
    AddDlgLabel(x, y, n, 12, Cp1252(caption), rec);
    if (hint) rec.hint = Cp1252(hint);
}

}  // namespace

// head_ refers to the caller's bytes, which must outlive the dialog because canclose writes the
// result into them.
Tvisibhgdlg::Tvisibhgdlg(TWindowRef owner, VisuRecordSpan head, const std::string& projectFolder)
    : Tvxdialog(owner), head_(head), folder_(projectFolder), copy_(new VisibobjektBytes) {
    // The copy must be filled before the SetupWindow call at the end, which reads the control
    // contents from it.
    std::copy(head.begin(), head.end(), copy_->begin());
    SetDialogId(kDlgVisuBackground);
    helpon = 1;
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    Label(1, 1, 0, "Hintergrundbild:", nullptr, p[i++]);
    Label(1, 3, 1, "Bitmapdatei", "Name der Bitmapdatei", p[i++]);
    Label(1, 5, 2, "Größe(%)", "Größe des Bildes in Prozent", p[i++]);
    Label(1, 11, 3, "X-Pos(%)", "CX-Wert der linken oberen Ecke des Bitmaps in Prozent der Bildbreite", p[i++]);
    Label(1, 13, 4, "Y-Pos(%)", "CY-Wert der linken oberen Ecke des Bitmaps in Prozent der Bildbreite", p[i++]);
    Label(1, 15, 5, "Hintergrundfarbe",
          "Gibt die Hintergrundfarbe des Bildes an. Das Bitmap wird ggf. auf den Hintergrund gezeichnet", p[i++]);
    // The split between labels and inputs is taken from the running index: six labels make i 7
    // here, and the ten inputs that follow take slots 7 to 16.
    labelcount = static_cast<std::uint16_t>(i - 1);
    AddDlgItem(14, 3, kBgFile, dkEdit, 45, 1, "", 0, p[i++]);
    AddDlgItem(14, 5, kBgSize, dkNumberEdit, 20, 1, "", 0, p[i++]);
    Check(38, 5, kBgRelative, 30, "relativ zur Fenstergröße",
          "Bestimmt, ob der Prozentwert auf die Fensterbreite oder die Bitmapbreite bezogen ist.", p[i++]);
    Check(1, 7, kBgVisible, 20, "Sichtbar", "Bestimmt, ob das Bitmap sichtbar ist.", p[i++]);
    Check(30, 7, kBgCentre, 20, "Zentrieren", "Bestimmt, ob das Bitmap zentriert wird.", p[i++]);
    AddDlgItem(14, 11, kBgX, dkNumberEdit, 20, 1, "", 0, p[i++]);
    AddDlgItem(14, 13, kBgY, dkNumberEdit, 20, 1, "", 0, p[i++]);
    AddDlgItem(14, 15, kBgColour, dkComboBox, 20, 10, "", 0x40210003, p[i]);
    p[i++].hint = Cp1252("Die Hintergrundfarbe wählen.");
    Check(2, 17, kBgLineMark, 30, "Zeilenmarkierung", "Hintergrundfarbe als Zeilenmarkierung.", p[i++]);
    AddDlgButtonCentred(24, 1, kIdExtra, 11, 1, Cp1252("Ändern"), p[i]);
    p[i++].hint = Cp1252("Eine andere Bitmapdatei wählen.");
    inputcount = static_cast<std::uint16_t>(i - 1 - labelcount);
    int count = 2;
    // Set before the standard buttons are added; itemcount below takes count as it stands after
    // that call.
    DialogState.helpButtonRequested = true;
    AddDlgStdButtons(77, 19, i, count, p);
    itemcount = static_cast<std::uint16_t>(i - 1 + count);
    SetDlgHeader(77, 25, Cp1252("Hintergrundparameter wählen"), p[0]);
    SetupWindow();
}

// Frees the record that the constructor allocated; the caller's bytes behind head_ are not owned.
Tvisibhgdlg::~Tvisibhgdlg() { delete copy_; }

void Tvisibhgdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    VisuRecordSpan r(*copy_);
    // The field shows the name in display form; ReadDlgItemPath is the counterpart used when it is
    // read again.
    SetEditStrWithHint(*this, kBgFile, ShownPath(FileOf(r)), 0, static_cast<int>(kBgFileCapacity));
    SetEditRealValueDefault(*this, kBgSize, GetPropValue(r, kEntryWidth), 20, -1000, 1000);
    SetDlgItemChecked(*this, kBgRelative, On(GetPropValue(r, kEntryActive)));
    SetDlgItemChecked(*this, kBgVisible, On(GetPropValue(r, kEntryVisible)));
    SetDlgItemChecked(*this, kBgCentre, On(LoadAt<TReal6>(r.data(), kBgCentreAt).ToExtended()));
    SetEditRealValueDefault(*this, kBgX, GetPropValue(r, kEntryX), 20, 0, 100);
    SetEditRealValueDefault(*this, kBgY, GetPropValue(r, kEntryY), 20, 0, 100);
    // Limits a damaged or negative stored value before it is narrowed to int. The upper bound is
    // wider than the list, whose last colour is 17.
    const long colour = std::clamp<long>(std::lround(GetPropValue(r, kEntryColour)), 0, 65535);
    FillDlgColourCombo(*this, kBgColour, kBackgroundColours - 1, false, static_cast<int>(colour));
    SetDlgItemChecked(*this, kBgLineMark, On(GetPropValue(r, kEntryLineMark)));
}

std::string Tvisibhgdlg::Relative(const std::string& file) const {
    // An empty result means no relative form was found; the name is then kept as given instead of
    // being lost.
    const std::string rel = MakeVisuFileRelative(folder_, file);
    return rel.empty() ? file : rel;
}

// Changes only the text in the file field. The copy and the caller's record get the new name
// later, when canclose has accepted the inputs.
void Tvisibhgdlg::zusatzbutton() {
    // The current name is handed to the file choice, which returns the picked one in the same
    // variable.
    std::string file = ReadDlgItemPath(*this, kBgFile, static_cast<int>(kBgFileCapacity));
    if (!AskFileName(Owner(), "Bitmapdatei", Cp1252("Bitmapdatei wählen"), ".BMP;.DBM", file, true, false, false))
        return;
    SetDlgItemPath(*this, kBgFile, ClipText(Relative(file), kBgFileCapacity),
                   static_cast<std::uint8_t>(kBgFileCapacity));
}

bool Tvisibhgdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Changes go to a local record, so each early return below leaves copy_ and the caller's
    // record as they were.
    VisibobjektBytes work = *copy_;
    VisuRecordSpan r(work);
    TDialogReads read(*this);
    const std::string file = ReadDlgItemPath(*this, kBgFile, static_cast<int>(kBgFileCapacity));
    TReal6 size = TReal6::From(GetPropValue(r, kEntryWidth));
    TReal6 x = TReal6::From(GetPropValue(r, kEntryX));
    TReal6 y = TReal6::From(GetPropValue(r, kEntryY));
    // The three reads share one ok flag and one error id, and Finish judges them together before
    // anything is stored.
    ReadDlgRealInRange(*this, kBgSize, size, TReal6::From(-1000), TReal6::From(1000), read.ok, read.errorId);
    ReadDlgRealInRange(*this, kBgX, x, TReal6::From(0), TReal6::From(100), read.ok, read.errorId);
    ReadDlgRealInRange(*this, kBgY, y, TReal6::From(0), TReal6::From(100), read.ok, read.errorId);
    if (!read.Finish()) return false;
    SetPropValue(r, kEntryActive, ReadDlgItemChecked(*this, kBgRelative) ? 1 : 0);
    const bool visible = ReadDlgItemChecked(*this, kBgVisible);
    SetPropValue(r, kEntryVisible, visible ? 1 : 0);
    StoreAt(r.data(), kBgCentreAt, TReal6::From(ReadDlgItemChecked(*this, kBgCentre) ? 1 : 0));
    const int colour = ReadDlgComboSel(*this, kBgColour);
    // Without a valid selection the stored colour stays as it is.
    if (colour >= 0 && colour < kBackgroundColours) SetPropValue(r, kEntryColour, colour);
    SetPropValue(r, kEntryLineMark, ReadDlgItemChecked(*this, kBgLineMark) ? 1 : 0);
    // A hidden picture is not checked, so its name may be empty or point to a file that does not
    // exist yet.
    if (visible) {
        namespace fs = std::filesystem;
        // The project folder and the name are kept in the stored form.
        const std::string native = MapPath(file);
        std::error_code ec;
        // An absolute name is used as it is; any other is looked up below the project folder, so
        // "img/a.bmp" is tested as that folder plus "img/a.bmp".
        const fs::path path = fs::path(native).is_absolute() ? fs::path(native) : fs::path(MapPath(folder_)) / native;
        // With the error code overload a path that cannot be examined counts as not found instead
        // of throwing. The focus then goes to the file field and the dialog stays open.
        if (file.empty() || !fs::is_regular_file(path, ec)) {
            SystemBeep();
            if (QWidget* control = DlgItemControl(*this, kBgFile)) control->setFocus();
            return false;
        }
    }
    // The name is stored relative where possible, although the test above used the full path.
    PutFile(r, ClipText(Relative(file), kBgFileCapacity));
    SetPropValue(r, kEntryWidth, size.ToExtended());
    SetPropValue(r, kEntryX, x.ToExtended());
    SetPropValue(r, kEntryY, y.ToExtended());
    // The height entry has no field of its own and follows the size: 25 gives 100. SetupWindow
    // reads only the width entry back.
    SetPropValue(r, kEntryHeight, 4 * size.ToExtended());
    *copy_ = work;
    // The caller's record changes here and nowhere else in the dialog.
    std::copy(copy_->begin(), copy_->end(), head_.begin());
    return true;
}

void ShowVisuBackgroundDlg(TWindowRef owner, VisuRecordSpan head, bool& ok) {
    ok = false;
    {
        // The inner block destroys the dialog before the owner is repainted. The repaint also
        // happens after Cancel.
        Tvisibhgdlg dialog(owner, head, VisuDialogProjectFolder());
        ok = dialog.ShowModal() == 1;
    }
    InvalidateWindow(owner);
}

}  // namespace valdoran
