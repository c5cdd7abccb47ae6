#pragma once
// A statement drawn as a function block: a box with the caption, the
// inputs as pins on the left and the outputs on the right, each pin with
// its parameter name inside the box and its argument outside.

#include <string>
#include <vector>

#include "editing/flow/flow_drawing.h"
#include "project/code/code_record.h"
#include "project/code/routine_records.h"
#include "project/model/model.h"
#include "engine/tables/sys_routine_tables.h"

namespace valdoran {

struct TFunctionBlockPin {
    std::string name;      // shown with at most 8 characters
    std::string argument;  // shown with at most 20 characters
};

struct TFunctionBlock {
    std::string caption;
    std::vector<TFunctionBlockPin> inputs, outputs;
    bool parameterColumns = false;  // routine calls: lines between pins and caption
};

// The block of a call of routine r: inputs are its value parameters,
// outputs its variable parameters, a function's result first. arguments
// holds the call's argument texts in parameter order.
TFunctionBlock FunctionBlockOfRoutine(const procfunctyp& r, bool function, const std::vector<std::string>& arguments);

// Draws the block centred on x, widthColumns wide, from y down; returns its
// height: the largest of the pin counts and the caption lines (at least
// one), in text heights. The caption is wrapped at the width less 16
// characters.
int DrawFunctionBlock(ICanvas& canvas, const TFlowDrawing& d, int x, int widthColumns, int y,
                      const TFunctionBlock& block, int mark, TColorRef fill);

// Draws a statement's code as a column of blocks centred on x, one block
// per statement (";" alone draws none), and advances y below each block by
// its height + 2: a call of a user procedure or function shows the
// routine's pins with the call's arguments, another call with arguments
// shows its operands (a variable as an output), any other statement its
// text; a block begin indents the following blocks by 2 columns, a block
// end takes that back.
void DrawStatementBlocks(ICanvas& canvas, const TFlowDrawing& d, const ProjectModel& m,
                         const SysRoutineTables& routines, int x, int widthColumns, int& y, const TCodeRec& code,
                         int mark, TColorRef fill);

}  // namespace valdoran
