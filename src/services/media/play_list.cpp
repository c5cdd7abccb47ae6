/*
 * Edits a play list in memory, loads and saves it as one raw block, and turns the list, its run
 * state and a player's state into text. The editing functions check the position, counted from 1,
 * before they touch an entry, because Entry does no check of its own, and they move count along
 * with the entries. Edits reach the disk only through SavePlayList; drawing reads the list and the
 * run state without changing them.
 */
#include "services/media/play_list.h"

#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>

#include "foundation/files/path_map.h"
#include "foundation/files/replace_file.h"
#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

bool InRange(const TPlayList& list, int p) {
    return p >= 1 && p <= list.count;
}

// Only lengthens: a text already as long as the column comes back uncut.
std::string Pad(std::string s, std::size_t column) {
    if (s.size() < column) s.resize(column, ' ');
    return s;
}

// The text placed at a column (counted from 1) of a row.
void At(std::string& row, int column, const std::string& text) {
    // A text that has run past the column is not cut, so the next one follows it directly. A path
    // of 60 characters from column 5 ends at column 64, and a start time meant for column 50 then
    // begins at 65.
    row = Pad(row, static_cast<std::size_t>(column - 1));
    row += text;
}

}  // namespace

bool InsertPlayListEntry(TPlayList& list, int position) {
    // A full list is refused because the loop below writes to entry count + 1, which would lie
    // behind the array.
    if (!InRange(list, position) || list.count >= kPlayListEntries) return false;
    // Runs from the end so that no entry is overwritten before it has been copied. With 3 entries
    // and position 2, entry 3 goes to 4 and 2 to 3; entry 2 stays and now stands twice.
    for (int n = list.count; n >= position; --n) list.Entry(n + 1) = list.Entry(n);
    ++list.count;
    return true;
}

bool DeletePlayListEntry(TPlayList& list, int position) {
    if (!InRange(list, position)) return false;
    for (int n = position; n < list.count; ++n) list.Entry(n) = list.Entry(n + 1);
    // The freed last place is blanked, so a later ChangePlayListEntry at count + 1 starts with an
    // empty path and no old times.
    list.Entry(list.count) = TPlayListEntry{};
    --list.count;
    return true;
}

bool ChangePlayListEntry(TPlayList& list, int position,
                         const std::function<bool(std::string& path)>& choosePath) {
    // Position count + 1 appends. The last test matters for a full list, where count + 1 is 101
    // and has no entry.
    if (position < 1 || position > list.count + 1 || position > kPlayListEntries) return false;
    // The chooser gets a copy of the present path and changes it in place, so a cancel leaves the
    // entry untouched. The entry's start and end times stay as they are.
    std::string path = list.Entry(position).path.str();
    if (!choosePath || !choosePath(path)) return false;
    list.Entry(position).path = path;
    if (position > list.count) list.count = static_cast<std::uint16_t>(position);
    return true;
}

bool LoadPlayList(TPlayList& list, const std::string& path) {
    std::ifstream in(MapPath(path), std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    if (std::filesystem::file_size(MapPath(path), ec) != sizeof(TPlayList) || ec) return false;
    // Read into a block of its own first; the caller's list is replaced only after the size, the
    // read and the count have passed.
    auto read = std::make_unique<TPlayList>();
    if (!in.read(reinterpret_cast<char*>(read.get()), sizeof(TPlayList))) return false;
    if (read->count > kPlayListEntries) return false;
    list = *read;
    return true;
}

bool SavePlayList(const TPlayList& list, const std::string& path) {
    return WriteFileReplacing(path, {reinterpret_cast<const char*>(&list), sizeof list});
}

void StartPlayList(TPlayListRun& run, int entry) {
    // Both flags are set, so the run line reads "Stop:1 Aktiv:1" right after the start. lengthMs
    // keeps its former value.
    run.ended = true;
    run.active = true;
    run.current = entry;
    run.positionMs = 0;
}

std::string PlayListTime(std::int32_t ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000);
}

std::vector<std::string> DrawPlayList(const TPlayList& list, const TPlayListRun& run,
                                      bool appendRow) {
    std::vector<std::string> rows;
    std::string header;
    At(header, 1, "NR");
    At(header, 5, "Pfad");
    At(header, 50, "von");
    At(header, 58, "bis");
    At(header, 64, "Size");
    At(header, 72, "Pos");
    At(header, 80, "Rest");
    rows.push_back(header);
    for (int n = 1; n <= list.count; ++n) {
        const TPlayListEntry& e = list.Entry(n);
        std::string row;
        At(row, 1, std::to_string(n));
        At(row, 5, e.path.str());
        // A time of 0 stands for the beginning or the end of the recording, so its column stays
        // blank.
        if (e.startMs > 0) At(row, 50, PlayListTime(e.startMs));
        if (e.endMs > 0) At(row, 58, PlayListTime(e.endMs));
        if (run.active && n == run.current) {
            At(row, 64, PlayListTime(run.lengthMs));
            At(row, 72, PlayListTime(run.positionMs));
            At(row, 80, PlayListTime(run.lengthMs - run.positionMs));
        }
        rows.push_back(row);
    }
    // The append row carries just the next free number, which is the position ChangePlayListEntry
    // accepts for a new entry.
    if (appendRow) rows.push_back(std::to_string(list.count + 1));
    if (run.active)
        rows.push_back("Nr:" + std::to_string(run.current) + " Stop:" + (run.ended ? "1" : "0") +
                       " Aktiv:" + (run.active ? "1" : "0"));
    return rows;
}

std::string MediaModeName(int mode) {
    static const char* kNames[] = {"NotReady", "Stopped", "Playing", "Recording", "Seeking", "Paused", "Open"};
    // The mode is the index into the table, so the order of the names must not change. Other
    // numbers are shown with their value, 9 as " unbekannt 9".
    if (mode >= 0 && mode <= 6) return kNames[mode];
    return " unbekannt " + std::to_string(mode);
}

std::string MediaNotifyName(int notify) {
    static const char* kNames[] = {"OK", "Superseded", "Aborted", "Fehler"};
    if (notify >= 0 && notify <= 3) return kNames[notify];
    return " unbekannt";
}

std::string MediaDeviceTypeName(int type) {
    static const char* kNames[] = {"Auto",    "AVIVideo", "CDAudio", "DAT",       "DigitalVideo",
                                   "MMMovie", "Other",    "Overlay", "Scanner",   "Sequencer",
                                   "VCR",     "Videodisc", "WaveAudio"};
    if (type >= 0 && type <= 12) return kNames[type];
    return " unbekannt";
}

std::string MediaTimeFormatName(int format) {
    static const char* kNames[] = {"Milliseconds", "HMS",     "MSF",         "Frames",
                                   "SMPTE24",      "SMPTE25", "SMPTE30",     "SMPTE30Drop",
                                   "Bytes",        "Samples", "TMSF"};
    if (format >= 0 && format <= 10) return kNames[format];
    return " unbekannt";
}

std::string MediaNotifyLine(int number, const TMediaPlayerState& p, int notify,
                            const std::string& lastPath) {
    return "Noti:" + std::to_string(number) + " Tag=" + std::to_string(p.tag) +
           " Mode=" + MediaModeName(p.mode) + " Pos=" + std::to_string(p.positionMs) + "/" +
           std::to_string(p.lengthMs) + " " + MediaNotifyName(notify) + " " + lastPath;
}

std::string MediaStatusText(const TMediaPlayerState& p) {
    std::string t;
    auto line = [&t](const char* label, const std::string& value) {
        // The longest label, "TrackPosition:", has 14 characters, so each value keeps at least one
        // space before it.
        t += Pad(label, 15) + value + "\r\n";
    };
    line("Tracks:", std::to_string(p.tracks));
    if (p.tracks > 0) {
        line("TrackLength:", std::to_string(p.trackLength));
        line("TrackPosition:", std::to_string(p.trackPosition));
    }
    line("Frames:", std::to_string(p.frames));
    line("Start:", std::to_string(p.start));
    line("Length:", std::to_string(p.lengthMs));
    line("Position:", std::to_string(p.positionMs));
    line("StartPos:", std::to_string(p.startPos));
    line("EndPos:", std::to_string(p.endPos));
    line("DeviceID:", std::to_string(p.deviceId));
    line("TimeFormat:", std::to_string(p.timeFormat) + " " + MediaTimeFormatName(p.timeFormat));
    line("Mode:", std::to_string(p.mode));
    line("DeviceType:", MediaDeviceTypeName(p.deviceType));
    t += "\r\n";
    return t;
}

}  // namespace valdoran
