#pragma once
// The writers the generated Pascal files share: a source file of raw and
// code lines (umlauts written out, one blank per nesting level, long texts
// cut at separators to the line width), the variable and constant blocks,
// the user routines and statement procedures printed from token code.

#include <string>
#include <string_view>
#include <vector>

#include "engine/language/code_printer.h"
#include "export/dos/dos_program.h"
#include "foundation/files/text_file.h"
#include "project/code/declaration_texts.h"
#include "project/code/routine_records.h"

namespace valdoran {

// The raw lines and the code lines of one generated file, on a text file
// that replaces its old version only when it is closed whole.
class TSourceFile {
  public:
    explicit TSourceFile(std::string_view path, std::size_t width = kDosLineWidth)
        : path_(path), width_(width) {
        CodeIndentDepth = 0;
        open_ = OpenTextWrite(file_, path);
    }
    bool Open() const { return open_; }
    void Raw(std::string_view text) { WriteTextLine(file_, text); }
    void Code(std::string_view text) { WriteCodeLine(file_, text); }
    void Empty() { Raw(""); }
    // A long text cut at separators to the width, each piece a code line.
    void Long(std::string_view text) { WriteSourceLines(true, width_, text, file_); }
    void Piece(std::string_view text) { file_.Write(text); }
    void Begin() {
        ++CodeIndentDepth;
        Code("begin");
    }
    void End() {
        Code("end;");
        if (CodeIndentDepth > 0) --CodeIndentDepth;
    }
    TTextFile& File() { return file_; }
    bool Close() {
        CodeIndentDepth = 0;
        if (!open_) return false;
        file_.Close();
        return true;
    }

  private:
    std::string path_;
    std::size_t width_;
    TTextFile file_;
    bool open_ = false;
};

bool StatementUsed(int n);
bool ConditionUsed(int n);
TCodePrintOptions ExportOptions(const TSysRoutineRec* routine = nullptr);
void WriteBody(TDosGeneration& g, TSourceFile& f, const TCodeRec& code, std::string_view name,
               const TSysRoutineRec* routine);
void WriteRoutine(TDosGeneration& g, TSourceFile& f, TGenRoutineKind kind, const procfunctyp& r);
// firstTyped: the first name also ends with " :real;".
void WriteVarBlock(TSourceFile& f, const std::vector<std::string>& names, bool firstTyped);
std::vector<std::string> UserVarNames(const ProjectModel& m);
std::vector<std::string> IOVarNames(const ProjectModel& m);
// The text-variable and profile constants; with ioTypes the IO types.
void WriteConstBlocks(const ProjectModel& m, TSourceFile& f, bool ioTypes);
const procfunctyp* Routine(const ProjectModel& m, const TRoutineRef& r);
std::string DriverUnit(const ProjectModel& m, std::size_t card);
// The used user procedures and functions in the order of their calls, then
// the procedures of the used statements.
void WriteRoutinesAndStatements(TDosGeneration& g, TSourceFile& f);

}  // namespace valdoran
