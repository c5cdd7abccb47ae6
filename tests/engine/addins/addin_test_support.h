#pragma once
// Fakes for the add-in tests: modules made in code, a recording of check
// result lines and of the trace and message boxes, and an add-ins folder.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addins/addin_libraries.h"
#include "foundation/messages/messages.h"
#include "foundation/text/strings.h"
#include "foundation/support/temp_folder.h"
#include "foundation/messages/trace.h"

namespace valdoran::testing_support {

struct TCheckLine {
    int kind;
    int number;
    std::string text;
    bool operator==(const TCheckLine&) const = default;
};

// A descriptor as a library hands it back.
inline TSysRoutineRec Descriptor(std::string_view name, bool isFunction, int params = 0) {
    TSysRoutineRec d{};
    d.name = name;
    d.isFunction = isFunction ? 1 : 0;
    d.paramCount = static_cast<std::uint8_t>(params);
    for (int k = 0; k < params; ++k) d.paramNames[k] = "p" + std::to_string(k + 1);
    return d;
}

// A module with every entry; tests take entries away or change them.
struct FakeLibrary {
    std::vector<TSysRoutineRec> routines;
    std::string description = "Fake";
    int reportedCount = -1;  // -1: the number of routines
    bool initResult = true;
    int exitCalls = 0;
    int initCalls = 0;
    std::string initProjectFile;
    std::vector<int> routineCalls;               // descriptor numbers in call order
    std::vector<std::string>* events = nullptr;  // notes "init <name>", "exit <name>"
    std::string name;
    // Variables: name -> number (entry 8), number -> value (entries 6, 7).
    std::vector<std::pair<std::string, std::uint16_t>> varNumbers;
    std::vector<std::pair<std::uint16_t, Extended>> values;
    std::vector<std::string> namesAsked;  // the names entries 6, 7, 8 received
    // Takes entries away or changes them before the module is handed out.
    std::function<void(TAddinEntries&)> adjust;

    std::shared_ptr<AddinModule> Module(unsigned handle = 7) {
        auto m = std::make_shared<AddinModule>();
        m->handleValue = handle;
        m->entries.info = [this](TAddinInfoRecord& info) {
            info.count = static_cast<std::uint16_t>(
                reportedCount >= 0 ? reportedCount : static_cast<int>(routines.size()));
            for (std::size_t i = 0; i < routines.size() && i < 180; ++i) {
                info.routines[i] = routines[i];
            }
            if (routines.size() < 180) info.routines[routines.size()].helpText = description;
        };
        m->entries.init = [this](const TShortStr<120>& file, std::int32_t, std::int32_t,
                                 valdoran_addin_callback, void*, std::uint16_t) {
            ++initCalls;
            if (events) events->push_back("init " + name);
            initProjectFile = file.str();
            return initResult;
        };
        m->entries.exit = [this] {
            ++exitCalls;
            if (events) events->push_back("exit " + name);
        };
        m->entries.routine = [this](int k) -> TAddinRoutineCode {
            return [this, k](int, TReal6* const*) -> Extended {
                routineCalls.push_back(k);
                return k;
            };
        };
        m->entries.checkVar = [this](const TShortStr<80>& var, std::uint16_t& number) {
            namesAsked.push_back(var.str());
            for (const auto& [n, nr] : varNumbers) {
                if (n == var.view()) number = nr;
            }
        };
        m->entries.getValue = [this](const TShortStr<80>& var, std::uint16_t number,
                                     bool& ok) -> Extended {
            namesAsked.push_back(var.str());
            for (const auto& [nr, v] : values) {
                if (nr == number) return v;
            }
            ok = false;
            return 0;
        };
        m->entries.setValue = [this](const TShortStr<80>& var, std::uint16_t number, bool& ok,
                                     const TReal6& value) {
            namesAsked.push_back(var.str());
            for (auto& [nr, v] : values) {
                if (nr == number) {
                    v = value;
                    return;
                }
            }
            ok = false;
        };
        if (adjust) adjust(m->entries);
        return m;
    }
};

// An AddinLibraries over fresh tables whose libraries come from the fakes:
// a library is named by a file in the add-ins folder (the registry's
// only source), and the module for a name is taken from `modules`.
class AddinFixture : public ::testing::Test {
  protected:
    AddinFixture() : libs(tables, vars) {
        ResetMessageService();
        HeadlessBoxes().Clear();
        TraceMode = 0;
        libs.hooks.registry = [this] {
            TAddinRegistry r;
            r.addinsFolder = folder.path();
            return r;
        };
        libs.hooks.openModule = [this](const std::string& linuxPath, std::string& error) {
            opened.push_back(linuxPath);
            const std::string name = linuxPath.substr(linuxPath.rfind('/') + 1);
            for (auto& [n, lib] : modules) {
                if (n == name) return lib->Module(static_cast<unsigned>(opened.size()));
            }
            error = "cannot open";
            return std::shared_ptr<AddinModule>();
        };
        libs.hooks.checkResult = [this](int kind, int number, std::string_view text) {
            checkLines.push_back({kind, number, std::string(text)});
        };
    }
    ~AddinFixture() override { HeadlessBoxes().Clear(); }

    // A fake library served for a file of that name in the add-ins folder.
    FakeLibrary& Install(const std::string& name) {
        FakeLibrary& lib = fakes.emplace_back();
        lib.name = name;
        lib.events = &events;
        modules.emplace_back(name, &lib);
        folder.Write(name);
        return lib;
    }

    // Enters an add-in variable as the compiler does; its number.
    int Enter(const std::string& name) {
        const std::string upper = UpperCaseStr(name);
        if (const std::size_t n = vars.FindAddInVar(upper)) return static_cast<int>(n);
        return static_cast<int>(
            vars.AddAddInVar(upper, libs.LibraryByName(upper.substr(0, upper.find('.')))));
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }

    TempFolder folder;
    // The fakes and what they note outlive the libraries, which call them when freed.
    std::deque<FakeLibrary> fakes;
    std::vector<std::string> events;  // "init <name>", "exit <name>" of every fake
    SysRoutineTables tables;
    TCompilerTables vars;
    AddinLibraries libs;
    std::vector<std::pair<std::string, FakeLibrary*>> modules;
    std::vector<std::string> opened;
    std::vector<TCheckLine> checkLines;
};

}  // namespace valdoran::testing_support
