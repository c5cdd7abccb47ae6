#pragma once
// Small services of the main window: the undo through the ring of the
// project's ten backups (525), the run statistics (981), the run protocol
// file (533 show, 538 delete), the scene information (999) and two
// helpers (speaking with the current speaker, a sum of 16-bit values).
//
// Hook (SceneInfoHooks(); without them the scene information is not
// available):
//   lines        the lines of the scene information; empty: none exists
//   exportTo     writes it to a file; false when it could not

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;
struct TReadStatistics;
struct TWriteStatistics;

struct TSceneInfoHooks {
    std::function<std::vector<std::string>()> lines;
    std::function<bool(const std::string& file)> exportTo;
};
TSceneInfoHooks& SceneInfoHooks();

// 525: back to the backup before the last one (after a single backup the
// project's own files again); "Nicht möglich" without a backup since the
// project was loaded; a missing backup folder is reported.
void UndoProjekt(ValdoranProgram& p, TACW& window);
// The lines of the statistics window, each cut to 80 characters.
std::vector<std::string> AccessStatisticsLines(const TReadStatistics& reads,
                                               const TWriteStatistics& writes);
void ShowAccessStatistics(ValdoranProgram& p, TACW& window);  // 981
void ShowProtokollFile(ValdoranProgram& p, TACW& window);     // 533
void DeleteProtokollFile(ValdoranProgram& p, TACW& window);   // 538
void ShowSceneInfo(ValdoranProgram& p, TACW& window);         // 999
// Speaks the text with the current speaker and handles pending messages.
void SpeakAndPump(ValdoranProgram& p, std::string_view text, std::uint8_t voice,
                  std::uint16_t pitch, std::uint16_t speed);
// The sum of the first count values.
std::int32_t SumWords(int count, std::span<const std::uint16_t> values);

// After a save: the project's files go into the next backup of the ring.
void BackupAfterSave(ValdoranProgram& p);

void RegisterUndoStatisticsCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
