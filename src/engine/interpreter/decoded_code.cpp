#include "engine/interpreter/decoded_code.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/language/tokens.h"
#include "foundation/numbers/real6_double.h"

namespace valdoran {

namespace {

// Where the used parts of a code record stand in it.
constexpr std::size_t kTokensAt = offsetof(TCodeRec, tokens), kOperandsAt = offsetof(TCodeRec, operands),
                      kConstantsAt = offsetof(TCodeRec, constants);
static_assert(kTokensAt == 4);

// Passing over statements by their structure, exactly as the interpreter
// does it token by token (Interpreter::SkipStatement), on the decoded
// tokens; every skip that starts at a position is worked out once.
class SkipBuilder {
  public:
    SkipBuilder(TDecodedCode& code) : c_(code), known_{} {}

    TDecodedSkip At(int k) {
        if (known_[k]) return c_.skips[k];
        Walk w{k, 0};
        int depth = 0;
        const bool ok = Statement(w, depth);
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
        depth = std::max<int>(depth, s.depth);
        return true;
    }

    bool Statement(Walk& w, int& depth) {
        int inner = 0;
        const bool ok = Body(w, inner);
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
                if (Peek(w) == tkElse) {
                    ++w.position;
                    return Nested(w, depth);
                }
                return true;
            case tkBegin:
                while (Peek(w) != tkEnd)
                    if (!Nested(w, depth)) return false;
                ++w.position;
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
        return true;
    }

    TDecodedCode& c_;
    bool known_[TDecodedCode::kSlots];
};

// Interpreter::BracketedComparisonAhead at every "(".
void FindComparisonsAhead(TDecodedCode& c) {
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
    storedTokenCount = code.tokenCount;
    storedConstantCount = code.constantCount;
    hasFirstFrame = hasConditionFrame = false;
    count = static_cast<std::uint16_t>(std::min<std::size_t>(code.tokenCount, kMaxCodeTokens));
    constantCount =
        static_cast<std::uint16_t>(std::min<std::size_t>(code.constantCount, kMaxCodeConstants));
    {
        const auto* const bytes = reinterpret_cast<const std::uint8_t*>(&code);
        const std::size_t operandsAt = kTokensAt + count, operandBytes = count * sizeof(code.operands[0]);
        std::memcpy(storedUsed, bytes, operandsAt);
        std::memcpy(storedUsed + operandsAt, bytes + kOperandsAt, operandBytes);
        std::memcpy(storedUsed + operandsAt + operandBytes, bytes + kConstantsAt, constantCount * sizeof(TReal6));
        const std::size_t runs[3] = {operandsAt, operandBytes, constantCount * sizeof(TReal6)};
        shortCheck = true;
        for (int k = 0; k < 3; ++k) {
            shortCheck = shortCheck && runs[k] <= 32;
            checkMasks[k] = runs[k] >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << runs[k]) - 1;
        }
    }
    std::fill(std::begin(tokens), std::end(tokens), std::uint8_t{0});
    std::fill(std::begin(operands), std::end(operands), std::uint16_t{0});
    for (int k = 1; k <= count; ++k) {
        tokens[k] = code.Token(static_cast<std::size_t>(k));
        operands[k] = code.Operand(static_cast<std::size_t>(k));
    }
    tokens[count + 1] = tkSemicolon;
    operands[count + 1] = tkSemicolon;
    constants[0] = 0;
    constantDoubles[0] = 0;
    for (std::size_t j = 1; j <= kMaxCodeConstants; ++j) {
        storedConstants[j - 1] = code.Constant(j);
        constants[j] = j <= constantCount ? storedConstants[j - 1].ToExtended() : 0.0L;
        constantDoubles[j] = j <= constantCount ? real6_double::ToDouble(storedConstants[j - 1]) : 0.0;
    }
    std::fill(std::begin(skips), std::end(skips), TDecodedSkip{});
    SkipBuilder skipper(*this);
    for (int k = 1; k <= count; ++k) skipper.At(k);
    FindComparisonsAhead(*this);
    programs.Reset();
}

namespace {

// Whether n bytes at a and b are the same: runs of 16 bytes or more 16 at
// a time, shorter ones in two overlapping loads, without a call.
[[gnu::always_inline]] inline bool SameRun(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    const auto differ8 = [](const std::uint8_t* x, const std::uint8_t* y) {
        std::uint64_t u, v;
        std::memcpy(&u, x, 8);
        std::memcpy(&v, y, 8);
        return u ^ v;
    };
#if defined(__SSE2__)
    if (n >= 16) {
        // 16 bytes at a time, the differences or'ed, the last 16 bytes
        // overlapping the run's rest: no call and one test at the end.
        const auto differ16 = [](const std::uint8_t* x, const std::uint8_t* y) {
            return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(y)));
        };
        __m128i differ = differ16(a + n - 16, b + n - 16);
        for (std::size_t k = 0; k + 16 < n; k += 16) differ = _mm_or_si128(differ, differ16(a + k, b + k));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
    }
#else
    if (n >= 16) return std::memcmp(a, b, n) == 0;
#endif
    if (n >= 8) return (differ8(a, b) | differ8(a + n - 8, b + n - 8)) == 0;
    if (n >= 4) {
        std::uint32_t u0, v0, u1, v1;
        std::memcpy(&u0, a, 4);
        std::memcpy(&v0, b, 4);
        std::memcpy(&u1, a + n - 4, 4);
        std::memcpy(&v1, b + n - 4, 4);
        return ((u0 ^ v0) | (u1 ^ v1)) == 0;
    }
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

#if defined(__x86_64__)
// The same for runs of 32 bytes or more, 32 bytes at a time, where the
// processor has the wider registers: two apart, so that the loads need not
// wait for each other's or.
[[gnu::target("avx2")]] inline __m256i Differ32(const std::uint8_t* x, const std::uint8_t* y) {
    return _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y)));
}
[[gnu::target("avx2")]] bool SameLongRun(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    __m256i d0 = Differ32(a + n - 32, b + n - 32), d1 = _mm256_setzero_si256();
    std::size_t k = 0;
    for (; k + 64 < n; k += 64) {
        d0 = _mm256_or_si256(d0, Differ32(a + k, b + k));
        d1 = _mm256_or_si256(d1, Differ32(a + k + 32, b + k + 32));
    }
    if (k + 32 < n) d1 = _mm256_or_si256(d1, Differ32(a + k, b + k));
    d0 = _mm256_or_si256(d0, d1);
    return _mm256_testz_si256(d0, d0) != 0;
}
// Asked once, as the program starts (the detection run first: the order of
// the starting code is not ours to rely on).
const bool kLongRuns = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

// SameRun, or SameLongRun where it serves.
[[gnu::always_inline]] inline bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
#if defined(__x86_64__)
    if (n >= 32 && kLongRuns) return SameLongRun(a, b, n);
#endif
    return SameRun(a, b, n);
}

}  // namespace


bool TDecodedCode::MatchesLong(const TCodeRec& code) const {
    // The counts, then the used tokens, operands and constants, each in
    // the record's layout.
    const auto* const theirs = reinterpret_cast<const std::uint8_t*>(&code);
    std::uint32_t counts = 0;
    std::memcpy(&counts, theirs, sizeof counts);
    if (counts != (storedTokenCount | std::uint32_t{storedConstantCount} << 16)) return false;
    const std::size_t n = count, operandsAt = kTokensAt + n;
    return SameBytes(storedUsed, theirs, operandsAt) &&
           SameBytes(storedUsed + operandsAt, theirs + kOperandsAt, n * sizeof(code.operands[0])) &&
           SameBytes(storedUsed + operandsAt + n * sizeof(code.operands[0]), theirs + kConstantsAt,
                     constantCount * sizeof(TReal6));
}

// --- the cache

// The first block is there from the start: the records of a run that first
// run in a later cycle find their forms without allocating.
DecodedCodeCache::DecodedCodeCache() : slots_(256) {
    blocks_.reserve(256);
    hotBlocks_.reserve(256);
    AddBlock();
}

void DecodedCodeCache::AddBlock() {
    blocks_.push_back(std::make_unique<TDecodedCode[]>(kBlock));
    hotBlocks_.push_back(std::make_unique_for_overwrite<TFramePrograms::Line[]>(kBlock * TFramePrograms::kHotLines));
    for (std::size_t k = 0; k < kBlock; ++k)
        blocks_.back()[k].programs.frames.hot = hotBlocks_.back().get() + k * TFramePrograms::kHotLines;
}
DecodedCodeCache::~DecodedCodeCache() = default;

namespace {

std::size_t HashOf(const TCodeRec* p) {
    auto x = reinterpret_cast<std::uintptr_t>(p);
    x ^= x >> 17;
    x *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(x ^ (x >> 29));
}

}  // namespace

void DecodedCodeCache::Rebuild(TDecodedCode& form, const TCodeRec& code) {
    form.Build(code);
    ++builds_;
}

const TDecodedCode& DecodedCodeCache::Remember(const TCodeRec& code, TDecodedHint& hint) {
    const TDecodedCode& form = Get(code);
    hint = {&code, const_cast<TDecodedCode*>(&form)};  // the cache's own form
    return form;
}

TDecodedCode& DecodedCodeCache::Recent(const Slot& slot) {
    std::copy_backward(recent_, recent_ + kRecent - 1, recent_ + kRecent);
    recent_[0] = slot;
    return *slot.form;
}

const TDecodedCode& DecodedCodeCache::Get(const TCodeRec& code) {
    for (const Slot& s : recent_)
        if (s.key == &code) return Current(*s.form, code);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = HashOf(&code) & mask;
    for (;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key == &code) return Current(Recent(s), code);
        if (s.key == nullptr) break;
    }
    if (2 * (used_ + 1) > slots_.size()) Grow();
    TDecodedCode* form = NewForm();
    form->Build(code);
    ++builds_;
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
    return &blocks_[block][used_++ % kBlock];
}

void DecodedCodeCache::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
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
