/*
 * Gives element records their pictures and fonts by storing a number in the record and the object
 * in one map. Loading and making end in Hold, which files the object and writes its handle;
 * freeing ends in Release, which drops the object and writes 0. Lookups go through Find and yield
 * a null pointer for an unknown handle. The functions that take a count walk the element records
 * and pick them by kind. The table has no lock, so calls must not overlap between threads.
 */
#include "visu/resources/element_resources.h"

#include <algorithm>
#include <map>
#include <variant>

#include "foundation/files/paths.h"
#include "foundation/files/records.h"
#include "foundation/messages/trace.h"
#include "foundation/text/short_string.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/visu_kind_sets.h"
#include "visu/painters/field_painters.h"

namespace valdoran {

bool VisuResourceTraces = false;

namespace {

std::string& FilesFolder() {
    static std::string folder;
    return folder;
}

using TResource = std::variant<TBitmapObject, TFontObject>;

struct TResourceTable {
    std::map<std::uint32_t, TResource> objects;
    std::uint32_t next = 1;
};

TResourceTable& Table() {
    static TResourceTable table;
    return table;
}

std::uint32_t HandleAt(ConstVisuRecordSpan e, std::size_t at) {
    return LoadAt<std::uint32_t>(e.data(), at);
}

// A copied record carries the same handle. Once one copy is released, the other's number is no
// longer found and reads as no object. The pointer returned here stays valid until that entry is
// erased.
TResource* Find(std::uint32_t handle) {
    if (handle == 0) return nullptr;
    auto it = Table().objects.find(handle);
    return it == Table().objects.end() ? nullptr : &it->second;
}

// Fonts need FreeFont before the entry goes; a bitmap goes with the erased entry. The handle is
// set to 0 even if it was not found, so a second call does nothing.
void Release(VisuRecordSpan e, std::size_t at) {
    const std::uint32_t h = HandleAt(e, at);
    if (TResource* r = Find(h)) {
        if (auto* f = std::get_if<TFontObject>(r)) FreeFont(*f);
        Table().objects.erase(h);
    }
    StoreAt<std::uint32_t>(e.data(), at, 0);
}

// The old object is released first; overwriting its handle would leave it in the table with
// nothing pointing to it.
void Hold(VisuRecordSpan e, std::size_t at, TResource object) {
    Release(e, at);
    TResourceTable& t = Table();
    std::uint32_t h = t.next++;
    // After 4294967295 the counter wraps to 0, which means no object, so the next number is taken
    // instead.
    if (h == 0) h = t.next++;
    t.objects.emplace(h, std::move(object));
    StoreAt<std::uint32_t>(e.data(), at, h);
}

std::size_t BitmapAt(int k) {
    return k == 2 ? kVisuBitmap2At : kVisuBitmap1At;
}

void Trace(std::string_view text) {
    if (VisuResourceTraces) WriteTraceLine(text);
}

// Bitmap k freed and, for a file name, loaded from the file.
void LoadFromFile(VisuRecordSpan e, int k) {
    // Freed before the name is looked at, so an element whose file name was emptied loses its old
    // picture too.
    FreeVisuElementBitmap(e, k);
    const std::string name = GetVisuFileName(e, k);
    if (name.empty()) return;
    TBitmapObject bitmap;
    int error = 0;
    LoadBitmapFileChecked(VisuFilePath(name), 6, bitmap, error);
    if (!bitmap || bitmap->Empty()) Trace("Bitmap nicht erzeugbar " + name);
    SetVisuElementBitmap(e, k, std::move(bitmap));
}

// A negative count becomes 0 and the loop does not run; a large one stops at kMaxVisuElemente.
int Last(int count) {
    return std::clamp(count, 0, int(kMaxVisuElemente));
}

// Starts at 1 because record 0 is the head record, which LoadVisuBackgroundBitmap reads.
template <class Fn>
void ForElements(int count, VisuDatensatzSlot& set, Fn fn) {
    for (int i = 1; i <= Last(count); ++i) fn(VisuRecord(set, std::size_t(i)));
}

}  // namespace

void SetVisuFilesFolder(std::string_view folder) {
    FilesFolder() = std::string(folder);
}

std::string VisuFilePath(std::string_view stored) {
    if (stored.empty() || FilesFolder().empty()) return std::string(stored);
    return ExpandFileDir(stored, FilesFolder());
}

std::string GetVisuFileName(ConstVisuRecordSpan e, int k) {
    const std::size_t at = k == 2 ? kVisuFileName2At : kVisuFileName1At;
    return LoadAt<TShortStr<80>>(e.data(), at).str();
}

void SetVisuFileName(VisuRecordSpan e, int k, std::string_view name) {
    const std::size_t at = k == 2 ? kVisuFileName2At : kVisuFileName1At;
    StoreAt(e.data(), at, TShortStr<80>(name));
}

IBitmap* VisuElementBitmap(ConstVisuRecordSpan e, int k) {
    TResource* r = Find(HandleAt(e, BitmapAt(k)));
    if (!r) return nullptr;
    auto* b = std::get_if<TBitmapObject>(r);
    return b ? b->get() : nullptr;
}

void SetVisuElementBitmap(VisuRecordSpan e, int k, TBitmapObject bitmap) {
    if (!bitmap) {
        Release(e, BitmapAt(k));
        return;
    }
    Hold(e, BitmapAt(k), std::move(bitmap));
}

void FreeVisuElementBitmap(VisuRecordSpan e, int k) {
    Release(e, BitmapAt(k));
}

const TFont* VisuElementFontObject(ConstVisuRecordSpan e) {
    TResource* r = Find(HandleAt(e, kVisuFontObjectAt));
    if (!r) return nullptr;
    auto* f = std::get_if<TFontObject>(r);
    return f ? f->get() : nullptr;
}

std::size_t VisuResourceCount() {
    return Table().objects.size();
}

void LoadVisuBitmapPair(VisuRecordSpan e) {
    // File name 1 decides for both pictures. If it is not a BMP name, picture 1 becomes an empty 0
    // x 0 bitmap and picture 2 is left as it was.
    if (!IsBmpFileName(GetVisuFileName(e, 1))) {
        // A picture of another format is drawn from its file by the painter.
        SetVisuElementBitmap(e, 1, NewBitmap(0, 0));
        return;
    }
    LoadFromFile(e, 1);
    LoadFromFile(e, 2);
}

void LoadVisuBitmapPairIfKind22(VisuRecordSpan e) {
    if (VisuKind(e) == 22) LoadVisuBitmapPair(e);
}

void LoadVisuBitmapElement(VisuRecordSpan e) {
    // Unlike the pair, a picture that is already there is kept when the name is not a BMP name;
    // the empty bitmap is put in just where none exists.
    if (IsBmpFileName(GetVisuFileName(e, 1)))
        LoadFromFile(e, 1);
    else if (!VisuElementBitmap(e, 1))
        SetVisuElementBitmap(e, 1, NewBitmap(0, 0));
}

void LoadVisuElementBitmaps(int count, VisuDatensatzSlot& set) {
    ForElements(count, set, [](VisuRecordSpan e) {
        if (VisuKind(e) == 22)
            LoadVisuBitmapPair(e);
        else if (VisuKind(e) == 54)
            LoadVisuBitmapElement(e);
    });
}

void FreeVisuElementBitmaps(int count, VisuDatensatzSlot& set) {
    // The pictures of 3D pictures (kind 54) are freed with the others.
    ForElements(count, set, [](VisuRecordSpan e) {
        if (VisuKind(e) == 22) {
            FreeVisuElementBitmap(e, 1);
            FreeVisuElementBitmap(e, 2);
        } else if (VisuKind(e) == 54) {
            FreeVisuElementBitmap(e, 1);
        }
    });
}

void MakeVisuElementFont(VisuRecordSpan e) {
    // An existing font object is kept, so after a change to the font description the old one must
    // be freed before this call has an effect.
    if (!HasVisuObjectFont(e) || VisuElementFontObject(e)) return;
    const TFontDesc desc = LoadAt<TFontDesc>(e.data(), kVisuFontAt);
    const std::string name = desc.name.str();
    if (name.empty()) return;
    TFontObject font;
    MakeFontFromDesc(desc.size, desc.italic != 0, false, desc.weight, desc.color, name, font);
    if (!font) {
        Trace("Font nicht erzeugbar " + name);
        return;
    }
    Hold(e, kVisuFontObjectAt, std::move(font));
}

void FreeVisuElementFont(VisuRecordSpan e) {
    Release(e, kVisuFontObjectAt);
}

void MakeVisuElementFonts(int count, VisuDatensatzSlot& set) {
    ForElements(count, set, [](VisuRecordSpan e) {
        if (IsVisuTextKind(VisuKind(e))) MakeVisuElementFont(e);
    });
}

void FreeVisuElementFonts(int count, VisuDatensatzSlot& set) {
    ForElements(count, set, [](VisuRecordSpan e) {
        if (IsVisuTextKind(VisuKind(e))) FreeVisuElementFont(e);
    });
}

// This bitmap belongs to the caller and does not enter the table. The size is reset before
// loading, so a failed load leaves 0, 0.
void LoadVisuBackgroundBitmap(ConstVisuRecordSpan head, TBitmapObject& bitmap, TPoint& size) {
    FreeBitmapVar(bitmap);
    size = {0, 0};
    int error = 0;
    LoadBitmapFileChecked(VisuFilePath(GetVisuFileName(head, 1)), -1, bitmap, error);
    if (bitmap) size = {bitmap->Width(), bitmap->Height()};
}

void LoadVisuBackgroundBitmap(VisuDatasets& sets, int group, TBitmapObject& bitmap, TPoint& size) {
    if (VisuDatensatzSlot* set = sets.Current(group)) {
        LoadVisuBackgroundBitmap(VisuRecord(*set, 0), bitmap, size);
        return;
    }
    FreeBitmapVar(bitmap);
    size = {0, 0};
}

void ClearListenfeldState(int count, VisuDatensatzSlot& set) {
    ForElements(count, set, [](VisuRecordSpan e) {
        // The kind test matters: the cleared bytes 73 to 234 are the same ones that hold both file
        // names (73 to 153 and 154 to 234) in picture elements.
        if (VisuKind(e) == 43)
            std::fill_n(e.begin() + kVisuListStateAt, kVisuListStateSize, std::uint8_t(0));
    });
}

void ClearAuswahlfeldState(int count, VisuDatensatzSlot& set) {
    ForElements(count, set, [](VisuRecordSpan e) {
        if (VisuKind(e) == 41)
            std::fill_n(e.begin() + kVisuListStateAt, kVisuListStateSize, std::uint8_t(0));
    });
}

}  // namespace valdoran
