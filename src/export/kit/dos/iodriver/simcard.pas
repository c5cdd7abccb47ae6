{ Valdoran run-time kit: the driver unit of the simulated IO card
  (drivers/simcard.so) for the exported program. It does on the target
  what the driver library does in the program: a card without hardware
  that keeps what is written to its outputs and gives it back on the
  inputs of the same width (output kind k, channel c is read as input
  kind k - 1, channel c). Binary outputs keep 0 or 1, the digital ones the
  rounded value cut to their width, the analog ones the value as written.
  Inputs read 0 until their output is written.

  A driver unit is named after the card's driver library (its file name
  without folder and extension) and declares these four procedures, which
  the generated program calls for each card of that driver:

    getinfo(var ioparam: TIOParam)
        once before the run; may fill the program's IO parameters
    karteinit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean)
        prepares the card before the run; ok false stops the program
    karteexit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean)
        shuts the card down after the run
    ioproc(var iokonfig: TIOKonfig; ioart, kanal: word; var wert: real)
        reads (even ioart) or writes (odd ioart) channel kanal, 1-based;
        the kinds are the constants BoolIn (0) ... AnalogOut (9), Param1,
        Param2 of the generated program

  iokonfig is the card's own configuration area (64 bytes, zero at the
  start); the driver keeps there what tells its cards apart. This unit
  keeps "SIMC" and the card's slot in its first five bytes. }
unit simcard;

interface

uses kyrtyp;

procedure getinfo(var ioparam: TIOParam);
procedure karteinit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean);
procedure karteexit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean);
procedure ioproc(var iokonfig: TIOKonfig; ioart, kanal: word; var wert: real);

implementation

const
  maxkarten = 10;
  maxkanaele = 16;
  kanalzahl: array[0..11] of word = (16, 16, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0);

var
  benutzt: array[0..maxkarten - 1] of boolean;
  ausgaenge: array[0..maxkarten - 1, 0..4, 1..maxkanaele] of real;

{ the slot of an initialised card, -1 when it is none }
function Slot(var iokonfig: TIOKonfig): integer;
begin
  Slot := -1;
  if (iokonfig[0] = ord('S')) and (iokonfig[1] = ord('I')) and (iokonfig[2] = ord('M')) and
     (iokonfig[3] = ord('C')) and (iokonfig[4] < maxkarten) then
    if benutzt[iokonfig[4]] then Slot := iokonfig[4];
end;

{ v rounded and brought into 0 .. m - 1 }
function Cut(v, m: real): real;
var r: real;
begin
  r := int(v);
  if abs(v - r) > 0.5 then
  begin
    if v > 0 then r := r + 1 else r := r - 1;
  end
  else if abs(v - r) = 0.5 then
    if frac(r / 2) <> 0 then
    begin
      if v > 0 then r := r + 1 else r := r - 1;
    end;
  r := r - m * int(r / m);
  if r < 0 then r := r + m;
  Cut := r;
end;

{ the value an output of that kind keeps }
function Kept(ioart: word; v: real): real;
begin
  case ioart of
    1: if v <> 0 then Kept := 1 else Kept := 0;
    3: Kept := Cut(v, 256.0);
    5: Kept := Cut(v, 65536.0);
    7: Kept := Cut(v, 4294967296.0);
  else
    Kept := v;
  end;
end;

procedure getinfo(var ioparam: TIOParam);
begin
end;

procedure karteinit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean);
var s, k, c: integer;
begin
  s := Slot(iokonfig);
  if s < 0 then
  begin
    s := 0;
    while (s < maxkarten) and benutzt[s] do inc(s);
    if s = maxkarten then
    begin
      ok := false;
      exit;
    end;
    iokonfig[0] := ord('S');
    iokonfig[1] := ord('I');
    iokonfig[2] := ord('M');
    iokonfig[3] := ord('C');
    iokonfig[4] := s;
  end;
  benutzt[s] := true;
  for k := 0 to 4 do
    for c := 1 to maxkanaele do ausgaenge[s, k, c] := 0;
  ok := true;
end;

procedure karteexit(var ioparam: TIOParam; var iokonfig: TIOKonfig; var ok: boolean);
var s, k: integer;
begin
  s := Slot(iokonfig);
  if s >= 0 then benutzt[s] := false;
  for k := 0 to 4 do iokonfig[k] := 0;
  ok := true;
end;

procedure ioproc(var iokonfig: TIOKonfig; ioart, kanal: word; var wert: real);
var s: integer;
begin
  s := Slot(iokonfig);
  if (s < 0) or (ioart > 9) then exit;
  if (kanal < 1) or (kanal > kanalzahl[ioart]) then exit;
  if odd(ioart) then ausgaenge[s, ioart div 2, kanal] := Kept(ioart, wert)
  else wert := ausgaenge[s, ioart div 2, kanal];
end;

var n: integer;
begin
  for n := 0 to maxkarten - 1 do benutzt[n] := false;
end.
