#pragma once
// The speech resources of the DOS target: one folder of 8-bit WAV
// recordings per verbalization ("wav" + number + "\", its raw recordings in
// "wav" + number + "-raw\"), and language text files whose lines are the
// texts the target shows or speaks, converted into record files of 81-byte
// records (".LNG"). This is the workbench's model: the phrase list, the
// language line, the record files, line numbers, cutting and spoken
// numbers from the recordings.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"

namespace valdoran {

inline constexpr int kLngRecordSize = 81;
inline constexpr int kLngMaxRecords = 2001;
inline constexpr const char* kUlvarFolder = "DOSULVAR\\";

struct TUlvarState {
    std::string languageFile;  // the current language text file
    std::string folder;        // the current recording folder ("...\")
    std::string rawFolder;
    std::string finalName;     // of the selected row: folder + name, no ".WAV"
    std::string finalPath;     // finalName + ".WAV"
    std::string rawPath;
    std::int32_t shownDataSize = 0;  // of the recording last shown as a graph
};
TUlvarState& UlvarState();

// The recording folder without its last character, then "-raw\".
std::string UlvarRawFolder(const std::string& folder);
// round(ms * 11.025) and round(samples / 11.025), halves to even.
std::int32_t MsToSamples(std::int32_t ms);
std::int32_t SamplesToMs(std::int32_t samples);
// "1 Channels  11025 Samples/sec Length:0.4 s", or "exist=no"; the path
// without ".WAV".
std::string RecordingFormatText(const std::string& pathWithoutExtension);

using TUlvarRow = std::array<std::string, 5>;
// One row per word key: folder + key, the text to speak, the recording's
// format, raw folder + key, the raw recording's format.
std::vector<TUlvarRow> FillUlvarPhraseList(const std::string& folder, const std::string& languageFile);
// The row's first column up to its first blank gives the selected final
// and raw recording paths.
void SelectUlvarPhrase(const TUlvarRow& row);

// Line 0 of a language text file: name, character set, verbalization;
// false when the third word is not a number.
bool ParseLanguageLine(const std::string& line, std::string& name, std::uint16_t& charset,
                       std::uint16_t& verbalization);
// A text line as its record holds it: the number and "=" removed, a
// comment from ";" removed unless the line holds "#", "#65#66" as the
// characters of those codes (errors counted, giving 0).
std::string DecodeLanguageLine(const std::string& line, int& errors);
// The ".LNG" file beside the text file, through a temporary file.
bool BuildLngFile(const std::string& textFile);
// Record n of a ".LNG" file; empty when it cannot be read.
std::string ReadLngRecord(const std::string& lngFile, int n);
// Every "*.txt" of the folder converted; the number converted.
int BuildLngFilesInFolder(const std::string& folder);
bool RemoveLineNumbers(const std::string& source, const std::string& target);
bool AddLineNumbers(const std::string& source, const std::string& target);

// The status text of a spoken number ("12.500:" and the phrase) and the
// phrase played from the current recording folder.
std::string SpeakNumberByWav(std::uint8_t decimals, Extended value);

}  // namespace valdoran
