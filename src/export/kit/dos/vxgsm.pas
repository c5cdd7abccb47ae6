{ Valdoran run-time kit: the GSM phone on the slave's line (SMS text mode).
  On a phone link the slave takes its commands from short messages and
  answers with SMS status messages: the phone is set up (echo off, the SIM
  PIN of the connection record when asked, text mode), then the unread
  messages are listed, handled and deleted. Only messages from the
  master's number (the emergency number the master set) are carried out;
  others are deleted unread. }
unit vxgsm;

interface

uses vxcomtyp, vxcomvar;

type
  TSmsEntry = record
    index: integer;
    sender: string[40];
    text: string;
  end;
  TSmsList = array[1..10] of TSmsEntry;

var
  phoneok: byte;

{ echo off, the PIN when the SIM asks for it, text mode }
function PhoneInit(const pin: string): boolean;
function PhoneReady: boolean;
{ the unread messages (at most 10) }
function ListNewSms(var list: TSmsList; var count: integer): boolean;
function DeleteSms(index: integer): boolean;
function SendSms(const number, text: string): boolean;

implementation

uses vxcombas, vxmodem;

function PhoneCommand(const cmd: string; ms: longint; var answer: string): boolean;
begin
  PhoneCommand := AtCommand(cmd, ms, answer);
end;

function PhoneInit(const pin: string): boolean;
var answer: string;
    ok: boolean;
begin
  ok := PhoneCommand('ATE0', 2000, answer);
  if ok and PhoneCommand('AT+CPIN?', 2000, answer) then
    if pos('SIM PIN', answer) > 0 then
      ok := (pin <> '') and PhoneCommand('AT+CPIN=' + pin, 5000, answer);
  if ok then ok := PhoneCommand('AT+CMGF=1', 2000, answer);
  if ok then phoneok := 1 else phoneok := 0;
  PhoneInit := ok;
end;

function PhoneReady: boolean;
begin
  PhoneReady := (comport <> 0) and (phoneok <> 0);
end;

{ the field k (from 1) of a "+CMGL:" line, quotes removed }
function Field(const s: string; k: integer): string;
var i, n: integer;
    quoted: boolean;
    r: string;
begin
  n := 1;
  r := '';
  quoted := false;
  for i := 1 to length(s) do
  begin
    if s[i] = '"' then quoted := not quoted
    else if (s[i] = ',') and not quoted then inc(n)
    else if n = k then r := r + s[i];
  end;
  Field := r;
end;

function ListNewSms(var list: TSmsList; var count: integer): boolean;
var answer, line, head: string;
    k, code: integer;
begin
  count := 0;
  ListNewSms := PhoneCommand('AT+CMGL="REC UNREAD"', 5000, answer);
  head := '';
  while answer <> '' do
  begin
    k := pos(#10, answer);
    line := copy(answer, 1, k - 1);
    delete(answer, 1, k);
    if copy(line, 1, 6) = '+CMGL:' then
      head := copy(line, 7, 255)
    else if (head <> '') and (count < 10) then
    begin
      inc(count);
      val(Field(head, 1), list[count].index, code);
      list[count].sender := Field(head, 3);
      while (length(list[count].sender) > 0) and (list[count].sender[1] = ' ') do
        delete(list[count].sender, 1, 1);
      list[count].text := line;
      head := '';
    end;
  end;
end;

function DeleteSms(index: integer): boolean;
var answer, s: string;
begin
  str(index, s);
  DeleteSms := PhoneCommand('AT+CMGD=' + s, 3000, answer);
end;

function SendSms(const number, text: string): boolean;
var err: TComError;
    b: byte;
    i: integer;
    answer: string;
    deadline, left: longint;
begin
  SendSms := false;
  if comport = 0 then exit;
  ClearComInput;
  err := kComOk;
  answer := 'AT+CMGS="' + number + '"';
  for i := 1 to length(answer) do
    if err = kComOk then PortSendByte(ord(answer[i]), err);
  if err = kComOk then PortSendByte(13, err);
  { the prompt "> " }
  deadline := NowMs + 5000;
  b := 0;
  while (err = kComOk) and (b <> ord('>')) do
  begin
    left := deadline - NowMs;
    if left < 0 then left := 0;
    PortReceiveByte(b, left, err);
  end;
  if err <> kComOk then exit;
  for i := 1 to length(text) do
    if (err = kComOk) and (i <= 160) then PortSendByte(ord(text[i]), err);
  if err <> kComOk then exit;
  SendSms := PhoneCommand(#26, 20000, answer);
end;

begin
  phoneok := 0;
end.
