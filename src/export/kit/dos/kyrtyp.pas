{ Valdoran run-time kit: the project's records as the target program holds
  them (processes with their steps, logic blocks and branches, the run
  state of a process, the reduced project settings of ".PRE", IO cards). }
unit kyrtyp;

interface

uses vxtyp, vxconst;

const
  { what happens when a step condition is false }
  kCondParallelBranch = 0;
  kCondWait = 1;
  kCondJumpToStep = 2;
  kCondIgnored = 3;
  kGateOder = 1;
  kGateUnd = 2;
  kEvalPositiveEdge = 1;
  kGateInputBase = 100;
  { stop codes of a process }
  kStopNone = 0;
  kStopRunError = 2;
  kStopStepLimit = 3;
  kStopForcedEnd = 1;

type
  TAktion = record
    anweisung: integer;
    gesperrt: byte;
  end;
  TSchritt = record
    aktionzahl: integer;
    aktionen: array[1..maxaktionzahl] of TAktion;
  end;
  TEingang = record
    quelle: integer;
    invers: byte;
  end;
  TGatter = record
    art: byte;
    eingangzahl: byte;
    eingaenge: array[1..maxeingangzahl] of TEingang;
  end;
  TLogikblock = record
    gatter: array[0..maxgatterzahl - 1] of TGatter;
    letztesgatter: byte;
    bewertung: byte;
    sprungschritt: byte;
    bedart: byte;
    pzweig: byte;
    wartelinkklasse, wartelinknr: integer;
    wartetakte: integer;
    wartezeit: integer;
    vorschrittwarten: byte;
  end;
  TZweig = record
    ersterschritt, letzterschritt, verzweigschritt, weiterschritt: byte;
  end;
  TProzessRec = record
    name: string[40];
    teiler: longint;          { base cycles per process cycle }
    entzerrung: integer;
    schrittzahl: integer;
    abbruchschritt, endschritt: integer;  { 0: none }
    letzterzweig: byte;
    taktzeit: real;           { ms, as chosen }
    efftaktzeit: real;        { ms = base cycle x divider }
    schritte: array[1..maxschrittzahl] of TSchritt;
    bloecke: array[1..maxschrittzahl] of TLogikblock;
    zweige: array[0..maxzweigindex] of TZweig;
  end;
  PProzessRec = ^TProzessRec;
  TProzessRun = record
    schritt, letzterschritt, zweig: integer;
    aktiv, beendet, wartet, neustart: byte;
    stopcode: byte;
    teilerzaehler: longint;
    zyklusschritte: longint;
    verweil: array[1..maxschrittzahl] of word;
    flanke: array[1..maxschrittzahl] of byte;
  end;
  TDosProjektParam = record
    projektname: string[40];
    version: integer;
    maxschritte: byte;
    maxwhile: byte;
    speicherzahl, profilzahl: byte;
    ioaus: byte;
    prozesszahl: byte;
    festkomma, gstellen, nkstellen: byte;
    monitorzahl: integer;
    basistakt: real;          { ms }
    visuzeit: longint;        { ms, the visualisation's cycle time }
    startprofil: array[0..15] of byte;  { the profile memory m loads at the start }
    routinefehlerignorieren: byte;      { a failed system routine does not stop the run }
  end;
  { a card's configuration area, the driver's own (zero at the start),
    and the program's IO parameters handed to every driver }
  TIOKonfig = array[0..63] of byte;
  TIOParam = array[0..63] of byte;
  TIOKarte = record
    iokonfig: TIOKonfig;
  end;
  TIOKartenArray = array[1..maxkartenzahl] of TIOKarte;

implementation

end.
