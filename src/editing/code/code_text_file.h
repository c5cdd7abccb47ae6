#pragma once
// The code text file (".ex"): the source texts of every user function,
// user procedure, statement and condition in one text file, each under a
// head line that names its element, to be edited outside the dialogs and
// read back into the elements. What is read back is what was written: a
// description is a comment that reading passes over, a function without
// parameters keeps its name, empty and comment lines inside a text stay.
//
//   {***...***}                       three file head lines
//   {* Prozedur-, Funktions- und Anweisungs-Köpfe nicht ändern!!!!*}
//   {***...***}
//                                      per element: an empty line,
//   {*****...*****}                    the separator,
//   {description line}                 (descriptions of routines, wanted)
//   {*****...*****}
//   Function Name(a:real;var b:real):real;   the head line
//   source line ...

#include <string>

#include "project/model/model.h"

namespace valdoran {

enum class TCodeBlockKind : int { None = 0, Procedure = 1, Function = 2, Statement = 3, Condition = 4 };

struct TCodeHeadLine {
    TCodeBlockKind kind = TCodeBlockKind::None;
    std::string name;
};

// The kind and name of a head line: a line that begins (after blanks) with
// "Procedure ", "Function ", "Anweisung " or "Bedingung "; the name ends
// before "(", ":" or ";". Any other line is of kind None.
TCodeHeadLine ReadCodeFileLine(const std::string& line);

// The name under which statement n (condition n) stands in the file: its
// own name when no other statement (condition) carries it, else
// "Anweisung" ("Bedingung") and the number.
std::string CodeFileAnweisungName(const ProjectModel& m, int n);
std::string CodeFileBedingungName(const ProjectModel& m, int n);

// The whole file text; descriptions wrapped at the line width.
std::string CodeFileText(const ProjectModel& m, bool withDescriptions, int lineWidth);

// Writes the file (through a temporary file); false with the error shown
// when it cannot be written, the old file left as it was.
bool WriteCodeFile(const ProjectModel& m, bool withDescriptions, int lineWidth,
                   const std::string& fileName);
// The same for a text as it stands (the code editor's).
bool WriteCodeFileText(const std::string& text, const std::string& fileName);

// Reads the file back into the source texts it names and marks the parts
// that changed. A text that does not fit its element is refused with a
// message and the element keeps its text; an unknown name costs only its
// block. False when the file cannot be read ("Datei nicht gefunden ").
bool ReadCodeFile(ProjectModel& m, const std::string& fileName);
// The same from the text of a file.
void ReadCodeText(ProjectModel& m, const std::string& text);

}  // namespace valdoran
