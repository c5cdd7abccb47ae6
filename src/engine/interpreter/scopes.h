/*
 * Sets values of the interpreter on construction and puts the old ones back on destruction, so
 * that early returns restore them too. The line and routine scopes change the fields from which
 * error lines are built, and the third scope raises a depth counter by one. Scopes nest like the
 * calls they surround, and the interpreter or counter must outlive them.
 */
#pragma once
// Saves and restores the interpreter's location around a code line and a
// call, and counts nested evaluations.

#include <cstdint>

#include "engine/interpreter/interpreter.h"

namespace valdoran {

class LineScope {
  public:
    LineScope(Interpreter& in, std::uint16_t line, std::uint16_t position)
        : in_(in), line_(in.currentLine_), position_(in.currentPosition_) {
        in.currentLine_ = line;
        in.currentPosition_ = position;
    }
    ~LineScope() {
        in_.currentLine_ = line_;
        in_.currentPosition_ = position_;
    }
    // A copy would write the saved values back a second time, possibly after newer ones were set.
    LineScope(const LineScope&) = delete;
    LineScope& operator=(const LineScope&) = delete;

  private:
    Interpreter& in_;
    std::uint16_t line_;
    std::uint16_t position_;
};

class RoutineScope {
  public:
    RoutineScope(Interpreter& in, int routineClass, int number)
        : in_(in), class_(in.routineClass_), number_(in.routineNumber_) {
        in.routineClass_ = static_cast<std::uint16_t>(routineClass);
        in.routineNumber_ = static_cast<std::uint16_t>(number);
    }
    ~RoutineScope() {
        in_.routineClass_ = class_;
        in_.routineNumber_ = number_;
    }
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;

  private:
    Interpreter& in_;
    std::uint16_t class_;
    std::uint16_t number_;
};

class NestingScope {
  public:
    // Tests no limit itself; SkipStatement calls EnterNesting first.
    explicit NestingScope(int& depth) : depth_(depth) { ++depth_; }
    ~NestingScope() { --depth_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

  private:
    int& depth_;
};

}  // namespace valdoran
