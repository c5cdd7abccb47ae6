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
{ the registration state (the second number of "+CREG:"); -1 on failure }
function PhoneRegistration: integer;
{ signal quality and bit error rate ("+CSQ:"); false on failure }
function PhoneSignal(var quality, errors: integer): boolean;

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

{ the numbers after the colon of an answer line, comma separated }
function AnswerNumber(const answer, head: string; k: integer): integer;
var p, v, code: integer;
    s: string;
begin
  AnswerNumber := -1;
  p := pos(head, answer);
  if p = 0 then exit;
  s := copy(answer, p + length(head), 255);
  p := pos(#10, s);
  if p > 0 then s := copy(s, 1, p - 1);
  while k > 1 do
  begin
    p := pos(',', s);
    if p = 0 then exit;
    delete(s, 1, p);
    dec(k);
  end;
  p := pos(',', s);
  if p > 0 then s := copy(s, 1, p - 1);
  while (length(s) > 0) and (s[1] = ' ') do delete(s, 1, 1);
  val(s, v, code);
  if code = 0 then AnswerNumber := v;
end;

function PhoneRegistration: integer;
var answer: string;
begin
  PhoneRegistration := -1;
  if PhoneCommand('AT+CREG?', 2000, answer) then
    PhoneRegistration := AnswerNumber(answer, '+CREG:', 2);
end;

function PhoneSignal(var quality, errors: integer): boolean;
var answer: string;
begin
  PhoneSignal := false;
  if not PhoneCommand('AT+CSQ', 2000, answer) then exit;
  quality := AnswerNumber(answer, '+CSQ:', 1);
  errors := AnswerNumber(answer, '+CSQ:', 2);
  PhoneSignal := quality >= 0;
end;

begin
  phoneok := 0;
end.
