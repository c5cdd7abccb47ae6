{ Valdoran run-time kit: the IO cards of the program, initialised and
  closed through the glue procedures of the generated program. }
unit kyriokar;

interface

uses ostrelvar;

function InitIOKarten: boolean;
procedure ExitIOKarten;

implementation

function InitIOKarten: boolean;
var n: word;
    ok, all: boolean;
begin
  all := true;
  for n := 1 to kartenzahl do
  begin
    ok := true;
    ioinitproc(n, ok);
    all := all and ok;
  end;
  InitIOKarten := all;
end;

procedure ExitIOKarten;
var n: word;
    ok: boolean;
begin
  for n := 1 to kartenzahl do ioexitproc(n, ok);
end;

end.
