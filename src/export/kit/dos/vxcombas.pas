{ Valdoran run-time kit: the serial port of the link. This target build has
  no serial driver: opening the port reports kComNotAvailable. }
unit vxcombas;

interface

uses vxcomtyp, vxcomvar;

function ComOpen(port: byte; baud: longint): boolean;
procedure ComClose;

implementation

function ComOpen(port: byte; baud: longint): boolean;
begin
  comport := port;
  comerror := kComNotAvailable;
  ComOpen := false;
end;

procedure ComClose;
begin
  comport := 0;
end;

end.
