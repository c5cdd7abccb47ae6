{ Valdoran run-time kit: the data modem on the slave's line. On a modem
  link the slave sets its modem to answer calls by itself (ATZ, ATE0,
  ATS0=1) when it opens the line; once a call is up the line carries the
  master's frames and no command goes to the modem. The results come as
  text lines; "OK" ends a command, "ERROR" fails it. }
unit vxmodem;

interface

uses vxcomtyp, vxcomvar;

var
  modemok: byte;     { 1 after the last initialisation or probe succeeded }

{ a command line (CR added) and its final result within ms; true for "OK";
  answer: the lines before it, each ended by a line feed }
function AtCommand(const cmd: string; ms: longint; var answer: string): boolean;
function ModemCommand(const cmd: string; ms: longint): boolean;
{ the answer mode: reset, no echo, answer at the first ring }
function ModemInit: boolean;
function ModemReady: boolean;

implementation

uses vxcombas;

function AtCommand(const cmd: string; ms: longint; var answer: string): boolean;
var err: TComError;
    i: integer;
    b: byte;
    line: string;
    deadline, left: longint;
begin
  AtCommand := false;
  answer := '';
  if comport = 0 then exit;
  ClearComInput;
  err := kComOk;
  for i := 1 to length(cmd) do
    if err = kComOk then PortSendByte(ord(cmd[i]), err);
  if err = kComOk then PortSendByte(13, err);
  if err <> kComOk then exit;
  line := '';
  deadline := NowMs + ms;
  repeat
    left := deadline - NowMs;
    if left < 0 then left := 0;
    PortReceiveByte(b, left, err);
    if err <> kComOk then exit;
    if (b = 13) or (b = 10) then
    begin
      { "0" and "4": the numeric forms of OK and ERROR }
      if (line = 'OK') or (line = '0') then
      begin
        AtCommand := true;
        exit;
      end;
      if (line = 'ERROR') or (line = '4') or (copy(line, 1, 11) = '+CME ERROR:') or
         (copy(line, 1, 11) = '+CMS ERROR:') then
        exit;
      if (line <> '') and (length(answer) + length(line) < 250) then
        answer := answer + line + #10;
      line := '';
    end
    else if length(line) < 250 then
      line := line + chr(b);
  until false;
end;

function ModemCommand(const cmd: string; ms: longint): boolean;
var answer: string;
begin
  ModemCommand := AtCommand(cmd, ms, answer);
end;

function ModemInit: boolean;
var ok: boolean;
begin
  ok := ModemCommand('ATZ', 1500);
  if ok then ok := ModemCommand('ATE0', 2000);
  if ok then ok := ModemCommand('ATS0=1', 2000);
  if ok then modemok := 1 else modemok := 0;
  ModemInit := ok;
end;

function ModemReady: boolean;
begin
  ModemReady := (comport <> 0) and (modemok <> 0);
end;

begin
  modemok := 0;
end.
