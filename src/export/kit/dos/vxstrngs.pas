{ Valdoran run-time kit: small text helpers. }
unit vxstrngs;

interface

function LongToStr(v: longint): string;
function RealToText(v: real): string;
function UpperStr(const s: string): string;

implementation

function LongToStr(v: longint): string;
var s: string;
begin
  str(v, s);
  LongToStr := s;
end;

{ A real with 15 significant digits, in the exponent form. }
function RealToText(v: real): string;
var s: string;
begin
  str(v:24, s);
  while (length(s) > 0) and (s[1] = ' ') do delete(s, 1, 1);
  RealToText := s;
end;

function UpperStr(const s: string): string;
var i: integer;
    r: string;
begin
  r := s;
  for i := 1 to length(r) do r[i] := upcase(r[i]);
  UpperStr := r;
end;

end.
