// Sound files as the program writes them: a play list of a few entries,
// and a language text numbered by the program with the record file built
// from it. (Recordings come from the sound card; the program writes none
// of its own, only pieces cut from one.)

#include <fstream>
#include <memory>
#include <stdexcept>

#include "files/file_set.h"
#include "files/sound_files.h"
#include "foundation/files/path_map.h"
#include "services/media/play_list.h"
#include "services/speech/ulvar_resources.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(sound_files) {
    const std::string dir = fuzz::ScratchPath("seed-sound");
    fuzz::WriteFileSet(dir, "fuzz", {});
    const std::string base = WindowsPathOf(dir) + "\\fuzz";
    auto list = std::make_unique<TPlayList>();
    const char* paths[] = {"C:\\Musik\\start.wav", "ende.mid", "D:\\Ton\\alarm.wav"};
    for (int n = 1; n <= 3; ++n) {
        list->count = static_cast<std::uint16_t>(n);
        list->Entry(n).path = paths[n - 1];
        list->Entry(n).startMs = 100 * n;
    }
    if (!SavePlayList(*list, base + ".PLL")) throw std::runtime_error("the play list was not saved");

    std::ofstream(dir + "/plain.txt") << "Deutsch 1252 0\r\nnull\r\neins ; eine Zahl\r\n#65#66 zwei\r\ndrei\r\n";
    if (!AddLineNumbers(WindowsPathOf(dir) + "\\plain.txt", base + ".txt"))
        throw std::runtime_error("the language text was not numbered");
    if (!BuildLngFile(base + ".txt")) throw std::runtime_error("the record file was not built");
    fuzz::WriteSeed(folder, "phrases", fuzz::PackFileSet(dir, "fuzz", fuzz::kSoundFiles));
}
