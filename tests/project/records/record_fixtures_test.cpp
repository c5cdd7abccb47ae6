// Record images written byte by byte at the offsets of the file formats:
// every field must be found where the format puts it.

#include <gtest/gtest.h>

#include "project/support/fixture_bytes.h"
#include "project/settings/project_param.h"
#include "project/records/small_records.h"
#include "project/variables/variables.h"

namespace valdoran {
namespace {

using testing_fixture::Bytes;
using testing_fixture::kReal1;
using testing_fixture::kReal100;
using testing_fixture::kRealMinus2;

// Each test here writes a byte image at literal offsets, reads it as a record through As and
// compares the fields, so a member that moves by one byte shows up by name. AVAR takes 295 bytes.
// Its name fills 0 to 20, the flag 21, the spare byte 22 and a six-byte real 23 to 28, so reals
// and words start at odd offsets and the record must stay free of alignment padding.
TEST(RecordFixtures, AvarFieldsAtTheirOffsets) {
    Bytes b(295);
    b.Str(0, "Drehzahl").U8(21, 1).U8(22, 0x5A).Real(23, kReal100).I16(29, 7).Str(31, "U/min");
    // 321 is 0x141, more than one byte can hold, so a read counter taken from a single byte would
    // not match. The first range has its flag at 56, steps over 57 and keeps its limits at 58 and
    // 64, six bytes apart.
    b.I16(42, 321).U8(44, 1).U8(45, 1).U8(56, 1).Real(58, kRealMinus2).Real(64, kReal100);
    // The second range repeats the shape of the first 14 bytes later: flag at 70, limits at 72 and
    // 78.
    b.U8(70, 1).Real(72, kReal1).Real(78, kReal100).Real(98, kRealMinus2);
    // The -5 shows that the write counter is signed, and 294 is the last byte of the record.
    b.Str(104, "Motordrehzahl").I16(226, -5).U8(238, 1).U8(294, 0xEE);
    const AVAR v = b.As<AVAR>();
    EXPECT_EQ(v.name.view(), "Drehzahl");
    EXPECT_EQ(v.istKonstante, 1);
    EXPECT_EQ(v.anfangswert.ToExtended(), 100.0L);
    EXPECT_EQ(v.displayKind, 7);
    EXPECT_EQ(v.einheit.view(), "U/min");
    EXPECT_EQ(v.readCount, 321);
    EXPECT_EQ(v.anwenderzugaenglich, 1);
    EXPECT_EQ(v.anwenderinitialisierbar, 1);
    EXPECT_EQ(v.betriebsbereich.monitored, 1);
    EXPECT_EQ(v.betriebsbereich.lower.ToExtended(), -2.0L);
    EXPECT_EQ(v.betriebsbereich.upper.ToExtended(), 100.0L);
    EXPECT_EQ(v.zulaessigerBereich.monitored, 1);
    EXPECT_EQ(v.zulaessigerBereich.lower.ToExtended(), 1.0L);
    EXPECT_EQ(v.zulaessigerBereich.upper.ToExtended(), 100.0L);
    EXPECT_EQ(v.wert.ToExtended(), -2.0L);
    EXPECT_EQ(v.anwendername.view(), "Motordrehzahl");
    EXPECT_EQ(v.writeCount, -5);
    EXPECT_EQ(v.wertZuStartwert, 1);
    EXPECT_EQ(v.spare22, 0x5A);
    // The block starts at 239, so index 55 is byte 294.
    EXPECT_EQ(v.further239[55], 0xEE);
}

TEST(RecordFixtures, SysvarFieldsAtTheirOffsets) {
    Bytes b(361);
    // The description has the 255 bytes from 32 up to the label at 287.
    b.Str(0, "Datum").Str(21, "s").Str(32, "Enthält das Datum").Str(287, "Tagesdatum");
    b.U8(328, 3).U8(329, 0x11).Real(343, kReal1).Real(349, kReal100).U8(355, 12);
    // 4242 is 0x1092, so both bytes of the read figure matter. The three single bytes behind it
    // get the different values 2, 9 and 5, so that a swap among them is noticed; the one at 360
    // ends the record.
    b.I16(356, 4242).U8(358, 2).U8(359, 9).U8(360, 5);
    const SYSVAR v = b.As<SYSVAR>();
    EXPECT_EQ(v.name.view(), "Datum");
    EXPECT_EQ(v.einheit.view(), "s");
    EXPECT_EQ(v.beschreibung.view(), "Enthält das Datum");
    EXPECT_EQ(v.label.view(), "Tagesdatum");
    EXPECT_EQ(v.anwenderzugaenglich, 3);
    EXPECT_EQ(v.further329[0], 0x11);
    EXPECT_EQ(v.further343.ToExtended(), 1.0L);
    EXPECT_EQ(v.wert.ToExtended(), 100.0L);
    EXPECT_EQ(v.category, 12);
    EXPECT_EQ(v.readFigure, 4242);
    EXPECT_EQ(v.access, 2);
    EXPECT_EQ(v.writeFigure, 9);
    EXPECT_EQ(v.displayKind, 5);
}

TEST(RecordFixtures, IovarFieldsAtTheirOffsets) {
    Bytes b(707);
    b.Str(0, "Ventil1").I16(21, 3).I16(23, 12).I16(25, 8).Real(27, kReal1).Str(33, "bar");
    // From the first range to the value the offsets are those of AVAR less 12: 56, 70 and 98 there
    // are 44, 58 and 86 here.
    b.U8(44, 1).Real(46, kRealMinus2).Real(52, kReal100);
    b.U8(58, 1).Real(60, kReal1).Real(66, kReal100).Real(86, kReal100);
    // scaling entry e at 92 + 32 e: factor at +20, offset at +26
    b.Real(92 + 20, kRealMinus2).Real(92 + 26, kReal1);
    // Entry 4 starts at 92 + 128 = 220 and has its factor at 240. Entry 0 alone would match with a
    // wrong entry size too, so a later one is needed to prove the 32 bytes.
    b.Real(92 + 32 * 4 + 20, kReal100);
    // 100000 does not fit into 16 bits and -3 needs a sign, so together the two run counters prove
    // the width and the signedness.
    b.U8(294, 1).I16(295, 6).I16(297, 77).I32(299, 100000).I32(303, -3).U8(308, 4);
    b.Str(309, "Hauptventil").U8(350, 1).I16(608, 88).U8(624, 1);
    const IOVAR v = b.As<IOVAR>();
    EXPECT_EQ(v.name.view(), "Ventil1");
    EXPECT_EQ(v.karte, 3);
    EXPECT_EQ(v.kanal, 12);
    EXPECT_EQ(v.ioType, 8);
    EXPECT_EQ(v.anfangswert.ToExtended(), 1.0L);
    EXPECT_EQ(v.einheit.view(), "bar");
    EXPECT_EQ(v.betriebsbereich.monitored, 1);
    EXPECT_EQ(v.betriebsbereich.lower.ToExtended(), -2.0L);
    EXPECT_EQ(v.betriebsbereich.upper.ToExtended(), 100.0L);
    EXPECT_EQ(v.zulaessigerBereich.monitored, 1);
    EXPECT_EQ(v.zulaessigerBereich.lower.ToExtended(), 1.0L);
    EXPECT_EQ(v.zulaessigerBereich.upper.ToExtended(), 100.0L);
    EXPECT_EQ(v.wert.ToExtended(), 100.0L);
    EXPECT_EQ(v.skalierung[0].faktor.ToExtended(), -2.0L);
    EXPECT_EQ(v.skalierung[0].offset.ToExtended(), 1.0L);
    EXPECT_EQ(v.skalierung[4].faktor.ToExtended(), 100.0L);
    EXPECT_EQ(v.simulieren, 1);
    EXPECT_EQ(v.simFunktion, 6);
    EXPECT_EQ(v.readCount, 77);
    EXPECT_EQ(v.runCounter1, 100000);
    EXPECT_EQ(v.runCounter2, -3);
    EXPECT_EQ(v.displayKind, 4);
    EXPECT_EQ(v.anwendername.view(), "Hauptventil");
    EXPECT_EQ(v.kalibrierbar, 1);
    EXPECT_EQ(v.writeCount, 88);
    EXPECT_EQ(v.wertZuStartwert, 1);
}

TEST(RecordFixtures, SmallRecordsFieldsAtTheirOffsets) {
    // The reference with index 1 is filled instead of index 0, because only that one depends on
    // the reference size of 6 bytes. The auto variable holds a copy of the record, so it outlives
    // the temporary Bytes object.
    const auto tv = Bytes(306)
                        .Str(0, "Meldung")
                        .Str(21, "Temp # Grad")
                        .U8(277, 2)
                        .I16(278 + 6, 1)
                        .I16(278 + 6 + 2, 17)
                        .I16(278 + 6 + 4, 3)
                        .U8(303, 11)
                        .As<TTextVarRec>();
    EXPECT_EQ(tv.name.view(), "Meldung");
    EXPECT_EQ(tv.text.view(), "Temp # Grad");
    EXPECT_EQ(tv.refCount, 2);
    EXPECT_EQ(tv.refs[1].operandClass, 1);
    EXPECT_EQ(tv.refs[1].number, 17);
    EXPECT_EQ(tv.refs[1].prozess, 3);
    // Index 1 is byte 303, so the piece ends start at 302, which is 278 + 4 * 6, directly behind
    // four references.
    EXPECT_EQ(tv.pieceEnds[1], 11);

    // Elements count from 1, and element n lies at 46 + 6 * n: the first at 52, the eighth at 94,
    // where it fills the last six of the 100 bytes.
    const auto wf = Bytes(100)
                        .I16(0, 8)
                        .Real(46 + 6 * 1, kReal1)
                        .Real(46 + 6 * 8, kReal100)
                        .As<TWertefeldRec>();
    EXPECT_EQ(wf.count, 8);
    EXPECT_EQ(wf.Element(1).ToExtended(), 1.0L);
    EXPECT_EQ(wf.Element(8).ToExtended(), 100.0L);

    // Two texts of 81 bytes each come first, which puts the three words at 162, 164 and 166.
    const auto card = Bytes(168)
                          .Str(0, "ADIO.DLL")
                          .Str(81, "Karte A")
                          .I16(162, 1)
                          .I16(164, 4)
                          .I16(166, 0x300)
                          .As<TIOKarteRec>();
    EXPECT_EQ(card.treiber.view(), "ADIO.DLL");
    EXPECT_EQ(card.kartenname.view(), "Karte A");
    EXPECT_EQ(card.gesperrt, 1);
    EXPECT_EQ(card.treiberNummer, 4);
    EXPECT_EQ(card.portAdresse, 0x300);

    // The flags in sichtbar run from 319 to 327, one byte each, so index 8 is the last byte of the
    // 328.
    const auto sp = Bytes(328)
                        .Str(0, "MESS")
                        .I16(75, 1)
                        .I16(77, 5)
                        .Real(201, kReal100)
                        .Real(207, kReal1)
                        .I16(213, 3)
                        .I16(217, 500)
                        .I16(219, 50)
                        .U8(221, 2)
                        .I32(230, 10)
                        .U8(243, 1)
                        .I16(244, 99)
                        .U8(319, 1)
                        .U8(327, 1)
                        .As<TSpeicherprozRec>();
    EXPECT_EQ(sp.name.view(), "MESS");
    EXPECT_EQ(sp.spalten[0].operandClass, 1);
    EXPECT_EQ(sp.spalten[0].number, 5);
    EXPECT_EQ(sp.intervall.ToExtended(), 100.0L);
    EXPECT_EQ(sp.maxDauer.ToExtended(), 1.0L);
    EXPECT_EQ(sp.spaltenzahl, 3);
    EXPECT_EQ(sp.maxDatensaetze, 500);
    EXPECT_EQ(sp.flushZahl, 50);
    EXPECT_EQ(sp.aktiv, 2);
    EXPECT_EQ(sp.intervallTakte, 10);
    EXPECT_EQ(sp.byte243, 1);
    EXPECT_EQ(sp.datensatzZaehler, 99);
    EXPECT_EQ(sp.sichtbar[0], 1);
    EXPECT_EQ(sp.sichtbar[8], 1);

    Bytes vb(149);
    // Each number written names its own slot, so a shifted field reports which neighbour it has
    // read.
    for (int i = 0; i < 13; ++i) vb.I32(4 * i, 100 + i);
    // The loop counts from 1 and the array from 0: k = 15 writes 1015 at byte 108, which is
    // prozess[14].
    for (int k = 1; k <= 15; ++k) vb.I32(52 + 4 * (k - 1), 1000 + k);
    // With k = 1 this block starts at 112, right behind the process entry that ends at 111.
    for (int k = 1; k <= 8; ++k) vb.I32(108 + 4 * k, 2000 + k);
    const auto ver = vb.As<TProjektVersionRec>();
    EXPECT_EQ(ver.projekt, 100);
    // 104 was written for i = 4, at byte 16; the 112 below belongs to i = 12, at byte 48, the last
    // entry ahead of the process block at 52.
    EXPECT_EQ(ver.iovardaten, 104);
    EXPECT_EQ(ver.speicherproz, 112);
    EXPECT_EQ(ver.prozess[0], 1001);
    EXPECT_EQ(ver.prozess[14], 1015);
    EXPECT_EQ(ver.profildaten[0], 2001);
    EXPECT_EQ(ver.profildaten[7], 2008);

    const auto drv =
        Bytes(164).Str(0, "ADIO").Str(81, "A/D-Karte").U8(162, 1).U8(163, 3).As<TTreiberRec>();
    EXPECT_EQ(drv.text1.view(), "ADIO");
    EXPECT_EQ(drv.text2.view(), "A/D-Karte");
    EXPECT_EQ(drv.flag, 1);
    EXPECT_EQ(drv.useCount, 3);

    // Two texts of 81 bytes fill this record completely, with no field behind them.
    const auto ai = Bytes(162).Str(0, "C:\\ADDIN\\MATHE.DLL").Str(81, "Mathematik").As<TAddInRec>();
    EXPECT_EQ(ai.pfad.view(), "C:\\ADDIN\\MATHE.DLL");
    EXPECT_EQ(ai.beschreibung.view(), "Mathematik");
}

}  // namespace
}  // namespace valdoran
