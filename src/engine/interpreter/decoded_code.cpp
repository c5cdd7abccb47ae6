/*
 * Turns a code record into a decoded form and finds that form again by the record's address. Build
 * copies the record's used bytes, spreads tokens, operands and constants into arrays counted from
 * 1, then works out from those arrays where each statement ends and what follows each bracket.
 * Later the copied bytes are held against the record, so that a record changed in place can be
 * told from an unchanged one. The cache keeps the forms in blocks that stay where they are, with a
 * hash table and a short list of recent slots pointing into them; sequences of codes are kept in
 * blocks in the same way.
 */
#include "engine/interpreter/decoded_code.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/language/tokens.h"
#include "foundation/numbers/real6_double.h"

namespace valdoran {

namespace {

// Where the used parts of a code record stand in it.
constexpr std::size_t kTokensAt = offsetof(TCodeRec, tokens), kHead = TDecodedCode::kHead;
constexpr const std::size_t* kRunsAt = TDecodedCode::kRunsAt;
static_assert(kTokensAt == 4);

// Passing over statements by their structure, exactly as the interpreter
// does it token by token (Interpreter::SkipStatement), on the decoded
// tokens; every skip that starts at a position is worked out once.
class SkipBuilder {
  public:
    SkipBuilder(TDecodedCode& code) : c_(code), known_{} {}

    // The skip of the statement at position k, failures included, so a position is walked once.
    // The recursion through Nested ends because Body takes at least one token before it asks for a
    // nested statement, so it asks only for positions beyond k.
    TDecodedSkip At(int k) {
        if (known_[k]) return c_.skips[k];
        Walk w{k, 0};
        int depth = 0;
        const bool ok = Statement(w, depth);
        // A failed walk leaves the end at 0. That cannot be mistaken for a result, since a
        // successful walk ends at k + 1 or later.
        TDecodedSkip s;
        if (ok) {
            s.end = static_cast<std::uint16_t>(w.position);
            s.lines = static_cast<std::uint16_t>(w.lines);
            s.depth = static_cast<std::uint16_t>(depth);
        }
        c_.skips[k] = s;
        known_[k] = true;
        return s;
    }

  private:
    struct Walk {
        int position;
        int lines;
    };

    bool AtEnd(const Walk& w) const { return w.position > c_.count; }
    int Peek(const Walk& w) const { return AtEnd(w) ? 0 : c_.tokens[w.position]; }

    // Leaves the walk just behind the token sought. Line ends on the way are counted, the sought
    // token too when it is one, and the search does not heed nesting.
    bool ToToken(Walk& w, int token) const {
        while (!AtEnd(w)) {
            const int t = c_.tokens[w.position++];
            if (IsLineEndToken(t)) ++w.lines;
            if (t == token) return true;
        }
        return false;
    }

    // The statement at the walk's position, through the memo of its start.
    bool Nested(Walk& w, int& depth) {
        if (AtEnd(w)) return false;
        const TDecodedSkip s = At(w.position);
        if (s.end == 0) return false;
        w.position = s.end;
        w.lines += s.lines;
        // Statements side by side do not add up: the deepest one counts.
        depth = std::max<int>(depth, s.depth);
        return true;
    }

    bool Statement(Walk& w, int& depth) {
        int inner = 0;
        const bool ok = Body(w, inner);
        // Each statement adds one level to the deepest one inside it: a plain line has depth 1,
        // "if a then x;" depth 2, and that inside begin and end depth 3.
        depth = inner + 1;
        return ok;
    }

    bool Body(Walk& w, int& depth) {
        if (AtEnd(w)) return false;
        const int t = c_.tokens[w.position++];
        switch (t) {
            case tkSemicolon:
            case tkLineEnd:
                ++w.lines;
                return true;
            case tkIf:
                if (!ToToken(w, tkThen) || !Nested(w, depth)) return false;
                // A plain statement stops in front of else without taking it, so it is still here
                // for the if. With nested ifs the innermost one sees it first and takes it.
                if (Peek(w) == tkElse) {
                    ++w.position;
                    return Nested(w, depth);
                }
                return true;
            case tkBegin:
                // Past the last token Peek gives 0 and Nested fails, so a block without its end
                // gives no skip instead of looping on.
                while (Peek(w) != tkEnd)
                    if (!Nested(w, depth)) return false;
                ++w.position;
                // Only a semicolon directly behind the end belongs to the block. Without one the
                // walk stops there, which lets an else follow.
                if (Peek(w) == tkSemicolon) {
                    ++w.position;
                    ++w.lines;
                }
                return true;
            case tkWhile:
            case tkFor:
                return ToToken(w, tkDo) && Nested(w, depth);
            case tkRepeat:
                while (Peek(w) != tkUntil)
                    if (!Nested(w, depth)) return false;
                ++w.position;
                return ToToken(w, tkSemicolon);
            case tkCase:
                // One token after case is passed over unseen. Then each branch is a number
                // constant and one statement; whatever stands between the last branch and the end
                // is crossed by the token search alone.
                ++w.position;
                while (Peek(w) == ocNumConst) {
                    ++w.position;
                    if (!Nested(w, depth)) return false;
                }
                return ToToken(w, tkEnd) && ToToken(w, tkSemicolon);
            default:
                break;
        }
        if (IsExpressionToken(t)) return false;
        while (!AtEnd(w)) {
            const int next = c_.tokens[w.position];
            if (next == tkElse) return true;
            ++w.position;
            if (IsLineEndToken(next)) {
                ++w.lines;
                return true;
            }
        }
        // A plain statement may also run out at the end of the code; no line end is counted then.
        return true;
    }

    TDecodedCode& c_;
    bool known_[TDecodedCode::kSlots];
};

// Interpreter::BracketedComparisonAhead at every "(".
void FindComparisonsAhead(TDecodedCode& c) {
    // For "((a) + b) > c" the bracket at 1 closes at 7 and ">" follows, the one at 2 closes at 4
    // and "+" follows, so both are marked. A bracket that is never closed stays unmarked.
    for (int start = 1; start <= c.count; ++start) {
        c.comparisonAhead[start] = false;
        if (c.tokens[start] != tkOpenParen) continue;
        int depth = 0;
        for (int k = start; k <= c.count; ++k) {
            const int t = c.tokens[k];
            if (t == tkOpenParen) ++depth;
            if (t == tkCloseParen && --depth == 0) {
                const int next = k < c.count ? c.tokens[k + 1] : 0;
                c.comparisonAhead[start] =
                    IsComparisonToken(next) || (next >= tkPlus && next <= tkDiv);
                break;
            }
        }
    }
}

}  // namespace

void TDecodedCode::Build(const TCodeRec& code) {
    ++builds;
    // The counts are kept as the record gives them, while the working counts below are cut to what
    // the arrays hold.
    storedTokenCount = code.tokenCount;
    storedConstantCount = code.constantCount;
    hasFirstFrame = hasConditionFrame = false;
    firstFrameLimit = conditionFrameLimit = -1;
    count = static_cast<std::uint16_t>(std::min<std::size_t>(code.tokenCount, kMaxCodeTokens));
    constantCount =
        static_cast<std::uint16_t>(std::min<std::size_t>(code.constantCount, kMaxCodeConstants));
    {
        // The used runs where the record holds them, their heads and the
        // rests beyond the heads.
        const auto* const bytes = reinterpret_cast<const std::uint8_t*>(&code);
        // Lengths in bytes of the three runs: the record's start with the tokens, the operands,
        // the constants. With 10 tokens the first is 4 + 10 = 14 bytes.
        const std::size_t lengths[3] = {kTokensAt + count, count * sizeof(code.operands[0]),
                                        constantCount * sizeof(TReal6)};
        std::fill(std::begin(storedRecord), std::end(storedRecord), std::uint8_t{0});
        shortCheck = true;
        restCount = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t at = kRunsAt[k], n = lengths[k];
            std::memcpy(storedRecord + at, bytes + at, n);
            // The mask has 0xFF for each used byte of the head and 0 beyond, so a run of 14 bytes
            // is compared in its first 14 bytes only.
            std::uint8_t mask[kHead] = {};
            std::fill_n(mask, std::min(n, kHead), std::uint8_t{0xFF});
            std::memcpy(&heads[2 * k], storedRecord + at, kHead);
            std::memcpy(&headMasks[2 * k], mask, kHead);
            // The same heads and masks once more, by halves in the order of kHalfAt and kMaskAt;
            // both layouts have to be filled from the same bytes.
            for (std::size_t h = 0; h < 2; ++h) {
                halves[kHalfAt[2 * k + h]] = heads[2 * k + h];
                halves[kMaskAt[2 * k + h]] = headMasks[2 * k + h];
            }
            if (n > kHead) {
                shortCheck = false;
                rests[restCount++] = {static_cast<std::uint16_t>(at + kHead), static_cast<std::uint16_t>(at + n)};
            }
        }
        // The operands' length is not tested here, so they may still need their whole head.
        smallCheck = shortCheck && lengths[0] <= kHead / 2 && lengths[2] <= kHead / 2;
    }
    std::fill(std::begin(tokens), std::end(tokens), std::uint8_t{0});
    std::fill(std::begin(operands), std::end(operands), std::uint16_t{0});
    for (int k = 1; k <= count; ++k) {
        tokens[k] = code.Token(static_cast<std::size_t>(k));
        operands[k] = code.Operand(static_cast<std::size_t>(k));
    }
    // The implied ";" stands one past the count. Code that reads on finds an end there, while the
    // skips, which stop at the count, do not see it.
    tokens[count + 1] = tkSemicolon;
    operands[count + 1] = tkSemicolon;
    constants[0] = 0;
    constantDoubles[0] = 0;
    for (std::size_t j = 1; j <= kMaxCodeConstants; ++j) {
        storedConstants[j - 1] = code.Constant(j);
        // A constant number beyond the count reads as 0, though its raw bytes are kept above.
        constants[j] = j <= constantCount ? storedConstants[j - 1].ToExtended() : 0.0L;
        constantDoubles[j] = j <= constantCount ? real6_double::ToDouble(storedConstants[j - 1]) : 0.0;
    }
    std::fill(std::begin(skips), std::end(skips), TDecodedSkip{});
    // Skips and brackets are worked out from the decoded tokens and the count, so they come after
    // the loops that fill them.
    SkipBuilder skipper(*this);
    for (int k = 1; k <= count; ++k) skipper.At(k);
    FindComparisonsAhead(*this);
    // Programs built from the former tokens must not outlive them.
    programs.Reset();
}

namespace {

using Bytes32 = std::uint8_t __attribute__((vector_size(32)));

// The bits that differ between the record and the form's copy, or'ed over
// every used byte: the heads masked, then each rest in blocks of 32 bytes,
// its last block overlapping the one before (a rest is the part of a run
// beyond its head, so that block still lies in the run). Two blocks apart,
// so that the loads need not wait for each other's or.
//
// (Vectors of 32 bytes pass by reference only: without the wider registers
// they have no calling convention of their own.)
[[gnu::always_inline]] inline void OrDifference(Bytes32& into, const void* a, const void* b) {
    Bytes32 u, v;
    // Copied through memcpy because the addresses need not be aligned to 32 bytes.
    std::memcpy(&u, a, sizeof u);
    std::memcpy(&v, b, sizeof v);
    into |= u ^ v;
}
[[gnu::always_inline]] inline void Differences(const TDecodedCode& form, const std::uint8_t* theirs, Bytes32& out) {
    const std::uint8_t* const ours = form.storedRecord;
    Bytes32 d0 = {}, d1 = {};
    for (std::size_t k = 0; k < 3; ++k) {
        Bytes32 head = {}, mask;
        OrDifference(head, theirs + kRunsAt[k], &form.heads[2 * k]);
        std::memcpy(&mask, &form.headMasks[2 * k], sizeof mask);
        // Masked after the comparison, so differences in bytes beyond the used part of a run drop
        // out.
        d0 |= head & mask;
    }
    for (std::size_t j = 0; j < form.restCount; ++j) {
        const std::size_t end = form.rests[j].end;
        std::size_t k = form.rests[j].at;
        // The last block goes first, so the loops need only reach it. For a rest of 100 bytes it
        // covers 68 to 99, the loop 0 to 63 and the single block 64 to 95; a rest of 32 bytes or
        // less needs nothing more.
        OrDifference(d1, theirs + end - 32, ours + end - 32);
        for (; k + 64 < end; k += 64) {
            OrDifference(d0, theirs + k, ours + k);
            OrDifference(d1, theirs + k + 32, ours + k + 32);
        }
        if (k + 32 < end) OrDifference(d0, theirs + k, ours + k);
    }
    out = d0 | d1;
}

#if defined(__x86_64__)
// The same in the wider registers, where the processor has them.
[[gnu::target("avx2")]] bool SameUsedBytesWide(const TDecodedCode& form, const std::uint8_t* theirs) {
    Bytes32 d;
    Differences(form, theirs, d);
    __m256i x;
    std::memcpy(&x, &d, sizeof x);
    return _mm256_testz_si256(x, x) != 0;
}
// Asked once, as the program starts (the detection run first: the order of
// the starting code is not ours to rely on).
const bool kWide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
constexpr bool kWide = false;
#endif

bool SameUsedBytes(const TDecodedCode& form, const std::uint8_t* theirs) {
    Bytes32 d;
    Differences(form, theirs, d);
    std::uint64_t w[4];
    std::memcpy(w, &d, sizeof w);
    return (w[0] | w[1] | w[2] | w[3]) == 0;
}

}  // namespace

bool TDecodedCode::WideChecks() {
    return kWide;
}

bool TDecodedCode::MatchesLong(const TCodeRec& code, bool wide) const {
    const auto* const theirs = reinterpret_cast<const std::uint8_t*>(&code);
#if defined(__x86_64__)
    // Both ways compare the same bytes, so the choice affects speed and not the answer.
    if (wide && kWide) return SameUsedBytesWide(*this, theirs);
#endif
    return SameUsedBytes(*this, theirs);
}

// --- the cache

// The first block is there from the start: the records of a run that first
// run in a later cycle find their forms without allocating.
DecodedCodeCache::DecodedCodeCache() : slots_(256), sequenceTables_(std::make_unique<TFramePrograms>()) {
    blocks_.reserve(256);
    AddBlock();
    sequenceBlocks_.reserve(64);
    sequenceBlocks_.push_back(std::make_unique<TDecodedSequence[]>(kSequenceBlock));
    sequences_.reserve(kSequenceBlock);
}

// Finds a sequence by its record addresses in order, or adds it. The blocks do not move when the
// lists grow, so the returned reference stays good.
TDecodedSequence& DecodedCodeCache::Sequence(const TCodeRec* const* codes, int count) {
    // More codes than a sequence takes: the one of none, which never runs.
    if (count < 0 || count > TDecodedSequence::kMaxParts) count = 0;
    for (TDecodedSequence* made : sequences_)
        if (std::equal(made->codes, made->codes + made->count, codes, codes + count)) return *made;
    const std::size_t n = sequences_.size();
    if (n / kSequenceBlock >= sequenceBlocks_.size())
        sequenceBlocks_.push_back(std::make_unique<TDecodedSequence[]>(kSequenceBlock));
    TDecodedSequence& made = sequenceBlocks_[n / kSequenceBlock][n % kSequenceBlock];
    made.count = count;
    std::copy_n(codes, count, made.codes);
    sequences_.push_back(&made);
    return made;
}

DecodedCodeCache::TSequenceRunCount DecodedCodeCache::SequenceRunCount() const {
    TSequenceRunCount sum;
    for (const TDecodedSequence* made : sequences_) {
        sum.runs += made->runs;
        sum.codes += made->runs * static_cast<std::size_t>(made->count);
    }
    return sum;
}

void DecodedCodeCache::AddBlock() {
    blocks_.push_back(std::make_unique<TDecodedCode[]>(kBlock));
}
DecodedCodeCache::~DecodedCodeCache() = default;

namespace {

std::size_t HashOf(const TCodeRec* p) {
    auto x = reinterpret_cast<std::uintptr_t>(p);
    // The shifts bring higher bits of the address down, since the table's mask keeps only the low
    // bits of the result.
    x ^= x >> 17;
    x *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(x ^ (x >> 29));
}

}  // namespace

void DecodedCodeCache::Rebuild(TDecodedCode& form, const TCodeRec& code) {
    // Built in place: slots and hints that point to the form stay valid.
    form.Build(code);
    ++builds_;
}

const TDecodedCode& DecodedCodeCache::Remember(const TCodeRec& code, TDecodedHint& hint) {
    const TDecodedCode& form = Get(code);
    hint = {&code, const_cast<TDecodedCode*>(&form)};  // the cache's own form
    return form;
}

TDecodedCode& DecodedCodeCache::Recent(const Slot& slot) {
    // Moves the entries back by one, the oldest dropping out. The ranges overlap, so the copy has
    // to run from the back.
    std::copy_backward(recent_, recent_ + kRecent - 1, recent_ + kRecent);
    recent_[0] = slot;
    return *slot.form;
}

const TDecodedCode& DecodedCodeCache::Find(const TCodeRec& code) {
    // The table starts with 256 slots and Grow doubles it, so its size is a power of two and size
    // - 1 works as a mask.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = HashOf(&code) & mask;
    for (;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        // The key is only the address and the contents may have changed since, so the form goes
        // through Current with the record.
        if (s.key == &code) return Current(Recent(s), code);
        if (s.key == nullptr) break;
    }
    // Keeps the table at most half full, so a probe always meets an empty slot and ends. With 256
    // slots the 129th record makes it grow.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    TDecodedCode* form = NewForm();
    form->Build(code);
    ++builds_;
    // Mask and start are worked out again, because Grow may have replaced the table.
    const std::size_t m = slots_.size() - 1;
    for (std::size_t k = HashOf(&code) & m;; k = (k + 1) & m) {
        if (slots_[k].key == nullptr) {
            slots_[k] = {&code, form};
            return Recent(slots_[k]);
        }
    }
}

TDecodedCode* DecodedCodeCache::NewForm() {
    const std::size_t block = used_ / kBlock;
    if (block >= blocks_.size()) AddBlock();
    // used_ counts the forms and the filled slots alike, so each new form must get its slot, as
    // Find gives it.
    return &blocks_[block][used_++ % kBlock];
}

void DecodedCodeCache::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    // After the swap old holds the former slots and slots_ the doubled, empty table. Every key is
    // placed anew because its position depends on the mask; only pointers move, the forms stay.
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.key) continue;
        for (std::size_t k = HashOf(s.key) & mask;; k = (k + 1) & mask) {
            if (!slots_[k].key) {
                slots_[k] = s;
                break;
            }
        }
    }
}

}  // namespace valdoran
