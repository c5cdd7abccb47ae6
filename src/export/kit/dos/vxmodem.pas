{ Valdoran run-time kit: the data modem of the link; it needs the serial
  port (vxcombas). }
unit vxmodem;

interface

uses vxcomtyp, vxcomvar;

function ModemReady: boolean;

implementation

function ModemReady: boolean;
begin
  ModemReady := comport <> 0;
end;

end.
