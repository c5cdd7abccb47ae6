#pragma once
// The text exports of the system elements: the built-in and add-in system
// procedures and functions and the system variables, each kind plain and
// by group, and all of them by group in the list forms. Each file is
// offered in its own save dialog; a cancelled dialog skips only its file.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lists/routines/routine_print_lists.h"
#include "project/model/model.h"

namespace valdoran {

struct TSystemElementExport {
    const ProjectModel* model = nullptr;
    // The folder the proposed names start with (with its trailing "\").
    std::string folder;
    // The save dialog: caption, file type, pattern and the proposed name;
    // the chosen name, empty when cancelled.
    std::function<std::string(std::string_view caption, std::string_view fileType,
                              std::string_view pattern, const std::string& proposed)>
        chooseFile;
    // A file that could not be written: its name (the files before stay).
    std::function<void(const std::string& fileName)> writeFailed;
    int groupCount = kSysRoutineGroups;
};

// "sysproc.txt" (plain) and "sysproc2.txt" (by group).
void ExportSysProcs(const TSystemElementExport& e);
// "sysfunc.txt" and "sysfunc2.txt".
void ExportSysFuncs(const TSystemElementExport& e);
// "sysvar.txt" and "sysvar2.txt".
void ExportSysVars(const TSystemElementExport& e);
// "syselem2.txt" for the forms 1..3, "syselem3.txt" for form 4: per group
// with members its caption and, form by form, its procedures, functions and
// variables; the procedures and functions of group 0 at the end.
void ExportSysElementsByGroup(const TSystemElementExport& e, std::span<const int> forms);
// All eight files in this order: procedures, functions, variables, the
// grouped files.
void ExportSystemElements(const TSystemElementExport& e);

}  // namespace valdoran
