// A state data file (.ZST) as a replay reads it: its span, each record as
// it stands and the interpolated state at times before, within and after
// the recording, for a short and for the longest state list.

#include "files/input_scope.h"
#include "files/state_list.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

namespace {

void Replay(ProjectModel& m, const std::string& name, int listSize) {
    ZustandsDaten z;
    z.fileName = name;
    fuzz::UseStateList(z, m, listSize);
    Extended first = 0, last = 0;
    std::int32_t count = 0;
    z.GetSpan(listSize, first, last, count);
    z.Save(m, false);
    if (!z.IsOpen()) return;
    count = z.RecordCount();
    for (std::int32_t index : {std::int32_t{0}, count / 2, count - 1, count}) {
        Extended time = 0;
        int values = 0;
        bool ok = false;
        z.ReplayRecord(m, index, time, values, ok);
    }
    std::int32_t i = 0;
    Extended t1 = 0, t2 = 0;
    const Extended span = last - first;
    for (Extended t : {first - 1, first, first + span / 3, last - span / 3, last, last + 1,
                       first + span / 2}) {
        bool ok = false;
        z.ReplayAt(m, t, i, t1, t2, ok);
    }
    z.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string name = WindowsPathOf(fuzz::WriteScratchFile("fuzz.ZST", data, size));
    // The model is large: built once; each replay sets its variables.
    static ProjectModel* const model = new ProjectModel;
    model->protokoll.ClearProtokoll();
    for (int listSize : {3, kMaxZustandsWerte}) Replay(*model, name, listSize);
    return 0;
}
