// Text variable and text file routines: length and characters of a text
// variable, filling and changing characters, naming a variable in a text,
// copying and comparing text variables, the clipboard, and reading and
// writing lines of text files.
//
// A text variable is given by its number (a value argument) or as itself (a
// ref or var argument of class 63). Reading routines use the display text,
// writing routines change the stored text. File names are the display texts
// of text variables, confined to the project's folder
// (routine_file_names.h).

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "engine/routines/routine_file_names.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/clipboard.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum TextFunction : int {
    fnTextvarlen = 36,
    fnTextvarchar = 37,
};

enum TextProcedure : int {
    prSettextvar = 65,
    prCopyTextVar = 94,
    prCopy2clipbrd = 98,
    prGetTxtfileString = 144,
    prGetTxtfileStrseq = 145,
    prCompTextVar = 146,
    prPutTxtfileString = 197,
    prSettxtvchar = 200,
    prFilltxtv = 201,
};

constexpr std::size_t kTextVarLength = 249;
constexpr std::size_t kFileLineLength = 255;
// Positions and counts of settxtvchar and filltxtv stay below this bound.
constexpr int kCharBound = 80;

TTextVarRec& TextVar(ProjectModel& m, int n) {
    return m.textvars[static_cast<std::size_t>(n)];
}

// Argument k is a text variable passed as itself.
bool IsTextVarArg(const ProjectModel& m, const TSysParamBlock& block, int k) {
    return ArgClass(block, k) == kClassTextVar && CheckTextVarNr(m, ArgNumber(block, k));
}

// Lines 1..lineNr of a text file, each cut to 255 characters; the last one
// read (empty for lineNr <= 0). False when the file cannot be opened.
bool ReadTextFileLine(std::string_view path, std::int32_t lineNr, std::string& line) {
    line.clear();
    TTextFile file;
    if (!OpenTextRead(file, path)) return false;
    std::string next;
    for (std::int32_t k = 1; k <= lineNr && file.ReadLine(next, kFileLineLength); ++k) line = next;
    file.Close();
    return true;
}

// GetTxtfileString and GetTxtfileStrseq: line lineNr into text variable
// target; ok when the file could be read. An empty file name fails and
// leaves the target as it is.
void StoreFileLine(SysRoutineDispatcher& d, RoutineContext& c, int routine, int fileVar,
                   std::int32_t lineNr, int target, bool& ok) {
    ok = false;
    if (TextVarDisplayText(c, fileVar).empty()) return;
    std::string line;
    std::string path;
    if (!RoutineFilePath(d, c, false, routine, fileVar, kMaxShortStr, path)) return;
    ok = ReadTextFileLine(path, lineNr, line);
    TextVar(c.model, target).text = ClipText(line, kTextVarLength);
}

void RegisterTextVarRoutines(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    d.RegisterFunction(fnTextvarlen,
                       GuardedFunction([&c](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = WordArg(block, 1);
                           ok = CheckTextVarNr(c.model, n);
                           return ok ? static_cast<Extended>(TextVarDisplayText(c, n).size()) : 0;
                       }));
    d.RegisterFunction(fnTextvarchar,
                       GuardedFunction([&c](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = WordArg(block, 1);
                           ok = CheckTextVarNr(c.model, n);
                           if (!ok) return 0;
                           const std::string text = TextVarDisplayText(c, n);
                           const int pos = WordArg(block, 2);
                           if (pos < 1 || pos > static_cast<int>(text.size())) return 0;
                           return static_cast<unsigned char>(text[static_cast<std::size_t>(pos - 1)]);
                       }));

    // settxtvchar(TextVar, Position, Zeichen): a position beyond the end
    // lengthens the text; the characters in between keep what the record
    // held.
    d.RegisterProcedure(prSettxtvchar, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = CheckTextVarNr(m, n);
                            const int pos = WordArg(block, 2);
                            if (!ok || pos < 1 || pos >= kCharBound) return;
                            TShortStr<kTextVarLength>& text = TextVar(m, n).text;
                            text.chars[static_cast<std::size_t>(pos - 1)] =
                                static_cast<char>(RealToByte(ArgValue(block, 3)));
                            if (pos > static_cast<int>(text.size())) text.len = static_cast<std::uint8_t>(pos);
                        }));
    // filltxtv(TextVar, Anzahl, Zeichen): the embedded variables stay.
    d.RegisterProcedure(prFilltxtv, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = CheckTextVarNr(m, n);
                            const int count = WordArg(block, 2);
                            if (!ok || count >= kCharBound) return;
                            TextVar(m, n).text = std::string(
                                static_cast<std::size_t>(count),
                                static_cast<char>(RealToByte(ArgValue(block, 3))));
                        }));

    // Settextvar(VArt, VNr, Auchwert, TextVar): the name of a system (0),
    // user (1) or IO (2) variable, with its value right after it when
    // Auchwert rounds above 0.
    d.RegisterProcedure(prSettextvar, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int art = WordArg(block, 1);
                            const int nr = WordArg(block, 2);
                            ok = art < 3 && IsTextVarArg(m, block, 4) &&
                                 ((art == kClassSysVar && IsSysVarNrValid(m, nr)) ||
                                  (art == kClassVar && IsVarNrValid(m, nr)) ||
                                  (art == kClassIOVar && IsIOVarNrValid(m, nr)));
                            if (!ok) return;
                            std::string text = GetOperandText(m, art, nr);
                            if (RealToLong(ArgValue(block, 3)) > 0) {
                                TReal6 value;
                                if (GetVariableValue(m, art, nr, value))
                                    text += RealToStrDefault(value.ToExtended());
                            }
                            TextVar(m, ArgNumber(block, 4)).text = ClipText(text, kTextVarLength);
                        }));

    // CopyTextVar(Quelle, Ziel): Ziel keeps its name.
    d.RegisterProcedure(prCopyTextVar, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            ok = IsTextVarArg(m, block, 1) && IsTextVarArg(m, block, 2);
                            const int from = ArgNumber(block, 1);
                            const int to = ArgNumber(block, 2);
                            if (!ok || from == to) return;
                            const TTextVarRec& source = TextVar(m, from);
                            TTextVarRec& target = TextVar(m, to);
                            target.text = source.text;
                            target.refCount = source.refCount;
                            std::copy(std::begin(source.refs), std::end(source.refs),
                                      std::begin(target.refs));
                            std::copy(std::begin(source.pieceEnds), std::end(source.pieceEnds),
                                      std::begin(target.pieceEnds));
                        }));

    // CompTextVar(T1, T2, GLEICH): 1 for equal display texts, 0 for
    // different ones. Arguments that are not text variables fail the call
    // and give 0: nothing was found equal.
    d.RegisterProcedure(prCompTextVar, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            ProjectModel& model = c.model;
                            ok = IsTextVarArg(model, block, 1) && IsTextVarArg(model, block, 2);
                            bool equal = false;
                            if (ok) {
                                const int a = ArgNumber(block, 1);
                                const int b = ArgNumber(block, 2);
                                equal = a == b || TextVarDisplayText(c, a) == TextVarDisplayText(c, b);
                            }
                            SetArgValue(block, 3, equal ? 1 : 0);
                        }));

    d.RegisterProcedure(prCopy2clipbrd, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = CheckTextVarNr(c.model, n) &&
                                 CopyStrToClipboard(MessageOwner, TextVarDisplayText(c, n));
                        }));
}

void RegisterTextFileRoutines(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    d.RegisterProcedure(prGetTxtfileString,
                        GuardedProcedure([&d, &c, &m](TSysParamBlock& block, bool& ok) {
                            const int file = WordArg(block, 1);
                            const int target = WordArg(block, 3);
                            ok = CheckTextVarNr(m, file) && CheckTextVarNr(m, target);
                            if (!ok) return;
                            StoreFileLine(d, c, prGetTxtfileString, file,
                                          RealToLong(ArgValue(block, 2)), target, ok);
                        }));
    // The read position belongs to the text variable that names the file;
    // it advances whatever the outcome.
    d.RegisterProcedure(prGetTxtfileStrseq,
                        GuardedProcedure([&d, &c, &m](TSysParamBlock& block, bool& ok) {
                            const int file = WordArg(block, 1);
                            const int target = WordArg(block, 2);
                            ok = CheckTextVarNr(m, file) && CheckTextVarNr(m, target);
                            if (!ok) return;
                            TTextVarRec& var = TextVar(m, file);
                            const std::int32_t position = var.readPosition;
                            var.readPosition = position == INT32_MAX ? position : position + 1;
                            StoreFileLine(d, c, prGetTxtfileStrseq, file, position, target, ok);
                        }));
    // PutTxtfileString(Filename, Textvar): the file is replaced by one line.
    d.RegisterProcedure(prPutTxtfileString,
                        GuardedProcedure([&d, &c, &m](TSysParamBlock& block, bool& ok) {
                            const int file = WordArg(block, 1);
                            const int source = WordArg(block, 2);
                            ok = CheckTextVarNr(m, file) && CheckTextVarNr(m, source);
                            std::string path;
                            if (ok) ok = RoutineFilePath(d, c, false, prPutTxtfileString, file, kMaxShortStr, path);
                            if (ok) ok = WriteLineToNewText(path, TextVarDisplayText(c, source));
                        }));
}

}  // namespace

void RegisterTextRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterTextVarRoutines(dispatcher, context);
    RegisterTextFileRoutines(dispatcher, context);
}

}  // namespace valdoran
