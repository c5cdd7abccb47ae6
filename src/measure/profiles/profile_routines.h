#pragma once
// The profile memories 1..15 of a running project and the built-in profile
// routines (ProfilLaden, Profilwert, ProfDsEinfuegen, ProfWertzahl, ...)
// that load profiles into them, look values up, step through the rows and
// insert, replace and delete rows.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tables/sys_routine_dispatch.h"
#include "engine/tables/sys_routine_helpers.h"
#include "measure/profiles/profile_records.h"
#include "project/model/model.h"
#include "project/run/run_stat.h"

namespace valdoran {

class ProfilSpeicher {
  public:
    ProfilSpeicher(ProjectModel& m, ProfileMemories& memories, TRunStatRec& stat)
        : m_(m), memories_(memories), stat_(stat) {}

    // The project's base name (folder + name) for the profile files.
    std::function<std::string()> base;

    ProjectModel& Model() { return m_; }
    TRunStatRec& Stat() { return stat_; }
    // True when the memory holds a profile; p as GetProfileOfMemory gives it.
    bool Usable(int memory, int& p) const { return memories_.GetProfileOfMemory(memory, p); }
    std::string FileName(int profile) const;
    // Profile n's file into the memory (emptied first); the definition is
    // corrected from the file.
    bool Load(int profile, int memory);
    bool Save(int memory);
    // The memory's row position (0-based, the row the stepping took last).
    std::uint8_t& RowPos(int memory) { return rowPos_.at(static_cast<std::size_t>(memory - 1)); }
    // Every memory empty, as at the program start.
    void Clear();

  private:
    ProjectModel& m_;
    ProfileMemories& memories_;
    TRunStatRec& stat_;
    std::array<std::uint8_t, kProfilSpeicher> rowPos_{};
};

void RegisterProfileRoutines(SysRoutineDispatcher& d, ProfilSpeicher& speicher);

}  // namespace valdoran
