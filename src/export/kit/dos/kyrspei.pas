{ Valdoran run-time kit: the measurement files of storage processes: the
  name of a storage process's file below the measurement path. }
unit kyrspei;

interface

function SpeicherDateiName(const pfad, name: string): string;

implementation

function SpeicherDateiName(const pfad, name: string): string;
begin
  SpeicherDateiName := pfad + name + '.SDT';
end;

end.
