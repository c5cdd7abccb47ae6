#pragma once
// The fields of a storage process record that its measurement file keeps,
// beyond those of sampling (project/recording/storage_process_run.h), by their
// offsets in the record:
//
//   223  use-interval flag (byte): relative times are interval × row index
//   224  new-file request (byte): the next opening creates a new file
//   228  overwrite flag (byte): a file opened after a normal close is new
//   234  row count (int32)
//   238  rows since creation (int32)
//   260  history count (uint16, 0..10)
//   263  start time (6-byte real, TLinZeit of the first row)
//   269  last time (6-byte real, TLinZeit of the last row)
//   275  flush counter (uint16)
//   318  numbered-names flag (byte): every opening takes the next name
//   215  buffer size (uint16, default 100): only for the displayed duration
//   246  display size (uint16): megabytes of a full file
//   195  display duration (6-byte real): shown beside the display size
//
// The interval (201), recording period (207), column count (213), maximum
// rows (217, unsigned), flush count (219, unsigned), time kind (225), file
// state (229) and start milliseconds (277, the start tick count) are the
// record's own fields.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "project/records/small_records.h"
#include "project/recording/storage_process_run.h"

namespace valdoran {

class SpeicherprozessFileFields {
  public:
    explicit SpeicherprozessFileFields(TSpeicherprozRec& rec)
        : rec_(rec), bytes_(reinterpret_cast<std::uint8_t*>(&rec)) {}

    bool UseInterval() const { return bytes_[kUseIntervalAt] != 0; }
    void SetUseInterval(bool v) { bytes_[kUseIntervalAt] = v ? 1 : 0; }
    bool NewFileRequest() const { return bytes_[kNewFileAt] != 0; }
    void SetNewFileRequest(bool v) { bytes_[kNewFileAt] = v ? 1 : 0; }
    bool Overwrite() const { return bytes_[kOverwriteAt] != 0; }
    void SetOverwrite(bool v) { bytes_[kOverwriteAt] = v ? 1 : 0; }
    bool NumberedNames() const { return bytes_[kNumberedAt] != 0; }
    void SetNumberedNames(bool v) { bytes_[kNumberedAt] = v ? 1 : 0; }
    std::int32_t RowCount() const { return Get<std::int32_t>(kRowCountAt); }
    void SetRowCount(std::int32_t v) { Put(kRowCountAt, v); }
    std::int32_t RowsSinceCreation() const { return Get<std::int32_t>(kRowsSinceAt); }
    void SetRowsSinceCreation(std::int32_t v) { Put(kRowsSinceAt, v); }
    std::uint16_t HistoryCount() const { return Get<std::uint16_t>(kHistoryAt); }
    void SetHistoryCount(std::uint16_t v) { Put(kHistoryAt, v); }
    TReal6 StartTime() const { return Get<TReal6>(kStartTimeAt); }
    void SetStartTime(TReal6 v) { Put(kStartTimeAt, v); }
    TReal6 LastTime() const { return Get<TReal6>(kLastTimeAt); }
    void SetLastTime(TReal6 v) { Put(kLastTimeAt, v); }
    std::uint16_t FlushCounter() const { return Get<std::uint16_t>(kFlushCounterAt); }
    std::uint16_t BufferSize() const { return Get<std::uint16_t>(kBufferSizeAt); }
    void SetBufferSize(std::uint16_t v) { Put(kBufferSizeAt, v); }
    std::uint16_t DisplaySize() const { return Get<std::uint16_t>(kDisplaySizeAt); }
    void SetDisplaySize(std::uint16_t v) { Put(kDisplaySizeAt, v); }
    TReal6 DisplayDuration() const { return Get<TReal6>(kDisplayDurationAt); }
    void SetDisplayDuration(TReal6 v) { Put(kDisplayDurationAt, v); }
    void SetFlushCounter(std::uint16_t v) { Put(kFlushCounterAt, v); }

    int Columns() const { return rec_.spaltenzahl; }
    std::uint16_t MaxRows() const { return static_cast<std::uint16_t>(rec_.maxDatensaetze); }
    void SetMaxRows(std::uint16_t v) { rec_.maxDatensaetze = static_cast<std::int16_t>(v); }
    std::uint16_t FlushCount() const { return static_cast<std::uint16_t>(rec_.flushZahl); }

    static constexpr std::size_t kUseIntervalAt = 223;
    static constexpr std::size_t kNewFileAt = SpeicherprozessRun::kDefinitionChangedAt;
    static constexpr std::size_t kOverwriteAt = 228;
    static constexpr std::size_t kRowCountAt = 234;
    static constexpr std::size_t kRowsSinceAt = 238;
    static constexpr std::size_t kHistoryAt = 260;
    static constexpr std::size_t kStartTimeAt = 263;
    static constexpr std::size_t kLastTimeAt = 269;
    static constexpr std::size_t kFlushCounterAt = 275;
    static constexpr std::size_t kNumberedAt = 318;
    static constexpr std::size_t kBufferSizeAt = 215;
    static constexpr std::size_t kDisplaySizeAt = 246;
    static constexpr std::size_t kDisplayDurationAt = 195;

  private:
    template <class T>
    T Get(std::size_t at) const {
        return LoadAt<T>(bytes_, at);
    }
    template <class T>
    void Put(std::size_t at, T v) {
        StoreAt(bytes_, at, v);
    }
    TSpeicherprozRec& rec_;
    std::uint8_t* bytes_;
};

// The fields lie in the record's spare and run-time areas, clear of the
// sampling fields.
static_assert(offsetof(TSpeicherprozRec, further223) == SpeicherprozessFileFields::kUseIntervalAt);
static_assert(offsetof(TSpeicherprozRec, run228) == SpeicherprozessFileFields::kOverwriteAt);
static_assert(offsetof(TSpeicherprozRec, further234) == SpeicherprozessFileFields::kRowCountAt);
static_assert(SpeicherprozessFileFields::kRowsSinceAt + 4 <= offsetof(TSpeicherprozRec, byte243));
static_assert(offsetof(TSpeicherprozRec, run248) + 12 == SpeicherprozessFileFields::kHistoryAt);
static_assert(offsetof(TSpeicherprozRec, run262) + 1 == SpeicherprozessFileFields::kStartTimeAt);
static_assert(SpeicherprozessFileFields::kFlushCounterAt + 2 == SpeicherprozessRun::kStartTicksAt);
static_assert(offsetof(TSpeicherprozRec, formate) + 29 == SpeicherprozessFileFields::kNumberedAt);
static_assert(offsetof(TSpeicherprozRec, pufferGroesse) == SpeicherprozessFileFields::kBufferSizeAt);
static_assert(offsetof(TSpeicherprozRec, further246) == SpeicherprozessFileFields::kDisplaySizeAt);
static_assert(offsetof(TSpeicherprozRec, further195) ==
              SpeicherprozessFileFields::kDisplayDurationAt);

}  // namespace valdoran
