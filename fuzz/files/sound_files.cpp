// The sound files the program reads: a recording's header and samples (and
// a piece cut from it), a play list, and the spoken phrases' language text
// with its record file, read as the phrase list reads them and built anew;
// all from one input split into the files.

#include <vector>

#include "files/file_set.h"
#include "files/input_scope.h"
#include "files/sound_files.h"
#include "foundation/files/path_map.h"
#include "services/media/play_list.h"
#include "services/speech/spoken_numbers.h"
#include "services/speech/ulvar_resources.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputFiles files = fuzz::WriteInputFiles("sound", "fuzz", data, size, fuzz::kSoundFiles);
    const std::string& base = files.base;
    const fuzz::TInputScope scope;

    TWavHeaderRec header{};
    ReadWavHeader(base + ".WAV", header);
    for (std::int32_t step : {0, 1, 7}) {
        std::int32_t dataSize = 0, count = 500;
        std::vector<TReal6> samples;
        ReadWavSamples(base + ".WAV", step, dataSize, samples, count);
    }
    CutWavFile(base + ".WAV", base + "-cut.WAV", 0, 100);
    RecordingFormatText(base);

    static TPlayList* const list = new TPlayList;
    *list = TPlayList{};
    LoadPlayList(*list, base + ".PLL");

    for (int n = 0; n <= 4; ++n) ReadLngRecord(base + ".LNG", n);
    FillUlvarPhraseList(WindowsPathOf(files.folder) + "\\", base + ".txt");
    if (BuildLngFile(base + ".txt"))
        for (int n = 0; n <= 4; ++n) ReadLngRecord(base + ".LNG", n);
    return 0;
}
