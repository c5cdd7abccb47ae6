{ Valdoran run-time kit: the project's variables reached by class and
  number (0 system, 1 user, 2 IO variable), as the link to the master and
  the monitor address them. }
unit vxvar;

interface

uses vxtyp, ostrelvar, vxbs0;

function GetVarWert(klasse, nr: word; var ok: boolean): real;
procedure SetVarWert(klasse, nr: word; wert: real; var ok: boolean);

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

end.
