/*
 * Refuses a name in two stages, form first and then uniqueness, and shows one error box for the
 * stage that fails.
 */
#include "engine/compiler/element_name_check.h"

#include <algorithm>
#include <string>

#include "engine/compiler/scanner.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "project/names/identifier_lookup.h"

namespace valdoran {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool CheckElementName(const ProjectModel& model, int kind, int number, std::string_view name) {
    // The empty test comes first because front() needs a character. A digit or an umlaut at the
    // start fails; later characters need only not be delimiters.
    const bool valid = !name.empty() && IsAsciiLetter(name.front()) &&
                       std::none_of(name.begin(), name.end(), IsScannerDelimiter);
    if (!valid) {
        ShowError(nullptr, std::string(name) + " :Unzulässiger Name!"_cp);
        return false;
    }
    if (FindIdentifier(model, kind, number, name).found) {
        ShowError(nullptr, std::string(name) + " :Name existiert bereits");
        return false;
    }
    return true;
}

}  // namespace valdoran
