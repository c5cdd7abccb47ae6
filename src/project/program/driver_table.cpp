/*
 * Finds a driver path in the driver table by bringing both sides into one comparable form and
 * testing them for equality.
 */
#include "project/program/driver_table.h"

#include <string>

#include "foundation/text/strings.h"
#include "project/files/derived_file_names.h"

namespace valdoran {

namespace {

std::string Comparable(const TProjektFileNameTable& projektNames, std::string_view path) {
    std::string p(path);
    TrimStr(p);
    ReplaceAllChar(p, '/', '\\');
    // An empty path skips the completion with the project folder, so FindTreiber can still
    // recognise it as empty.
    if (p.empty()) return p;
    ExpandProjektDir(projektNames, p);
    return UpperCaseStr(p);
}

}  // namespace

std::size_t FindTreiber(const FixedTable<TTreiberRec, kMaxTreiber>& table,
                        const TProjektFileNameTable& projektNames, std::string_view driverPath) {
    const std::string wanted = Comparable(projektNames, driverPath);
    // Without this exit a blank path would match a table entry with a blank driver text and count
    // as registered.
    if (wanted.empty()) return 0;
    for (std::size_t k = 1; k <= table.Count(); ++k) {
        if (Comparable(projektNames, table[k].text1.view()) == wanted) return k;
    }
    return 0;
}

bool IsTreiberRegistered(const FixedTable<TTreiberRec, kMaxTreiber>& table,
                         const TProjektFileNameTable& projektNames, std::string_view driverPath) {
    return FindTreiber(table, projektNames, driverPath) != 0;
}

}  // namespace valdoran
