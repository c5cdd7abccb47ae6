#pragma once
// The media player: sound files played and recorded through SDL2's audio
// devices, MIDI files rendered by fluidsynth with a General MIDI soundfont
// and played as sound, phrases of WAV recordings played word after word.
// Videos have no player here: a video play says so and plays nothing.
//
// Nothing waits on the program's thread: a play hands its samples to the
// audio device and returns; the idle check (IdleMediaCheck, from the
// event loop) notices the end, reports it and frees the player. A play
// "with waiting" goes behind the plays waited for before it, in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/target_services.h"
#include "services/media/play_list.h"

namespace valdoran {

// One play or recording.
class TMediaPlayer {
  public:
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    int tag = 0;  // 10 play, 11 record, 20 the play list's; above 1 the element to report to
    std::string fileName;
    // Runs at the end of a notified play with the notify value (0 OK).
    std::function<void(TMediaPlayer&, int)> onNotify;
    bool notify = false;

    // 0 NotReady, 1 Stopped, 2 Playing, 3 Recording, 6 Open.
    int Mode();
    std::int32_t PositionMs();
    std::int32_t LengthMs() const { return lengthMs_; }
    TMediaPlayerState State();
    void Stop();

  private:
    friend struct TMediaAccess;
    TMediaPlayer() = default;
    std::uint32_t device_ = 0;
    bool capture_ = false;
    int mode_ = 0;
    std::int32_t lengthMs_ = 0;
    std::int32_t startMs_ = 0;
    double bytesPerMs_ = 0;
    std::uint32_t queued_ = 0;
    std::vector<std::uint8_t> recorded_;
    std::uint32_t recordLimit_ = 0;
    int recordFreq_ = 0;
    // The format the device plays.
    int freq_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
};
using TMediaPlayerRef = std::unique_ptr<TMediaPlayer>;

// The module's state.
struct TMediaPlayerModuleState {
    int runningPlays = 0;
    int playState = 0;  // 0 none, 1 playing, 2 recording
    bool videoRunning = false;
    std::string lastPath;
    int traceLevel = 0;
    bool traceFlag = false;  // missing files are reported
    bool waitForMedia = false;
    std::string soundFont;   // the General MIDI soundfont for MIDI files
    // Players of the plays with waiting, in order, and the detached ones
    // that end by themselves.
    std::vector<TMediaPlayerRef> waiting;
    // The end of a play reported with tag 1: the project's end-report
    // variable; with a tag above 1: that visualisation element.
    std::function<void(int tag)> endAction;
    // Shows a line in the status bar (panel 3).
    std::function<void(const std::string&)> statusLine;
    TPlayListRun playList;
};
TMediaPlayerModuleState& MediaPlayerState();

// Result codes of recording.
inline constexpr int kRecordOk = 0;
inline constexpr int kRecordOpenFailed = 4;
inline constexpr int kRecordCannot = 5;
inline constexpr int kRecordFailed = 8;

// Opens the file into a new player of the tag (the one in `player` freed
// first) and plays start..end (ms; end <= 0: to the end). False when the
// file could not be opened or decoded.
bool OpenAndPlayMedia(TMediaPlayerRef& player, int tag, const std::string& path, std::int32_t startMs,
                      std::int32_t endMs, bool notify);
bool PlayMediaFileNotify(int traceLevel, int tag, std::int32_t startMs, std::uint8_t& failed,
                         TMediaPlayerRef& player, const std::string& path,
                         std::function<void(TMediaPlayer&, int)> handler, std::int32_t endMs);
// Plays behind the plays waited for before; 255 when no player could be made.
int PlayMediaFileWait(int traceLevel, int tag, std::int32_t startMs, const std::string& path,
                      std::int32_t endMs);
void PlayMediaFile(int traceLevel, int tag, std::int32_t startMs, const std::string& path,
                   std::int32_t endMs);
bool PlayMediaEntry(int traceLevel, TMediaPlayerRef& player, const TPlayListEntry& entry,
                    std::function<void(TMediaPlayer&, int)> handler);
// The first word of the phrase after the folder names the recordings'
// folder, every further word a recording word + ".WAV", played in order.
void PlayWavPhrase(const std::string& folder, const std::string& phrase);
int RecordMedia(int traceLevel, bool wait, int& result, std::string& status, TMediaPlayerRef& player,
                std::uint32_t lengthMs, const std::string& path,
                std::function<void(TMediaPlayer&, int)> handler);
int RecordMediaNotify(int traceLevel, int& result, std::string& status, TMediaPlayerRef& player,
                      std::uint32_t lengthMs, const std::string& path,
                      std::function<void(TMediaPlayer&, int)> handler);
void StopMediaPlayer(bool free, TMediaPlayerRef& player);
void EndMediaPlayer(TMediaPlayerRef& player);
void StopAndFreeMedia(TMediaPlayerRef& player);
// Videos: says that there is no video player; false.
bool PlayAviInControl(int traceLevel, const std::string& path);
void EndNotifiedMedia(TMediaPlayerRef& player, int notifyValue);
void MediaEndAction(int tag);
void ShowMediaStatus(TMediaPlayerRef& player);
bool MediaBusyCheck(TMediaPlayerRef& player);
// The idle check: stopped players end with their report; the waited plays
// that have ended are freed. Returns whether a play still runs.
bool IdleMediaCheck(TMediaPlayerRef& player);
void IdlePlayListCheck(TMediaPlayerRef& player);
void PlayListNotify(TMediaPlayerRef& player);

// Samples of speech (16-bit mono) played on the program's speech device,
// behind what it still plays; false when no audio device opens.
bool PlaySpeechSamples(int sampleRate, const std::vector<std::int16_t>& samples);

// The samples a MIDI file gives (44100 Hz, 16-bit stereo), empty when it
// cannot be rendered.
std::vector<std::int16_t> RenderMidiFile(const std::string& path, const std::string& soundFont);

// The routines' media player (playmidi, playmidiwait, RecordWav, StopMidi,
// the phrases of spoken numbers).
class TMediaService : public IMediaPlayer {
  public:
    bool PlayMediaFileNotify(const std::string& fileName, std::int32_t from, std::int32_t to,
                             std::function<void()> onEnd) override;
    bool PlayMediaFile(const std::string& fileName, std::int32_t from, std::int32_t to) override;
    bool RecordMediaFileNotify(const std::string& fileName, std::uint32_t ms,
                               std::function<void()> onEnd) override;
    void PlayWavPhrase(const std::string& prefix, const std::string& phrase) override;
    bool PlayerExists() override { return player_ != nullptr; }
    void StopMediaPlayer(bool close) override;
    // From the event loop.
    bool Idle() { return IdleMediaCheck(player_); }

  private:
    TMediaPlayerRef player_;
};

}  // namespace valdoran
