{ Valdoran run-time kit: the basic types of the target program and the
  6-byte real of the project files (exponent byte with bias 129, 0 meaning
  zero; 39-bit fraction in bytes 1..5, little endian; sign in the top bit
  of byte 5). Reals are held as "real" and written back rounded at the
  40th bit, as the project's interpreter stores them. }
unit vxtyp;

interface

type
  TReal6 = array[0..5] of byte;
  preal = ^real;
  comvarrealarray = array[1..400] of real;
  TByteArray6 = TReal6;

function Real6ToReal(const r: TReal6): real;
procedure RealToReal6(x: real; var r: TReal6);
{ x rounded to the precision of the 6-byte real }
function Round6(x: real): real;

implementation

uses math;

function Power2(e: integer): real;
begin
  Power2 := ldexp(1.0, e);
end;

function Real6ToReal(const r: TReal6): real;
var m: real;
    i: integer;
begin
  if r[0] = 0 then
  begin
    Real6ToReal := 0;
    exit;
  end;
  m := r[5] and $7F;
  for i := 4 downto 1 do m := m * 256 + r[i];
  m := (1 + m / Power2(39)) * Power2(integer(r[0]) - 129);
  if (r[5] and $80) <> 0 then m := -m;
  Real6ToReal := m;
end;

procedure RealToReal6(x: real; var r: TReal6);
var a, m, q: real;
    fraction: extended;
    e: longint;
    i: integer;
    negative: boolean;
begin
  for i := 0 to 5 do r[i] := 0;
  if x = 0 then exit;
  negative := x < 0;
  frexp(abs(x), fraction, e);     { abs(x) = fraction * 2^e, 0.5 <= fraction < 1 }
  a := fraction * 2;
  dec(e);
  m := round((a - 1) * Power2(39));
  if m >= Power2(39) then
  begin
    m := 0;
    inc(e);
  end;
  e := e + 129;
  if e <= 0 then exit;            { too small: zero }
  if e > 255 then                 { too large: the largest real }
  begin
    e := 255;
    m := Power2(39) - 1;
  end;
  r[0] := e;
  for i := 1 to 5 do
  begin
    q := int(m / 256);
    r[i] := round(m - q * 256);
    m := q;
  end;
  if negative then r[5] := r[5] or $80;
end;

function Round6(x: real): real;
var r: TReal6;
begin
  RealToReal6(x, r);
  Round6 := Real6ToReal(r);
end;

end.
