#pragma once
// The card description (view 22), the channel values a card view shows,
// the read-in inputs of a card (view 24) and the list-view form of the
// drivers.

#include <string>

#include "lists/io/io_lists.h"
#include "project/model/model.h"

namespace valdoran {

// View 22: shaded from the first row; the card's name and its IO medium,
// then each channel count that is not 0 with its label (padded to 30).
void CardDescription(const ProjectModel& m, int col, int row, int card);

// The values of a card's channels as the IO variables bound to them hold
// them (the first bound variable of each channel); the table is as large as
// the card's channel counts.
TChannelValues BoundChannelValues(const ProjectModel& m, int card);

// The last read-in of a card's inputs, which view 24 shows.
struct TCardReadIn {
    int card = 0;
    int selector = 20;  // an input kind 0..8, or 20 for all of them
    bool onlyBound = false;
    TChannelValues values{iokarte{}};
};
TCardReadIn& CardReadIn();

// The channel value table of a card's channel view (view 23): cleared and
// read in from the card when the view opens; the channel test stores each
// value it read or wrote at its IO kind and channel. Leaving the view keeps
// it.
struct TCardChannelTable {
    int card = 0;
    TChannelValues values{iokarte{}};
};
TCardChannelTable& CardChannelTable();

// The channel line chosen with the mouse in the channel view of a card
// (view 23), counted across the IO kinds in order (LocateChannelLine); 0
// for none. Choosing another card clears it.
int& SelectedChannelLine();

// "NR", "Gesperrt", "Load", "Name", "Datei".
void DriverColumns(TListColumnsRec& columns);
// The number right-aligned in 3, the locked tick, the load code in 2, the
// name and the file. Returns 5.
int DriverRow(int n, const TTreiberRec& driver, TListRowRec& row);

}  // namespace valdoran
