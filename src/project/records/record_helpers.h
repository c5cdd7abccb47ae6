#pragma once
// Shared helpers over records: comparing statements and conditions, the
// texts of logic-block connectives and of IO cards, and small lists.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "project/model/model.h"

namespace valdoran {

// 1 "or", 2 " &", other "?".
std::string GetConnectiveText(int kind);

// Equal length and equal characters (each text ends at a zero byte).
bool SameSourceText(std::string_view a, std::string_view b);
// Name and source text equal.
bool SameBedingung(const bedingung& a, const bedingung& b);
bool SameAnweisung(const anweisung& a, const anweisung& b);

// The index 1..15 of the last entry of the list that equals the number;
// 0 when none does.
int FindProzessIndex(int number, std::span<const std::uint8_t> list);
// The bytes start + 1 .. start + count into the buffer (as far as it reaches).
void FillSequence(int count, int start, std::span<std::uint8_t> buffer);
// The 30 icon numbers 24 .. 53.
inline constexpr int kIconIndexCount = 30;
int MakeIconIndexList(std::span<std::uint16_t> list);

// Card n (1..10): "_" + its name + "($" + its port address in four hex
// digits + ")"; else "_??".
std::string GetIOKarteTitle(const ProjectModel& m, int n);
// Card n (1..10): n (2 wide) + " " + its name + " ($" + port address + ")";
// else "??".
std::string GetIOKarteInfo(const ProjectModel& m, int n);

}  // namespace valdoran
