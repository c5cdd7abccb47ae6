/*
 * Tells the card views how far a card's driver has come, testing card number and IO entry before
 * the run-time record.
 */
#include "engine/io/io_card_state.h"

#include "project/model/model.h"

namespace valdoran {

bool IsIOKarteInitialised(const IOKarten& cards, ProjectModel& m, int card) {
    if (!cards.ValidKarte(card) || !cards.HasIOProc(card)) return false;
    return m.IOKarteRun(card).initState == isInitialised;
}

bool IsIOTreiberReady(const IOKarten& cards, int card) {
    return cards.ValidKarte(card) && cards.HasIOProc(card);
}

}  // namespace valdoran
