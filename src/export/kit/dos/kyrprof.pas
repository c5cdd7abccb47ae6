{ Valdoran run-time kit: the profile files <program>.P<n> beside the program. }
unit kyrprof;

interface

function ProfilDateiName(const basis: string; n: integer): string;

implementation

function ProfilDateiName(const basis: string; n: integer): string;
var s: string;
begin
  str(n, s);
  ProfilDateiName := basis + '.P' + s;
end;

end.
