/*
 * Carries one compiling session from source to token code: Begin resets what the last compilation
 * left, the name index serves the resolving of lexemes, and the steps and error text describe a
 * failure. The routine head is not part of that reset, so SetRoutineBody holds across Begin until
 * ClearRoutineBody. The name index outlives Begin too, and InvalidateNames must come before a
 * compilation that is to see changed elements.
 */
#include "engine/compiler/compile_context.h"

#include <algorithm>

#include "engine/compiler/name_resolution.h"
#include "engine/language/keywords.h"
#include "foundation/text/strings.h"

namespace valdoran {

TCompileContext::TCompileContext(const TCompileProject& project, TCompilerTables& tables)
    : project_(project), tables_(tables) {}

// Defined here and not in the header because the unique_ptr needs the complete TResolveIndex to
// delete it.
TCompileContext::~TCompileContext() = default;

void TCompileContext::InvalidateNames() {
    index_.reset();
}

TResolveIndex& TCompileContext::Index() {
    if (!index_) {
        index_ = std::make_unique<TResolveIndex>();
        index_->BuildElements(project_);
    }
    if (!index_->KeywordsMatch(CurrentKeywordTable())) index_->BuildKeywords(CurrentKeywordTable());
    return *index_;
}

void TCompileContext::SetRoutineBody(const TSysRoutineRec& head, int functionNumber) {
    parameterMode_ = true;
    head_ = head;
    paramNameCount_ = std::min<int>(head.paramCount, static_cast<int>(kMaxRoutineParams));
    for (int i = 0; i < paramNameCount_; ++i)
        paramNamesUpper_[i] = UpperCaseStr(head.paramNames[i].view());
    functionNumber_ = functionNumber;
    resultAssigned_ = false;
}

void TCompileContext::ClearRoutineBody() {
    parameterMode_ = false;
    head_ = TSysRoutineRec{};
    paramNameCount_ = 0;
    functionNumber_ = 0;
    resultAssigned_ = false;
}

void TCompileContext::Begin(std::string_view source) {
    source_.assign(source);
    // An index, so loops test position <= length; an empty text gives 0, just as a text of one
    // character does.
    sourceLength_ = source_.empty() ? 0 : static_cast<int>(source_.size()) - 1;
    position = 0;
    code.Clear();
    errorText_.clear();
    errorContext_.clear();
    step_ = previousStep_ = 0;
    nesting = 0;
    statementCount = 0;
    textAssignment = false;
    currentCall = TRoutineCall{};
    // Build the index before the first lexeme, so that a session's first
    // compilation is not the one that pays for it in the middle.
    Index();
}

void TCompileContext::SetError(std::string_view text) {
    errorText_ = ClipText(text, kCompileErrorCapacity);
}

void TCompileContext::EnterStep(TParserStep step) {
    previousStep_ = step_;
    step_ = step;
}

}  // namespace valdoran
