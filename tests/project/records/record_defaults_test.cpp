// Record defaults, start values, the check result list, record helpers and
// the program start state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/text/program_language.h"
#include "project/support/names_fixture.h"
#include "project/program/program_state.h"
#include "project/records/record_defaults.h"
#include "project/records/record_helpers.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Checks the bytes from `from` up to but not including `to`. With offsetof for the two ends a test
// can spare the fields that have a non-zero default and still cover everything between them,
// unnamed fields and padding included.
template <class T>
bool AllZero(const T& rec, std::size_t from = 0, std::size_t to = sizeof(T)) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&rec);
    return std::all_of(b + from, b + to, [](std::uint8_t x) { return x == 0; });
}

TEST(CastDefaults, TableOfFiftyNamedPersons) {
    auto table = std::make_unique<TCastTable>();
    // The pattern makes a field that InitCastTable skips fail the zero checks, which fresh zeroed
    // memory would hide.
    std::memset(static_cast<void*>(table.get()), 0xAB, sizeof(TCastTable));
    InitCastTable(*table);
    for (int n = 1; n <= 50; ++n) {
        const TPersonRec& p = *table->Person(n);
        EXPECT_EQ(p.name.str(), std::to_string(n));
        EXPECT_EQ(p.speechText.str(), std::to_string(n));
        EXPECT_EQ(p.pitch, 50);
        EXPECT_EQ(p.speed, 50);
        // The three ranges leave out name, pitch with speed, and the speech text, which have
        // defaults of their own and are compared above.
        EXPECT_TRUE(AllZero(p, offsetof(TPersonRec, gender), offsetof(TPersonRec, pitch)));
        EXPECT_TRUE(AllZero(p, offsetof(TPersonRec, state), offsetof(TPersonRec, speechText)));
        EXPECT_TRUE(AllZero(p, offsetof(TPersonRec, speechRemaining)));
    }
    // Persons are numbered 1 to 50; a number on either side gives a null pointer, so callers with
    // an unchecked number must test for it.
    EXPECT_EQ(table->Person(0), nullptr);
    EXPECT_EQ(table->Person(51), nullptr);
}

TEST(CastDefaults, RunStateResetsTouchOnlyTheirFields) {
    auto table = std::make_unique<TCastTable>();
    InitCastTable(*table);
    for (TPersonRec& p : table->persons) {
        // Writes three times the size of jointTimes from its start and so runs on into the fields
        // behind it; the check below covers everything up to further907.
        std::memset(static_cast<void*>(&p.jointTimes), 0x11, 3 * sizeof(p.jointTimes));
        p.onStage1 = p.onStage2 = 1;
        p.voice = 3;
        p.linkNumber = 43;
    }
    ResetCastRunState(*table);
    ClearCastFlags(*table);
    for (const TPersonRec& p : table->persons) {
        EXPECT_TRUE(AllZero(p, offsetof(TPersonRec, jointTimes), offsetof(TPersonRec, further907)));
        EXPECT_EQ(p.onStage1 + p.onStage2, 0);
        // Voice, link number and pitch are settings and not run state, so they must come through
        // both resets.
        EXPECT_EQ(p.voice, 3);
        EXPECT_EQ(p.linkNumber, 43);
        EXPECT_EQ(p.pitch, 50);
    }
}

TEST(CastDefaults, CastNumbersAndFigureLook) {
    TCastTable table;
    table.count = 3;
    EXPECT_TRUE(IsCastNrValid(table, 3));
    EXPECT_FALSE(IsCastNrValid(table, 4));
    EXPECT_FALSE(IsCastNrValid(table, 0));
    table.count = 255;  // a damaged count never goes beyond the 50 places
    EXPECT_TRUE(IsCastNrValid(table, 50));
    EXPECT_FALSE(IsCastNrValid(table, 51));

    TPersonRec p{};
    // Set beforehand to prove that the function writes the 0 itself and does not rely on an empty
    // record.
    p.hairColour = 5;
    InitSceneRecDefaults(p);
    EXPECT_EQ(p.skinColour, 14);
    EXPECT_EQ(p.hairColour, 0);
    EXPECT_EQ(p.shoeColour, 0);
    EXPECT_EQ(p.thickness.ToExtended(), 1.0L);
    EXPECT_EQ(p.size.ToExtended(), 6.0L);
}

TEST(ProfileDefaults, ShortNameIsCutToThreeCharacters) {
    // 123 would give p123, but the short name holds three characters, so the last digit is lost
    // and 12 and 123 end up with the same name.
    const std::vector<std::pair<int, std::string>> cases = {{1, "p1"}, {12, "p12"}, {123, "p12"}};
    for (const auto& [n, name] : cases) {
        ProfilparamSlot rec;
        rec.fill(0x55);
        InitProfilRec(n, rec);
        EXPECT_EQ(rec[0], name.size()) << n;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[1]), name.size()), name) << n;
        // Skips the length byte and the characters. For p1 everything from byte 3 on must be 0, so
        // nothing of the 0x55 filling may remain behind the name.
        EXPECT_TRUE(std::all_of(rec.begin() + 1 + static_cast<long>(name.size()), rec.end(),
                                [](std::uint8_t b) { return b == 0; }))
            << n;
    }
    ProfilDatenSlot block;
    block.fill(7);
    ClearProfilBlock(block);
    EXPECT_TRUE(AllZero(block));
}

class RecordDefaultsModel : public NamesTest {};

TEST_F(RecordDefaultsModel, NewIOVariablesScaleOneToOne) {
    IOVAR v;
    std::memset(static_cast<void*>(&v), 0xCC, sizeof(v));
    InitIOVariableRec(v);
    for (const TIOSkalierung& s : v.skalierung) {
        EXPECT_EQ(s.faktor.ToExtended(), 1.0L);
        EXPECT_EQ(s.offset.ToExtended(), 0.0L);
    }
    // Zero on both sides of the scalings, which are the only part of a new record that is not 0.
    EXPECT_TRUE(AllZero(v, 0, offsetof(IOVAR, skalierung)));
    EXPECT_TRUE(AllZero(v, offsetof(IOVAR, further252)));
    EXPECT_EQ(ScaleIOValue(v, 7), 7);

    AddIOVar("a");
    AddIOVar("b");
    // Slot 200 lies far beyond the two variables in use. Initialising the table must reach it too,
    // since it would otherwise keep its old name and scaling.
    m->iovars[200].name = "alt";
    InitIOVariableTable(m->iovars);
    EXPECT_EQ(m->iovars.Count(), 0u);
    EXPECT_EQ(m->iovars[200].name.str(), "");
    EXPECT_EQ(m->iovars[200].skalierung[4].faktor.ToExtended(), 1.0L);
}

// Going back to the start values also restarts the recorded extremes: with a start value of 4, the
// value 9, minimum -3 and maximum 12 all become 4. Violations are cleared, but the setting that a
// range is monitored stays.
TEST_F(RecordDefaultsModel, VariablesGoBackToTheirStartValues) {
    AVAR& a = AddVar("a");
    a.anfangswert = TReal6::From(4);
    a.wert = TReal6::From(9);
    a.runMinimum = TReal6::From(-3);
    a.runMaximum = TReal6::From(12);
    a.betriebsbereich.violated = 1;
    a.zulaessigerBereich.violated = 1;
    a.betriebsbereich.monitored = 1;
    IOVAR& io = AddIOVar("io");
    io.anfangswert = TReal6::From(1);
    io.wert = TReal6::From(0);
    io.zulaessigerBereich.violated = 1;
    m->variablen[2].wert = TReal6::From(77);  // beyond the count: left alone

    ResetVarsToStart(*m);
    ResetIOVarsToStart(*m);
    const AVAR& r = m->variablen[1];
    EXPECT_EQ(r.wert.ToExtended(), 4);
    EXPECT_EQ(r.runMinimum.ToExtended(), 4);
    EXPECT_EQ(r.runMaximum.ToExtended(), 4);
    EXPECT_EQ(r.betriebsbereich.violated + r.zulaessigerBereich.violated, 0);
    EXPECT_EQ(r.betriebsbereich.monitored, 1);
    EXPECT_EQ(m->iovars[1].wert.ToExtended(), 1);
    EXPECT_EQ(m->iovars[1].zulaessigerBereich.violated, 0);
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 77);
}

TEST_F(RecordDefaultsModel, DriverTable) {
    TTreiberRec t{};
    t.text1 = "karte.dll";
    t.flag = 1;
    t.useCount = 2;
    m->treiber.Append(t);
    // Clears only the flag; the entry, its text and its use count stay, whereas clearing the table
    // below also wipes the slot itself.
    ClearDriverLoaded(*m);
    EXPECT_EQ(m->treiber[1].flag, 0);
    EXPECT_EQ(m->treiber[1].useCount, 2);
    EXPECT_EQ(m->treiber[1].text1.str(), "karte.dll");
    ClearDriverTable(*m);
    EXPECT_EQ(m->treiber.Count(), 0u);
    EXPECT_TRUE(AllZero(m->treiber[1]));
}

// A routine record made from a descriptor takes over name, parameter names and help text but
// starts its own counting: the 5 and 99 in the descriptor must not be carried over. Source text
// and code begin empty.
TEST(RoutineRecords, FromASystemRoutineDescriptor) {
    TSysRoutineRec d{};
    d.name = "Sinus";
    d.isFunction = 1;
    d.paramCount = 1;
    d.paramNames[0] = "x";
    d.usageCount = 5;
    d.callCount = 99;
    d.helpText = "Sinus von x";
    auto rec = std::make_unique<procfunctyp>();
    std::memset(static_cast<void*>(rec.get()), 0xEE, sizeof(procfunctyp));
    MakeProcTypFromDescriptor(d, *rec);
    EXPECT_EQ(rec->head.name.str(), "Sinus");
    EXPECT_EQ(rec->head.paramNames[0].str(), "x");
    EXPECT_EQ(rec->head.helpText.str(), "Sinus von x");
    EXPECT_EQ(rec->head.usageCount, 0);
    EXPECT_EQ(rec->head.callCount, 0);
    EXPECT_EQ(RoutineText(rec->text), "");
    EXPECT_TRUE(rec->code.Empty());
    EXPECT_TRUE(AllZero(rec->code));

    auto table = AllocProcTypTable();
    EXPECT_EQ(table->count, 0);
    EXPECT_TRUE(AllZero(*table));
}

TEST_F(RecordDefaultsModel, CheckResultsStopAt400) {
    CheckResultList& list = m->checkResults;
    list.AddCheckHeadline("Prüfung");
    list.AddCheckResult(2, 17, std::string(90, 'x'));
    list.AddCheckResultLine(true, 1, 3, "Fehler in Anweisung");
    list.AddPlainResultLine("ok");
    ASSERT_EQ(list.Count(), 4);
    // 90 characters went in; a result line keeps the first 80.
    EXPECT_EQ(list.Line(2).text, std::string(80, 'x'));
    EXPECT_EQ(list.Line(2).elementKind, 2);
    EXPECT_EQ(list.Line(2).elementNumber, 17);
    // A headline belongs to no element, so both its kind and number are 0.
    EXPECT_EQ(list.Line(1).elementKind + list.Line(1).elementNumber, 0);
    // Of the four calls, only the one passing true also showed its text to the user.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Fehler in Anweisung"});

    while (list.Count() < 400) list.AddPlainResultLine("z");
    // The list is full with the first four lines and 396 fillers. Another line is dropped without
    // replacing the last one.
    list.AddCheckResultLine(true, 1, 1, "der 401.");
    EXPECT_EQ(list.Count(), 400);
    EXPECT_EQ(list.Line(400).text, "z");
    EXPECT_EQ(Shown().size(), 2u);  // the message is still shown
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RecordDefaultsModel, CheckResultsLeaveTheRunProtocolAlone) {
    m->protokoll.AddProtokollText("Lauf gestartet");
    m->checkResults.AddCheckHeadline("Prüfung");
    EXPECT_EQ(m->protokoll.Line(1), "Lauf gestartet");
}

TEST(RecordHelpers, ConnectivesAndLists) {
    EXPECT_EQ(GetConnectiveText(1), "or");
    EXPECT_EQ(GetConnectiveText(2), " &");
    EXPECT_EQ(GetConnectiveText(0), "?");

    const std::vector<std::uint8_t> list = {3, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    // The value 3 stands at places 1, 3 and 16. The search gives the last match within the first
    // 15 places, so 3, counted from 1; 0 means not found.
    EXPECT_EQ(FindProzessIndex(3, list), 3);  // the 16th entry lies beyond the 15
    EXPECT_EQ(FindProzessIndex(5, list), 2);
    EXPECT_EQ(FindProzessIndex(9, list), 0);
    // 0 is searched like any other value and is found at the last place of a list shorter than 15.
    EXPECT_EQ(FindProzessIndex(0, std::vector<std::uint8_t>{0, 0}), 2);

    std::vector<std::uint8_t> seq(5, 0xFF);
    // The numbers begin one above the given start, and places behind the requested count keep
    // their content.
    FillSequence(3, 10, seq);
    EXPECT_EQ(seq, (std::vector<std::uint8_t>{11, 12, 13, 0xFF, 0xFF}));
    FillSequence(9, 0, seq);  // no further than the buffer
    EXPECT_EQ(seq, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));

    std::vector<std::uint16_t> icons(40, 0);
    // Thirty icons numbered 24 to 53; the entry behind them stays untouched.
    EXPECT_EQ(MakeIconIndexList(icons), 30);
    EXPECT_EQ(icons[0], 24);
    EXPECT_EQ(icons[29], 53);
    EXPECT_EQ(icons[30], 0);
}

TEST(RecordHelpers, SameStatementsAndConditions) {
    auto a = std::make_unique<anweisung>();
    auto b = std::make_unique<anweisung>();
    InitAnweisungRec(*a);
    InitAnweisungRec(*b);
    a->name = b->name = "Start";
    SetRoutineText(a->text, "x:=1;");
    SetRoutineText(b->text, "x:=1;");
    // The usage count differs on purpose: it does not take part in the comparison.
    b->usageCount = 4;
    EXPECT_TRUE(SameAnweisung(*a, *b));
    SetRoutineText(b->text, "x:=1; ");
    EXPECT_FALSE(SameAnweisung(*a, *b));
    // The text is made equal again first, so the next result depends on the name alone, where
    // upper and lower case count as different.
    SetRoutineText(b->text, "x:=1;");
    b->name = "start";
    EXPECT_FALSE(SameAnweisung(*a, *b));

    auto c = std::make_unique<bedingung>();
    auto d = std::make_unique<bedingung>();
    InitBedingungRec(*c);
    InitBedingungRec(*d);
    c->name = d->name = "Voll";
    c->text = d->text = "a > b;";
    EXPECT_TRUE(SameBedingung(*c, *d));
    d->text = "a > c;";
    EXPECT_FALSE(SameBedingung(*c, *d));

    // The explicit length of 5 gets the zero character into the string. The comparison ends there,
    // so what follows it makes no difference.
    EXPECT_TRUE(SameSourceText(std::string("ab\0cd", 5), "ab"));
    EXPECT_FALSE(SameSourceText("ab", "abc"));
}

TEST_F(RecordDefaultsModel, IOCardTitles) {
    TIOKarteRec k{};
    k.kartenname = "Relais";
    k.portAdresse = 0x2F8;
    m->ioKarten.Append(k);
    EXPECT_EQ(GetIOKarteTitle(*m, 1), "_Relais($02F8)");
    EXPECT_EQ(GetIOKarteInfo(*m, 1), " 1 Relais ($02F8)");
    // Place 11 is refused, while place 10 below is accepted although only one card was appended:
    // the limit is the table, not the count.
    EXPECT_EQ(GetIOKarteTitle(*m, 11), "_??");
    EXPECT_EQ(GetIOKarteInfo(*m, 0), "??");
    m->ioKarten[10].portAdresse = -1;
    // The address prints as four hex digits, so -1 becomes FFFF. The two blanks surround an empty
    // card name.
    EXPECT_EQ(GetIOKarteInfo(*m, 10), "10  ($FFFF)");
}

// The program state is global and outlives a test, so it is reset on both sides; the language is
// put back to 0 explicitly.
class ProgramStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ResetProgramState();
        ProgramLanguage = 0;
    }
};

TEST_F(ProgramStateTest, FlagsTitlesAndLanguage) {
    int resets = 0;
    // The hooks in these tests refer to local variables and must not be called once the test body
    // has ended.
    ResetProgramFlagsHook = [&] { ++resets; };
    ResetProgramFlags();
    EXPECT_EQ(ProgramTitles.mainTitle, "Valdoran");
    EXPECT_EQ(ProgramTitles.userProgramTitle, "Valdoran");
    EXPECT_EQ(resets, 1);

    std::vector<int> settings;
    LanguageSettingsHook = [&](std::uint8_t l) { settings.push_back(l); };
    SetProgramLanguage(3);
    EXPECT_EQ(ProgramLanguage, 3);
    EXPECT_TRUE(MenuRebuildRequested);
    // Taken back by hand, otherwise the second language change could not show that it makes its
    // own request.
    MenuRebuildRequested = false;
    SetProgramLanguageGerman();
    EXPECT_EQ(ProgramLanguage, 0);
    EXPECT_TRUE(MenuRebuildRequested);
    EXPECT_EQ(settings, (std::vector<int>{3, 0}));
}

TEST_F(ProgramStateTest, EditCursorChangesOnlyWithTheMode) {
    std::vector<TEditCursor> shown;
    EditCursorHook = [&](TEditCursor c) { shown.push_back(c); };
    // Eleven calls in all, three of them repeating the mode before (2, 7 and the second arrow),
    // lead to eight cursors shown. Equal neighbours in the list show that a new mode counts even
    // when the cursor shape stays the same.
    for (int mode : {0, 2, 2, 3, 4, 5, 6, 7, 7}) SetEditCursor(mode);
    SetArrowCursor();
    SetArrowCursor();
    using C = TEditCursor;
    EXPECT_EQ(shown, (std::vector<C>{C::SizeAll, C::SizeAll, C::SizeWestEast, C::SizeWestEast,
                                     C::SizeNorthSouth, C::SizeNorthSouth, C::Arrow, C::Arrow}));
    EXPECT_EQ(EditCursorMode, 10);
}

TEST(Callbacks, FixedAnswers) {
    NoOpCallback();
    EXPECT_TRUE(TrueCallback());
    std::uint8_t a = 7, b = 9;
    ClearByteCallback(a);
    ClearByteResult(b);
    // Both are unsigned, so the sum is 0 only when each byte was cleared.
    EXPECT_EQ(a + b, 0);
}

}  // namespace
}  // namespace valdoran
