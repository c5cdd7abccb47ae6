/*
 * Turns an element tree of a visualisation data set into a flat list of 760-byte records and back,
 * and moves that list to and from a file. Export numbers the records from 1 in the order they are
 * written, and a component names its owner by that number. Import checks the whole list, copies it
 * into free slots, then rewrites parents and definition numbers from file numbers to slot numbers
 * in a second pass. The overloads with a group only look up the current data set and its count. A
 * refusal comes back as a TVobResult with ok false and a message.
 */
#include "visu/hierarchy/vob_file.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "visu/hierarchy/visu_hierarchy.h"

namespace valdoran {
namespace {

ConstVisuRecordSpan Rec(const VisuDatensatzSlot& set, int n) {
    return VisuRecord(set, static_cast<std::size_t>(n));
}

bool IsKnownKind(int kind) {
    return (kind >= 0 && kind <= kLastVisuKind) || IsVisuExternal3DKind(kind);
}

TVobResult Failed(std::string message) {
    TVobResult r;
    r.message = std::move(message);
    return r;
}

}  // namespace

// An empty result means the element number lies outside 1..count or the record is a deleted one
// (kind 255); ExportVobFile relies on that to refuse. Example: element 5 is a reference to
// definition 3, which owns 7 and 8. The records are 5 (parent 0), 3 (parent 0), 7 and 8 (both
// parent 2).
std::vector<VisibobjektBytes> MakeVobRecords(const VisuDatensatzSlot& set, int count, int element,
                                             bool unlink) {
    std::vector<VisibobjektBytes> out;
    if (element < 1 || element > count || Rec(set, element)[0] == 255) return out;
    std::set<int> writtenDefs;
    // Appends one record and returns its number in the file, counted from 1. The parent is set
    // after the copy, which brings along the parent number of the source data set.
    auto put = [&](int n, int parent) {
        VisibobjektBytes bytes{};
        CopyVisuRecord(Rec(set, n), VisuRecordSpan(bytes));
        SetVisuParent(VisuRecordSpan(bytes), parent);
        if (unlink) UnlinkVisuElement(VisuRecordSpan(bytes));
        out.push_back(bytes);
        return static_cast<int>(out.size());
    };
    // An element (a definition with its components), then for each
    // reference among them the definition it shows, once, while the file
    // is below its limit.
    std::function<void(int)> followReference;
    // The number `at` stays valid while definitions are written between the components, since
    // records are only appended. The definition enters writtenDefs before its components are
    // followed, which ends the recursion when a component shows the definition itself or two
    // definitions show each other.
    std::function<void(int, int)> putTree = [&](int n, int parent) {
        const int at = put(n, parent);
        if (IsVisuObjektDef(Rec(set, n)[0])) writtenDefs.insert(n);
        followReference(n);
        if (!IsVisuObjektDef(Rec(set, n)[0])) return;
        for (int i = 1; i <= count; ++i) {
            auto c = Rec(set, i);
            if (i == n || GetVisuParent(c) != n || c[0] == 255) continue;
            put(i, at);
            followReference(i);
        }
    };
    // The limit is tested only before a definition is begun. One begun at 99 records is still
    // written with its components, so the list can grow past kMaxVobRecords.
    followReference = [&](int n) {
        auto rec = Rec(set, n);
        const int d = GetVisuDefNr(rec);
        if (!IsVisuObjektRef(rec[0]) || d < 1 || d > count || !IsVisuObjektDef(Rec(set, d)[0])) return;
        if (writtenDefs.count(d) != 0 || static_cast<int>(out.size()) >= kMaxVobRecords) return;
        putTree(d, 0);
    };
    putTree(element, 0);
    return out;
}

TVobResult ExportVobFile(bool unlink, const VisuDatensatzSlot& set, int count, const std::string& path,
                         int element) {
    // The records are built before the file is opened, so a refused element leaves an existing
    // target file alone.
    const std::vector<VisibobjektBytes> records = MakeVobRecords(set, count, element, unlink);
    if (records.empty()) return Failed("Nicht möglich"_cp);
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Replace))
        return Failed("Die Objektdatei kann nicht angelegt werden: "_cp + path);
    try {
        for (const VisibobjektBytes& r : records) file.Write(r.data(), r.size());
        // Close stands inside the try block so that an error while finishing the file is reported
        // like a failed write.
        file.Close();
    } catch (const RunTimeIOError& e) {
        file.Discard();
        return Failed("Die Objektdatei kann nicht geschrieben werden: "_cp + path + " (" + e.what() + ")");
    }
    TVobResult r;
    r.ok = true;
    r.records = static_cast<int>(records.size());
    r.firstElement = element;
    return r;
}

TVobResult ExportVobFile(bool unlink, VisuDatasets& sets, int group, const std::string& path, int element) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return Failed("Nicht möglich"_cp);
    return ExportVobFile(unlink, *set, sets.ElementCount(group), path, element);
}

// The kinds and the free slots are checked before the first record is copied, so a refusal by
// these checks leaves set and count as they were.
TVobResult ImportVobRecords(const std::vector<VisibobjektBytes>& records, VisuDatensatzSlot& set, int& count) {
    if (records.empty()) return Failed("Die Objektdatei enthält kein Objekt"_cp);
    for (std::size_t k = 0; k < records.size(); ++k)
        if (!IsKnownKind(records[k][0]))
            return Failed("Die Objektdatei ist beschädigt: Datensatz "_cp + std::to_string(k + 1) +
                          " hat den unbekannten Typ " + std::to_string(records[k][0]));
    const int free = CountFreeVisuSlots(set, count);
    if (static_cast<int>(records.size()) > free)
        return Failed("Nicht möglich: die Objektdatei hat "_cp + std::to_string(records.size()) +
                      " Elemente, der Datensatz nur " + std::to_string(free) + " freie Plätze"_cp);
    const int fileCount = static_cast<int>(records.size());
    // Indexed by file record number from 1; entry 0 stays 0, which as a parent means top level.
    std::vector<int> numberOf(static_cast<std::size_t>(fileCount) + 1, 0);
    for (int k = 1; k <= fileCount; ++k) {
        int slot = 0;
        if (!AllocVisuSlot(set, count, slot)) return Failed("Nicht möglich"_cp);  // counted above
        // The slot is filled before the next one is requested, because AllocVisuSlot hands out the
        // first deleted record it finds.
        CopyVisuRecord(ConstVisuRecordSpan(records[static_cast<std::size_t>(k - 1)]),
                       VisuRecord(set, static_cast<std::size_t>(slot)));
        numberOf[static_cast<std::size_t>(k)] = slot;
    }
    // Which file record holds the definition a source number names: the
    // definition that follows the first reference to it.
    std::map<int, int> definitionRecord;
    // Looks one record ahead, so the last record cannot name a definition. emplace keeps the first
    // entry when a later reference carries the same number.
    for (int k = 1; k <= fileCount; ++k) {
        const auto& r = records[static_cast<std::size_t>(k - 1)];
        if (!IsVisuObjektRef(r[0]) || r[1] == 0 || k == fileCount) continue;
        const auto& next = records[static_cast<std::size_t>(k)];
        if (IsVisuObjektDef(next[0]) && GetVisuParent(ConstVisuRecordSpan(next)) == 0)
            definitionRecord.emplace(r[1], k + 1);
    }
    // Needs the complete numberOf, because a definition comes after the reference that shows it.
    // Example: record 1 shows definition 3, record 2 is that definition, and slots 10 and 11 were
    // taken; record 1 gets definition number 11, and components with file parent 2 get parent 11.
    for (int k = 1; k <= fileCount; ++k) {
        auto rec = VisuRecord(set, static_cast<std::size_t>(numberOf[static_cast<std::size_t>(k)]));
        const int p = k == 1 ? 0 : GetVisuParent(rec);
        // An owner must come earlier in the file than its component, as the export writes it.
        // Parent numbers pointing forward, at the record itself or at another kind become 0, and
        // so does the parent of a definition.
        const bool ownerIsDef = p >= 1 && p < k && IsVisuObjektDef(records[static_cast<std::size_t>(p - 1)][0]);
        SetVisuParent(rec, ownerIsDef && !IsVisuObjektDef(rec[0]) ? numberOf[static_cast<std::size_t>(p)] : 0);
        if (IsVisuObjektRef(rec[0])) {
            auto found = definitionRecord.find(rec[1]);
            SetVisuDefNr(rec, found == definitionRecord.end() ? 0 : numberOf[static_cast<std::size_t>(found->second)]);
        }
    }
    CheckVisuHierarchy(set, count);
    TVobResult r;
    r.ok = true;
    r.records = fileCount;
    r.firstElement = numberOf[1];
    return r;
}

TVobResult ImportVobFile(VisuDatensatzSlot& set, int& count, const std::string& path) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read))
        return Failed("Die Objektdatei kann nicht geöffnet werden: "_cp + path);
    std::vector<VisibobjektBytes> records;
    try {
        const std::int64_t size = file.Size();
        // 2280 bytes are 3 records; 2300 bytes leave a remainder of 20 and are refused.
        if (size <= 0 || size % static_cast<std::int64_t>(kVisibobjektSize) != 0)
            return Failed("Die Objektdatei ist beschädigt: "_cp + path + " hat " + std::to_string(size) +
                          " Bytes, keine ganzen Elemente");
        const std::int64_t n = size / static_cast<std::int64_t>(kVisibobjektSize);
        // Tested before the resize, so the file's size cannot demand more memory than a full data
        // set needs.
        if (n > static_cast<std::int64_t>(kMaxVisuElemente))
            return Failed("Nicht möglich: die Objektdatei hat "_cp + std::to_string(n) + " Elemente");
        records.resize(static_cast<std::size_t>(n));
        for (VisibobjektBytes& r : records)
            if (file.Read(r.data(), r.size()) != r.size())
                return Failed("Die Objektdatei kann nicht gelesen werden: "_cp + path);
        file.Close();
    } catch (const RunTimeIOError& e) {
        return Failed("Die Objektdatei kann nicht gelesen werden: "_cp + path + " (" + e.what() + ")");
    }
    // The set is touched only here, after the complete file was read, so a read error changes
    // nothing.
    return ImportVobRecords(records, set, count);
}

TVobResult ImportVobFile(VisuDatasets& sets, int group, const std::string& path) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return Failed("Nicht möglich"_cp);
    // Works on a copy of the count, which goes back to the group only after success.
    int count = sets.ElementCount(group);
    TVobResult r = ImportVobFile(*set, count, path);
    if (r.ok) sets.SetElementCount(group, static_cast<std::uint16_t>(count));
    return r;
}

}  // namespace valdoran
