{ Valdoran run-time kit: the project's variables reached by class and
  number (0 system, 1 user, 2 IO variable), as the link to the master and
  the monitor address them. }
unit vxvar;

interface

uses vxtyp, ostrelvar, vxbs0;

type
  { a data set of values the slave sends the master: the com variables
    (command 23) or the monitor variables (command 20) }
  TVarDaten = record
    anzahl: word;
    werte: comvarrealarray;
  end;

var
  comvardaten, monvardaten: TVarDaten;

function GetVarWert(klasse, nr: word; var ok: boolean): real;
procedure SetVarWert(klasse, nr: word; wert: real; var ok: boolean);
{ the current values of the com variables, from the generated program's
  table (appmakecomarray), each as a 6-byte real holds it }
procedure MakeComvarDaten;
procedure MakeMonvarDaten;
{ the name of com variable n (1..count) as the generated program lists it,
  with its class and number; '' outside the list }
function ComvarName(n: word; var klasse, nr: word): string;

implementation

function GetVarWert(klasse, nr: word; var ok: boolean): real;
begin
  ok := true;
  GetVarWert := 0;
  case klasse of
    0: GetVarWert := sysvar(nr);
    1: if (nr >= 1) and (nr <= avarzahl) and (avarptr[nr] <> nil) then
         GetVarWert := avarptr[nr]^ else ok := false;
    2: if (nr >= 1) and (nr <= xiovarzahl) and (iovarptr[nr] <> nil) then
         GetVarWert := iovarptr[nr]^ else ok := false;
  else
    ok := false;
  end;
end;

procedure SetVarWert(klasse, nr: word; wert: real; var ok: boolean);
begin
  ok := true;
  case klasse of
    1: if (nr >= 1) and (nr <= avarzahl) and (avarptr[nr] <> nil) then
         avarptr[nr]^ := Round6(wert) else ok := false;
    2: if (nr >= 1) and (nr <= xiovarzahl) and (iovarptr[nr] <> nil) then
         iovarptr[nr]^ := Round6(wert) else ok := false;
  else
    ok := false;
  end;
end;

procedure RoundDaten(var d: TVarDaten);
var k: word;
begin
  if d.anzahl > high(d.werte) then d.anzahl := high(d.werte);
  for k := 1 to d.anzahl do d.werte[k] := Round6(d.werte[k]);
end;

procedure MakeComvarDaten;
begin
  comvardaten.anzahl := 0;
  makecomarrayproc(comvardaten.anzahl, comvardaten.werte);
  RoundDaten(comvardaten);
end;

procedure MakeMonvarDaten;
begin
  monvardaten.anzahl := 0;
  makemonarrayproc(monvardaten.anzahl, monvardaten.werte);
  RoundDaten(monvardaten);
end;

function ComvarName(n: word; var klasse, nr: word): string;
var a: word;
    s: string;
begin
  klasse := 0;
  nr := 0;
  s := '';
  if (n >= 1) and (n <= slave2mastercomvarzahl) then comvarnameproc(n, a, klasse, nr, s);
  ComvarName := s;
end;

begin
  comvardaten.anzahl := 0;
  monvardaten.anzahl := 0;
end.
