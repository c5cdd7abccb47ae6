{ Valdoran run-time kit: a measurement row from the values of its columns,
  and the slave's measurement files as the master reads them: the file of
  storage process n (its name from the storage-process records ".FIL"
  beside the program, the file below the measurement path), its column
  and row count, single rows, and the first row after a given time.

  A measurement file: a header area of 1134 bytes (the column count n in
  byte 5), then rows of n + 1 six-byte reals, the time first. }
unit vxm20;

interface

uses vxtyp, vxm20typ;

const
  kMessHeaderArea = 1134;
  kSpeicherRecSize = 328;

type
  TMessCells = array[0..20] of TReal6;

procedure FillMessZeile(var z: TMessZeile; zeit: longint; const w: array of real);

{ the measurement file of storage process n; '' when the storage-process
  file has no such record }
function SpeicherprozDatei(const basis, pfad: string; n: integer): string;
{ column count and row count of a measurement file; false when it is
  missing or shorter than its header }
function MessdateiInfo(const name: string; var spalten: integer; var zeilen: longint): boolean;
{ row k (from 0) with spalten + 1 cells }
function ReadMessZeile(const name: string; spalten: integer; k: longint;
                       var z: TMessCells): boolean;
{ the index of the first row whose time is above t (the row count when
  none is) }
function FirstRowAfter(const name: string; spalten: integer; zeilen: longint;
                       t: longint): longint;

implementation

uses kyrspei;

procedure FillMessZeile(var z: TMessZeile; zeit: longint; const w: array of real);
var k: integer;
begin
  fillchar(z, sizeof(z), 0);
  z.zeit := zeit;
  for k := 0 to high(w) do
    if k < 20 then RealToReal6(w[k], z.werte[k + 1]);
end;

function BareName(const s: string): string;
var k: integer;
begin
  k := length(s);
  while (k > 0) and (s[k] <> '\') and (s[k] <> '/') and (s[k] <> ':') do dec(k);
  BareName := copy(s, k + 1, 255);
end;

function SpeicherprozDatei(const basis, pfad: string; n: integer): string;
var f: file;
    rec: array[0..kSpeicherRecSize - 1] of byte;
    got: longint;
    name: string;
    k: integer;
begin
  SpeicherprozDatei := '';
  if n < 1 then exit;
  assign(f, basis + '.FIL');
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  got := 0;
  {$I-} seek(f, longint(n - 1) * kSpeicherRecSize); {$I+}
  if ioresult = 0 then
  begin
    {$I-} blockread(f, rec, kSpeicherRecSize, got); {$I+}
    if ioresult <> 0 then got := 0;
  end;
  close(f);
  if got <> kSpeicherRecSize then exit;
  name := '';
  for k := 1 to rec[0] do
    if k <= 70 then name := name + chr(rec[k]);
  name := BareName(name);
  if name = '' then exit;
  SpeicherprozDatei := SpeicherDateiName(pfad, name);
end;

function MessdateiInfo(const name: string; var spalten: integer; var zeilen: longint): boolean;
var f: file;
    head: array[0..5] of byte;
    got, size: longint;
begin
  MessdateiInfo := false;
  spalten := 0;
  zeilen := 0;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  size := filesize(f);
  got := 0;
  {$I-} blockread(f, head, 6, got); {$I+}
  if ioresult <> 0 then got := 0;
  close(f);
  if (got < 6) or (size < kMessHeaderArea) then exit;
  spalten := head[5];
  if (spalten < 1) or (spalten > 20) then exit;
  zeilen := (size div 6 - 189) div (spalten + 1);
  MessdateiInfo := true;
end;

function ReadMessZeile(const name: string; spalten: integer; k: longint;
                       var z: TMessCells): boolean;
var f: file;
    got: longint;
begin
  ReadMessZeile := false;
  fillchar(z, sizeof(z), 0);
  if (spalten < 1) or (spalten > 20) or (k < 0) then exit;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  got := 0;
  {$I-} seek(f, kMessHeaderArea + 6 * k * (spalten + 1)); {$I+}
  if ioresult = 0 then
  begin
    {$I-} blockread(f, z, 6 * (spalten + 1), got); {$I+}
    if ioresult <> 0 then got := 0;
  end;
  close(f);
  ReadMessZeile := got = 6 * (spalten + 1);
end;

function FirstRowAfter(const name: string; spalten: integer; zeilen: longint;
                       t: longint): longint;
var lo, hi, mid: longint;
    z: TMessCells;
begin
  { the rows are in time order: the first row above t by halving }
  lo := 0;
  hi := zeilen;
  while lo < hi do
  begin
    mid := lo + (hi - lo) div 2;
    if ReadMessZeile(name, spalten, mid, z) and (Real6ToReal(z[0]) <= t) then
      lo := mid + 1
    else
      hi := mid;
  end;
  FirstRowAfter := lo;
end;

end.
