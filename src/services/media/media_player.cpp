/*
 * Plays and records sound through SDL: a file is decoded into memory as a whole, WAV by SDL and
 * MIDI by FluidSynth, and then queued on a device. A play either fills a player reference held by
 * the caller, with a handler for its end, or joins the shared waiting list, where sounds can
 * follow one another on one device. No callback reports an end; Mode notices it when asked, so
 * IdleMediaCheck has to be run again and again. Counters, last path and play list live in one
 * shared state, and FreePlayer takes back what a started play counted there.
 */
#include "services/media/media_player.h"

#include <SDL2/SDL.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/files/path_map.h"
#include "foundation/messages/media.h"
#include "foundation/files/replace_file.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

constexpr int kMidiRate = 44100;
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// SDL audio is started on the first call only and the answer is kept, so a failed start stays
// failed for the rest of the run.
bool AudioReady() {
    static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The text after the last dot, in capitals and without the dot: song.mid gives MID. A path without
// a dot gives an empty string.
std::string Extension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : Upper(path.substr(dot + 1));
}

bool IsMidi(const std::string& path) {
    const std::string e = Extension(path);
    return e == "MID" || e == "MIDI" || e == "RMI";
}

bool IsVideo(const std::string& path) {
    const std::string e = Extension(path);
    return e == "AVI" || e == "MPG" || e == "MPEG" || e == "MP4" || e == "WMV";
}

// Decoded sound: its format and bytes.
struct TSound {
    SDL_AudioSpec spec{};
    std::vector<std::uint8_t> bytes;
};

// The extension decides the decoder, not the content: MIDI names are rendered to 16-bit stereo,
// everything else is read as WAV. After false the contents of out must not be used.
bool LoadSound(const std::string& path, TSound& out) {
    const std::string file = MapPath(path);
    if (IsMidi(path)) {
        const std::string font =
            MediaPlayerState().soundFont.empty() ? kDefaultSoundFont : MediaPlayerState().soundFont;
        // Gets the path as it came, because RenderMidiFile maps it itself.
        const std::vector<std::int16_t> samples = RenderMidiFile(path, font);
        if (samples.empty()) return false;
        out.spec = {};
        out.spec.freq = kMidiRate;
        out.spec.format = AUDIO_S16LSB;
        out.spec.channels = 2;
        out.spec.samples = 4096;
        out.bytes.assign(reinterpret_cast<const std::uint8_t*>(samples.data()),
                         reinterpret_cast<const std::uint8_t*>(samples.data() + samples.size()));
        return true;
    }
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &out.spec, &buffer, &length) == nullptr) return false;
    // Copied because SDL owns the buffer, which has to go back through SDL_FreeWAV.
    out.bytes.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return true;
}

// The sound converted to the format `to`.
bool ConvertSound(TSound& s, const SDL_AudioSpec& to) {
    if (s.spec.format == to.format && s.spec.channels == to.channels && s.spec.freq == to.freq) return true;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, s.spec.format, s.spec.channels, s.spec.freq, to.format, to.channels,
                          to.freq) < 0)
        return false;
    cvt.len = static_cast<int>(s.bytes.size());
    // SDL converts in place and may need len_mult times the input as working room; afterwards
    // len_cvt tells how many of these bytes are sound.
    std::vector<std::uint8_t> work(s.bytes.size() * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), s.bytes.data(), s.bytes.size());
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    work.resize(static_cast<std::size_t>(cvt.len_cvt));
    s.bytes = std::move(work);
    s.spec.format = to.format;
    s.spec.channels = to.channels;
    s.spec.freq = to.freq;
    return true;
}

std::string Trimmed(std::string s) {
    TrimStr(s);
    return s;
}

// Stays a fraction because many formats have no whole number of bytes per millisecond: 44100 Hz
// stereo in 16 bits gives 44100 * 2 * 2 / 1000 = 176.4.
double BytesPerMs(const SDL_AudioSpec& spec) {
    return spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8) / 1000.0;
}

// Level 2 and above reports each traced step, level 1 failures only, level 0 nothing.
void Trace(int level, const std::string& step, bool ok) {
    if (level >= 2) ShowMeldung(step + (ok ? " ok" : std::string(" Fehler:") + SDL_GetError()));
    else if (level == 1 && !ok) ShowMeldung(step + " Fehler:" + SDL_GetError());
}

// The counterpart of the counting done when a play or recording starts. An empty reference changes
// nothing, so freeing twice does not count down twice, and the counter never falls below 0.
void FreePlayer(TMediaPlayerRef& player) {
    if (!player) return;
    player.reset();
    TMediaPlayerModuleState& s = MediaPlayerState();
    s.runningPlays = std::max(0, s.runningPlays - 1);
    s.playState = 0;
    s.videoRunning = false;
}

}  // namespace

// The device work behind the player: opening, queueing, capturing and writing. Counting in the
// shared state is left to the callers, which do it only after Play or Record returned true.
struct TMediaAccess {
    static TMediaPlayerRef Make(int tag) {
        TMediaPlayerRef p(new TMediaPlayer());
        p->tag = tag;
        return p;
    }
    // Opens a device for the sound and queues start..end of it.
    static bool Play(TMediaPlayer& p, TSound sound, std::int32_t startMs, std::int32_t endMs) {
        if (!AudioReady()) return false;
        SDL_AudioSpec obtained{};
        // With no format changes allowed, SDL converts internally if the hardware differs. The
        // device therefore takes exactly the format of the sound, and all byte arithmetic can rest
        // on sound.spec instead of obtained.
        p.device_ = SDL_OpenAudioDevice(nullptr, 0, &sound.spec, &obtained, 0);
        if (p.device_ == 0) return false;
        p.bytesPerMs_ = BytesPerMs(sound.spec);
        const std::int32_t length = static_cast<std::int32_t>(sound.bytes.size() / p.bytesPerMs_);
        p.lengthMs_ = length;
        const std::int32_t start = std::clamp(startMs, 0, length);
        // An end of 0 or less means the end of the sound. Both marks are held inside it and the
        // end never lies before the start: for a sound of 5000 ms, start 6000 becomes 5000 and
        // nothing is queued.
        const std::int32_t end = endMs > 0 ? std::clamp(endMs, start, length) : length;
        const std::size_t frame = static_cast<std::size_t>(sound.spec.channels * (SDL_AUDIO_BITSIZE(sound.spec.format) / 8));
        auto offset = [&](std::int32_t ms) {
            // Rounded down to a whole frame, else the channels or the halves of a sample would be
            // swapped. With 176.4 bytes per ms and 4-byte frames, 5 ms gives 882, cut to 880.
            std::size_t at = static_cast<std::size_t>(ms * p.bytesPerMs_);
            return std::min(at - at % frame, sound.bytes.size());
        };
        // To the end: every byte, not what whole milliseconds cover.
        const std::size_t from = offset(start);
        const std::size_t to = endMs <= 0 || endMs >= length ? sound.bytes.size() : offset(end);
        p.startMs_ = start;
        p.queued_ = static_cast<std::uint32_t>(to - from);
        if (to > from && SDL_QueueAudio(p.device_, sound.bytes.data() + from, p.queued_) != 0) return false;
        // SDL opens devices paused; the sound starts here, after the queue has been filled, so
        // that Mode does not take an empty queue for the end.
        SDL_PauseAudioDevice(p.device_, 0);
        p.freq_ = sound.spec.freq;
        p.format_ = sound.spec.format;
        p.channels_ = sound.spec.channels;
        p.mode_ = 2;
        return true;
    }
    // The whole sound queued behind what the device still plays.
    static bool Append(TMediaPlayer& p, TSound& sound) {
        SDL_AudioSpec to{};
        to.freq = p.freq_;
        to.format = p.format_;
        to.channels = static_cast<Uint8>(p.channels_);
        // The device's format is fixed once it is open, so the new sound has to be brought to it.
        if (!ConvertSound(sound, to)) return false;
        if (SDL_QueueAudio(p.device_, sound.bytes.data(), static_cast<Uint32>(sound.bytes.size())) != 0)
            return false;
        // Both totals grow with the queue, so PositionMs runs on across the joined sounds instead
        // of starting again at 0.
        p.queued_ += static_cast<std::uint32_t>(sound.bytes.size());
        p.lengthMs_ += static_cast<std::int32_t>(sound.bytes.size() / p.bytesPerMs_);
        return true;
    }
    static bool Record(TMediaPlayer& p, std::uint32_t lengthMs) {
        if (!AudioReady()) return false;
        SDL_AudioSpec want{};
        want.freq = 11025;
        want.format = AUDIO_U8;
        want.channels = 1;
        want.samples = 512;
        SDL_AudioSpec obtained{};
        p.device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &obtained, 0);
        if (p.device_ == 0) return false;
        p.capture_ = true;
        p.recordFreq_ = want.freq;
        p.bytesPerMs_ = BytesPerMs(want);
        // The length becomes a byte limit: 2000 ms at 11025 Hz, mono and 8 bits, are 2000 * 11.025
        // = 22050 bytes.
        p.recordLimit_ = static_cast<std::uint32_t>(lengthMs * p.bytesPerMs_);
        p.lengthMs_ = static_cast<std::int32_t>(lengthMs);
        SDL_PauseAudioDevice(p.device_, 0);
        p.mode_ = 3;
        return true;
    }
    // Takes what the capture device has; true when the recording is complete.
    static bool Capture(TMediaPlayer& p) {
        std::uint8_t buffer[4096];
        while (p.recorded_.size() < p.recordLimit_) {
            const Uint32 got = SDL_DequeueAudio(p.device_, buffer, sizeof buffer);
            // An empty device queue ends the round, not the recording; the next call goes on from
            // here.
            if (got == 0) break;
            p.recorded_.insert(p.recorded_.end(), buffer, buffer + got);
        }
        // The last block may overshoot the limit. With a limit of 22050, five full blocks give
        // 20480 and a sixth up to 24576, which is cut back to 22050.
        if (p.recorded_.size() >= p.recordLimit_) p.recorded_.resize(p.recordLimit_);
        return p.recorded_.size() >= p.recordLimit_;
    }
    // The recording as an 8-bit mono WAV file, through a temporary file.
    static bool WriteRecording(TMediaPlayer& p) {
        SDL_AudioSpec spec{};
        spec.freq = p.recordFreq_;
        const std::uint32_t n = static_cast<std::uint32_t>(p.recorded_.size());
        // Packed, so that the struct can be written out as the 44 header bytes. The size field
        // counts what follows its own end, hence 36 + n; at one byte per frame the byte rate
        // equals the sample rate.
        struct Header {
            char riff[4];
            std::uint32_t size;
            char wave[4], fmt[4];
            std::uint32_t fmtSize;
            std::uint16_t format, channels;
            std::uint32_t rate, byteRate;
            std::uint16_t align, bits;
            char data[4];
            std::uint32_t dataSize;
        } __attribute__((packed)) h{{'R', 'I', 'F', 'F'}, 36 + n, {'W', 'A', 'V', 'E'}, {'f', 'm', 't', ' '},
                                    16, 1, 1, static_cast<std::uint32_t>(spec.freq),
                                    static_cast<std::uint32_t>(spec.freq), 1, 8, {'d', 'a', 't', 'a'}, n};
        static_assert(sizeof(Header) == 44);
        std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
        bytes.append(reinterpret_cast<const char*>(p.recorded_.data()), n);
        return WriteFileReplacing(p.fileName, bytes);
    }
};

// --- the player ---------------------------------------------------------------------

TMediaPlayer::~TMediaPlayer() {
    // Device 0 means that none was opened. Closing also drops whatever is still queued.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

// Asking also moves the state on. A play (2) whose queue has run empty becomes stopped (1); a
// recording (3) collects what the device holds and, once it reaches its limit, is paused, written
// to its file and stopped. A recording that nobody asks about therefore neither collects data nor
// ends.
int TMediaPlayer::Mode() {
    if (mode_ == 2 && SDL_GetQueuedAudioSize(device_) == 0) mode_ = 1;
    if (mode_ == 3 && TMediaAccess::Capture(*this)) {
        SDL_PauseAudioDevice(device_, 1);
        TMediaAccess::WriteRecording(*this);
        mode_ = 1;
    }
    return mode_;
}

std::int32_t TMediaPlayer::PositionMs() {
    if (device_ == 0 || bytesPerMs_ <= 0) return 0;
    if (capture_) return static_cast<std::int32_t>(recorded_.size() / bytesPerMs_);
    const std::uint32_t left = SDL_GetQueuedAudioSize(device_);
    // Played is what was queued less what is left: start 1000, 176400 bytes queued and 88200 left
    // at 176.4 per ms give 1000 + 500 = 1500. The min keeps the unsigned difference from wrapping.
    // After Stop the emptied queue counts as played, so the position is then the end of the queued
    // part.
    return startMs_ + static_cast<std::int32_t>((queued_ - std::min(left, queued_)) / bytesPerMs_);
}

TMediaPlayerState TMediaPlayer::State() {
    TMediaPlayerState s;
    s.tag = tag;
    // Asked before the position, because for a recording Mode first takes in the bytes from which
    // PositionMs is reckoned.
    s.mode = Mode();
    s.positionMs = PositionMs();
    s.lengthMs = lengthMs_;
    s.deviceId = static_cast<int>(device_);
    s.deviceType = capture_ ? 12 : IsMidi(fileName) ? 9 : 12;
    return s;
}

void TMediaPlayer::Stop() {
    if (device_ == 0) return;
    // A recording stopped early is still saved: the device is paused, its remaining bytes are
    // fetched and the file is written. One that reached its limit is already in mode 1 and is not
    // written again.
    if (capture_ && mode_ == 3) {
        SDL_PauseAudioDevice(device_, 1);
        TMediaAccess::Capture(*this);
        TMediaAccess::WriteRecording(*this);
    }
    SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, 1);
    mode_ = 1;
}

// --- module ---------------------------------------------------------------------------

TMediaPlayerModuleState& MediaPlayerState() {
    static TMediaPlayerModuleState state;
    return state;
}

bool OpenAndPlayMedia(TMediaPlayerRef& player, int tag, const std::string& path, std::int32_t startMs,
                      std::int32_t endMs, bool notify) {
    // The previous play ends before the new file is even read, so after a failure the reference is
    // empty and not still the old player.
    FreePlayer(player);
    TMediaPlayerModuleState& s = MediaPlayerState();
    s.lastPath = path;
    TSound sound;
    if (!LoadSound(path, sound)) return false;
    player = TMediaAccess::Make(tag);
    player->fileName = path;
    player->notify = notify;
    if (!TMediaAccess::Play(*player, std::move(sound), startMs, endMs)) {
        // Reset directly and not through FreePlayer, since this play has not been counted yet.
        player.reset();
        return false;
    }
    s.playState = 1;
    ++s.runningPlays;
    return true;
}

// Returns true only when the play runs. failed becomes 1 when the file could not be loaded or its
// device not started; a missing handler or a video returns false with failed at 0 and leaves
// player as it was.
bool PlayMediaFileNotify(int traceLevel, int tag, std::int32_t startMs, std::uint8_t& failed,
                         TMediaPlayerRef& player, const std::string& path,
                         std::function<void(TMediaPlayer&, int)> handler, std::int32_t endMs) {
    failed = 0;
    if (!handler) {
        if (traceLevel > 0) ShowMeldung("Notiproc=nil");
        return false;
    }
    if (IsVideo(path)) return PlayAviInControl(traceLevel, path);
    if (!OpenAndPlayMedia(player, tag, path, startMs, endMs, true)) {
        failed = 1;
        Trace(traceLevel, "open", false);
        return false;
    }
    // Attaching the handler after the start loses no end, because the end is found by polling and
    // not by a callback from SDL.
    player->onNotify = std::move(handler);
    Trace(traceLevel, "play", true);
    return true;
}

namespace {

// A decoded sound played behind the play waited for last: on its device
// while that still plays, else on a device of its own.
int PlayLoadedWait(int traceLevel, int tag, std::int32_t startMs, const std::string& path, TSound sound,
                   std::int32_t endMs) {
    TMediaPlayerModuleState& s = MediaPlayerState();
    // Only a whole sound may be appended, as Append knows no start or end mark. A refused append
    // leaves the sound playable, converted or not, and the code below gives it its own device. An
    // appended sound is not counted in runningPlays: it shares a player that is freed, and counted
    // down, only once.
    if (startMs <= 0 && endMs <= 0 && !s.waiting.empty() && s.waiting.back()->Mode() == 2 &&
        TMediaAccess::Append(*s.waiting.back(), sound))
        return 0;
    TMediaPlayerRef player = TMediaAccess::Make(tag);
    player->fileName = path;
    if (!TMediaAccess::Play(*player, std::move(sound), startMs, endMs)) {
        Trace(traceLevel, "play", false);
        return 255;
    }
    ++s.runningPlays;
    s.playState = 1;
    s.waiting.push_back(std::move(player));
    return 0;
}

}  // namespace

// Does not block: it returns 0 as soon as the sound is queued, or 255 on failure. The player stays
// in the waiting list until IdleMediaCheck finds it finished and frees it.
int PlayMediaFileWait(int traceLevel, int tag, std::int32_t startMs, const std::string& path,
                      std::int32_t endMs) {
    TMediaPlayerModuleState& s = MediaPlayerState();
    if (IsVideo(path)) return PlayAviInControl(traceLevel, path) ? 0 : 255;
    TSound sound;
    s.lastPath = path;
    if (!LoadSound(path, sound)) {
        Trace(traceLevel, "open", false);
        return 255;
    }
    return PlayLoadedWait(traceLevel, tag, startMs, path, std::move(sound), endMs);
}

void PlayMediaFile(int traceLevel, int tag, std::int32_t startMs, const std::string& path,
                   std::int32_t endMs) {
    // Tested beforehand so that a missing file is passed over silently unless traceFlag is set.
    // The result of the play itself is dropped.
    if (!std::filesystem::exists(MapPath(path))) {
        if (MediaPlayerState().traceFlag) ShowMeldung(path + " not found");
        return;
    }
    PlayMediaFileWait(traceLevel, tag, startMs, path, endMs);
}

bool PlayMediaEntry(int traceLevel, TMediaPlayerRef& player, const TPlayListEntry& entry,
                    std::function<void(TMediaPlayer&, int)> handler) {
    std::uint8_t failed = 0;
    // Read before the call, which frees the old player; the next entry thus keeps the tag of the
    // one before, and the first gets 10.
    const int tag = player ? player->tag : 10;
    return PlayMediaFileNotify(traceLevel, tag, entry.startMs, failed, player, entry.path.str(),
                               std::move(handler), entry.endMs);
}

// The phrase's first word belongs to the file name of each further word: folder snd/ and phrase
// "de eins zwei" play snd/deeins.WAV and then snd/dezwei.WAV. Without a blank there are no words
// to speak and nothing is played.
void PlayWavPhrase(const std::string& folder, const std::string& phrase) {
    const std::size_t blank = phrase.find(' ');
    const std::string base = Trimmed(folder + phrase.substr(0, blank));
    if (blank == std::string::npos) return;
    // Every word decoded first and joined into one sound, so that no gap
    // opens between two words while the next one is read.
    TSound joined;
    std::string first;
    std::size_t at = blank;
    while ((at = phrase.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = phrase.find(' ', at);
        const std::string word = Trimmed(phrase.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // After the last word this is npos, from which the next search finds nothing, and the loop
        // ends.
        at = end;
        if (word.empty()) continue;
        const std::string file = base + word + ".WAV";
        TSound sound;
        if (!std::filesystem::exists(MapPath(file)) || !LoadSound(file, sound)) {
            if (MediaPlayerState().traceFlag) ShowMeldung(file + " not found");
            continue;
        }
        // The first word found sets the format for the whole phrase and later ones are converted
        // to it. Missing words and those that cannot be converted are left out while the rest is
        // still spoken.
        if (first.empty()) {
            first = file;
            joined = std::move(sound);
        } else if (ConvertSound(sound, joined.spec)) {
            joined.bytes.insert(joined.bytes.end(), sound.bytes.begin(), sound.bytes.end());
        }
    }
    // With no start or end mark the phrase can join a sound still playing, so phrases called in
    // quick succession follow one another instead of overlapping.
    if (!first.empty()) PlayLoadedWait(0, 0, 0, first, std::move(joined), -1);
}

// The returned code is also stored in result; status is written only on failure. After a failure
// player is empty, after success it holds the running recording, whose file appears only when Mode
// or Stop writes it. The handler is optional here.
int RecordMedia(int traceLevel, bool /*wait*/, int& result, std::string& status, TMediaPlayerRef& player,
                std::uint32_t lengthMs, const std::string& path,
                std::function<void(TMediaPlayer&, int)> handler) {
    FreePlayer(player);
    result = kRecordOk;
    if (IsMidi(path)) {
        // A MIDI file holds notes, not sound: no device records it.
        result = kRecordCannot;
        status = "CanRecord: Nein";
    } else {
        player = TMediaAccess::Make(11);
        player->fileName = path;
        if (!TMediaAccess::Record(*player, lengthMs)) {
            result = kRecordOpenFailed;
            status = std::string("open Fehler:") + SDL_GetError();
            player.reset();
        } else {
            TMediaPlayerModuleState& s = MediaPlayerState();
            // State and counter change only once the device is recording, so the failure paths
            // have nothing to take back.
            s.playState = 2;
            ++s.runningPlays;
            if (handler) {
                player->notify = true;
                player->onNotify = std::move(handler);
            }
        }
    }
    if (traceLevel >= 1) ShowMeldung("Recordmidistart Fehler=" + std::to_string(result));
    return result;
}

// Here the handler is required: without one the call ends with kRecordFailed and an existing
// player is left running.
int RecordMediaNotify(int traceLevel, int& result, std::string& status, TMediaPlayerRef& player,
                      std::uint32_t lengthMs, const std::string& path,
                      std::function<void(TMediaPlayer&, int)> handler) {
    if (!handler) {
        if (traceLevel > 0) ShowMeldung("notiproc=nil");
        result = kRecordFailed;
        return result;
    }
    return RecordMedia(traceLevel, false, result, status, player, lengthMs, path, std::move(handler));
}

void EndMediaPlayer(TMediaPlayerRef& player) {
    if (!player) return;
    if (player->notify) {
        player->notify = false;
        // A notifying player that still runs is stopped first, which also saves a recording in
        // progress. One without notify goes straight to FreePlayer.
        if (player->Mode() != 1) player->Stop();
    }
    FreePlayer(player);
}

// With free the player is gone afterwards and its handler is not called. Without it the player
// stays in mode 1, and an IdleMediaCheck on the same reference then treats it as ended and calls
// the handler.
void StopMediaPlayer(bool free, TMediaPlayerRef& player) {
    if (!player) return;
    if (player->tag == 11) ShowMeldung("recordstop");
    player->Stop();
    if (free) EndMediaPlayer(player);
}

// Unlike EndMediaPlayer this stops the player whether or not it notifies, so a running recording
// is saved in either case. The end action is not called.
void StopAndFreeMedia(TMediaPlayerRef& player) {
    if (!player) return;
    player->notify = false;
    player->Stop();
    FreePlayer(player);
}

// Shows its message at each trace level and returns false, so callers treat a video as a play that
// did not start.
bool PlayAviInControl(int traceLevel, const std::string& path) {
    (void)traceLevel;
    ShowMeldung("Videowiedergabe nicht verfügbar: "_cp + path);
    return false;
}

void MediaEndAction(int tag) {
    if (MediaPlayerState().endAction) MediaPlayerState().endAction(tag);
}

void EndNotifiedMedia(TMediaPlayerRef& player, int notifyValue) {
    if (!player) return;
    const int tag = player->tag;
    // Tag and report are settled before EndMediaPlayer, which clears notify and frees the player.
    // A notifyValue of 4 or more, or a tag of 0, ends the play without the end action.
    const bool report = notifyValue < 4 && player->notify && tag > 0;
    EndMediaPlayer(player);
    if (report) MediaEndAction(tag);
}

void ShowMediaStatus(TMediaPlayerRef& player) {
    TMediaPlayerModuleState& s = MediaPlayerState();
    if (s.runningPlays <= 0 || !player || player->tag <= 0 || !s.statusLine) return;
    s.statusLine(MediaNotifyLine(0, player->State(), 0, s.lastPath));
}

// True means the caller may go on. False comes only while waiting is switched on and this player
// still runs; the first true also switches the waiting off.
bool MediaBusyCheck(TMediaPlayerRef& player) {
    TMediaPlayerModuleState& s = MediaPlayerState();
    if (s.waitForMedia && s.runningPlays > 0 && player && player->Mode() != 1) return false;
    s.waitForMedia = false;
    return true;
}

bool IdleMediaCheck(TMediaPlayerRef& player) {
    TMediaPlayerModuleState& s = MediaPlayerState();
    // The waited plays that have ended.
    for (auto it = s.waiting.begin(); it != s.waiting.end();) {
        if ((*it)->Mode() == 1) {
            // Taken out of the list before it is freed, so the list never holds an empty reference
            // on which Mode would be called.
            TMediaPlayerRef done = std::move(*it);
            it = s.waiting.erase(it);
            FreePlayer(done);
        } else {
            ++it;
        }
    }
    if (player && player->Mode() == 1) {
        // A copy, because the handler may free the player and with it the function that is being
        // run. EndNotifiedMedia then finds the reference empty and does nothing.
        auto handler = player->onNotify;
        TMediaPlayer* p = player.get();
        if (handler) handler(*p, 0);
        EndNotifiedMedia(player, 0);
    }
    // Stays true while a finished player is still held anywhere, so the caller keeps polling until
    // everything has been freed.
    return player != nullptr || !s.waiting.empty();
}

// Brings the play list up to date from the player and, at the end, marks the entry as ended and
// frees the player. The state is taken as a copy at the start, as the player may be gone at the
// end.
void PlayListNotify(TMediaPlayerRef& player) {
    if (!player) return;
    TMediaPlayerModuleState& s = MediaPlayerState();
    TMediaPlayerState state = player->State();
    if (player->tag > 0 && s.statusLine) s.statusLine(MediaNotifyLine(1, state, 0, s.lastPath));
    s.playList.positionMs = state.positionMs;
    s.playList.lengthMs = state.lengthMs;
    if (state.mode == 1 || state.positionMs >= state.lengthMs) {
        s.playList.ended = true;
        StopMediaPlayer(true, player);
    }
}

void IdlePlayListCheck(TMediaPlayerRef& player) {
    if (player && player->Mode() == 1) PlayListNotify(player);
}

// The device stays open between calls, so samples handed over in succession at one rate play
// without a gap. It lies outside the shared state: speech is not counted in runningPlays and
// IdleMediaCheck does not see it.
bool PlaySpeechSamples(int sampleRate, const std::vector<std::int16_t>& samples) {
    static SDL_AudioDeviceID device = 0;
    static int deviceRate = 0;
    if (samples.empty() || sampleRate <= 0 || MediaFlags != 0 || !AudioReady()) return false;
    // The rate of an open device is fixed, so another rate needs a new one; closing the old one
    // cuts off speech still queued on it.
    if (device != 0 && deviceRate != sampleRate) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (device == 0) {
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) return false;
        deviceRate = sampleRate;
        SDL_PauseAudioDevice(device, 0);
    }
    return SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t))) == 0;
}

// Plays the file into memory as interleaved left and right samples. The result is empty when the
// file, the sound font or the synthesizer cannot be had; if rendering breaks off later, what was
// rendered so far is returned.
std::vector<std::int16_t> RenderMidiFile(const std::string& path, const std::string& soundFont) {
    std::vector<std::int16_t> out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(MapPath(path), ec)) return out;
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return out;
    fluid_settings_setnum(settings, "synth.sample-rate", kMidiRate);
    // The MIDI clock follows the samples produced and not real time, so the loop below can render
    // faster than the music would play.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    const std::string file = MapPath(path);
    // Each step runs only if the one before succeeded, and player stays null when the chain breaks
    // earlier; the clean-up below relies on that.
    if (synth != nullptr && fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED &&
        (player = new_fluid_player(synth)) != nullptr && fluid_player_add(player, file.c_str()) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        constexpr int kBlock = 1024;
        // Counted in single values, two per frame: 44100 * 2 * 600 = 52920000. It also ends files
        // that would never stop playing.
        constexpr std::size_t kLimit = std::size_t{kMidiRate} * 2 * 600;  // ten minutes at most
        std::int16_t block[kBlock * 2];
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.size() < kLimit) {
            // Both channels go into the same block, left from index 0 and right from index 1, each
            // in steps of 2.
            if (fluid_synth_write_s16(synth, kBlock, block, 0, 2, block, 1, 2) != FLUID_OK) break;
            out.insert(out.end(), block, block + kBlock * 2);
        }
    }
    // The reverse of the order of creation, as the player uses the synthesizer and the synthesizer
    // uses the settings.
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// --- the routines' player -----------------------------------------------------------

bool TMediaService::PlayMediaFileNotify(const std::string& fileName, std::int32_t from, std::int32_t to,
                                        std::function<void()> onEnd) {
    std::uint8_t failed = 0;
    // Wrapped so that the handler is never empty: a call without onEnd still passes the handler
    // check and plays.
    auto handler = [onEnd](TMediaPlayer&, int) {
        if (onEnd) onEnd();
    };
    return valdoran::PlayMediaFileNotify(MediaPlayerState().traceLevel, 1, from, failed, player_, fileName,
                                         handler, to);
}

// Goes to the waiting list and leaves player_ alone, so it can sound together with a notified play
// or a recording.
bool TMediaService::PlayMediaFile(const std::string& fileName, std::int32_t from, std::int32_t to) {
    return PlayMediaFileWait(MediaPlayerState().traceLevel, 0, from, fileName, to) == 0;
}

bool TMediaService::RecordMediaFileNotify(const std::string& fileName, std::uint32_t ms,
                                          std::function<void()> onEnd) {
    int result = 0;
    std::string status;
    auto handler = [onEnd](TMediaPlayer&, int) {
        if (onEnd) onEnd();
    };
    // Shares player_ with the notified plays, so starting a recording ends such a play and the
    // other way round. Callers learn only success or failure; the status text is dropped.
    return RecordMediaNotify(MediaPlayerState().traceLevel, result, status, player_, ms, fileName, handler) ==
           kRecordOk;
}

void TMediaService::PlayWavPhrase(const std::string& prefix, const std::string& phrase) {
    valdoran::PlayWavPhrase(prefix, phrase);
}

void TMediaService::StopMediaPlayer(bool close) {
    valdoran::StopMediaPlayer(close, player_);
}

}  // namespace valdoran
