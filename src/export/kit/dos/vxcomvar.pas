{ Valdoran run-time kit: the state of the link to the master. }
unit vxcomvar;

interface

uses vxcomtyp;

var
  comerror: TComError;
  masteraktiv: byte;
  comport: byte;

implementation

begin
  comerror := kComOk;
  masteraktiv := 0;
  comport := 0;
end.
