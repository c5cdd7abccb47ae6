/*
 * Keeps two fixed arrays, filled from the front and numbered from 1, so that 0 can mean not found
 * or no room. Entries go only when their whole table is cleared, after which numbers held by code
 * compiled earlier no longer lead to their entries.
 */
#include "engine/compiler/compiler_tables.h"

#include <algorithm>

namespace valdoran {

void TCompilerTables::Clear() {
    ClearTextConstants();
    ClearAddInVars();
}

void TCompilerTables::ClearTextConstants() {
    for (auto& t : texts_) t = TShortStr<80>{};
    textCount_ = 0;
}

void TCompilerTables::ClearAddInVars() {
    for (auto& e : addIns_) e = TAddInVarEntry{};
    addInCount_ = 0;
}

std::string TCompilerTables::TextConstant(std::size_t n) const {
    if (n < 1 || n > textCount_) return {};
    return std::string(texts_[n - 1].view());
}

std::size_t TCompilerTables::FindOrAddTextConstant(std::string_view text) {
    // Cut before the search so that a long text finds itself again: 100 characters are stored as
    // the first 80, and comparing the full text with that entry would fail and use up another one.
    const std::string_view cut = text.substr(0, std::min(text.size(), kTextConstantCapacity));
    for (std::size_t i = 0; i < textCount_; ++i) {
        if (texts_[i].view() == cut) return i + 1;
    }
    if (textCount_ >= kMaxTextConstants) return 0;
    texts_[textCount_] = cut;
    return ++textCount_;
}

const TAddInVarEntry* TCompilerTables::AddInVar(std::size_t n) const {
    return n >= 1 && n <= addInCount_ ? &addIns_[n - 1] : nullptr;
}

TAddInVarEntry* TCompilerTables::AddInVar(std::size_t n) {
    return n >= 1 && n <= addInCount_ ? &addIns_[n - 1] : nullptr;
}

std::size_t TCompilerTables::FindAddInVar(std::string_view upperName) const {
    const std::string_view cut =
        upperName.substr(0, std::min(upperName.size(), kAddInVarNameCapacity));
    for (std::size_t i = 0; i < addInCount_; ++i) {
        if (addIns_[i].name.view() == cut) return i + 1;
    }
    return 0;
}

// Adds without searching, so a caller that wants one entry per name calls FindAddInVar first.
std::size_t TCompilerTables::AddAddInVar(std::string_view upperName, int library) {
    if (addInCount_ >= kMaxAddInVars) return 0;
    TAddInVarEntry& e = addIns_[addInCount_];
    e.name = upperName;
    e.library = static_cast<std::uint8_t>(library);
    e.varNumber = 0;
    return ++addInCount_;
}

TCompilerTables& CompilerTables() {
    static TCompilerTables tables;
    return tables;
}

}  // namespace valdoran
