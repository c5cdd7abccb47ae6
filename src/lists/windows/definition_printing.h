#pragma once
// Print jobs of the element windows: the common steps of a job (the
// question, the print dialog, at most 100 pages, list shading off while it
// prints), and the Pascal definitions of statements and routines on the
// printer, one element after another, an element that does not fit
// continued on the next page.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/drawing/printing.h"
#include "foundation/messages/ui_hooks.h"
#include "lists/windows/list_printing.h"
#include "project/model/model.h"

namespace valdoran {

// The most pages a job prints.
inline constexpr int kMaxPrintJobPages = 100;

// Before a job: count 0 gives the error box "Fehler" with the title +
// " nicht vorhanden"; otherwise the question title + " drucken?" and the
// print dialog (up to 100 pages). True when the job is to be printed, with
// the user's settings.
bool PreparePrintJob(TWindowRef owner, std::string_view title, int count,
                     TPrintDlgSettingsRec& settings);
// A whole job: PreparePrintJob, then the pages through the painter in the
// font (title and job name cut to 80 characters), the list shading and
// highlighting off meanwhile. The number of pages printed (0: none).
int PrintJob(TWindowRef owner, std::string_view title, std::string_view jobName, int count,
             const TFontDesc& font, const TPrintPageProc& painter);
// The date and time the running job started (up to 40 characters).
std::string& PrintedAtText();

// Lines first..last of the Pascal definition of element n of the view
// type (5 statements, 10 and 11 system procedures and functions, 16 and 17
// user procedures and functions) from (col, row): row moves on by the lines
// written; lineCount := the definition's lines in all. Any other view type
// or number writes nothing and counts 0.
void WriteDefinitionText(int first, int last, int col, const ProjectModel& m, int n, int viewType,
                         int& lineCount, int& row);

// The subtitle of a definition list of the view type ("Anweisungen",
// "Systemprozeduren", ...); empty for a kind without one.
std::string DefinitionKindName(int viewType);
// The elements of the view type in display order (through the name
// indexes).
std::vector<int> DefinitionElements(const ProjectModel& m, int viewType);
// The title of element n in the individual question; "?" for statements.
std::string DefinitionElementTitle(const ProjectModel& m, int viewType, int n);

// The pages of a definition list: elements from the list, each asked first
// when `ask` is set; the next page continues an element that did not fit.
class TDefinitionListPages {
  public:
    TDefinitionListPages(const ProjectModel& m, int viewType, std::vector<int> elements,
                         TListPrintHeader header, std::function<bool(int n)> ask = {});
    // Page p with rows text rows; true while elements remain.
    bool Page(int page, int rows);

  private:
    const ProjectModel& m_;
    int view_;
    std::vector<int> elements_;
    TListPrintHeader header_;
    std::function<bool(int n)> ask_;
    std::size_t next_ = 0;  // position in elements_
    int firstLine_ = 1;
    int lastLine_ = 0;
    bool continuing_ = false;  // elements_[next_] goes on from firstLine_
};

}  // namespace valdoran
