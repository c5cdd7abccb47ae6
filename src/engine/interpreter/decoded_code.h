#pragma once
// The decoded form of a code record: what the interpreter runs. The stored
// token code (TCodeRec) stays as it is, byte for byte; beside it each record
// gets this form, built the first time the record runs and rebuilt as soon
// as its stored bytes differ from those it was built from (a compile, a
// load, a rename, a renumbering, an import, a paste: whatever changed them).
//
//   tokens, operands  aligned copies, positions 1..count; position count + 1
//                     holds ";", the end a condition without its own ";"
//                     runs with
//   constants         converted to Extended and to double
//   skips             for each position, where passing over the statement
//                     there by its structure ends and how many line ends it
//                     passes (0: the skip fails, the interpreter scans to
//                     report why)
//   comparisonAhead   at "(": whether an operator or a comparison follows
//                     its closing bracket
//   programs          the expression and the line that start at a position,
//                     as short programs of operations on values (built when
//                     they first run; see code_program.h)

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/interpreter/code_program.h"
#include "foundation/numbers/real6.h"
#include "project/code/code_record.h"

namespace valdoran {

struct TDecodedSkip {
    std::uint16_t end = 0;    // position after the skip; 0: it fails
    std::uint16_t lines = 0;  // line ends passed
    std::uint16_t depth = 0;  // nested skips it enters, itself included
};

struct alignas(64) TDecodedCode {
    static constexpr std::size_t kSlots = kMaxCodeTokens + 2;

    // What a run reads of the form first lies in its first four lines, in
    // the order it reads them: the check of the record against the bytes
    // the form was built from (lines 0 to 2), then what a statement's or a
    // condition's run takes of the form (line 3).
    //
    // The check of the record's used bytes. Each of its three used runs
    // (counts and tokens, operands, constants) is compared from its start
    // in one head of 32 bytes, the bytes beyond the run masked off; where
    // runs are longer (not shortCheck), the rest of each after its head.
    // Where the counts and tokens and the constants take 16 bytes at most
    // (smallCheck), the second halves of their heads are not compared.
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    static constexpr std::size_t kHead = 32;
    static constexpr std::size_t kRunsAt[3] = {0, offsetof(TCodeRec, operands), offsetof(TCodeRec, constants)};
    // The heads' halves of 16 bytes as stored (the bytes beyond each run
    // 0) and their masks (0xFF where a byte is its run's): half k of the
    // heads (0 and 1 the counts and tokens, 2 and 3 the operands, 4 and 5
    // the constants) at kHalfAt[k], its mask at kMaskAt[k]. Those the
    // small check compares in the first line, their masks in the second;
    // the short check takes the third besides.
    static constexpr std::size_t kHalfAt[6] = {0, 8, 1, 2, 3, 9};
    static constexpr std::size_t kMaskAt[6] = {4, 10, 5, 6, 7, 11};
    Bytes16 halves[12] = {};
    // What a run's entry decides from the form alone, worked out as the
    // programs are kept: the nesting up to which each kept program runs
    // straight away (-1: never; its record refused, with no token to run,
    // or the program built for another count), and the implied ";" of
    // the condition's run.
    mutable int firstFrameLimit = -1, conditionFrameLimit = -1;
    std::uint16_t count = 0;  // tokens (at most the record's capacity)
    mutable std::uint16_t conditionImpliedEnd = 0;
    bool shortCheck = false;
    bool smallCheck = false;
    // Copies of the programs whose frame forms a run takes first, once
    // they are ready (a ready program no longer changes): the one a
    // statement's run starts with (Interpreter::RunFrameFirst) with the
    // nesting its run adds, and the condition's. Here beside the check,
    // so that a run reads no line of the programs' tables for them.
    mutable bool hasFirstFrame = false, hasConditionFrame = false;
    mutable std::uint8_t firstFrameDeeper = 0;
    mutable TCodeProgram firstFrame;
    mutable TCodeProgram conditionFrame;
    std::uint16_t constantCount = 0;        // constants (at most the record's capacity)
    std::uint16_t storedTokenCount = 0;     // the counts as stored, for the
    std::uint16_t storedConstantCount = 0;  // comparison with the record
    // The hot lines of the form's frame programs (TFramePrograms), right
    // after what a run reads first, so that a run of a small program
    // reads lines close to each other and finds its program without a
    // pointer. Left as they are when the form is made (a program's lines
    // are set as it is copied there).
    mutable TFramePrograms::Line hotLines[TFramePrograms::kHotLines];
    // The check of a longer code (MatchesLong): the heads and their masks
    // once more, in the order of the runs (a head's two halves one after
    // the other), and the rests of the runs beyond their heads.
    Bytes16 heads[6] = {};
    Bytes16 headMasks[6] = {};
    std::uint8_t restCount = 0;
    struct TCheckRest {
        std::uint16_t at = 0, end = 0;  // the rest's bytes [at, end) in the record's layout
    };
    TCheckRest rests[3] = {};
    // The record's used bytes as they were when this form was built, each
    // where the record holds it; the others 0.
    std::uint8_t storedRecord[sizeof(TCodeRec)] = {};
    std::uint8_t tokens[kSlots] = {};
    std::uint16_t operands[kSlots] = {};
    Extended constants[kMaxCodeConstants + 1] = {};
    double constantDoubles[kMaxCodeConstants + 1] = {};  // the same, for the programs
    TReal6 storedConstants[kMaxCodeConstants] = {};
    TDecodedSkip skips[kSlots] = {};
    bool comparisonAhead[kSlots] = {};
    mutable TCodePrograms programs;  // filled as expressions and lines first run
    // The builds of this form (each one forgets its programs): a program
    // made of its programs (TDecodedSequence) is kept while it stays. Last,
    // out of the way of what a run reads.
    std::uint64_t builds = 0;

    // Every member but the hot lines set as given here.
    TDecodedCode() {}

    // Decodes the record.
    void Build(const TCodeRec& code);
    // Whether the record holds exactly the bytes this form was built from.
    bool Matches(const TCodeRec& code) const {
        if (shortCheck) [[likely]]
            return MatchesHeads(code);
        return MatchesLong(code);
    }
    // Matches of a code whose three runs are 32 bytes at most: the small
    // check where it applies, else the short one. Out of line: inside the
    // long loops of its callers it would take their registers.
    [[gnu::noinline]] bool MatchesHeads(const TCodeRec& code) const {
        return smallCheck ? MatchesSmall(code) : MatchesShort(code);
    }
    // The same answer as Matches, the small check in line: for a short
    // loop over a few records that leaves it the registers.
    bool MatchesInLine(const TCodeRec& code) const {
        if (smallCheck) [[likely]]
            return MatchesSmall(code);
        return Matches(code);
    }
    // Matches of a code whose three runs are 32 bytes at most: the three
    // heads, 16 bytes at a time, one test at the end (the record holds 32
    // bytes after the start of each of its runs).
    bool MatchesShort(const TCodeRec& code) const { return SameHeads<0, 1, 2, 3, 4, 5>(code); }
    // The same of a code whose counts and tokens and whose constants are
    // 16 bytes at most (smallCheck): the second halves of their heads hold
    // none of the record's bytes and are left out.
    bool MatchesSmall(const TCodeRec& code) const { return SameHeads<0, 2, 3, 4>(code); }
    // Whether the heads K (the halves of 16 bytes of heads, in their
    // order) are as stored, one test at the end.
    template <std::size_t... K>
    bool SameHeads(const TCodeRec& code) const {
        static_assert(kRunsAt[2] + kHead <= sizeof(TCodeRec));
        const auto* const theirs = reinterpret_cast<const std::uint8_t*>(&code);
        const auto differs = [&](std::size_t k) {
            Bytes16 stored;
            std::memcpy(&stored, theirs + kRunsAt[k / 2] + k % 2 * 16, 16);
            return (stored ^ halves[kHalfAt[k]]) & halves[kMaskAt[k]];
        };
        const Bytes16 differ = (differs(K) | ...);
        using Words = std::uint64_t __attribute__((vector_size(16)));
        const auto words = std::bit_cast<Words>(differ);
        return (words[0] | words[1]) == 0;
    }
    // Matches of any code: the heads and the rests, 32 bytes at a time
    // where the processor has the wider registers (WideChecks), else 16.
    bool MatchesLong(const TCodeRec& code) const { return MatchesLong(code, WideChecks()); }
    bool MatchesLong(const TCodeRec& code, bool wide) const;
    // Whether MatchesLong compares 32 bytes at a time (asked once); wide
    // is taken only where it holds.
    static bool WideChecks();

    // The hot copy of a program's frame form (one whose frameState is
    // xpReady).
    TFrameProgram& FrameProgram(const TCodeProgram& p) const {
        return *std::launder(reinterpret_cast<TFrameProgram*>(hotLines[p.hot].bytes));
    }

    int TokenAt(int k) const { return tokens[k]; }
    int OperandAt(int k) const { return operands[k]; }
};
// What a run reads of its form first, in its first four lines, and its
// frame programs next to them.
static_assert(offsetof(TDecodedCode, conditionFrame) + sizeof(TCodeProgram) <= 4 * 64 &&
              offsetof(TDecodedCode, hotLines) == 4 * 64);

// The frame program of the codes of several records that run one after
// the other (the statements of a step's actions) as one: built from the
// first programs their forms keep, each of which runs the whole code, and
// kept while each form is the one it was built from and has not been
// rebuilt since.
struct alignas(64) TDecodedSequence {
    static constexpr int kMaxParts = kMaxSequenceParts;
    static constexpr std::size_t kLines = 128;  // room for its program (a larger one is not built)

    // The records it is for, one after the other.
    const TCodeRec* codes[kMaxParts] = {};
    int count = 0;
    // The forms it was built from and their builds then (none yet).
    const TDecodedCode* forms[kMaxParts] = {};
    std::uint64_t builds[kMaxParts] = {};
    // The builds of all forms of the cache when the forms' builds were
    // last found the same: while it stays, so do they.
    std::size_t cacheBuilds = 0;
    bool ready = false;  // false: the forms' programs do not make one
    // The runs of its program that went to their end (counted here, where
    // a run finds the line; the interpreter sums them when asked).
    std::size_t runs = 0;
    TFramePrograms::Line lines[kLines];  // its program's hot copy (TFrameProgram)

    TDecodedSequence() {}
    TFrameProgram& Program() { return *std::launder(reinterpret_cast<TFrameProgram*>(lines[0].bytes)); }
};

// Where a caller that runs the same record over and over keeps its form:
// the record the form was handed out for and the form. A form stays with
// its record while the cache lives, so a hint whose record is the one asked
// for needs no lookup; its bytes are still checked at every run.
struct TDecodedHint {
    const TCodeRec* key = nullptr;
    TDecodedCode* form = nullptr;
};

// The decoded forms of the records one interpreter runs, found by the
// record's address and checked against its bytes at every run. Forms are
// kept in blocks, so that a new record rarely allocates; a form whose
// record changed is rebuilt in its place. Records live in the model's
// tables, so the addresses seen are few; a form is never dropped while a
// run may still read it.
class DecodedCodeCache {
  public:
    DecodedCodeCache();
    ~DecodedCodeCache();
    DecodedCodeCache(const DecodedCodeCache&) = delete;
    DecodedCodeCache& operator=(const DecodedCodeCache&) = delete;

    // The decoded form of the record, built or rebuilt when needed: one of
    // the recent ones in line, else from the table.
    const TDecodedCode& Get(const TCodeRec& code) {
        for (const Slot& s : recent_)
            if (s.key == &code) return Current(*s.form, code);
        return Find(code);
    }
    // The same through the caller's hint, which is set to the form handed
    // out; a hint of another cache must not be passed.
    const TDecodedCode& Get(const TCodeRec& code, TDecodedHint& hint) {
        if (hint.key == &code) [[likely]]
            return Current(*hint.form, code);
        return Remember(code, hint);
    }
    // Forms built since the cache was made (a rebuild counts).
    std::size_t Builds() const { return builds_; }

    // The sequence of the records (TDecodedSequence), made the first time it
    // is asked for: those of a block that is there from the start first.
    TDecodedSequence& Sequence(const TCodeRec* const* codes, int count);
    // The tables a sequence's program is built in.
    TFramePrograms& SequenceTables() { return *sequenceTables_; }
    // The runs of all sequences' programs that went to their end, and the
    // codes those runs ran (each run counts each of its sequence's codes).
    struct TSequenceRunCount {
        std::size_t runs = 0, codes = 0;
    };
    TSequenceRunCount SequenceRunCount() const;

  private:
    struct Slot {
        const TCodeRec* key = nullptr;
        TDecodedCode* form = nullptr;
    };
    static constexpr std::size_t kBlock = 32;

    TDecodedCode* NewForm();
    void AddBlock();
    void Grow();
    // The form, rebuilt where its record changed.
    TDecodedCode& Current(TDecodedCode& form, const TCodeRec& code) {
        if (!form.Matches(code)) [[unlikely]]
            Rebuild(form, code);
        return form;
    }
    void Rebuild(TDecodedCode& form, const TCodeRec& code);
    const TDecodedCode& Remember(const TCodeRec& code, TDecodedHint& hint);
    // Get of a record that is not among the recent ones.
    const TDecodedCode& Find(const TCodeRec& code);
    // The form, found in the table, as one of the recent ones.
    TDecodedCode& Recent(const Slot& slot);

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<TDecodedCode[]>> blocks_;
    // The records asked for last and their forms, the latest first: a
    // cyclic run asks for a few records in turn, over and over.
    static constexpr std::size_t kRecent = 4;
    Slot recent_[kRecent];
    std::size_t used_ = 0;  // forms handed out
    std::size_t builds_ = 0;

    static constexpr std::size_t kSequenceBlock = 16;
    std::vector<std::unique_ptr<TDecodedSequence[]>> sequenceBlocks_;
    std::vector<TDecodedSequence*> sequences_;  // made, in their order
    std::unique_ptr<TFramePrograms> sequenceTables_;
};

}  // namespace valdoran
