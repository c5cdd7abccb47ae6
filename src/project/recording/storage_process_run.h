#pragma once
// The run fields of a storage process record that sampling uses, reached
// by their offsets in the record's run-time area (the area that the reset
// before a run clears):
//
//   222  activity kind (byte): 0 idle, 1 history, 2 storing, 3 manual
//   225  time kind (byte): 0 linear time, sampled by time; 1 relative time,
//        sampled by cycles (a definition field, kept by the resets)
//   229  file state (byte): 0 open, 1 closed (overwrite option applies),
//        2 closed (append)
//   248  cycles per sample (int32, at least 1)
//   252  cycle counter (int32)
//   256  next sample time (int32, whole TLinZeit seconds)
//   277  start tick count (uint32)
//   288  Pvar process (byte)

#include <cstddef>
#include <cstdint>

#include "foundation/files/records.h"
#include "project/records/small_records.h"

namespace valdoran {

inline constexpr std::uint8_t kSpeichIdle = 0;
inline constexpr std::uint8_t kSpeichHistory = 1;
inline constexpr std::uint8_t kSpeichStoring = 2;
inline constexpr std::uint8_t kSpeichManual = 3;

inline constexpr std::uint8_t kSpeichFileOpen = 0;
inline constexpr std::uint8_t kSpeichFileClosedOverwrite = 1;
inline constexpr std::uint8_t kSpeichFileClosedAppend = 2;

class SpeicherprozessRun {
  public:
    explicit SpeicherprozessRun(TSpeicherprozRec& rec)
        : bytes_(reinterpret_cast<std::uint8_t*>(&rec)) {}

    std::uint8_t Kind() const { return bytes_[kKindAt]; }
    void SetKind(std::uint8_t v) { bytes_[kKindAt] = v; }
    bool ByCycles() const { return bytes_[kTimeKindAt] == 1; }
    void SetTimeKind(std::uint8_t v) { bytes_[kTimeKindAt] = v; }
    std::uint8_t FileState() const { return bytes_[kFileStateAt]; }
    void SetFileState(std::uint8_t v) { bytes_[kFileStateAt] = v; }
    std::int32_t CyclesPerSample() const { return Get<std::int32_t>(kCyclesPerSampleAt); }
    void SetCyclesPerSample(std::int32_t v) { Put(kCyclesPerSampleAt, v); }
    std::int32_t CycleCounter() const { return Get<std::int32_t>(kCycleCounterAt); }
    void SetCycleCounter(std::int32_t v) { Put(kCycleCounterAt, v); }
    std::int32_t NextSampleTime() const { return Get<std::int32_t>(kNextSampleAt); }
    void SetNextSampleTime(std::int32_t v) { Put(kNextSampleAt, v); }
    std::uint32_t StartTicks() const { return Get<std::uint32_t>(kStartTicksAt); }
    void SetStartTicks(std::uint32_t v) { Put(kStartTicksAt, v); }
    // A changed value list, value count or time kind: the next opening
    // creates a new file.
    bool DefinitionChanged() const { return bytes_[kDefinitionChangedAt] != 0; }
    void SetDefinitionChanged(bool v) { bytes_[kDefinitionChangedAt] = v ? 1 : 0; }
    std::uint8_t PvarProzess() const { return bytes_[kPvarAt]; }
    void SetPvarProzess(std::uint8_t v) { bytes_[kPvarAt] = v; }

    static constexpr std::size_t kKindAt = 222;
    static constexpr std::size_t kTimeKindAt = 225;
    static constexpr std::size_t kDefinitionChangedAt = 224;
    static constexpr std::size_t kFileStateAt = 229;
    static constexpr std::size_t kCyclesPerSampleAt = 248;
    static constexpr std::size_t kCycleCounterAt = 252;
    static constexpr std::size_t kNextSampleAt = 256;
    static constexpr std::size_t kStartTicksAt = 277;
    static constexpr std::size_t kPvarAt = 288;

  private:
    template <class T>
    T Get(std::size_t at) const {
        return LoadAt<T>(bytes_, at);
    }
    template <class T>
    void Put(std::size_t at, T v) {
        StoreAt(bytes_, at, v);
    }
    std::uint8_t* bytes_;
};

static_assert(offsetof(TSpeicherprozRec, run222) == SpeicherprozessRun::kKindAt);
static_assert(offsetof(TSpeicherprozRec, run225) == SpeicherprozessRun::kTimeKindAt);
static_assert(offsetof(TSpeicherprozRec, run229) == SpeicherprozessRun::kFileStateAt);
static_assert(offsetof(TSpeicherprozRec, run248) == SpeicherprozessRun::kCyclesPerSampleAt);
static_assert(offsetof(TSpeicherprozRec, run248) + 8 == SpeicherprozessRun::kNextSampleAt);
static_assert(offsetof(TSpeicherprozRec, run277) == SpeicherprozessRun::kStartTicksAt);
static_assert(offsetof(TSpeicherprozRec, run288) == SpeicherprozessRun::kPvarAt);

}  // namespace valdoran
