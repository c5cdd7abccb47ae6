{ Valdoran run-time kit: the profiles and the profile memories.

  A profile is a table of rows over a selector (column 1, ascending) with
  up to 19 function values, each column bound to a variable. Its definition
  comes from the project's ".SPR" beside the program (records of 930
  bytes), its rows from the profile file <program>.P<n> (a measurement file:
  the header record with "KWT", the column count and the index of the last
  row; the values from byte 1134 on, from byte 756 in files without "KWT").

  At the start of the run the memories 1..15 load the profiles the project
  settings give them; the statements look values up in a memory (with the
  profile's interpolation, or the row at or below the selector) and the
  bound variables take the result. }
unit kyrprof;

interface

const
  maxprofilzahl = 8;
  maxprofilspeicher = 15;
  maxprofilwerte = 2000;
  maxprofilspalten = 20;
  kInterpolOhne = 0;
  kProfilKeinerUnter = 10;

type
  TProfilDef = record
    name: string[80];
    spaltenzahl, interpolation: byte;
    letzterds: longint;
    klasse, nummer, format: array[1..maxprofilspalten] of word;
  end;
  TProfilTabelle = array[0..maxprofilwerte - 1] of real;

var
  profilzahl: integer;
  profildefs: array[1..maxprofilzahl] of TProfilDef;
  { the profile each memory holds, 0 none }
  speicherprofil: array[1..maxprofilspeicher] of byte;
  profiltabellen: array[1..maxprofilspeicher] of TProfilTabelle;
  { the row each memory's stepping took last (from 0) }
  profilpos: array[1..maxprofilspeicher] of byte;

function ProfilDateiName(const basis: string; n: integer): string;
{ the definitions of profiles 1..count; false when the file is missing or
  too short }
function LoadProfilDefs(const name: string; count: integer): boolean;
{ profile p's file into memory m (emptied first); the definition is
  corrected from the file's header }
function LoadProfil(const basis: string; p, m: integer): boolean;
{ every memory with a start profile (start[m], m = 1..15); a memory that
  cannot be loaded is reported and stays empty }
function LoadSpeicherProfile(const basis: string; const start: array of byte): boolean;
{ the lookup in memory m at x: the bound variables take the row; false for
  an empty memory }
function ApplyProfilWert(m: integer; x: real; keinerunter: boolean): boolean;
function ProfilUsable(m: integer): boolean;
function ProfilSelector(m, r: integer): real;
{ row r (from 0) of memory m into the bound variables; false beyond the
  rows }
function ApplyProfilZeile(m, r: integer; var selector: real): boolean;
{ the last row whose selector is not above x (from 0) }
function ProfilIntervall(m: integer; x: real): integer;
{ the rows edited from the bound variables' current values: row r anew
  (its selector kept), a new row after r, a row stored at its selector
  (an existing one replaced; pos from 0), row r deleted }
function UpdateProfilZeile(m, r: integer): boolean;
function InsertProfilZeileNach(m, r: integer): boolean;
function StoreProfilZeile(m: integer; selector: real; var pos: integer): boolean;
function DeleteProfilZeile(m, r: integer): boolean;
{ the rows of memory m written over its profile's file, with a new header }
function SaveProfil(const basis: string; m: integer): boolean;

implementation

uses vxtyp, vxfile, vxvar, kyrspei;

const
  kDefSize = 930;

function ProfilDateiName(const basis: string; n: integer): string;
var s: string;
begin
  str(n, s);
  ProfilDateiName := basis + '.P' + s;
end;

function LoadProfilDefs(const name: string; count: integer): boolean;
var r: TByteReader;
    b: array[0..kDefSize - 1] of byte;
    n, k: integer;
begin
  LoadProfilDefs := count <= 0;
  profilzahl := 0;
  if count <= 0 then exit;
  if count > maxprofilzahl then count := maxprofilzahl;
  if not OpenReader(r, name) then exit;
  for n := 1 to count do
  begin
    for k := 0 to kDefSize - 1 do b[k] := ReadU8(r);
    if r.ended then break;
    with profildefs[n] do
    begin
      name := '';
      for k := 1 to b[0] do if k <= 80 then name := name + chr(b[k]);
      spaltenzahl := b[81];
      interpolation := b[82];
      letzterds := longint(b[83]) + 256 * (longint(b[84]) + 256 * (longint(b[85]) + 256 * longint(b[86])));
      for k := 1 to maxprofilspalten do
      begin
        klasse[k] := b[88 + 6 * (k - 1)] + 256 * word(b[89 + 6 * (k - 1)]);
        nummer[k] := b[90 + 6 * (k - 1)] + 256 * word(b[91 + 6 * (k - 1)]);
        format[k] := b[92 + 6 * (k - 1)] + 256 * word(b[93 + 6 * (k - 1)]);
      end;
    end;
    profilzahl := n;
  end;
  CloseReader(r);
  LoadProfilDefs := profilzahl = count;
end;

function LoadProfil(const basis: string; p, m: integer): boolean;
var r: TByteReader;
    head: array[0..1093] of byte;
    k, count: integer;
    last, fits, values, valuesAt, size: longint;
    cell: TReal6;
    s1, s2: string;
begin
  LoadProfil := false;
  if (m < 1) or (m > maxprofilspeicher) or (p < 1) or (p > profilzahl) then exit;
  speicherprofil[m] := 0;
  fillchar(profiltabellen[m], sizeof(TProfilTabelle), 0);
  size := FileSizeOf(ProfilDateiName(basis, p));
  if size < 1094 then exit;
  if not OpenReader(r, ProfilDateiName(basis, p)) then exit;
  for k := 0 to 1093 do head[k] := ReadU8(r);
  CloseReader(r);
  count := head[5];
  if (count = 0) or (count > maxprofilspalten) then
  begin
    writeln('Falsche Headervariablenzahl:', count);
    exit;
  end;
  valuesAt := 1134;
  if (head[0] <> ord('K')) or (head[1] <> ord('W')) or (head[2] <> ord('T')) then
  begin
    writeln('Diese Profil-Version wird in der gegenwaertigen Prog.-Version nicht unterstuetzt!');
    valuesAt := 756;
  end;
  last := longint(head[6]) + 256 * (longint(head[7]) + 256 * (longint(head[8]) + 256 * longint(head[9])));
  with profildefs[p] do
  begin
    if spaltenzahl <> count then
    begin
      writeln('Funktionszahl des Profils wurde korrigiert ', integer(spaltenzahl) - 1, '->', count - 1);
      spaltenzahl := count;
    end;
    if letzterds <> last then
    begin
      str(letzterds, s1);
      str(last, s2);
      writeln('Profil ', p, ' Wertzahl=', s1, ' HeaderWertzahl=', s2);
      letzterds := last;
    end;
    if letzterds + 1 < 2 then exit;
    fits := maxprofilwerte div count - 1;
    if letzterds > fits then
    begin
      writeln('Datensaetze reduziert von ', letzterds, ' auf ', fits);
      letzterds := fits;
    end;
    values := (letzterds + 1) * count;
  end;
  if not OpenReader(r, ProfilDateiName(basis, p)) then exit;
  SkipBytes(r, valuesAt);
  k := 0;
  while (k < values) and (valuesAt + 6 * (longint(k) + 1) <= size) do
  begin
    ReadR6(r, cell);
    if r.ended then break;
    profiltabellen[m][k] := Real6ToReal(cell);
    inc(k);
  end;
  CloseReader(r);
  speicherprofil[m] := p;
  LoadProfil := true;
end;

function LoadSpeicherProfile(const basis: string; const start: array of byte): boolean;
var m, p: integer;
    ok: boolean;
begin
  ok := true;
  for m := 1 to maxprofilspeicher do speicherprofil[m] := 0;
  for m := 1 to maxprofilspeicher do
  begin
    if m > high(start) then break;
    p := start[m];
    if p = 0 then continue;
    if p <= profilzahl then
    begin
      if not LoadProfil(basis, p, m) then
      begin
        writeln('Speicher ', m, ' Profildatei ', p, ' nicht ladbar');
        ok := false;
      end;
    end
    else
    begin
      writeln('Speicher ', m, ' Falsche Anfangsprofilnr ', p);
      ok := false;
    end;
  end;
  LoadSpeicherProfile := ok;
end;

function ProfilUsable(m: integer): boolean;
begin
  ProfilUsable := false;
  if (m < 1) or (m > maxprofilspeicher) then exit;
  if (speicherprofil[m] < 1) or (speicherprofil[m] > profilzahl) then exit;
  ProfilUsable := true;
end;

function Value(m, r, c: integer): real;
begin
  Value := profiltabellen[m][longint(r) * profildefs[speicherprofil[m]].spaltenzahl + c - 1];
end;

function ProfilSelector(m, r: integer): real;
begin
  ProfilSelector := Value(m, r, 1);
end;

function ProfilIntervall(m: integer; x: real): integer;
var last, lo, hi, mid: integer;
begin
  ProfilIntervall := 0;
  last := profildefs[speicherprofil[m]].letzterds;
  if last < 0 then exit;
  if x <= Value(m, 0, 1) then lo := 0
  else if x >= Value(m, last, 1) then lo := last
  else
  begin
    lo := 0;
    hi := last;
    while hi - lo >= 2 do
    begin
      mid := (lo + hi) div 2;
      if x >= Value(m, mid, 1) then lo := mid else hi := mid;
    end;
  end;
  ProfilIntervall := lo;
end;

function ApplyProfilZeile(m, r: integer; var selector: real): boolean;
var c: integer;
    ok: boolean;
begin
  ApplyProfilZeile := false;
  if not ProfilUsable(m) then exit;
  with profildefs[speicherprofil[m]] do
  begin
    if (r < 0) or (r > letzterds) then exit;
    for c := 2 to spaltenzahl do SetVarWert(klasse[c], nummer[c], Value(m, r, c), ok);
  end;
  selector := Value(m, r, 1);
  ApplyProfilZeile := true;
end;

type
  TProfilZeile = array[1..maxprofilspalten] of real;

procedure GetZeile(m, r: integer; var rec: TProfilZeile);
var c: integer;
begin
  for c := 1 to profildefs[speicherprofil[m]].spaltenzahl do rec[c] := Value(m, r, c);
end;

procedure PutZeile(m, r: integer; const rec: TProfilZeile);
var c, count: integer;
begin
  count := profildefs[speicherprofil[m]].spaltenzahl;
  for c := 1 to count do
    if longint(r) * count + c - 1 < maxprofilwerte then
      profiltabellen[m][longint(r) * count + c - 1] := Round6(rec[c]);
end;

{ columns 2.. of the record from the bound variables }
procedure ReadVariables(m: integer; var rec: TProfilZeile);
var c: integer;
    v: real;
    ok: boolean;
begin
  with profildefs[speicherprofil[m]] do
    for c := 2 to spaltenzahl do
    begin
      v := GetVarWert(klasse[c], nummer[c], ok);
      if ok then rec[c] := v;
    end;
end;

function InsertZeile(m, r: integer; const rec: TProfilZeile): boolean;
var k: integer;
    moved: TProfilZeile;
begin
  InsertZeile := false;
  with profildefs[speicherprofil[m]] do
  begin
    if (spaltenzahl = 0) or (r < 0) or (r > letzterds + 1) then exit;
    if (letzterds + 2) * spaltenzahl > maxprofilwerte then
    begin
      writeln('Profiltabelle voll (2000 Werte)!');
      exit;
    end;
    for k := letzterds downto r do
    begin
      GetZeile(m, k, moved);
      PutZeile(m, k + 1, moved);
    end;
    PutZeile(m, r, rec);
    inc(letzterds);
  end;
  InsertZeile := true;
end;

function UpdateProfilZeile(m, r: integer): boolean;
var rec: TProfilZeile;
begin
  UpdateProfilZeile := false;
  if not ProfilUsable(m) then exit;
  if (r < 0) or (r > profildefs[speicherprofil[m]].letzterds) then exit;
  GetZeile(m, r, rec);
  ReadVariables(m, rec);
  PutZeile(m, r, rec);
  UpdateProfilZeile := true;
end;

function InsertProfilZeileNach(m, r: integer): boolean;
var rec: TProfilZeile;
    s: real;
begin
  InsertProfilZeileNach := false;
  if not ProfilUsable(m) then exit;
  with profildefs[speicherprofil[m]] do
  begin
    if (r < 0) or (r > letzterds) then exit;
    fillchar(rec, sizeof(rec), 0);
    ReadVariables(m, rec);
    s := Value(m, r, 1);
    if r = letzterds then rec[1] := s + 1 else rec[1] := (s + Value(m, r + 1, 1)) / 2;
  end;
  InsertProfilZeileNach := InsertZeile(m, r + 1, rec);
end;

function StoreProfilZeile(m: integer; selector: real; var pos: integer): boolean;
var rec: TProfilZeile;
    x: real;
    last, lo, prev: integer;
    atprev, atpos: boolean;
begin
  StoreProfilZeile := false;
  pos := 0;
  if not ProfilUsable(m) then exit;
  fillchar(rec, sizeof(rec), 0);
  ReadVariables(m, rec);
  x := Round6(selector);
  rec[1] := x;
  last := profildefs[speicherprofil[m]].letzterds;
  if last < 0 then
  begin
    StoreProfilZeile := InsertZeile(m, 0, rec);
    exit;
  end;
  lo := ProfilIntervall(m, x);
  if Value(m, lo, 1) < x then pos := lo + 1 else pos := lo;
  if pos > 0 then prev := pos - 1 else prev := pos;
  if (pos > 0) and (x < Value(m, prev, 1)) then
  begin
    dec(pos);
    if pos > 0 then prev := pos - 1 else prev := pos;
  end;
  atprev := Value(m, prev, 1) = x;
  atpos := (pos <= last) and (Value(m, pos, 1) = x);
  if atprev or atpos then
  begin
    if atprev then pos := prev;
    PutZeile(m, pos, rec);
    StoreProfilZeile := true;
    exit;
  end;
  StoreProfilZeile := InsertZeile(m, pos, rec);
end;

function DeleteProfilZeile(m, r: integer): boolean;
var k: integer;
    moved: TProfilZeile;
begin
  DeleteProfilZeile := false;
  if not ProfilUsable(m) then exit;
  with profildefs[speicherprofil[m]] do
  begin
    if (r < 0) or (r > letzterds) then exit;
    for k := r + 1 to letzterds do
    begin
      GetZeile(m, k, moved);
      PutZeile(m, k - 1, moved);
    end;
    dec(letzterds);
  end;
  DeleteProfilZeile := true;
end;

function SaveProfil(const basis: string; m: integer): boolean;
var h: array[0..1133] of byte;
    g: file;
    k, c, count, n: integer;
    last, values: longint;
    nm, un: string;
    kind: word;
    cell: TReal6;
    ok: boolean;
  procedure PutStr(at, cap: integer; const s: string);
  var i, len: integer;
  begin
    len := length(s);
    if len > cap then len := cap;
    h[at] := len;
    for i := 1 to len do h[at + i] := ord(s[i]);
  end;
begin
  SaveProfil := false;
  if not ProfilUsable(m) then exit;
  n := speicherprofil[m];
  fillchar(h, sizeof(h), 0);
  with profildefs[n] do
  begin
    count := spaltenzahl;
    if count > maxprofilspalten then count := maxprofilspalten;
    last := letzterds;
    h[0] := ord('K'); h[1] := ord('W'); h[2] := ord('T');
    h[5] := count;
    for k := 0 to 3 do h[6 + k] := (last shr (8 * k)) and $FF;
    for k := 0 to maxprofilspalten - 1 do
    begin
      h[57 + 6 * k] := lo(klasse[k + 1]); h[58 + 6 * k] := hi(klasse[k + 1]);
      h[59 + 6 * k] := lo(nummer[k + 1]); h[60 + 6 * k] := hi(nummer[k + 1]);
      h[61 + 6 * k] := lo(format[k + 1]); h[62 + 6 * k] := hi(format[k + 1]);
      if (k = 0) or (k >= count) then continue;
      VarInfo(klasse[k + 1], nummer[k + 1], nm, un, kind);
      PutStr(177 + 21 * k, 20, nm);
      PutStr(597 + 11 * k, 10, un);
    end;
    PutStr(177, 20, 'Selektor');
  end;
  values := 0;
  if (count > 0) and (last >= 0) then values := (last + 1) * count;
  if values > maxprofilwerte then values := maxprofilwerte;
  assign(g, ProfilDateiName(basis, n));
  {$I-} rewrite(g, 1); {$I+}
  if ioresult <> 0 then
  begin
    writeln(ProfilDateiName(basis, n), ' Datei-Header nicht schreibbar');
    exit;
  end;
  {$I-} blockwrite(g, h, sizeof(h)); {$I+}
  ok := ioresult = 0;
  c := 0;
  while ok and (c < values) do
  begin
    RealToReal6(profiltabellen[m][c], cell);
    {$I-} blockwrite(g, cell, 6); {$I+}
    ok := ioresult = 0;
    inc(c);
  end;
  {$I-} close(g); {$I+}
  if ioresult <> 0 then ok := false;
  if not ok then writeln(ProfilDateiName(basis, n), ' Datei-Header nicht schreibbar');
  SaveProfil := ok;
end;

function ApplyProfilWert(m: integer; x: real; keinerunter: boolean): boolean;
var last, lo, status, row, c, count: integer;
    rec: array[1..maxprofilspalten] of real;
    s0, f: real;
    upper, ok: boolean;
    kind: byte;
begin
  ApplyProfilWert := false;
  if not ProfilUsable(m) then exit;
  with profildefs[speicherprofil[m]] do
  begin
    last := letzterds;
    if last < 0 then exit;
    count := spaltenzahl;
    if keinerunter then kind := kProfilKeinerUnter else kind := interpolation;
  end;
  lo := ProfilIntervall(m, x);
  status := 0;
  if lo + 1 <= last then
    if (lo + 1 < last) and (lo > 0) then status := 2 else status := 1;
  row := lo;
  if kind = kInterpolOhne then
  begin
    upper := (lo < last) and (x - Value(m, lo, 1) > (Value(m, lo + 1, 1) - Value(m, lo, 1)) / 2);
    if upper then row := lo + 1;
  end;
  for c := 1 to count do rec[c] := Value(m, row, c);
  if (kind <> kProfilKeinerUnter) and (kind <> kInterpolOhne) and ((status = 1) or (status = 2)) then
  begin
    s0 := Value(m, lo, 1);
    f := (x - s0) / (Value(m, lo + 1, 1) - s0);
    rec[1] := x;
    for c := 2 to count do
      rec[c] := Value(m, lo, c) + f * (Value(m, lo + 1, c) - Value(m, lo, c));
  end;
  with profildefs[speicherprofil[m]] do
    for c := 2 to count do SetVarWert(klasse[c], nummer[c], rec[c], ok);
  ApplyProfilWert := true;
end;

begin
  profilzahl := 0;
  fillchar(speicherprofil, sizeof(speicherprofil), 0);
  fillchar(profilpos, sizeof(profilpos), 0);
end.
