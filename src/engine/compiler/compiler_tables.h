#pragma once
// The program-wide tables that compiled code refers to by number: the text
// constants (operand class 69) and the add-in variables (class 64). Both
// hold 80 entries numbered from 1 and outlive every compilation; the
// project check empties them before it compiles the whole project, so that
// they then hold what the project's code names, in compile order.
//
// An entry equal to the one asked for is reused, so compiling the same text
// again takes no further entries.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr std::size_t kMaxTextConstants = 80;
inline constexpr std::size_t kMaxAddInVars = 80;
inline constexpr std::size_t kTextConstantCapacity = 80;
inline constexpr std::size_t kAddInVarNameCapacity = 80;

struct TAddInVarEntry {
    TShortStr<80> name;           // upper case: library, ".", variable
    std::uint8_t library = 0;     // the add-in library serving it; 0 when none
    std::uint16_t varNumber = 0;  // the library's number for it; 0 until checked
};

class TCompilerTables {
  public:
    void Clear();
    void ClearTextConstants();
    void ClearAddInVars();

    std::size_t TextConstantCount() const { return textCount_; }
    // Entry n (1..count); empty outside.
    std::string TextConstant(std::size_t n) const;
    // The number of an entry equal to the text (cut to 80 characters, letter
    // case kept), made when there is none; 0 when the table is full.
    std::size_t FindOrAddTextConstant(std::string_view text);

    std::size_t AddInVarCount() const { return addInCount_; }
    // Entry n (1..count); nullptr outside.
    const TAddInVarEntry* AddInVar(std::size_t n) const;
    TAddInVarEntry* AddInVar(std::size_t n);
    // The first entry whose name equals the upper-case name (at most 80
    // characters compared); 0 when none.
    std::size_t FindAddInVar(std::string_view upperName) const;
    // A new entry; 0 when the table is full.
    std::size_t AddAddInVar(std::string_view upperName, int library);

  private:
    TShortStr<80> texts_[kMaxTextConstants];
    std::size_t textCount_ = 0;
    TAddInVarEntry addIns_[kMaxAddInVars];
    std::size_t addInCount_ = 0;
};

// The program's tables.
TCompilerTables& CompilerTables();

}  // namespace valdoran
