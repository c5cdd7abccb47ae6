{ Valdoran run-time kit: the GSM phone of the link; it needs the serial
  port (vxcombas). }
unit vxgsm;

interface

uses vxcomtyp, vxcomvar;

function PhoneReady: boolean;

implementation

function PhoneReady: boolean;
begin
  PhoneReady := comport <> 0;
end;

end.
