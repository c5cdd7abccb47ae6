{ Valdoran run-time kit: the storage processes of the project and their
  measurement files (".SDT").

  The storage processes are read from the project's ".FIL" beside the
  program (records of 328 bytes). A storage process is started by the
  statements (SpeichStart, SpeichHistOn, Speichern, SpeichOpen); every base
  cycle, after all processes ran, each one that samples counts the cycle
  and, when due, takes the current values of its columns into its row; one
  that records appends the row to its file. Sampling goes by cycles (time
  kind 1: the time is the milliseconds of the kit's cycle clock since the
  file was created) or by the clock (time kind 0: the linear time, seconds
  since 1 January 2000, of the computer's clock).

  A measurement file is a header area of 1134 bytes (the header record in
  its first 1094 bytes, zeros after it) and then rows of n+1 six-byte reals:
  the time and the n values. A file is created anew when it was closed
  normally and its process asks for it, else it is continued; beyond the
  maximum row count its older half is dropped; after so many rows it is
  closed and opened again, so that the data reach the disk.

  The columns may show user and IO variables (classes 1 and 2); the names,
  units and value kinds for the header are read from the variable files.
  A name that leaves the program's folder (a drive, a leading separator,
  "..") is never opened. }
unit kyrspei;

interface

uses vxtyp;

const
  maxspeicherzahl = 20;
  maxspeicherspalten = 20;
  speicherhistzahl = 10;
  kSpeichIdle = 0;
  kSpeichHistory = 1;
  kSpeichStoring = 2;
  kSpeichManual = 3;
  kSpFileOpen = 0;
  kSpFileClosedOverwrite = 1;
  kSpFileClosedAppend = 2;

type
  TSpeicherZeile = array[0..maxspeicherspalten] of TReal6;
  TSpeicherProzess = record
    name: string[70];
    klasse, nummer, proz: array[1..maxspeicherspalten] of word;
    intervallroh: TReal6;
    intervall: real;          { ms }
    spaltenzahl: integer;
    maxzeilen: word;
    flushzahl: word;
    zeitart, intervallzeit, neuedatei, ueberschreiben, nummeriert, ausrichten: byte;
    entzerrung: integer;
    formate: array[0..maxspeicherspalten] of byte;
    sichtbar: array[0..8] of byte;
    { the run }
    art, dateistatus, pvarproz: byte;
    taktejemessung, taktzaehler, naechstezeit: longint;
    starttick: longint;
    zeilenzahl, zeilenseitanlage: longint;
    flushzaehler, historyzahl: word;
    startzeit: real;
    zeile: TSpeicherZeile;
    history: array[1..speicherhistzahl] of TSpeicherZeile;
    f: file;
    offen: boolean;
  end;

var
  speicherzahl: integer;
  speicher: array[1..maxspeicherzahl] of TSpeicherProzess;
  { the name the headers give the project, and its version }
  speicherprojektname: string;
  speicherprojektversion: word;
  { the kit's cycle clock: milliseconds at the start of the current cycle }
  speichertick: longint;

function SpeicherDateiName(const pfad, name: string): string;
{ reads the storage processes of the project (count of them) and makes
  them ready for a run: idle, files closed; false when the file is missing
  or too short }
function LoadSpeicherprozesse(const name: string; count: integer; basistakt: real): boolean;
{ one sampling step of every storage process, after the processes' cycle }
procedure SampleSpeicherprozesse;
procedure CloseAllSpeicherprozessFiles;
{ the statements' routines (ok false for a bad number or a failed open) }
procedure SpStart(n: integer; pvarp: real; var ok: boolean);
procedure SpStop(n: integer; var ok: boolean);
procedure SpHistOn(n: integer; var ok: boolean);
procedure SpSpeichern(n, hist: integer; var ok: boolean);
procedure SpAktuLast(n: integer; var ok: boolean);
procedure SpOpen(n: integer; pvarp: real; var ok: boolean);
procedure SpClose(n: integer; var ok: boolean);
procedure SpWriteBuff(n: integer; var ok: boolean);
function SpRowCount(n: integer; var ok: boolean): longint;
{ a new interval (ms): the cycles between samples follow it }
procedure SpAbstand(n: integer; abstand: real; var ok: boolean);
{ the time kind (0 linear, 1 relative by cycles), interval and use of the
  interval for the times; a changed kind makes the next opening create a
  new file and is refused while the file is open }
procedure SpSetArt(n, kind: integer; abstand: real; intervallzeiten: boolean; var ok: boolean);
function SpArt(n: integer; var ok: boolean): real;
{ row index of the file into the column variables }
procedure SpDatenLaden(n: integer; index: longint; var ok: boolean);
{ a new column count (0..20), refused while the file is open; a changed
  count makes the next opening create a new file }
procedure SpSpaltenzahl(n, count: integer; var ok: boolean);
{ a new file name: an open file is closed to be continued later, a process
  that samples opens the new one; a name that leaves the folder is refused }
procedure SpSetName(n: integer; const s: string; var ok: boolean);
{ whether a name stays inside the program's folder }
function Confined(const s: string): boolean;
{ the current linear time of the computer's clock }
function LinZeitJetzt: longint;
{ the name (cut to 20), unit and value kind of a user (1) or IO (2)
  variable, as the variable files hold them; false for another class }
function VarInfo(klasse, nr: word; var name, einheit: string; var kind: word): boolean;

implementation

uses dos, vxconst, vxfile, ostrelvar, vxvar, vxbasn;

const
  kHeaderBytes = 1094;
  kHeaderCells = 189;
  kRecSize = 328;
  kDefaultMaxRows = 10000;
  kLastDisplayKind = 13;

function SpeicherDateiName(const pfad, name: string): string;
begin
  SpeicherDateiName := pfad + name + '.SDT';
end;

function U16(const b: array of byte; at: integer): word;
begin
  U16 := b[at] + 256 * word(b[at + 1]);
end;

function I32(const b: array of byte; at: integer): longint;
begin
  I32 := longint(b[at]) + 256 * (longint(b[at + 1]) + 256 * (longint(b[at + 2]) + 256 * longint(b[at + 3])));
end;

function Valid(n: integer): boolean;
begin
  Valid := (n >= 1) and (n <= speicherzahl);
end;

function FileNameOf(n: integer): string;
begin
  FileNameOf := SpeicherDateiName('', speicher[n].name);
end;

{ relative, no drive, no part that means the folder above (a part of dots
  and blanks with two dots, as Windows drops trailing dots and blanks) }
function Confined(const s: string): boolean;
var k, j, start: integer;
    part: string;
    onlydots: boolean;
begin
  Confined := false;
  if (s = '') or (pos(':', s) > 0) or (s[1] = '\') or (s[1] = '/') then exit;
  start := 1;
  for k := 1 to length(s) + 1 do
    if (k > length(s)) or (s[k] = '\') or (s[k] = '/') then
    begin
      part := copy(s, start, k - start);
      onlydots := true;
      for j := 1 to length(part) do
        if (part[j] <> '.') and (part[j] <> ' ') then onlydots := false;
      if onlydots and (pos('..', part) > 0) then exit;
      start := k + 1;
    end;
  Confined := true;
end;

function LinZeitJetzt: longint;
var y, mo, d, wd, h, mi, s, hs: word;
    days: longint;
    k: integer;
const
  monthdays: array[1..12] of integer = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);
begin
  GetDate(y, mo, d, wd);
  GetTime(h, mi, s, hs);
  days := 0;
  for k := 2000 to integer(y) - 1 do
    if (k mod 4 = 0) and ((k mod 100 <> 0) or (k mod 400 = 0)) then inc(days, 366) else inc(days, 365);
  for k := 1 to integer(mo) - 1 do
  begin
    inc(days, monthdays[k]);
    if (k = 2) and (y mod 4 = 0) and ((y mod 100 <> 0) or (y mod 400 = 0)) then inc(days);
  end;
  days := days + d - 1;
  LinZeitJetzt := ((days * 24 + h) * 60 + mi) * 60 + s;
end;

{ the interval in base cycles: rounded, at least 1; 1 for a base cycle
  that is not positive }
function MessTakte(intervall, basistakt: real): longint;
var q: real;
begin
  MessTakte := 1;
  if not (basistakt > 0) then exit;
  q := intervall / basistakt;
  if q >= 2147483647.0 then MessTakte := 2147483647
  else if q >= 1 then
  begin
    q := round(q);
    if q >= 1 then MessTakte := round(q);
  end;
end;

function LoadSpeicherprozesse(const name: string; count: integer; basistakt: real): boolean;
var r: TByteReader;
    b: array[0..kRecSize - 1] of byte;
    n, k: integer;
begin
  LoadSpeicherprozesse := count <= 0;
  speicherzahl := 0;
  if count <= 0 then exit;
  if count > maxspeicherzahl then count := maxspeicherzahl;
  if not OpenReader(r, name) then exit;
  for n := 1 to count do
  begin
    for k := 0 to kRecSize - 1 do b[k] := ReadU8(r);
    if r.ended then break;
    with speicher[n] do
    begin
      fillchar(speicher[n], sizeof(TSpeicherProzess), 0);
      name := '';
      for k := 1 to b[0] do if k <= 70 then name := name + chr(b[k]);
      for k := 1 to maxspeicherspalten do
      begin
        klasse[k] := U16(b, 75 + 6 * (k - 1));
        nummer[k] := U16(b, 77 + 6 * (k - 1));
        proz[k] := U16(b, 79 + 6 * (k - 1));
      end;
      for k := 0 to 5 do intervallroh[k] := b[201 + k];
      intervall := Real6ToReal(intervallroh);
      spaltenzahl := integer(U16(b, 213));
      maxzeilen := U16(b, 217);
      flushzahl := U16(b, 219);
      intervallzeit := b[223];
      neuedatei := b[224];
      zeitart := b[225];
      entzerrung := integer(U16(b, 226));
      ueberschreiben := b[228];
      ausrichten := b[262];
      nummeriert := b[318];
      for k := 0 to maxspeicherspalten do formate[k] := b[289 + k];
      for k := 0 to 8 do sichtbar[k] := b[319 + k];
      { ready for the run: idle, closed, the sampling counters }
      art := kSpeichIdle;
      dateistatus := kSpFileClosedOverwrite;
      pvarproz := 0;
      taktzaehler := 0;
      taktejemessung := MessTakte(intervall, basistakt);
      offen := false;
    end;
    speicherzahl := n;
  end;
  CloseReader(r);
  LoadSpeicherprozesse := speicherzahl = count;
end;

function VarInfo(klasse, nr: word; var name, einheit: string; var kind: word): boolean;
var r: TByteReader;
    size, at: longint;
    b: array[0..360] of byte;
    k, unitAt, kindAt, userAt: integer;
    s: string;
begin
  VarInfo := false;
  name := '';
  einheit := '';
  kind := 0;
  if klasse = 1 then
  begin
    s := aktprojektpfad + '.RAV'; size := 295; unitAt := 31; kindAt := 29; userAt := 104;
  end
  else if klasse = 2 then
  begin
    s := aktprojektpfad + '.IV2'; size := 707; unitAt := 33; kindAt := 308; userAt := 309;
  end
  else
    exit;
  if nr < 1 then exit;
  if not OpenReader(r, s) then exit;
  at := size * (longint(nr) - 1);
  SkipBytes(r, at);
  fillchar(b, sizeof(b), 0);
  { the fields lie in the first 361 bytes of a record; a user variable's
    record is shorter }
  if size > 361 then size := 361;
  for k := 0 to size - 1 do b[k] := ReadU8(r);
  CloseReader(r);
  if r.ended then exit;
  for k := 1 to b[userAt] do if k <= 40 then name := name + chr(b[userAt + k]);
  if name = '' then
    for k := 1 to b[0] do if k <= 20 then name := name + chr(b[k]);
  for k := 1 to b[unitAt] do if k <= 10 then einheit := einheit + chr(b[unitAt + k]);
  if klasse = 1 then
  begin
    kind := U16(b, kindAt);
    if kind > kLastDisplayKind then kind := 0;
  end
  else
  begin
    kind := b[kindAt];
    if kind > kLastDisplayKind then kind := 0;
  end;
  if length(name) > 20 then name := copy(name, 1, 20);
  VarInfo := true;
end;

procedure PutU16(var h: array of byte; at: integer; v: word);
begin
  h[at] := lo(v);
  h[at + 1] := hi(v);
end;

procedure PutStr(var h: array of byte; at, cap: integer; const s: string);
var k, n: integer;
begin
  n := length(s);
  if n > cap then n := cap;
  h[at] := n;
  for k := 1 to n do h[at + k] := ord(s[k]);
end;

procedure FillHeader(n: integer; var h: array of byte);
var k, cols: integer;
    nm, un: string;
    kind: word;
    t: longint;
begin
  fillchar(h, kHeaderCells * 6, 0);
  with speicher[n] do
  begin
    cols := spaltenzahl;
    if cols < 0 then cols := 0;
    if cols > maxspeicherspalten then cols := maxspeicherspalten;
    h[5] := cols;
    PutStr(h, 10, 40, speicherprojektname);
    PutU16(h, 51, speicherprojektversion);
    for k := 1 to maxspeicherspalten do
    begin
      PutU16(h, 57 + 6 * (k - 1), klasse[k]);
      PutU16(h, 59 + 6 * (k - 1), nummer[k]);
      PutU16(h, 61 + 6 * (k - 1), proz[k]);
      if k <= cols then
      begin
        VarInfo(klasse[k], nummer[k], nm, un, kind);
        PutU16(h, 61 + 6 * (k - 1), kind);
        PutStr(h, 177 + 21 * (k - 1), 20, nm);
        PutStr(h, 597 + 11 * (k - 1), 10, un);
      end;
    end;
    for k := 0 to maxspeicherspalten do h[1053 + k] := formate[k];
    for k := 0 to 5 do h[1074 + k] := intervallroh[k];
    h[1080] := zeitart;
    t := LinZeitJetzt;
    for k := 0 to 3 do
    begin
      h[1081 + k] := t and $FF;
      t := t shr 8;
    end;
    for k := 0 to 8 do h[1085 + k] := sichtbar[k];
  end;
end;

function CreateFile(n: integer): boolean;
var h: array[0..kHeaderCells * 6 - 1] of byte;
    g: file;
    ok: boolean;
begin
  CreateFile := false;
  with speicher[n] do
  begin
    if offen then
    begin
      close(f);
      offen := false;
    end;
    if not Confined(FileNameOf(n)) then exit;
    startzeit := 0;
    starttick := speichertick;
    zeilenseitanlage := 0;
    zeilenzahl := 0;
    dateistatus := kSpFileClosedOverwrite;
    flushzaehler := 0;
    FillHeader(n, h);
    assign(g, FileNameOf(n));
    {$I-} rewrite(g, 1); {$I+}
    ok := ioresult = 0;
    if ok then
    begin
      {$I-} blockwrite(g, h, sizeof(h)); {$I+}
      ok := ioresult = 0;
      {$I-} close(g); {$I+}
      if ioresult <> 0 then ok := false;
    end;
    neuedatei := 0;
  end;
  CreateFile := ok;
end;

function RowsOf(var f: file; cols: integer; var ok: boolean): longint;
var cells: longint;
begin
  {$I-} cells := filesize(f); {$I+}
  ok := ioresult = 0;
  if not ok then cells := 0;
  cells := (cells - kHeaderCells) div (cols + 1);
  if cells < 0 then cells := 0;
  RowsOf := cells;
end;

function OpenOnly(n: integer): boolean;
var ok: boolean;
begin
  OpenOnly := false;
  with speicher[n] do
  begin
    if (dateistatus = kSpFileOpen) and offen then
    begin
      OpenOnly := true;
      exit;
    end;
    if not Confined(FileNameOf(n)) then exit;
    assign(f, FileNameOf(n));
    {$I-} reset(f, 6); {$I+}
    if ioresult <> 0 then exit;
    offen := true;
    dateistatus := kSpFileOpen;
    zeilenzahl := RowsOf(f, spaltenzahl, ok);
  end;
  OpenOnly := true;
end;

function NextNumberedName(const s: string): string;
var digits, code: integer;
    v: longint;
    t: string;
begin
  digits := length(s);
  while (digits > 0) and (s[digits] >= '0') and (s[digits] <= '9') do dec(digits);
  v := 0;
  if digits < length(s) then val(copy(s, digits + 1, 9), v, code);
  str(v + 1, t);
  NextNumberedName := copy(s, 1, digits) + t;
end;

function OpenFile(n: integer; create: boolean): boolean;
var ok: boolean;
begin
  with speicher[n] do
  begin
    if nummeriert <> 0 then
    begin
      name := NextNumberedName(name);
      create := true;
    end
    else if neuedatei <> 0 then
      create := true;
    ok := (not create) and OpenOnly(n);
    if not ok then ok := CreateFile(n) and OpenOnly(n);
    neuedatei := 0;
  end;
  OpenFile := ok;
end;

function IsOpen(n: integer): boolean;
begin
  IsOpen := (speicher[n].dateistatus = kSpFileOpen) and speicher[n].offen;
end;

function OpenAsState(n: integer): boolean;
begin
  if IsOpen(n) then
  begin
    OpenAsState := true;
    exit;
  end;
  with speicher[n] do
    OpenAsState := OpenFile(n, (dateistatus = kSpFileClosedOverwrite) and (ueberschreiben <> 0));
end;

procedure CloseFile(n: integer; state: byte);
begin
  with speicher[n] do
  begin
    if (name = '') or not offen then exit;
    {$I-} close(f); {$I+}
    if ioresult <> 0 then ;
    offen := false;
    dateistatus := state;
  end;
end;

procedure CloseAllSpeicherprozessFiles;
var n: integer;
begin
  for n := 1 to speicherzahl do CloseFile(n, kSpFileClosedOverwrite);
end;

{ keeps the newer half of the rows }
procedure DropFirstHalf(n: integer);
var count, h, k: longint;
    cell: TReal6;
    cols: integer;
    ok: boolean;
begin
  with speicher[n] do
  begin
    cols := spaltenzahl + 1;
    count := RowsOf(f, spaltenzahl, ok);
    h := count div 2;
    for k := 0 to (count - h) * cols - 1 do
    begin
      seek(f, kHeaderCells + h * cols + k);
      blockread(f, cell, 1);
      seek(f, kHeaderCells + k);
      blockwrite(f, cell, 1);
    end;
    seek(f, kHeaderCells + (count - h) * cols);
    truncate(f);
    zeilenzahl := count - h;
  end;
end;

function HasDiskSpace(n: integer): boolean;
var free: int64;
begin
  free := DiskFree(0);
  HasDiskSpace := not ((free >= 0) and (free < 12 * (speicher[n].spaltenzahl + 1)));
end;

{ one storage step: the row appended (or over the last row); 0 stored,
  1 nothing done, 2 not opened, 3 no disk space, 4 write failed, 5 forced
  write failed }
function StoreRow(n: integer; append: boolean; var row: TSpeicherZeile): byte;
var result: byte;
    relms: longint;
    count, index, maxrows: longint;
    ok: boolean;
begin
  with speicher[n] do
  begin
    StoreRow := 1;
    if (name = '') or (spaltenzahl < 1) or (spaltenzahl > maxspeicherspalten) then exit;
    result := 0;
    if dateistatus <> kSpFileOpen then
      OpenFile(n, (dateistatus = kSpFileClosedOverwrite) and (ueberschreiben <> 0));
    if dateistatus <> kSpFileOpen then
    begin
      StoreRow := 2;
      exit;
    end;
    if not HasDiskSpace(n) then
    begin
      art := kSpeichIdle;
      result := 3;
    end;
    StoreRow := result;
    if art = kSpeichIdle then exit;
    if zeilenseitanlage = 0 then startzeit := LinZeitJetzt;
    relms := 0;
    if intervallzeit <> 0 then
    begin
      if intervall < 0 then relms := 0
      else if intervall > 65535 then relms := 65535
      else relms := round(intervall);
    end;
    count := RowsOf(f, spaltenzahl, ok);
    if not ok then
    begin
      dateistatus := kSpFileClosedAppend;
      {$I-} close(f); {$I+}
      if ioresult <> 0 then ;
      offen := false;
      result := 4;
    end
    else
    begin
      if append then index := -1 else index := count - 1;
      if (index = -1) and (relms > 0) then RealToReal6(relms * count, row[0]);
      if (index = -1) or (index > count) then index := count;
      {$I-}
      seek(f, kHeaderCells + index * (spaltenzahl + 1));
      blockwrite(f, row, spaltenzahl + 1);
      {$I+}
      if ioresult <> 0 then result := 4;
      if index = count then inc(count);
      zeilenzahl := count;
    end;
    maxrows := maxzeilen;
    if maxrows = 0 then maxrows := kDefaultMaxRows;
    if (zeilenzahl > maxrows) and offen then
    begin
      DropFirstHalf(n);
      flushzaehler := 0;
    end;
    inc(zeilenseitanlage);
    if (flushzahl <> 0) and offen then
    begin
      inc(flushzaehler);
      if flushzaehler >= flushzahl then
      begin
        flushzaehler := 0;
        {$I-} close(f); {$I+}
        ok := ioresult = 0;
        {$I-} reset(f, 6); {$I+}
        if ioresult <> 0 then
        begin
          ok := false;
          offen := false;
        end;
        if not ok then result := 5;
      end;
    end;
  end;
  StoreRow := result;
end;

procedure PushHistory(n: integer);
var c, k: integer;
begin
  with speicher[n] do
  begin
    c := historyzahl;
    if c > speicherhistzahl - 1 then c := speicherhistzahl - 1;
    for k := c downto 1 do history[k + 1] := history[k];
    history[1] := zeile;
    historyzahl := c + 1;
  end;
end;

procedure StoreHistory(n, k: integer);
var m, e: integer;
    row: TSpeicherZeile;
begin
  m := k;
  if m > speicher[n].historyzahl then m := speicher[n].historyzahl;
  for e := m downto 1 do
  begin
    row := speicher[n].history[e];
    StoreRow(n, true, row);
  end;
end;

{ the current values of the columns with this time into the row }
procedure FillRow(n: integer; const time: TReal6);
var k: integer;
    v: real;
    ok: boolean;
begin
  with speicher[n] do
  begin
    zeile[0] := time;
    for k := 1 to spaltenzahl do
      if k <= maxspeicherspalten then
        if (klasse[k] = 1) or (klasse[k] = 2) then
        begin
          v := GetVarWert(klasse[k], nummer[k], ok);
          if ok then RealToReal6(v, zeile[k]);
        end;
    if art = kSpeichHistory then PushHistory(n);
  end;
end;

function CurrentTime(n: integer): TReal6;
var t: TReal6;
    d: longint;
begin
  with speicher[n] do
    if zeitart = 1 then
    begin
      d := speichertick - starttick;
      if d < 0 then d := d + 2147483647 + 1;
      RealToReal6(d, t);
    end
    else
      RealToReal6(LinZeitJetzt, t);
  CurrentTime := t;
end;

procedure StartCycleCounter(n: integer);
var c: longint;
begin
  with speicher[n] do
  begin
    c := taktejemessung;
    if c < 1 then c := 1;
    taktzaehler := c - (vxbasn.taktzaehler mod c) - entzerrung;
  end;
end;

procedure StartSampleTime(n: integer);
var t, s: longint;
begin
  with speicher[n] do
  begin
    t := LinZeitJetzt;
    if ausrichten <> 0 then
    begin
      s := round(intervall / 1000);
      if s < 1 then s := 1;
      t := t + s - t mod s;
    end;
    naechstezeit := t;
  end;
end;

procedure SetPvar(n: integer; p: real);
var k: longint;
begin
  if p < 0 then k := 0 else if p > 65535 then k := 65535 else k := round(p);
  if (k >= 1) and (k <= laufendeprozesse) then speicher[n].pvarproz := k
  else speicher[n].pvarproz := 1;
end;

{ the current row with this cycle's time, read with the storage process's
  process of process variables as the current one }
procedure FillCurrentRow(n: integer);
var saved: integer;
begin
  saved := proznr;
  if speicher[n].pvarproz > 1 then proznr := speicher[n].pvarproz else proznr := 1;
  FillRow(n, CurrentTime(n));
  proznr := saved;
end;

procedure SampleSpeicherprozesse;
var n: integer;
    due: boolean;
    now, s: longint;
begin
  now := LinZeitJetzt;
  for n := 1 to speicherzahl do
    with speicher[n] do
    begin
      if (art <> kSpeichHistory) and (art <> kSpeichStoring) then continue;
      inc(taktzaehler);
      if zeitart = 1 then
        due := taktzaehler >= taktejemessung
      else
      begin
        due := now - naechstezeit > 0;
        if due then
        begin
          s := trunc(intervall / 1000 + 0.5);
          naechstezeit := naechstezeit + s;
        end;
      end;
      if not due then continue;
      taktzaehler := 0;
      FillCurrentRow(n);
      if art = kSpeichStoring then StoreRow(n, true, zeile);
    end;
end;

procedure HistoryOn(n: integer; var ok: boolean);
begin
  with speicher[n] do
  begin
    if art = kSpeichHistory then exit;
    art := kSpeichHistory;
    StartCycleCounter(n);
    if not IsOpen(n) then
      if not (Confined(FileNameOf(n)) and OpenFile(n, false)) then ok := false;
  end;
end;

procedure SpStart(n: integer; pvarp: real; var ok: boolean);
begin
  ok := Valid(n);
  if not ok then exit;
  SetPvar(n, pvarp);
  StartSampleTime(n);
  with speicher[n] do
  begin
    if (art = kSpeichStoring) and IsOpen(n) then exit;
    art := kSpeichStoring;
    StartCycleCounter(n);
    if not OpenAsState(n) then ok := false;
  end;
end;

procedure SpStop(n: integer; var ok: boolean);
begin
  ok := Valid(n);
  if not ok then exit;
  if speicher[n].art = kSpeichIdle then exit;
  CloseFile(n, kSpFileClosedAppend);
  speicher[n].art := kSpeichIdle;
end;

procedure SpHistOn(n: integer; var ok: boolean);
begin
  ok := Valid(n);
  if ok then HistoryOn(n, ok);
end;

procedure SpSpeichern(n, hist: integer; var ok: boolean);
var opened: boolean;
begin
  ok := true;
  if not Valid(n) then exit;
  opened := true;
  with speicher[n] do
  begin
    if art = kSpeichIdle then HistoryOn(n, opened);
    if art = kSpeichIdle then exit;
    FillCurrentRow(n);
    if (hist > 0) and (art = kSpeichHistory) and (historyzahl > 0) then StoreHistory(n, hist);
    StoreRow(n, true, zeile);
    historyzahl := 0;
  end;
end;

procedure SpAktuLast(n: integer; var ok: boolean);
begin
  ok := Valid(n);
  if ok then ok := speicher[n].art <> kSpeichIdle;
  if not ok then exit;
  with speicher[n] do
  begin
    FillCurrentRow(n);
    StoreRow(n, false, zeile);
    historyzahl := 0;
  end;
end;

procedure SpOpen(n: integer; pvarp: real; var ok: boolean);
begin
  ok := Valid(n);
  if not ok then exit;
  SetPvar(n, pvarp);
  if IsOpen(n) then exit;
  if OpenAsState(n) then speicher[n].art := kSpeichManual else ok := false;
end;

procedure SpClose(n: integer; var ok: boolean);
begin
  ok := Valid(n);
  if (not ok) or not IsOpen(n) then exit;
  CloseFile(n, kSpFileClosedOverwrite);
  speicher[n].art := kSpeichIdle;
end;

procedure SpWriteBuff(n: integer; var ok: boolean);
begin
  ok := Valid(n);
  if ok and IsOpen(n) then CloseFile(n, kSpFileClosedAppend);
end;

function SpRowCount(n: integer; var ok: boolean): longint;
var g: file;
    count: longint;
begin
  SpRowCount := 0;
  ok := Valid(n);
  if not ok then exit;
  with speicher[n] do
  begin
    count := 0;
    if offen then
      count := RowsOf(f, spaltenzahl, ok)
    else if Confined(FileNameOf(n)) then
    begin
      assign(g, FileNameOf(n));
      {$I-} reset(g, 6); {$I+}
      if ioresult = 0 then
      begin
        count := RowsOf(g, spaltenzahl, ok);
        close(g);
      end;
    end;
    ok := true;
    zeilenzahl := count;
  end;
  SpRowCount := count;
end;

procedure SetIntervall(n: integer; abstand: real);
begin
  with speicher[n] do
  begin
    RealToReal6(abstand, intervallroh);
    intervall := Real6ToReal(intervallroh);
  end;
end;

procedure SpAbstand(n: integer; abstand: real; var ok: boolean);
begin
  ok := Valid(n);
  if not ok then exit;
  SetIntervall(n, abstand);
  speicher[n].taktejemessung := MessTakte(speicher[n].intervall, vxbasn.projektparam.basistakt);
end;

procedure SpSetArt(n, kind: integer; abstand: real; intervallzeiten: boolean; var ok: boolean);
begin
  ok := (abstand > 0) and (kind >= 0) and (kind <= 1) and Valid(n);
  if not ok then exit;
  SetIntervall(n, abstand);
  with speicher[n] do
  begin
    if intervallzeiten then intervallzeit := 1 else intervallzeit := 0;
    if kind = zeitart then exit;
    if IsOpen(n) then
    begin
      ok := false;
      exit;
    end;
    zeitart := kind;
    neuedatei := 1;
  end;
end;

function SpArt(n: integer; var ok: boolean): real;
begin
  ok := Valid(n);
  SpArt := 0;
  if ok and (speicher[n].zeitart = 1) then SpArt := 1;
end;

procedure SpDatenLaden(n: integer; index: longint; var ok: boolean);
var g: file;
    row: TSpeicherZeile;
    count: longint;
    k, cols: integer;
    w: boolean;
begin
  ok := Valid(n);
  if not ok then exit;
  ok := false;
  with speicher[n] do
  begin
    if (spaltenzahl < 1) or (spaltenzahl > maxspeicherspalten) then exit;
    if not Confined(FileNameOf(n)) then exit;
    cols := spaltenzahl;
    assign(g, FileNameOf(n));
    {$I-} reset(g, 6); {$I+}
    if ioresult <> 0 then exit;
    count := RowsOf(g, cols, w);
    if (index >= 0) and (index < count) then
    begin
      {$I-}
      seek(g, kHeaderCells + index * (cols + 1));
      blockread(g, row, cols + 1);
      {$I+}
      ok := ioresult = 0;
    end;
    {$I-} close(g); {$I+}
    if ioresult <> 0 then ;
    if not ok then exit;
    for k := 1 to cols do
      if (klasse[k] = 1) or (klasse[k] = 2) then SetVarWert(klasse[k], nummer[k], Real6ToReal(row[k]), w);
  end;
end;

procedure SpSpaltenzahl(n, count: integer; var ok: boolean);
begin
  ok := false;
  if (not Valid(n)) or (count < 0) or (count > maxspeicherspalten) then exit;
  if IsOpen(n) then exit;
  ok := true;
  with speicher[n] do
  begin
    if count = spaltenzahl then exit;
    spaltenzahl := count;
    neuedatei := 1;
  end;
end;

procedure SpSetName(n: integer; const s: string; var ok: boolean);
begin
  ok := Valid(n);
  if not ok then exit;
  if (s <> '') and not Confined(s) then
  begin
    ok := false;
    exit;
  end;
  if IsOpen(n) then CloseFile(n, kSpFileClosedAppend);
  speicher[n].name := s;
  if speicher[n].art <> kSpeichIdle then
    if not OpenAsState(n) then ok := false;
end;

begin
  speicherzahl := 0;
  speicherprojektname := '';
  speicherprojektversion := 0;
  speichertick := 0;
end.
