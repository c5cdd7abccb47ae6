// The files another computer writes for this one during a run: an exchange
// file (.W1 or .W2, applied to the variables, the process variables and the
// current data set) and a transfer file (its value taken, its list
// assigned), both from one input split into the two files.

#include "files/input_scope.h"
#include "files/exchange_files.h"
#include "files/file_set.h"
#include "foundation/files/path_map.h"
#include "project/link/com_exchange.h"
#include "project/link/exchange_files.h"
#include "project/model/model.h"
#include "project/records/record_defaults.h"
#include "project/run/system_variables.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base =
        fuzz::WriteInputFiles("exchange", "other", data, size, fuzz::kExchangeFiles).base;
    const fuzz::TInputScope scope;
    // The model is large: built once; what the exchange assigns to is
    // cleared for every input.
    static ProjectModel* const model = new ProjectModel;
    static VisuDatensatzSlot* const set = new VisuDatensatzSlot;
    model->ClearVariablen();
    InitIOVariableTable(model->iovars);
    InitSysVarTable(model->sysvars);
    model->ClearProzessRunStates();
    model->protokoll.ClearProtokoll();
    model->variablen.SetCount(5);
    model->iovars.SetCount(2);
    set->fill(0);
    const TValueAccess access = ModelValueAccess(*model);

    std::string status;
    ReadExchangeFile(base + ".W1", *model, {set, 3}, access, status);

    const TTransferFiles files{base + ".TX3", base + ".TX4"};
    bool taken = false, received = false;
    TransferValueTaken(files, taken);
    ReadTransferList(files, access);
    fuzz::WriteInputFiles("exchange", "other", data, size, fuzz::kExchangeFiles);
    ReceiveTransferValue(files, *model, access, received);
    return 0;
}
