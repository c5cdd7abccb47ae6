#pragma once
// The play list of the "Play list" view: up to 100 audio entries with a
// start and an end time each, stored as ".pll" files (the whole record as
// one block), its editing, its rows and its run state; and the texts the
// media player writes about a player.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kPlayListEntries = 100;

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TPlayListEntry {
    TShortStr<255> path;        // 0
    std::uint8_t further256[81];
    std::int32_t startMs;       // 337: 0 from the beginning
    std::int32_t endMs;         // 341: 0 to the end
};
struct VALDORAN_PACKED TPlayList {
    std::uint16_t count;        // 0..100
    TPlayListEntry entries[kPlayListEntries];  // entry n at 2 + 345 (n - 1)

    TPlayListEntry& Entry(int n) { return entries[n - 1]; }
    const TPlayListEntry& Entry(int n) const { return entries[n - 1]; }
};
VALDORAN_PACKED_END
static_assert(sizeof(TPlayListEntry) == 345);
static_assert(offsetof(TPlayListEntry, startMs) == 337);
static_assert(offsetof(TPlayListEntry, endMs) == 341);
static_assert(sizeof(TPlayList) == 34502);
static_assert(offsetof(TPlayList, entries) == 2);

// Entries p..count move one place down and entry p is copied into the new
// place; nothing for a p outside 1..count or a full list.
bool InsertPlayListEntry(TPlayList& list, int position);
// Entries after p move up; nothing for a p outside 1..count.
bool DeletePlayListEntry(TPlayList& list, int position);
// Entry p (1..count + 1) takes the path the chooser gives ("Audio-File",
// "Change entry"); beyond the count the count becomes p. False when
// cancelled or p is outside.
bool ChangePlayListEntry(TPlayList& list, int position,
                         const std::function<bool(std::string& path)>& choosePath);
// One block of 34502 bytes; a file of another size or a count above 100 is
// refused and the list stays as it was.
bool LoadPlayList(TPlayList& list, const std::string& path);
// Through a temporary file and a rename.
bool SavePlayList(const TPlayList& list, const std::string& path);

// The run state of the list.
struct TPlayListRun {
    int current = 0;     // entry played, 0 none
    bool ended = false;  // the entry played has ended
    bool active = false;
    std::int32_t positionMs = 0;
    std::int32_t lengthMs = 0;
};
void StartPlayList(TPlayListRun& run, int entry);

// Seconds, "." and the rest of the milliseconds without leading zeros:
// 1005 ms gives "1.5".
std::string PlayListTime(std::int32_t ms);
// The rows of the view: the header, one per entry (the entry played with
// its length, position and rest), the append row when asked, the run line
// while the list runs.
std::vector<std::string> DrawPlayList(const TPlayList& list, const TPlayListRun& run,
                                      bool appendRow);

// The names of a player's mode, notification, device type and time format.
std::string MediaModeName(int mode);
std::string MediaNotifyName(int notify);
std::string MediaDeviceTypeName(int type);
std::string MediaTimeFormatName(int format);

// What a player reports of itself.
struct TMediaPlayerState {
    int tag = 0;
    int mode = 0;
    std::int32_t positionMs = 0;
    std::int32_t lengthMs = 0;
    int tracks = 0;
    std::int32_t trackLength = 0, trackPosition = 0;
    std::int32_t frames = 0, start = 0, startPos = 0, endPos = 0;
    int deviceId = 0, timeFormat = 0, deviceType = 0;
};
// "Noti:" n " Tag=" tag " Mode=" mode " Pos=" position "/" length " "
// notify " " the file last opened.
std::string MediaNotifyLine(int number, const TMediaPlayerState& player, int notify,
                            const std::string& lastPath);
// The status lines, each label padded to 15 characters, an empty line last.
std::string MediaStatusText(const TMediaPlayerState& player);

}  // namespace valdoran
