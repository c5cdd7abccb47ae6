{ Valdoran run-time kit: the frames of the link on the serial port: a frame
  is sent only while the port is open. }
unit vxdoscom;

interface

uses vxcomtyp, vxcomvar, vxcombas;

function SendFrame(const f: TSlaveFrame): TComError;

implementation

function SendFrame(const f: TSlaveFrame): TComError;
begin
  if comport = 0 then SendFrame := kComNotAvailable else SendFrame := comerror;
end;

end.
