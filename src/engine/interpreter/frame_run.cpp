// Running a frame program (frame_program.h): the variables loaded into
// their slots, the ops run on the slots, and the variables, their counts
// and the statistics written back at the end. Anything the run would have
// to report gives up instead, before anything was written back.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <span>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/interpreter/arith.h"
#include "engine/interpreter/code_program.h"
#include "engine/interpreter/exact_doubles.h"
#include "engine/interpreter/expression.h"
#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/value_rounding.h"
#include "engine/language/tokens.h"
#include "engine/routines/builtin_functions.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/real6_double.h"
#include "project/model/model.h"
#include "project/names/element_names.h"
#include "project/run/process_run.h"
#include "project/variables/read_statistics.h"
#include "project/variables/user_io_values.h"
#include "project/variables/variable_access.h"
#include "project/variables/write_statistics.h"

namespace valdoran {

namespace {

using real6_double::FromExactDouble;
using real6_double::ToDouble;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What a run knows of a variable it writes, beside its slot (set as the
// run loads it: the frames are not cleared for each run).
struct WrittenVar {
    double smallest, largest;  // of the values that changed it
};
// The same of all the variables a run writes, by slot, in two arrays, so
// that a write finds its own by the number of its slot alone.
struct WrittenVars {
    double smallest[TFramePrograms::kMaxFrame];
    double largest[TFramePrograms::kMaxFrame];

    void Start(int k) {
        smallest[k] = kInfinity;
        largest[k] = -kInfinity;
    }
    void Note(int k, double v) {
        smallest[k] = std::min(smallest[k], v);
        largest[k] = std::max(largest[k], v);
    }
    // The same for the one write of a variable in a run.
    void NoteOnly(int k, double v) { smallest[k] = largest[k] = v; }
    WrittenVar Of(int k) const { return {smallest[k], largest[k]}; }
};
// Outside these a write violates a watched range (set only where a
// variable written has one).
struct WriteBounds {
    double lower, upper;
};

// The run minimum, run maximum and value of a variable as one block of
// bytes (TFrameImage).
template <class Var>
std::uint8_t* ImageOf(Var& var) {
    static_assert(offsetof(Var, runMaximum) == offsetof(Var, runMinimum) + sizeof(TReal6) &&
                  offsetof(Var, wert) == offsetof(Var, runMaximum) + sizeof(TReal6));
    return var.runMinimum.bytes;
}

// Whether two images hold the same bytes; the same value's bytes. The
// image's 18 bytes are compared as three words of 8, the last two of them
// overlapping: no word needs widening.
bool SameImage(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(TFrameImage::kSize == 18);
    std::uint64_t a0, a1, a2, b0, b1, b2;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&b1, b + 8, 8);
    std::memcpy(&a2, a + 10, 8);
    std::memcpy(&b2, b + 10, 8);
    return ((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2)) == 0;
}
bool SameValue(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint32_t a4, b4;
    std::uint16_t a2, b2;
    std::memcpy(&a4, a, 4);
    std::memcpy(&b4, b, 4);
    std::memcpy(&a2, a + 4, 2);
    std::memcpy(&b2, b + 4, 2);
    return ((a4 ^ b4) | static_cast<std::uint32_t>(a2 ^ b2)) == 0;
}

// A watched range narrows what a write may leave without giving up.
void Narrow(const TWertebereich& range, WriteBounds& bounds) {
    if (!range.monitored) return;
    const double lower = ToDouble(range.lower), upper = ToDouble(range.upper);
    if (lower > bounds.lower) bounds.lower = lower;
    if (upper < bounds.upper) bounds.upper = upper;
}

// Whether a variable has a watched range: its flags, or'ed.
template <class Var>
std::uint8_t Monitored(const Var& var) {
    return var.betriebsbereich.monitored | var.zulaessigerBereich.monitored;
}

// Where the run write and read counters of a variable stand: one after
// the other in both records.
template <class Var>
std::uint8_t* CountersOf(Var& var) {
    if constexpr (std::is_same_v<Var, AVAR>) {
        static_assert(offsetof(AVAR, runReads) == offsetof(AVAR, runWrites) + 4);
    } else {
        static_assert(offsetof(IOVAR, runCounter616) == offsetof(IOVAR, runWrites) + 4);
    }
    return reinterpret_cast<std::uint8_t*>(&var.runWrites);
}

// A pair of counts, writes in the low half and reads in the high one (as
// TFramePrograms::counts), added to a variable's counters; each wraps on
// its own (the counts of a run that gives up are taken back so).
void AddCountPair(std::uint8_t* at, std::uint64_t pair) {
#if defined(__SSE2__)
    const __m128i sum = _mm_add_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                      _mm_cvtsi64_si128(static_cast<long long>(pair)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), sum);
#else
    std::uint32_t counters[2];
    std::memcpy(counters, at, sizeof counters);
    counters[0] += static_cast<std::uint32_t>(pair);
    counters[1] += static_cast<std::uint32_t>(pair >> 32);
    std::memcpy(at, counters, sizeof counters);
#endif
}

// A variable the program writes into its slot, with its counts of the
// stretches that run in every run; converted only where its bytes differ
// from the image the last run left (all of them where the images are not
// valid). Its range flags are or'ed into `monitored`.
template <bool kImagesValid, class Var>
[[gnu::always_inline]] inline void LoadWritten(Var& var, std::uint64_t counts, TFrameImage& image, WrittenVars& w,
                                               int k, double& slot, std::uint8_t& monitored) {
    AddCountPair(CountersOf(var), counts);
    w.Start(k);
    monitored |= Monitored(var);
    const std::uint8_t* bytes = ImageOf(var);
    if (!kImagesValid || !SameImage(bytes, image.bytes)) {
        std::memcpy(image.bytes, bytes, TFrameImage::kSize);
        image.minimum = ToDouble(var.runMinimum);
        image.maximum = ToDouble(var.runMaximum);
        slot = ToDouble(var.wert);
    }
}

// A value the program only reads, or a process variable: its bytes are
// enough.
template <bool kImagesValid>
[[gnu::always_inline]] inline void LoadValue(const TReal6& value, TFrameImage& image, double& slot) {
    std::uint8_t* const seen = image.bytes + TFrameImage::kValueAt;
    if (!kImagesValid || !SameValue(value.bytes, seen)) {
        std::memcpy(seen, value.bytes, sizeof(TReal6));
        slot = ToDouble(value);
    }
}
template <bool kImagesValid, class Var>
[[gnu::always_inline]] inline void LoadRead(Var& var, std::uint64_t counts, TFrameImage& image, double& slot) {
    AddCountPair(CountersOf(var), counts);
    LoadValue<kImagesValid>(var.wert, image, slot);
}
// A process variable: its pair of the run starts with its counts of the
// stretches that run in every run.
template <bool kImagesValid>
[[gnu::always_inline]] inline void LoadPVar(TFrameSlot& s, double& slot) {
    std::memcpy(s.counters, &s.counts, sizeof s.counts);
    LoadValue<kImagesValid>(*static_cast<const TReal6*>(s.record), s.image, slot);
}

// The sums by class of `from` added to those of `to`.
void AddSums(TFrameClassCounts& to, const TFrameClassCounts& from) {
#if defined(__SSE2__)
    static_assert(sizeof to.sums == sizeof(__m128i));
    auto* const at = reinterpret_cast<__m128i*>(to.sums);
    _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from.sums))));
#else
    for (int c = 0; c < TFrameClassCounts::kSums; ++c) to.sums[c] += from.sums[c];
#endif
}

// The counts the loads of slots [0, end) added, taken back.
void TakeBackCounts(const TFrameSlot* slots, int end) {
    for (int k = 0; k < end; ++k) {
        const std::uint64_t counts = slots[k].counts;
        const auto writes = static_cast<std::uint32_t>(counts), reads = static_cast<std::uint32_t>(counts >> 32);
        AddCountPair(slots[k].counters, (0u - writes) | std::uint64_t{0u - reads} << 32);
    }
}

// The record of slot k (its class known from its group).
template <class Var>
Var& RecordAt(const TFrameSlot* slots, int k) {
    return *static_cast<Var*>(slots[k].record);
}

// Where the slots [first, end) hold process variables one after the
// other in their order: the index of the first, else kPVarsNotInRow.
std::uint8_t PVarRowFrom(const TFrameVar* vars, int first, int end) {
    if (first == end) return TFrameProgram::kPVarsNotInRow;
    for (int k = first + 1; k < end; ++k)
        if (vars[k].number != vars[first].number + (k - first)) return TFrameProgram::kPVarsNotInRow;
    return static_cast<std::uint8_t>(vars[first].number - kFirstPVarSysVar);
}

// Where the records of a frame program's variables are, found anew where
// their tables moved or changed their counts; false where one is missing
// (the stack program reports it).
bool FindRecords(ProjectModel& model, TFrameProgram& fp, TProzessRunRec* pvarRun) {
    const std::span<AVAR> users = model.variablen.Used();
    const std::span<IOVAR> ios = model.iovars.Used();
    TFrameSlot* const slots = fp.Slots();
    const TFrameVar* const vars = fp.Vars();
    for (int k = 0; k < fp.varCount; ++k) {
        const std::size_t n = vars[k].number;  // at least 1
        switch (vars[k].operandClass) {
            case kUserVarClass:
                if (n > users.size()) return false;
                slots[k].record = &users[n - 1];
                slots[k].counters = CountersOf(users[n - 1]);
                break;
            case kIOVarClass:
                if (n > ios.size()) return false;
                slots[k].record = &ios[n - 1];
                slots[k].counters = CountersOf(ios[n - 1]);
                break;
            default:
                if (n > model.sysvars.Count()) return false;
                slots[k].record = &pvarRun->pvars[n - kFirstPVarSysVar];
                slots[k].counters = reinterpret_cast<std::uint8_t*>(fp.PVarCounts() + k);
                break;
        }
    }
    fp.usersAt = users.data();
    fp.usersCount = static_cast<std::uint32_t>(users.size());
    fp.iosAt = ios.data();
    fp.iosCount = static_cast<std::uint32_t>(ios.size());
    fp.pvarsAt = pvarRun;
    fp.pvarRowFrom[0] = PVarRowFrom(vars, fp.groupEnds[fgWrittenIOs], fp.groupEnds[fgWrittenPVars]);
    fp.pvarRowFrom[1] = PVarRowFrom(vars, fp.groupEnds[fgReadIOs], fp.groupEnds[fgReadPVars]);
    fp.sysvarsCount = static_cast<std::uint32_t>(model.sysvars.Count());
    return true;
}

// What a frame program's loads work on: its variables' slots (records,
// counts, images) and values, by group.
struct FrameLoad {
    TFrameSlot* vars;
    const std::uint16_t* ends;  // of each TFrameVarGroup
    WrittenVars* written;
    double* slots;
};

// What loading a frame program's variables found.
enum class Loaded { kConstant, kPlain, kWatched };

// The variables into their slots: whether one written is a constant
// (nothing counted then) or has a watched range. Of a program of user
// variables alone, the groups of the others are empty and not looked at.
// Each group's end is read once: the byte stores into the records might
// otherwise alias it and have it read again in every pass.
template <bool kImagesValid, bool kUsersOnly>
[[gnu::always_inline]] inline Loaded LoadVariables(const FrameLoad& in) {
    std::uint8_t monitored = 0;
    std::ptrdiff_t k = 0;  // of the width of an address: no widening for each index
    TFrameSlot* const v = in.vars;
    for (const int groupEnd = in.ends[fgWrittenUsers]; k < groupEnd; ++k) {
        AVAR& var = RecordAt<AVAR>(v, k);
        if (var.istKonstante) {
            TakeBackCounts(v, k);
            return Loaded::kConstant;
        }
        LoadWritten<kImagesValid>(var, v[k].counts, v[k].image, *in.written, k, in.slots[k], monitored);
    }
    if constexpr (!kUsersOnly) {
        for (const int groupEnd = in.ends[fgWrittenIOs]; k < groupEnd; ++k)
            LoadWritten<kImagesValid>(RecordAt<IOVAR>(v, k), v[k].counts, v[k].image, *in.written, k, in.slots[k],
                                      monitored);
        for (const int groupEnd = in.ends[fgWrittenPVars]; k < groupEnd; ++k) {
            in.written->Start(k);
            LoadPVar<kImagesValid>(v[k], in.slots[k]);
        }
    }
    for (const int groupEnd = in.ends[fgReadUsers]; k < groupEnd; ++k)
        LoadRead<kImagesValid>(RecordAt<AVAR>(v, k), v[k].counts, v[k].image, in.slots[k]);
    if constexpr (!kUsersOnly) {
        for (const int groupEnd = in.ends[fgReadIOs]; k < groupEnd; ++k)
            LoadRead<kImagesValid>(RecordAt<IOVAR>(v, k), v[k].counts, v[k].image, in.slots[k]);
        for (const int groupEnd = in.ends[fgReadPVars]; k < groupEnd; ++k)
            LoadPVar<kImagesValid>(v[k], in.slots[k]);
    }
    return monitored != 0 ? Loaded::kWatched : Loaded::kPlain;
}

// The bounds of the variables written, where one of them has a watched
// range.
void SetWriteBounds(const TFrameSlot* records, const std::uint16_t* ends, WriteBounds* bounds) {
    const auto narrow = [](const auto& var, WriteBounds& b) {
        b = {-kInfinity, kInfinity};
        Narrow(var.betriebsbereich, b);
        Narrow(var.zulaessigerBereich, b);
    };
    int k = 0;
    for (; k < ends[fgWrittenUsers]; ++k) narrow(RecordAt<AVAR>(records, k), bounds[k]);
    for (; k < ends[fgWrittenIOs]; ++k) narrow(RecordAt<IOVAR>(records, k), bounds[k]);
    for (; k < ends[fgWrittenPVars]; ++k) bounds[k] = {-kInfinity, kInfinity};  // process variables have none
}

// Back into a written variable: what its writes one by one would have
// left (WriteWithRanges). A write compares values (every zero equals every
// zero), as the frame's doubles do.
template <class Var>
void StoreBack(Var& var, double& slot, const WrittenVar& w, TFrameImage& image) {
    if (w.smallest > w.largest) return;  // no write changed the value
    // The image takes the bytes as they are written, not read back from
    // the variable (a wider load of narrower stores just made would wait).
    const auto put = [&image](TReal6& field, std::size_t at, std::uint64_t packed) {
        real6_double::StorePacked(packed, field.bytes);
        real6_double::StorePacked(packed, image.bytes + at);
    };
    const std::uint64_t packed = real6_double::PackedFromExactDouble(slot);
    if (packed == 0) slot = 0;  // a zero as a load would see it: +0
    put(var.wert, TFrameImage::kValueAt, packed);
    if (w.smallest < image.minimum) {
        put(var.runMinimum, 0, real6_double::PackedFromExactDouble(w.smallest));
        image.minimum = w.smallest;
    }
    if (w.largest > image.maximum) {
        put(var.runMaximum, sizeof(TReal6), real6_double::PackedFromExactDouble(w.largest));
        image.maximum = w.largest;
    }
    var.changed = 1;
}

// Back into a process variable: what its writes one by one would have left
// (SetSysVarValue): the last value, and its changed flag, where a write
// changed it.
void StoreBackPVar(TReal6& value, std::uint8_t& changed, double& slot, const WrittenVar& w, TFrameImage& image) {
    if (w.smallest > w.largest) return;  // no write changed the value
    const std::uint64_t packed = real6_double::PackedFromExactDouble(slot);
    if (packed == 0) slot = 0;  // a zero as a load would see it: +0
    real6_double::StorePacked(packed, value.bytes);
    real6_double::StorePacked(packed, image.bytes + TFrameImage::kValueAt);
    changed = 1;
}

// The reads and writes of process variables [first, end) the run counted
// in their pairs, added to the process's counters. Where the slots hold
// process variables one after the other from index `rowFrom` on, four at
// a time: their writes and their reads gathered from the pairs and added
// to four counters in a row each. Their sums, reads in the high half (each
// wraps as the counters do).
[[gnu::always_inline]] inline std::uint64_t FlushPVarCounts(TProzessRunRec& run, const TFrameVar* vars,
                                                            const std::uint64_t* pairs, int first, int end,
                                                            std::uint8_t rowFrom) {
    std::uint32_t reads = 0, writes = 0;
    int k = first;
#if defined(__SSE2__)
    if (rowFrom != TFrameProgram::kPVarsNotInRow && end - first >= 4) {
        std::uint8_t* writesAt = reinterpret_cast<std::uint8_t*>(run.pvarWrites) + 4 * rowFrom;
        std::uint8_t* readsAt = reinterpret_cast<std::uint8_t*>(run.pvarReads) + 4 * rowFrom;
        __m128i sums = _mm_setzero_si128();  // writes, reads, writes, reads
        for (; end - k >= 4; k += 4, writesAt += 16, readsAt += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + k));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + k + 2));
            const __m128 lowLanes = _mm_castsi128_ps(low), highLanes = _mm_castsi128_ps(high);
            const __m128i ofWrites = _mm_castps_si128(_mm_shuffle_ps(lowLanes, highLanes, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i ofReads = _mm_castps_si128(_mm_shuffle_ps(lowLanes, highLanes, _MM_SHUFFLE(3, 1, 3, 1)));
            auto* const w = reinterpret_cast<__m128i*>(writesAt);
            auto* const r = reinterpret_cast<__m128i*>(readsAt);
            _mm_storeu_si128(w, _mm_add_epi32(_mm_loadu_si128(w), ofWrites));
            _mm_storeu_si128(r, _mm_add_epi32(_mm_loadu_si128(r), ofReads));
            sums = _mm_add_epi32(sums, _mm_add_epi32(low, high));
        }
        const __m128i both128 = _mm_add_epi32(sums, _mm_unpackhi_epi64(sums, sums));  // writes, reads
        const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(both128));
        writes = static_cast<std::uint32_t>(both);
        reads = static_cast<std::uint32_t>(both >> 32);
    }
#endif
    for (; k < end; ++k) {
        const std::uint64_t pair = pairs[k];
        const int p = vars[k].number - (kFirstPVarSysVar - 1);
        run.pvarWrites[p - 1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(run.pvarWrites[p - 1]) +
                                                          static_cast<std::uint32_t>(pair));
        run.pvarReads[p - 1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(run.pvarReads[p - 1]) +
                                                         static_cast<std::uint32_t>(pair >> 32));
        writes += static_cast<std::uint32_t>(pair);
        reads += static_cast<std::uint32_t>(pair >> 32);
    }
    return writes | std::uint64_t{reads} << 32;
}

// The process variables at the end of a run: the values of those written
// and their changed flags, the counts of all of them moved into the
// process's counters, and their sums into the statistics of system
// variables. Out of the way of the runs of other programs, which are most.
[[gnu::noinline]] void WriteBackPVars(ProjectModel& model, TFrameProgram& fp, TProzessRunRec& run,
                                      const WrittenVars& written, double* f) {
    const std::uint16_t* const ends = fp.groupEnds;
    TFrameSlot* const slots = fp.Slots();
    const TFrameVar* const vars = fp.Vars();
    // The index of each one's changed flag: where they stand in a row,
    // counted on from the first's.
    const int first = ends[fgWrittenIOs], row = fp.pvarRowFrom[0];
    for (int k = first, end = ends[fgWrittenPVars]; k < end; ++k) {
        const int p = row != TFrameProgram::kPVarsNotInRow ? row + (k - first) : vars[k].number - kFirstPVarSysVar;
        StoreBackPVar(RecordAt<TReal6>(slots, k), run.pvarChanged[p], f[k], written.Of(k), slots[k].image);
    }
    const std::uint64_t* const pairs = fp.PVarCounts();
    const std::uint64_t ofWritten =
        FlushPVarCounts(run, vars, pairs, ends[fgWrittenIOs], ends[fgWrittenPVars], fp.pvarRowFrom[0]);
    const std::uint64_t ofRead =
        FlushPVarCounts(run, vars, pairs, ends[fgReadIOs], ends[fgReadPVars], fp.pvarRowFrom[1]);
    model.readStats.CountMany(kClassSysVar, static_cast<std::uint32_t>((ofWritten >> 32) + (ofRead >> 32)));
    model.writeStats.CountMany(kClassSysVar,
                               static_cast<std::uint32_t>(ofWritten) + static_cast<std::uint32_t>(ofRead));
}

// The accesses of a stretch that ran `runs` times, added to the variables'
// counters and to the sums by class.
void CountStretch(const TFrameBlock& block, std::uint32_t runs, const TFrameAccess* accesses,
                  const TFrameSlot* slots, TFrameClassCounts& byClass) {
    const TFrameAccess* access = accesses + block.firstAccess;
    const TFrameAccess* const end = access + block.accessCount;
    if (runs == 1) {  // a stretch outside the counting loops
        AddSums(byClass, block.byClass);
        for (; access != end; ++access) {
            std::uint64_t pair;
            std::memcpy(&pair, &access->writes, sizeof pair);
            AddCountPair(slots[access->slot].counters, pair);
        }
        return;
    }
    for (int c = 0; c < TFrameClassCounts::kSums; ++c) byClass.sums[c] += runs * block.byClass.sums[c];
    for (; access != end; ++access)
        AddCountPair(slots[access->slot].counters, runs * access->writes | std::uint64_t{runs * access->reads} << 32);
}

// A run's reads and writes of user and IO variables added to the
// statistics by class.
void AddClassSums(TReadStatistics& reads, TWriteStatistics& writes, std::uint32_t userReads, std::uint32_t ioReads,
                  std::uint32_t userWrites, std::uint32_t ioWrites) {
    static_assert(kUserVarClass < kCountedOperandClasses && kIOVarClass < kCountedOperandClasses);
    CountAccessesOfTwo(reads.reads, reads.classReads, kUserVarClass, userReads, kIOVarClass, ioReads);
    CountAccessesOfTwo(writes.writes, writes.classWrites, kUserVarClass, userWrites, kIOVarClass, ioWrites);
}
// The statistics of a run of a program without stretches: the same in
// every run.
void AddRunStatistics(TReadStatistics& reads, TWriteStatistics& writes, const TFrameRunStatistics& sums) {
    AddClassSums(reads, writes, sums.reads[0], sums.reads[1], sums.writes[0], sums.writes[1]);
}
// The same of a program of user variables alone (its sums of IO variables
// are 0): each statistic's total and its counter of user variables stand
// in its first 16 bytes, so one add of four counters at once counts both,
// each counter wrapping on its own as it does by itself.
[[gnu::always_inline]] inline void AddUserRunStatistics(TReadStatistics& reads, TWriteStatistics& writes,
                                                        const TFrameRunStatistics& sums) {
#if defined(__SSE2__)
    static_assert(kUserVarClass == 1 && offsetof(TReadStatistics, reads) == 0 &&
                  offsetof(TReadStatistics, classReads) == 2 * sizeof(std::uint16_t) &&
                  sizeof(TReadStatistics::classReads[0]) == sizeof(std::uint16_t));
    static_assert(offsetof(TWriteStatistics, writes) == 0 &&
                  offsetof(TWriteStatistics, classWrites) == 2 * sizeof(std::uint32_t) &&
                  sizeof(TWriteStatistics::classWrites[0]) == sizeof(std::uint32_t));
    // The total, the failures, class 0 and class 1: (n, 0, 0, n).
    const __m128i ofReads = _mm_shufflelo_epi16(_mm_cvtsi32_si128(sums.reads[0]), _MM_SHUFFLE(0, 1, 1, 0));
    const __m128i ofWrites =
        _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>(sums.writes[0])), _MM_SHUFFLE(0, 1, 1, 0));
    auto* const readsAt = reinterpret_cast<__m128i*>(&reads);
    auto* const writesAt = reinterpret_cast<__m128i*>(&writes);
    _mm_storel_epi64(readsAt, _mm_add_epi16(_mm_loadl_epi64(readsAt), ofReads));
    _mm_storeu_si128(writesAt, _mm_add_epi32(_mm_loadu_si128(writesAt), ofWrites));
#else
    AddRunStatistics(reads, writes, sums);
#endif
}

// The stretches [1, blockCount) of a program that ran, counted; their runs
// cleared for the next run.
void CountStretches(std::uint32_t* runsOf, const TFrameBlock* blocks, int blockCount,
                    const TFrameAccess* accesses, const TFrameSlot* slots, TFrameClassCounts& byClass) {
    for (int b = 1; b < blockCount; ++b) {
        if (const std::uint32_t runs = runsOf[b]; runs != 0) {
            CountStretch(blocks[b], runs, accesses, slots, byClass);
            runsOf[b] = 0;
        }
    }
}

// An extended result rounded to a 6-byte value; false where the run would
// go the slow way to report it.
bool RoundedExtended(Extended x, double& out) {
    Extended rounded = 0;
    if (!RoundToReal6(x, rounded)) return false;
    out = static_cast<double>(rounded);
    return true;
}

// An operator's result where the double one is not exact: the extended
// computation, rounded; false where the run would report something (a
// zero divisor counted, an overflow).
[[gnu::noinline]] bool ExtendedArith(int op, double a, double b, double& out) {
    Extended x = 0;
    return ExtendedOperator(op, a, b, x) && RoundedExtended(x, out);
}

// The slow paths below return the run's own mark of giving up
// (kFrameGaveUp) where the run would go the slow way, so that their
// callers' results need not go through memory.

// The double result rounded where it is exact, else the extended one.
[[gnu::noinline]] double ExactOrExtendedArith(int op, double a, double b) {
    double x = 0, out = 0;
    if (ExactArith(op, a, b, x)) return real6_double::Round(x, out) ? out : kFrameGaveUp;
    return ExtendedArith(op, a, b, out) ? out : kFrameGaveUp;
}

// The slow path's value into out: false where it gives up.
[[gnu::always_inline]] inline bool Taken(double v, double& out) {
    out = v;
    return FrameRan(v);
}

// The rounded result of a `op` b. Where the double result of +, -, * or /
// lies well inside the range and its dropped bits are not exactly a half
// (RoundsAsExtended), its own rounding is the extended result's, and
// RoundInside gives it: a double that is itself a 6-byte value passes
// through unchanged, exact or not (the exact result and the extended one
// lie within half a unit of its last place, far closer to it than to any
// other 6-byte value). One test for both: results that need rounding and
// results that do not often alternate at the same op, and a branch between
// the two would be mispredicted where they do; the two vector steps of the
// rounding cost less. The halves compute in extended precision where the
// double is not exact.
[[gnu::always_inline]] inline bool RoundedArith(int op, double a, double b, double& out) {
    double x = 0;
    if (!FieldOperator(op, a, b, x)) return Taken(ExactOrExtendedArith(op, a, b), out);
    if (__builtin_expect(real6_double::RoundsAsExtended(x), 1)) {
        out = real6_double::RoundInside(x);
        return true;
    }
    return Taken(ExactOrExtendedArith(op, a, b), out);
}

// mod and div on the rounded operands, as ExactArith gives them: the
// operands' 32-bit numbers (ToLong keeps them within +-2147483647, so no
// quotient leaves 32 bits); a zero divisor leaves the left operand. The
// result is a whole number below 2^31: nothing to round.
[[gnu::always_inline]] inline double IntegerDivided(int op, double a, double b) {
    const std::int32_t x = real6_double::ToLong(a), y = real6_double::ToLong(b);
    if (y == 0) return a;
    return op == tkMod ? x % y : x / y;
}
// The same by a divisor whose 32-bit number y is known (not 0).
[[gnu::always_inline]] inline double IntegerDividedBy(int op, double a, std::int32_t y) {
    const std::int32_t x = real6_double::ToLong(a);
    return op == tkMod ? x % y : x / y;
}
// The same on whole numbers known to be 32-bit numbers.
[[gnu::always_inline]] inline double WholeIntegerDivided(int op, double a, double b) {
    const auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
    if (y == 0) return a;
    return op == tkMod ? x % y : x / y;
}

// A whole number below 2^39 as an integer.
[[gnu::always_inline]] inline std::int64_t WholeOf(double x) {
    return static_cast<std::int64_t>(x);
}
// foMulAddModuloWhole: modulo(a * b + c, d) of whole numbers whose sum is
// a 32-bit number. The low 16 bits of the sum are those of its integer,
// which the low bits of the integers give (in unsigned arithmetic, which
// wraps).
[[gnu::always_inline]] inline std::uint16_t WholeMulAddModulo(std::int64_t a, std::int64_t b, const double* f,
                                                              const TFrameOp& op) {
    const std::uint64_t sum =
        static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) + static_cast<std::uint64_t>(WholeOf(f[op.token]));
    return RemainderBy(static_cast<std::uint16_t>(sum), op.target, op.reciprocal);
}

// The same where the sum is known to be a 16-bit number, so that it is
// its own low 16 bits: the fraction RemainderBy takes of it, the reciprocal
// times the sum in 32 bits (which wrap), is the reciprocal times the
// product plus the reciprocal times the addend. Only one product then
// waits for a (a line's value, which the line before computed): the
// reciprocal times b and times the addend do not.
[[gnu::always_inline]] inline std::uint16_t SixteenBitMulAddModulo(std::int64_t a, std::int64_t b, const double* f,
                                                                   const TFrameOp& op) {
    const std::uint32_t r = op.reciprocal;
    std::uint32_t ofProduct = r * static_cast<std::uint32_t>(b);
    const std::uint32_t ofAddend = r * static_cast<std::uint32_t>(WholeOf(f[op.token]));
    // Kept as it is: the compiler would otherwise take the reciprocal out
    // of both products again, after the sum.
    __asm__("" : "+r"(ofProduct));
    const std::uint32_t fraction = static_cast<std::uint32_t>(a) * ofProduct + ofAddend;
    return static_cast<std::uint16_t>((std::uint64_t{fraction} * op.target) >> 32);
}

[[gnu::noinline]] double ExtendedBuiltin(int t, double x, double y) {
    const TBuiltinResult res = EvalBuiltinFunction(t, x, y, TBuiltinEnv{});
    double out = 0;
    return res.ok && RoundedExtended(res.value, out) ? out : kFrameGaveUp;
}

// modulo of two 16-bit numbers: an integer, no rounding; false for a
// divisor 0 (a calculation error).
[[gnu::always_inline]] inline bool Modulo(double x, double y, double& out) {
    const std::uint16_t a = SixteenBits(x), b = SixteenBits(y);
    if (b == 0) return false;
    out = a % b;
    return true;
}

[[gnu::always_inline]] inline bool RoundedBuiltin(int t, double x, double y, double& out) {
    double v = 0;
    if (ExactBuiltin(t, x, y, v)) return real6_double::Round(v, out);
    return Taken(ExtendedBuiltin(t, x, y), out);
}

// A write into slot d as WriteWithRanges makes it (its count is its
// stretch's); false: a range is violated (where none is watched, none can
// be). The only write of its variable in a run (TFrameOp::writesOnce)
// leaves the smallest and largest value as it is.
template <bool kOnce>
[[gnu::always_inline]] inline bool Write(double* f, WrittenVars& written, const WriteBounds* bounds, bool watched,
                                         int d, double v) {
    if (__builtin_expect(watched, 0) && (v < bounds[d].lower || v > bounds[d].upper)) return false;
    if (v != f[d]) {
        f[d] = v;
        if constexpr (kOnce) {
            written.NoteOnly(d, v);
        } else {
            written.Note(d, v);
        }
    }
    return true;
}

}  // namespace

// Each op jumps on to the next itself. An op with a value computes x from a
// and b (false: give up), then puts it in its temporary slot or, the same op
// at foStored beyond, in its variable (the only write of it in a run at
// label##StoredOnce); each in two forms, a from its slot or the last value
// (and b too where it is a's slot: x * x, x + x, not read back from the slot
// just written, which would wait for the store). The operands are doubles,
// or integers for the ops that compute in them.
#define FRAME_NEXT() goto* op->handler
#define FRAME_STORED_FORM(label, type, first, second, compute, once)           \
    label : {                                                                  \
        const type a = first, b = second;                                      \
        double x = 0;                                                          \
        (void)b;                                                               \
        if (!(compute) || !Write<once>(f, written, writeBounds, watched, op->dst, x)) goto giveUp; \
        last = x;                                                              \
        ++op;                                                                  \
        FRAME_NEXT();                                                          \
    }
#define FRAME_VALUE_FORMS(label, type, first, second, compute)                 \
    label : {                                                                  \
        const type a = first, b = second;                                      \
        double x = 0;                                                          \
        (void)b;                                                               \
        if (!(compute)) goto giveUp;                                           \
        f[op->dst] = last = x;                                                 \
        ++op;                                                                  \
        FRAME_NEXT();                                                          \
    }                                                                          \
    FRAME_STORED_FORM(label##Stored, type, first, second, compute, false)      \
    FRAME_STORED_FORM(label##StoredOnce, type, first, second, compute, true)
#define FRAME_VALUE_OP(label, compute)                                         \
    FRAME_VALUE_FORMS(label, double, f[op->a], f[op->b], compute)              \
    FRAME_VALUE_FORMS(label##Last, double, last, (op->b == op->a ? last : f[op->b]), compute)
// The value ops in the order of their kinds.
#define FRAME_VALUE_KINDS(X)                                                                    \
    X(add) X(sub) X(mul) X(mulExact) X(divide) X(intDiv) X(neg) X(abs) X(move) X(builtin) X(modulo) \
        X(moduloBy) X(compare) X(join) X(forStart) X(addWhole) X(subWhole) X(mulWhole) X(negWhole)   \
            X(moduloByWhole) X(intDivWhole) X(mulAddModuloWhole) X(mulAddModuloSixteen) X(intDivBy)
// The comparisons that end stretches, in the order of TComparison, each in
// two forms (a from its slot or the last value).
#define FRAME_COMPARISONS(X)                                                                         \
    X(equal, cmpEqual) X(less, cmpLess) X(greater, cmpGreater) X(notEqual, cmpNotEqual)              \
        X(lessEqual, cmpLessEqual) X(greaterEqual, cmpGreaterEqual) X(never, cmpNever)
#define FRAME_COMPARE_JUMP(label, comparison)                                       \
    label : ++blockRuns[op->block];                                                 \
    op = Holds<comparison>(f[op->a], f[op->b]) ? op + 1 : ops + op->target;         \
    FRAME_NEXT();                                                                   \
    label##Last : ++blockRuns[op->block];                                           \
    op = Holds<comparison>(last, f[op->b]) ? op + 1 : ops + op->target;             \
    FRAME_NEXT();
#define FRAME_COMPARE_LABELS(label, comparison) &&label, &&label##Last,
#define FRAME_PLAIN(label) &&label,
#define FRAME_STORED(label) &&label##Stored,
#define FRAME_LAST(label) &&label##Last,
#define FRAME_LAST_STORED(label) &&label##LastStored,
#define FRAME_STORED_ONCE(label) &&label##StoredOnce,
#define FRAME_LAST_STORED_ONCE(label) &&label##LastStoredOnce,

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"  // labels as values

double Interpreter::RunFrame(TFrameProgram& fp) {
    double* const f = fp.Values();
    TFrameSlot* const slots = fp.Slots();
    const bool imagesValid = fp.imagesValid;
    WrittenVars written;

    const std::span<AVAR> users = model.variablen.Used();
    const std::uint16_t* const ends = fp.groupEnds;
    const bool usersOnly = fp.usersOnly;
    // The tables of the classes it has no variables of do not matter. The
    // process variables are those of the process the accesses go to.
    bool moved = users.data() != fp.usersAt || users.size() != fp.usersCount;
    TProzessRunRec* pvarRun = nullptr;
    if (!usersOnly) {
        if (fp.hasPVars) {
            const int p = model.varAccessProzess;
            if (p < 1 || p > kMaxProzesse) return kFrameGaveUp;  // the stack program says so
            pvarRun = &model.RunState(p);
            moved = moved || pvarRun != fp.pvarsAt || model.sysvars.Count() != fp.sysvarsCount;
        }
        if (fp.hasIOs) {
            const std::span<IOVAR> ios = model.iovars.Used();
            moved = moved || ios.data() != fp.iosAt || ios.size() != fp.iosCount;
        }
    }
    if (moved && !FindRecords(model, fp, pvarRun)) return kFrameGaveUp;
    const FrameLoad load{slots, ends, &written, f};
    TFrameOp* const ops = fp.Ops();
    Loaded loads;
    if (imagesValid) {  // after a complete run: its ops' handlers are set
        loads = usersOnly ? LoadVariables<true, true>(load) : LoadVariables<true, false>(load);
    } else {
        static void* const handlers[] = {
            FRAME_VALUE_KINDS(FRAME_PLAIN) FRAME_VALUE_KINDS(FRAME_STORED) FRAME_VALUE_KINDS(FRAME_LAST)
                FRAME_VALUE_KINDS(FRAME_LAST_STORED) FRAME_COMPARISONS(FRAME_COMPARE_LABELS) &&jumpFalse,
            &&jumpFalseLast, &&jump, &&jumpOnce, &&forNext, &&whileNext, &&count, &&countOnce, &&whileStart, &&end,
        };
        static_assert(std::size(handlers) == foKinds);
        // The stored forms of the ops that write their variables once.
        static void* const storedOnce[] = {FRAME_VALUE_KINDS(FRAME_STORED_ONCE)
                                               FRAME_VALUE_KINDS(FRAME_LAST_STORED_ONCE)};
        static_assert(std::size(storedOnce) == 2 * foValueKinds);
        if (!fp.threaded) {
            for (TFrameOp* o = ops, *e = o + fp.opCount; o != e; ++o)
                o->handler = o->writesOnce ? storedOnce[o->kind / foFromLast * foValueKinds + o->kind % foStored]
                                           : handlers[o->kind];
            fp.threaded = true;
        }
        loads = usersOnly ? LoadVariables<false, true>(load) : LoadVariables<false, false>(load);
    }
    if (loads == Loaded::kConstant) return kFrameGaveUp;  // what it loaded is as its image says
    const bool watched = loads == Loaded::kWatched;  // a variable written has a watched range
    WriteBounds writeBounds[TFramePrograms::kMaxFrame];
    if (watched) SetWriteBounds(slots, ends, writeBounds);
    std::uint32_t* const blockRuns = fp.BlockRuns();
    std::uint16_t ran[TFramePrograms::kMaxBlocks];  // the stretches noted as run, in their order
    int ranCount = 0;

    int passes[kMaxProgramLoops];
    int whilePasses[kMaxProgramLoops];
    const TFrameOp* op = ops;

    double last = 0;  // the value the last value op computed
    // The 16-bit number the last fused modulo (foMulAddModuloWhole) or
    // modulo by a constant left, where it was the last value op (the fused
    // modulo after it takes it from here).
    std::int64_t lastWhole = 0;

    FRAME_NEXT();
    FRAME_VALUE_OP(add, RoundedArith(tkPlus, a, b, x))
    FRAME_VALUE_OP(sub, RoundedArith(tkMinus, a, b, x))
    FRAME_VALUE_OP(mul, RoundedArith(tkTimes, a, b, x))
    FRAME_VALUE_OP(mulExact, real6_double::Round(a * b, x))
    FRAME_VALUE_OP(divide, RoundedArith(tkDivide, a, b, x))
    FRAME_VALUE_OP(intDiv, (x = IntegerDivided(op->token, a, b), true))
    FRAME_VALUE_OP(neg, real6_double::Round(-a, x))  // exact; a zero becomes +0
    FRAME_VALUE_OP(abs, (x = std::fabs(a), true))
    FRAME_VALUE_OP(move, (x = a, true))
    FRAME_VALUE_OP(builtin, RoundedBuiltin(op->token, a, b, x))
    FRAME_VALUE_OP(modulo, Modulo(a, b, x))
    FRAME_VALUE_OP(moduloBy, (x = lastWhole = RemainderBy(SixteenBits(a), op->target, op->reciprocal), true))
    FRAME_VALUE_OP(compare, (x = BitValue(HoldsRelation(op->token, a, b)), true))
    FRAME_VALUE_OP(join, (x = BitValue(Joined(op->token, a, b)), true))
    FRAME_VALUE_OP(forStart, (f[op->token] = b, passes[op->loop] = 0, x = a, true))
    FRAME_VALUE_OP(addWhole, (x = a + b, true))
    FRAME_VALUE_OP(subWhole, (x = a - b, true))
    FRAME_VALUE_OP(mulWhole, (x = a * b + 0.0, true))
    FRAME_VALUE_OP(negWhole, (x = 0.0 - a, true))
    FRAME_VALUE_OP(moduloByWhole,
                   (x = lastWhole = RemainderBy(static_cast<std::uint16_t>(static_cast<std::int32_t>(a)), op->target,
                                                op->reciprocal),
                    true))
    FRAME_VALUE_OP(intDivWhole, (x = WholeIntegerDivided(op->token, a, b), true))
    FRAME_VALUE_FORMS(mulAddModuloWhole, std::int64_t, WholeOf(f[op->a]), WholeOf(f[op->b]),
                      (x = lastWhole = WholeMulAddModulo(a, b, f, *op), true))
    FRAME_VALUE_FORMS(mulAddModuloWholeLast, std::int64_t, lastWhole, WholeOf(f[op->b]),
                      (x = lastWhole = WholeMulAddModulo(a, b, f, *op), true))
    FRAME_VALUE_FORMS(mulAddModuloSixteen, std::int64_t, WholeOf(f[op->a]), WholeOf(f[op->b]),
                      (x = lastWhole = SixteenBitMulAddModulo(a, b, f, *op), true))
    FRAME_VALUE_FORMS(mulAddModuloSixteenLast, std::int64_t, lastWhole, WholeOf(f[op->b]),
                      (x = lastWhole = SixteenBitMulAddModulo(a, b, f, *op), true))
    FRAME_VALUE_OP(intDivBy, (x = IntegerDividedBy(op->token, a, static_cast<std::int32_t>(op->reciprocal)), true))
    FRAME_COMPARISONS(FRAME_COMPARE_JUMP)
jumpFalse:
    ++blockRuns[op->block];
    op = f[op->a] == 0 ? ops + op->target : op + 1;
    FRAME_NEXT();
jumpFalseLast:
    ++blockRuns[op->block];
    op = last == 0 ? ops + op->target : op + 1;
    FRAME_NEXT();
jump:
    ++blockRuns[op->block];
    op = ops + op->target;
    FRAME_NEXT();
jumpOnce:
    ran[ranCount++] = op->block;
    op = ops + op->target;
    FRAME_NEXT();
forNext : {
    ++blockRuns[op->block];
    const int d = op->dst;
    if (const int limit = model.param.maxWhileDurchlaeufe; ++passes[op->loop] > limit && limit > 0) goto giveUp;
    const double current = f[d];
    double next = current + 1;
    if (!real6_double::SumIsExact(current, 1.0, next) || !real6_double::Round(next, next) ||
        !Write<false>(f, written, writeBounds, watched, d, next))
        goto giveUp;
    if (!(next <= f[op->b])) {
        ++op;
        FRAME_NEXT();
    }
    if (next == current) goto giveUp;  // the loop variable no longer grows
    op = ops + op->target;
    FRAME_NEXT();
}
whileNext:  // as the stack program's pass: the limit, the run cycle (no messages: see whileStart)
    ++blockRuns[op->block];
    // The limit as the stack program's pass reads it.
    if (const int limit = model.param.maxWhileDurchlaeufe; ++whilePasses[op->loop] > limit && limit > 0) goto giveUp;
    if (ProcessPendingMessagesHook) goto giveUp;
    op = CatchUp() ? op + 1 : ops + op->target;
    // No op takes the last value or number after a pass's end (each of its
    // ways reads its operands from their slots): set anew here, they need
    // not be kept across the call.
    last = 0;
    lastWhole = 0;
    FRAME_NEXT();
whileStart:
    // Where pending messages are handled after each pass, they may do
    // anything (edit a value the run holds in its slots, run code on this
    // interpreter): the stack program runs the loop, pass by pass, and the
    // messages see and change the model as it stands after each pass.
    if (ProcessPendingMessagesHook) goto giveUp;
    whilePasses[op->loop] = 0;
    ++op;
    FRAME_NEXT();
count:
    ++blockRuns[op->block];
    ++op;
    FRAME_NEXT();
countOnce:
    ran[ranCount++] = op->block;
    ++op;
    FRAME_NEXT();
end:
    {
        // The variables written back, then the accesses of the stretches
        // run, and the statistics by class: of a program of user variables
        // without stretches, the same in every run. The process variables
        // come last, once their pairs hold all their counts.
        std::ptrdiff_t k = 0;
        for (const int groupEnd = ends[fgWrittenUsers]; k < groupEnd; ++k)
            StoreBack(RecordAt<AVAR>(slots, k), f[k], written.Of(k), slots[k].image);
        if (fp.plainShape) {
            AddUserRunStatistics(model.readStats, model.writeStats, fp.everyRun);
        } else {
            if (!usersOnly) {
                for (const int groupEnd = ends[fgWrittenIOs]; k < groupEnd; ++k)
                    StoreBack(RecordAt<IOVAR>(slots, k), f[k], written.Of(k), slots[k].image);
            }
            if (fp.hasStretches) {
                TFrameClassCounts byClass = fp.once;
                const TFrameBlock* const blocks = fp.Blocks();
                const TFrameAccess* const accesses = fp.Accesses();
                CountStretches(blockRuns, blocks, fp.countedBlocks, accesses, slots, byClass);
                for (int k = 0; k < ranCount; ++k) CountStretch(blocks[ran[k]], 1, accesses, slots, byClass);
                AddClassSums(model.readStats, model.writeStats, byClass.sums[TFrameClassCounts::kUserReads],
                             byClass.sums[TFrameClassCounts::kIOReads], byClass.sums[TFrameClassCounts::kUserWrites],
                             byClass.sums[TFrameClassCounts::kIOWrites]);
            } else {
                AddRunStatistics(model.readStats, model.writeStats, fp.everyRun);
            }
            if (fp.hasPVars) WriteBackPVars(model, fp, *pvarRun, written, f);
        }
    }
    ++frameRuns_;
    fp.imagesValid = true;
    return f[fp.result];

giveUp:  // the slots of its variables may hold values nothing wrote back
    TakeBackCounts(slots, fp.varCount);
    for (int b = 1; b < fp.countedBlocks; ++b) blockRuns[b] = 0;
    fp.imagesValid = false;
    return kFrameGaveUp;
}

#pragma GCC diagnostic pop
#undef FRAME_COMPARE_LABELS
#undef FRAME_COMPARE_JUMP
#undef FRAME_COMPARISONS
#undef FRAME_LAST_STORED_ONCE
#undef FRAME_STORED_ONCE
#undef FRAME_LAST_STORED
#undef FRAME_LAST
#undef FRAME_STORED
#undef FRAME_PLAIN
#undef FRAME_VALUE_KINDS
#undef FRAME_VALUE_OP
#undef FRAME_VALUE_FORMS
#undef FRAME_STORED_FORM
#undef FRAME_NEXT

}  // namespace valdoran
