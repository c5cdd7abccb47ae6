{ Valdoran run-time kit: the state of the link to the master: the open
  line, its modes (send-echo: every byte sent must come back; receive-echo:
  every byte received is sent back), its time-out and counters. }
unit vxcomvar;

interface

uses vxcomtyp;

var
  comerror: TComError;
  masteraktiv: byte;
  comport: byte;           { 1 while the line is open }
  comfd: longint;          { the line's file descriptor, -1 when closed }
  comdevice: string;       { the device path of the line }
  combaud: longint;
  comtimeoutms: longint;   { the wait for each received byte }
  sendecho, receiveecho: boolean;
  bytessent, bytesreceived: word;

implementation

begin
  comerror := kComOk;
  masteraktiv := 0;
  comport := 0;
  comfd := -1;
  comdevice := '';
  combaud := 9600;
  comtimeoutms := 1000;
  sendecho := false;
  receiveecho := false;
  bytessent := 0;
  bytesreceived := 0;
end.
