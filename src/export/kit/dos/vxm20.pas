{ Valdoran run-time kit: a measurement row from the values of its columns. }
unit vxm20;

interface

uses vxtyp, vxm20typ;

procedure FillMessZeile(var z: TMessZeile; zeit: longint; const w: array of real);

implementation

procedure FillMessZeile(var z: TMessZeile; zeit: longint; const w: array of real);
var k: integer;
begin
  fillchar(z, sizeof(z), 0);
  z.zeit := zeit;
  for k := 0 to high(w) do
    if k < 20 then RealToReal6(w[k], z.werte[k + 1]);
end;

end.
