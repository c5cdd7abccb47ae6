#pragma once
// A model with IO cards served by the simulated IO card (or one of its
// faulty variants), the card layer over it, and recordings of the message
// boxes and protocol lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/io_card_drivers.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

class IOCardFixture : public ::testing::Test {
  protected:
    IOCardFixture() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        cards.hooks.driversFolder = [this] { return driversFolder.path(); };
        cards.hooks.isRegistered = [this](std::string_view path) {
            for (const std::string& r : registered)
                if (r == path) return true;
            return false;
        };
    }
    ~IOCardFixture() override { HeadlessBoxes().Clear(); }

    // A stored card whose driver is the library (registered unless told).
    int AddCard(const std::string& linuxPath, bool registerIt = true) {
        const std::string path = WindowsPathOf(linuxPath);
        if (registerIt) registered.push_back(path);
        TIOKarteRec k;
        k.treiber = path;
        m.ioKarten.Append(k);
        return static_cast<int>(m.ioKarten.Count());
    }
    // Adds a card and loads it; its load count.
    std::int16_t LoadCard(const std::string& linuxPath, bool registerIt = true) {
        return cards.LoadKarte(AddCard(linuxPath, registerIt));
    }
    int AddIOVar(const std::string& name, int card, int kind, int channel) {
        IOVAR v{};
        v.name = name;
        v.karte = static_cast<std::int16_t>(card);
        v.ioType = static_cast<std::int16_t>(kind);
        v.kanal = static_cast<std::int16_t>(channel);
        v.skalierung[0].faktor = TReal6::From(1);
        m.iovars.Append(v);
        return static_cast<int>(m.iovars.Count());
    }
    IOVAR& Var(int n) { return m.iovars[static_cast<std::size_t>(n)]; }

    // IO calls the simulated card counted since its initialisation.
    std::uint32_t DriverCalls(int card) {
        const std::uint8_t* w = m.IOKarteRun(card).konfig.arbeitsbereich + 8;
        return w[0] | (w[1] << 8) | (w[2] << 16) | (static_cast<std::uint32_t>(w[3]) << 24);
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n) out.push_back(m.protokoll.Line(n));
        return out;
    }
    int LinesContaining(const std::string& part) const {
        int count = 0;
        for (const auto& l : Lines())
            if (l.find(part) != std::string::npos) ++count;
        return count;
    }

    TempFolder driversFolder;
    ProjectModel m;
    IOKarten cards{m};
    std::vector<std::string> registered;
};

}  // namespace valdoran::testing_support
