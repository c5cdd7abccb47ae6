{ Valdoran run-time kit: the slave's side of the link to the master. One
  command loop serves both the control program (ostrelctl, which runs while
  no slave program is loaded) and the exported program: it waits for a
  command frame, answers with the reply byte (sent twice) and the data the
  master expects, and carries the command out.

  The line: the device from the argument "/D:<device>" or the first line
  of "SLAVECOM.TXT" beside the program; the baud rate from "/B:<baud>",
  the second line of that file, or the connection record. The connection
  record (the exported program: "<program>.SCM"; the control program:
  "OstrelCtl.CPR") gives the baud rate, the time-out, the link kind and the
  password: on a modem link with a password every command but the
  password itself is refused with 15 until the master gave it.

  The master's probe for the block check (code 80, parameter 1: 1 CRC-32,
  0 the checksum) is answered with 0 and the CRC-32 of the byte values 0
  to 255; the block transfers then use the check asked for, until the next
  probe or until the master was silent for 10 s (then the checksum, which
  a master that never asks expects).

  Paths from the master ("C:\OSTREL\PROG.EXE") are taken below the folder
  the program runs in: the drive is dropped, "\" becomes "/", and a path
  that climbs out with ".." is refused with 19. A received file is written
  under a temporary name and renamed over the target only when whole.

  The control program's settings (slave program name, autostart mode,
  emergency number, the clock's offset, the connection record) live in
  "OSTRELCTL.CFG" (one "key=value" a line; the exported program started by
  the control program gets its path with "/CFG:<path>"). The slave's clock
  is the system clock plus that offset: setting the clock from the master
  never changes the system's clock. }
unit vxslave;

interface

uses vxtyp, vxcomtyp, vxcomvar, vxcombas, vxdoscom;

type
  TSlaveConfig = record
    programname: string;
    autostart: byte;
    notfallnr: string[20];
    clockoffset: longint;    { seconds }
    comrecord: byte;         { the control program's record: 2 the second, else the first }
  end;

var
  slaveisprogram: boolean;   { the exported program, not the control program }
  slavequit: boolean;        { the master ended the program }
  startprogramrequest: boolean;
  slaveconfig: TSlaveConfig;
  slaveconfigfile: string;
  slavepassword: string[20];
  passwordrequired, passwordok: boolean;
  slavelinkkind: byte;       { 0 cable, 1 modem, 2 phone }
  projektaktiv: byte;
  projektnummer, projektversion: longint;
  protokolldatei: string;

{ reads the arguments, the line file and the connection record; opens the
  line; false with a message on the screen when it cannot be opened }
function SlaveOpenLine(const comrecfile: string): boolean;
{ answers the master's frames for up to ms milliseconds; returns early
  when a command ended the program or asked for the slave program }
procedure SlaveServe(ms: longint);
procedure LoadSlaveConfig;
function SaveSlaveConfig: boolean;
{ a path of the master below the program's folder; '' when refused }
function SlavePath(const s: string): string;
procedure SlaveProtokoll(const text: string);
{ the slave's clock: packed date and seconds of the day; linear time }
procedure SlaveNow(var date, secs: longint);
function SlaveLinZeit: longint;
{ the argument "/<key>:" of the command line, '' when absent }
function ArgValue(const key: string): string;
{ the exported program's side: loaded by vxbasn }
procedure SlaveProgramRun(autostart: byte);
{ 1 while the master's last frame lies at most 10 s back }
function MasterIsActive: byte;
{ the modem: on a modem link with no call up, probed with "ATE0" }
function ModemIsOk: byte;
function ReinitModem: boolean;
{ the phone on a phone link: error 0, else 13 (no phone) or 2 }
function PhoneInitAgain(const pin: string): byte;
function PhoneSend(const number, text: string): byte;

implementation

uses dos, baseunix, vxstrngs, vxvar, vxm20, vxmodem, vxgsm, vxbasn, ostrelvar, kyrspei;

const
  kMasterActiveMs = 10000;

var
  lastframems: longint;
  lastcommandms: longint;   { when the last command was done }
  slavepin: string[8];
  nextsmspoll: longint;

function MasterIsActive: byte;
begin
  if (masteraktiv <> 0) and (NowMs - lastframems > kMasterActiveMs) then masteraktiv := 0;
  MasterIsActive := masteraktiv;
end;

function ModemIsOk: byte;
begin
  if (slavelinkkind = 1) and (MasterIsActive = 0) then
    if ModemCommand('ATE0', 1000) then modemok := 1 else modemok := 0;
  if slavelinkkind <> 1 then modemok := 0;
  ModemIsOk := modemok;
end;

function PhoneInitAgain(const pin: string): byte;
begin
  PhoneInitAgain := 13;
  if slavelinkkind <> 2 then exit;
  if PhoneInit(pin) then PhoneInitAgain := 0 else PhoneInitAgain := 2;
end;

function PhoneSend(const number, text: string): byte;
begin
  PhoneSend := 13;
  if (slavelinkkind <> 2) or not PhoneReady then exit;
  if SendSms(number, text) then PhoneSend := 0 else PhoneSend := 2;
end;

function ReinitModem: boolean;
begin
  ReinitModem := false;
  if (slavelinkkind <> 1) or (MasterIsActive <> 0) then exit;
  ReinitModem := ModemInit;
end;

{ --- small helpers ---------------------------------------------------- }

function ArgValue(const key: string): string;
var k: integer;
    s, head: string;
begin
  ArgValue := '';
  head := '/' + UpperStr(key) + ':';
  for k := 1 to paramcount do
  begin
    s := paramstr(k);
    if UpperStr(copy(s, 1, length(head))) = head then
      ArgValue := copy(s, length(head) + 1, 255);
  end;
end;

function Trimmed(const s: string): string;
var a, b: integer;
begin
  a := 1;
  b := length(s);
  while (a <= b) and (s[a] <= ' ') do inc(a);
  while (b >= a) and (s[b] <= ' ') do dec(b);
  Trimmed := copy(s, a, b - a + 1);
end;

function StrToLong(const s: string; fallback: longint): longint;
var v: longint;
    code: integer;
begin
  val(Trimmed(s), v, code);
  if code = 0 then StrToLong := v else StrToLong := fallback;
end;

function Pad2(v: longint): string;
var s: string;
begin
  s := LongToStr(v);
  if length(s) < 2 then s := '0' + s;
  Pad2 := s;
end;

function SlavePath(const s: string): string;
var p, part: string;
    k: integer;
begin
  SlavePath := '';
  p := Trimmed(s);
  for k := 1 to length(p) do
    if p[k] = '\' then p[k] := '/';
  if (length(p) >= 2) and (p[2] = ':') then delete(p, 1, 2);
  while (length(p) > 0) and (p[1] = '/') do delete(p, 1, 1);
  if p = '' then exit;
  { no part may climb out of the folder }
  part := '';
  for k := 1 to length(p) + 1 do
    if (k > length(p)) or (p[k] = '/') then
    begin
      if part = '..' then exit;
      part := '';
    end
    else
      part := part + p[k];
  SlavePath := p;
end;

function FileDir(const p: string): string;
var k: integer;
begin
  k := length(p);
  while (k > 0) and (p[k] <> '/') do dec(k);
  FileDir := copy(p, 1, k);
end;

function FileExistsName(const name: string): boolean;
var f: file;
begin
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult = 0 then
  begin
    close(f);
    FileExistsName := true;
  end
  else
    FileExistsName := false;
end;

function FileSizeName(const name: string): longint;
var f: file;
begin
  FileSizeName := -1;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  FileSizeName := filesize(f);
  close(f);
end;

{ creates the folders of a path; false when one cannot be made }
function MakeDirs(const dir: string): boolean;
var k: integer;
    part: string;
begin
  MakeDirs := true;
  for k := 1 to length(dir) do
    if (dir[k] = '/') and (k > 1) then
    begin
      part := copy(dir, 1, k - 1);
      if fpaccess(part, F_OK) <> 0 then
        if fpmkdir(part, 493 { rwxr-xr-x }) <> 0 then
        begin
          MakeDirs := false;
          exit;
        end;
    end;
end;

function EraseName(const name: string): boolean;
var f: file;
begin
  assign(f, name);
  {$I-} erase(f); {$I+}
  EraseName := ioresult = 0;
end;

{ --- clock ------------------------------------------------------------ }

{ days from 1 January 2000; every fourth year a leap year (1901..2099) }
function DayNumber(y, m, d: longint): longint;
const before: array[1..12] of integer = (0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334);
var n: longint;
begin
  if (m < 1) or (m > 12) then m := 1;
  { the leap days of 2000, 2004 ... before year y; of y .. 1999 before 2000 }
  if y >= 2000 then n := (y - 2000) * 365 + (y - 1997) div 4
  else n := (y - 2000) * 365 - (499 - (y - 1) div 4);
  n := n + before[m] + d - 1;
  if (y mod 4 = 0) and (m > 2) then inc(n);
  DayNumber := n;
end;

procedure FromDayNumber(n: longint; var y, m, d: longint);
const before: array[1..13] of integer = (0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365);
var len, leap: longint;
begin
  y := 2000;
  while n < 0 do
  begin
    dec(y);
    if y mod 4 = 0 then n := n + 366 else n := n + 365;
  end;
  repeat
    if y mod 4 = 0 then len := 366 else len := 365;
    if n >= len then
    begin
      n := n - len;
      inc(y);
    end;
  until n < len;
  if y mod 4 = 0 then leap := 1 else leap := 0;
  m := 12;
  while (m > 1) and (n < before[m] + ord(m > 2) * leap) do dec(m);
  d := n - before[m] - ord(m > 2) * leap + 1;
end;

function SystemLinZeit: longint;
var y, mo, d, wd, h, mi, s, hs: word;
begin
  getdate(y, mo, d, wd);
  gettime(h, mi, s, hs);
  SystemLinZeit := DayNumber(y, mo, d) * 86400 + longint(h) * 3600 + longint(mi) * 60 + s;
end;

function SlaveLinZeit: longint;
begin
  SlaveLinZeit := SystemLinZeit + slaveconfig.clockoffset;
end;

procedure SlaveNow(var date, secs: longint);
var lin, day, y, m, d: longint;
begin
  lin := SlaveLinZeit;
  day := lin div 86400;
  secs := lin mod 86400;
  if secs < 0 then
  begin
    secs := secs + 86400;
    dec(day);
  end;
  FromDayNumber(day, y, m, d);
  date := d + 100 * m + 10000 * (y - 1900);
end;

{ --- settings and protocol -------------------------------------------- }

procedure LoadSlaveConfig;
var t: text;
    line, key, value: string;
    k: integer;
begin
  slaveconfig.programname := '';
  slaveconfig.autostart := 0;
  slaveconfig.notfallnr := '';
  slaveconfig.clockoffset := 0;
  slaveconfig.comrecord := 0;
  assign(t, slaveconfigfile);
  {$I-} reset(t); {$I+}
  if ioresult <> 0 then exit;
  while not eof(t) do
  begin
    readln(t, line);
    k := pos('=', line);
    if k = 0 then continue;
    key := UpperStr(Trimmed(copy(line, 1, k - 1)));
    value := Trimmed(copy(line, k + 1, 255));
    if key = 'PROGRAMM' then slaveconfig.programname := value
    else if key = 'AUTOSTART' then slaveconfig.autostart := StrToLong(value, 0) and 1
    else if key = 'NOTFALLNR' then slaveconfig.notfallnr := value
    else if key = 'UHRZEITVERSATZ' then slaveconfig.clockoffset := StrToLong(value, 0)
    else if key = 'COMDATENSATZ' then slaveconfig.comrecord := StrToLong(value, 0);
  end;
  close(t);
end;

function SaveSlaveConfig: boolean;
var t: text;
    temp: string;
begin
  SaveSlaveConfig := false;
  temp := slaveconfigfile + '.tmp';
  assign(t, temp);
  {$I-} rewrite(t); {$I+}
  if ioresult <> 0 then exit;
  writeln(t, 'programm=', slaveconfig.programname);
  writeln(t, 'autostart=', slaveconfig.autostart);
  writeln(t, 'notfallnr=', slaveconfig.notfallnr);
  writeln(t, 'uhrzeitversatz=', slaveconfig.clockoffset);
  writeln(t, 'comdatensatz=', slaveconfig.comrecord);
  {$I-} close(t); {$I+}
  if ioresult <> 0 then exit;
  SaveSlaveConfig := fprename(temp, slaveconfigfile) = 0;
end;

procedure SlaveProtokoll(const text: string);
var t: text;
    date, secs: longint;
begin
  if protokolldatei = '' then exit;
  assign(t, protokolldatei);
  {$I-} append(t); {$I+}
  if ioresult <> 0 then
  begin
    {$I-} rewrite(t); {$I+}
    if ioresult <> 0 then exit;
  end;
  SlaveNow(date, secs);
  writeln(t, Pad2(date mod 100), '.', Pad2(date div 100 mod 100), '.', 1900 + date div 10000, ' ',
          Pad2(secs div 3600), ':', Pad2(secs div 60 mod 60), ':', Pad2(secs mod 60), ' ', text);
  {$I-} close(t); {$I+}
  if ioresult <> 0 then;
end;

{ --- the line --------------------------------------------------------- }

{ baud rate, time-out, link kind and password of a connection record }
procedure ReadComRecord(const name: string; var baud, timeoutms: longint);
var f: file;
    rec: array[0..1129] of byte;
    got: longint;
    k: integer;
    hs: longint;
begin
  slavepin := '';
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  got := 0;
  {$I-} blockread(f, rec, sizeof(rec), got); {$I+}
  if ioresult <> 0 then got := 0;
  close(f);
  if got < 197 then exit;
  baud := rec[0] + 256 * (longint(rec[1]) + 256 * (longint(rec[2]) + 256 * longint(rec[3])));
  hs := rec[12] + 256 * longint(rec[13]);
  if hs > 0 then timeoutms := hs * 10;
  slavelinkkind := rec[72];
  slavepin := '';
  if got >= 1121 then
    for k := 1 to rec[1112] do
      if k <= 8 then slavepin := slavepin + chr(rec[1112 + k]);
  slavepassword := '';
  for k := 1 to rec[176] do
    if k <= 20 then slavepassword := slavepassword + chr(rec[176 + k]);
end;

function SlaveOpenLine(const comrecfile: string): boolean;
var t: text;
    device, line: string;
    baud, timeoutms: longint;
begin
  device := ArgValue('D');
  baud := 0;
  timeoutms := 1000;
  slavelinkkind := 0;
  slavepassword := '';
  ReadComRecord(comrecfile, baud, timeoutms);
  assign(t, 'SLAVECOM.TXT');
  {$I-} reset(t); {$I+}
  if ioresult = 0 then
  begin
    if not eof(t) then
    begin
      readln(t, line);
      if device = '' then device := Trimmed(line);
    end;
    if not eof(t) then
    begin
      readln(t, line);
      baud := StrToLong(line, baud);
    end;
    close(t);
  end;
  if ArgValue('B') <> '' then baud := StrToLong(ArgValue('B'), baud);
  if baud <= 0 then baud := 9600;
  comtimeoutms := timeoutms;
  passwordrequired := (slavelinkkind = 1) and (slavepassword <> '');
  passwordok := not passwordrequired;
  SlaveOpenLine := false;
  if device = '' then
  begin
    writeln('Keine Schnittstelle angegeben (/D:<Geraet> oder SLAVECOM.TXT)');
    exit;
  end;
  if not ComOpen(device, baud) then
  begin
    writeln('Schnittstelle nicht zu oeffnen: ', device);
    exit;
  end;
  { on a modem link the modem answers the master's call by itself }
  if slavelinkkind = 1 then
    if not ModemInit then SlaveProtokoll('Modem antwortet nicht: ' + device);
  { on a phone link the commands come as short messages }
  if slavelinkkind = 2 then
    if not PhoneInit(slavepin) then SlaveProtokoll('Handy antwortet nicht: ' + device);
  SlaveOpenLine := true;
end;

{ --- the commands ----------------------------------------------------- }

procedure Reply(code: TComError);
begin
  SendReply(code);
end;

procedure SendStatus;
var err: TComError;
begin
  Reply(kComOk);
  err := kComOk;
  if slaveisprogram then
  begin
    SendByteRaw(1, err);
    SendByteRaw(projektaktiv, err);
    SendByteRaw(projektnummer and $FF, err);
    SendByteRaw(projektversion and $FF, err);
  end
  else
  begin
    SendByteRaw(0, err);
    SendByteRaw(0, err);
    SendByteRaw(slaveconfig.autostart, err);
    SendByteRaw(0, err);
  end;
  SendByteRaw(kComVersion, err);
end;

procedure SendValues(monitor: boolean);
var w: ^comvarrealarray;
    anz, k, limit: word;
    r: TReal6;
    err: TComError;
begin
  new(w);
  anz := 0;
  if monitor then
  begin
    makemonarrayproc(anz, w^);
    limit := 20;
  end
  else
  begin
    makecomarrayproc(anz, w^);
    limit := 400;
  end;
  if anz > limit then anz := limit;
  Reply(kComOk);
  err := kComOk;
  SendWordTwice(anz, err);
  if monitor and (err = kComOk) then
  begin
    RealToReal6(SlaveLinZeit, r);
    SendReal(r, err);
  end;
  k := 1;
  while (k <= anz) and (err = kComOk) do
  begin
    RealToReal6(w^[k], r);
    SendReal(r, err);
    inc(k);
  end;
  dispose(w);
end;

procedure SetValue(const f: TSlaveFrame);
var ok: boolean;
    r: TReal6;
    err: TComError;
begin
  GetVarWert(f.param1, f.param2, ok);
  if ok and (f.param1 = 0) then ok := false;   { system variables are read only }
  if not ok then
  begin
    Reply(kComWrongParameter);
    exit;
  end;
  Reply(kComOk);
  err := kComOk;
  ReceiveReal(r, err);
  if err <> kComOk then exit;
  SetVarWert(f.param1, f.param2, Real6ToReal(r), ok);
  if ok then Reply(kComOk) else Reply(kComWrongParameter);
end;

procedure CheckPassword;
var s: string;
    err: TComError;
begin
  Reply(kComOk);
  err := kComOk;
  ReceiveString(s, err);
  if err <> kComOk then exit;
  if (not passwordrequired) or (s = slavepassword) then
  begin
    passwordok := true;
    Reply(kComOk);
  end
  else
  begin
    passwordok := false;
    Reply(kComWrongPassword);
    SlaveProtokoll('Kennwort falsch');
  end;
end;

var
  lastrecord: array[1..100] of longint;   { the next row each storage process expects }

function MessFile(n: word): string;
begin
  MessFile := SpeicherprozDatei(aktprojektpfad, messdatenpfad, n);
end;

{ the measurement file of storage process n with its rows (0 when the file
  is missing); false, refused with 19, for a storage process the project
  lacks }
function StorageFile(n: word; var name: string; var spalten: integer; var zeilen: longint): boolean;
begin
  StorageFile := false;
  name := MessFile(n);
  if (n < 1) or (n > 100) or (name = '') then
  begin
    Reply(kComWrongParameter);
    exit;
  end;
  if not MessdateiInfo(name, spalten, zeilen) then zeilen := 0;
  StorageFile := true;
end;

procedure SendRecords(const f: TSlaveFrame);
type TBlock = array[1..10] of TMessCells;
var name: string;
    spalten, k, c, count, block: integer;
    zeilen, first: longint;
    rows: ^TBlock;
    err: TComError;
begin
  if not StorageFile(f.param1, name, spalten, zeilen) then exit;
  block := f.extra;
  if (block < 1) or (block > 10) then block := 10;
  { the first row comes as its low 16 bits: the one nearest the row that
    follows the last block }
  first := (lastrecord[f.param1] and longint($FFFF0000)) or f.param2;
  if first < lastrecord[f.param1] - 32768 then first := first + 65536;
  if first > lastrecord[f.param1] + 32768 then first := first - 65536;
  if first < 0 then first := f.param2;
  new(rows);
  count := 0;
  while (count < block) and (first + count < zeilen) do
  begin
    if not ReadMessZeile(name, spalten, first + count, rows^[count + 1]) then break;
    inc(count);
  end;
  lastrecord[f.param1] := first + count;
  Reply(kComOk);
  err := kComOk;
  SendWord(count, err);
  for k := 1 to count do
    for c := 0 to spalten do
      if err = kComOk then SendReal(rows^[k][c], err);
  dispose(rows);
end;

procedure SendRecordCount(const f: TSlaveFrame);
var name: string;
    spalten: integer;
    zeilen: longint;
    err: TComError;
begin
  if not StorageFile(f.param1, name, spalten, zeilen) then exit;
  lastrecord[f.param1] := 0;
  Reply(kComOk);
  err := kComOk;
  SendLongTwice(zeilen, err);
end;

procedure SendMessdateiInfo(const f: TSlaveFrame);
var name: string;
    spalten: integer;
    zeilen, t, first: longint;
    err: TComError;
begin
  if not StorageFile(f.extra, name, spalten, zeilen) then exit;
  t := longint((longword(f.param1) shl 16) or f.param2);
  first := FirstRowAfter(name, spalten, zeilen, t);
  lastrecord[f.extra] := first;
  Reply(kComOk);
  err := kComOk;
  SendLongTwice(first, err);
  SendLongTwice(zeilen, err);
end;

procedure DeleteMessdatei(const f: TSlaveFrame);
var name: string;
    spalten: integer;
    zeilen: longint;
begin
  if not StorageFile(f.param1, name, spalten, zeilen) then exit;
  if not FileExistsName(name) then Reply(kComFileMissing)
  else if EraseName(name) then Reply(kComOk)
  else Reply(kComNotExecutable);
end;

{ whether a received file is a program (an ELF file or a script): it gets
  the right to run, as the master's copy has it }
function IsProgramFile(const name: string): boolean;
var f: file;
    head: array[0..3] of byte;
    got: longint;
begin
  IsProgramFile := false;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  got := 0;
  {$I-} blockread(f, head, 4, got); {$I+}
  if ioresult <> 0 then got := 0;
  {$I-} close(f); {$I+}
  if ioresult <> 0 then;
  if got >= 4 then
    IsProgramFile := ((head[0] = 127) and (head[1] = ord('E')) and (head[2] = ord('L')) and
                      (head[3] = ord('F'))) or ((head[0] = ord('#')) and (head[1] = ord('!')));
end;

{ the three uploads: reply, target name, the file, the second reply }
procedure Upload(kind: byte);
var name, target, temp, ext: string;
    err: TComError;
    total: longint;
    ok, valid: boolean;
begin
  Reply(kComOk);
  err := kComOk;
  ReceiveString(name, err);
  if err <> kComOk then exit;
  target := SlavePath(name);
  valid := (target <> '') and MakeDirs(target);
  if valid then temp := target + '.part' else temp := '/nonexistent/.part';
  case kind of
    cmdUploadSafe: ok := ReceiveFileSafe(temp, total, err);
    cmdUploadFast: ok := ReceiveFileFast(temp, total, err);
  else
    ok := ReceiveFileHandshake(temp, total, err);
  end;
  if not ok then
  begin
    { the handshake took every byte: its refusal can be told }
    if (kind = cmdUploadHandshake) and (err = kComRecFileNotCreated) then
      if valid then Reply(kComRecFileNotCreated) else Reply(kComWrongParameter);
    SlaveProtokoll('Upload ' + name + ' Fehler ' + LongToStr(err));
    exit;
  end;
  { the connection records hold the link password: for their owner only }
  ext := UpperStr(copy(target, length(target) - 3, 4));
  if (ext = '.SCM') or (ext = '.ACM') then fpchmod(temp, 384 { rw------- })
  else if IsProgramFile(temp) then fpchmod(temp, 493 { rwxr-xr-x });
  if fprename(temp, target) <> 0 then
  begin
    EraseName(temp);
    Reply(kComRecFileNotCreated);
    exit;
  end;
  SlaveProtokoll('Upload ' + name + ' ' + LongToStr(total) + ' Bytes');
  Reply(kComOk);
end;

procedure UploadProfile(const f: TSlaveFrame);
var target, temp: string;
    err: TComError;
    total: longint;
begin
  if (f.param1 < 1) or (f.param1 > 99) then
  begin
    Reply(kComWrongParameter);
    exit;
  end;
  Reply(kComOk);
  target := aktprojektpfad + '.P' + LongToStr(f.param1);
  temp := target + '.part';
  err := kComOk;
  if ReceiveFileHandshake(temp, total, err) then
    if fprename(temp, target) <> 0 then EraseName(temp)
    else SlaveProtokoll('Profil ' + LongToStr(f.param1) + ' empfangen');
end;

{ the master's path (a string) below the slave's folder: false when it did
  not arrive, or when it leaves the folder (then refused with 19 when
  `refuse` is set) }
function ReceivePath(var s, p: string; refuse: boolean): boolean;
var err: TComError;
begin
  ReceivePath := false;
  err := kComOk;
  ReceiveString(s, err);
  if err <> kComOk then exit;
  p := SlavePath(s);
  if p = '' then
  begin
    if refuse then Reply(kComWrongParameter);
    exit;
  end;
  ReceivePath := true;
end;

procedure SetProgramName;
var s, p: string;
begin
  if not ReceivePath(s, p, true) then exit;
  slaveconfig.programname := s;
  if SaveSlaveConfig then Reply(kComOk) else Reply(kComWriteFailed);
end;

procedure CheckFile;
var s, p: string;
    err: TComError;
    size, sum: longint;
begin
  if not ReceivePath(s, p, true) then exit;
  FileChecksum(p, size, sum);
  Reply(kComOk);
  err := kComOk;
  SendLong(size, err);
  SendLong(sum, err);
end;

procedure ReceiveEmergencyNumber;
var s: string;
    err: TComError;
begin
  Reply(kComOk);
  err := kComOk;
  ReceiveString(s, err);
  if err <> kComOk then exit;
  slaveconfig.notfallnr := copy(s, 1, 20);
  SaveSlaveConfig;
end;

procedure SendTime;
var date, secs: longint;
    err: TComError;
begin
  SlaveNow(date, secs);
  Reply(kComOk);
  err := kComOk;
  SendLong(date, err);
  SendLong(secs, err);
end;

procedure ReceiveTime;
var date, secs, d, m, y: longint;
    err: TComError;
begin
  Reply(kComOk);
  err := kComOk;
  date := 0;
  secs := 0;
  ReceiveLongTwice(date, err);
  ReceiveLongTwice(secs, err);
  if err <> kComOk then exit;
  d := date mod 100;
  m := date div 100 mod 100;
  y := date div 10000 + 1900;
  if (d < 1) or (d > 31) or (m < 1) or (m > 12) or (secs < 0) or (secs >= 86400) then exit;
  slaveconfig.clockoffset := DayNumber(y, m, d) * 86400 + secs - SystemLinZeit;
  SaveSlaveConfig;
  SlaveProtokoll('Uhrzeit gesetzt');
end;

{ the mask of a path: "*.*" is every file }
procedure SplitMask(const p: string; var dir, mask: string);
begin
  dir := FileDir(p);
  mask := copy(p, length(dir) + 1, 255);
  if (mask = '') or (mask = '*.*') then mask := '*';
end;

procedure SendDirectory;
var s, p, dir, mask, line, sizeText: string;
    err: TComError;
    sr: searchrec;
    t: text;
    count: integer;
    dt: datetime;
const listfile = 'SLAVEDIR.LST';
begin
  Reply(kComOk);
  err := kComOk;
  ReceiveString(s, err);
  if err <> kComOk then exit;
  p := SlavePath(s);
  if p = '' then
  begin
    { the folder itself ("C:\"), or a path that leaves it: no entries }
    if pos('..', s) > 0 then
    begin
      SendByteRaw(0, err);
      exit;
    end;
    p := '*';
  end;
  if p[length(p)] = '/' then p := p + '*';
  SplitMask(p, dir, mask);
  count := 0;
  assign(t, listfile);
  {$I-} rewrite(t); {$I+}
  if ioresult = 0 then
  begin
    findfirst(dir + mask, anyfile and not (directory or volumeid), sr);
    while (doserror = 0) and (count < 255) do
    begin
      if (sr.name <> listfile) then
      begin
        unpacktime(sr.time, dt);
        str(sr.size:10, sizeText);
        line := sr.name;
        while length(line) < 40 do line := line + ' ';
        line := copy(line, 1, 40) + sizeText + ' ' + Pad2(dt.day) + '.' + Pad2(dt.month) + '.' +
                LongToStr(dt.year) + ' ' + Pad2(dt.hour) + ':' + Pad2(dt.min);
        writeln(t, line);
        inc(count);
      end;
      findnext(sr);
    end;
    findclose(sr);
    close(t);
  end;
  SendByteRaw(count, err);
  if count > 0 then SendFileFast(listfile, err);
  EraseName(listfile);
end;

procedure DeleteFiles;
var s, p, dir, mask: string;
    sr: searchrec;
    n: integer;
begin
  Reply(kComOk);
  if not ReceivePath(s, p, false) then exit;
  SplitMask(p, dir, mask);
  n := 0;
  findfirst(dir + mask, anyfile and not (directory or volumeid), sr);
  while doserror = 0 do
  begin
    if EraseName(dir + sr.name) then inc(n);
    findnext(sr);
  end;
  findclose(sr);
  SlaveProtokoll('Geloescht: ' + s + ' (' + LongToStr(n) + ')');
end;

procedure DeleteOne;
var s, p: string;
begin
  Reply(kComOk);
  if not ReceivePath(s, p, true) then exit;
  if not FileExistsName(p) then Reply(kComFileMissing)
  else if EraseName(p) then Reply(kComOk)
  else Reply(kComNotExecutable);
end;

procedure Download;
var s, p: string;
    err: TComError;
begin
  Reply(kComOk);
  { a missing file is not sent: the master's wait ends with its time-out }
  if ReceivePath(s, p, false) then SendFileFast(p, err);
end;

procedure StandardComParam;
begin
  if FileSizeName('OstrelCtl.CPR') <> 1130 then
  begin
    Reply(kComFileMissing);
    exit;
  end;
  slaveconfig.comrecord := 1;
  if SaveSlaveConfig then Reply(kComOk) else Reply(kComWriteFailed);
end;

procedure StartSlaveProgram;
var p: string;
begin
  p := SlavePath(slaveconfig.programname);
  if (p = '') or not (FileExistsName(p) or
     ((UpperStr(copy(p, length(p) - 3, 4)) = '.EXE') and FileExistsName(copy(p, 1, length(p) - 4)))) then
  begin
    Reply(kComFileMissing);
    exit;
  end;
  Reply(kComOk);
  startprogramrequest := true;
end;

procedure ProjectCommand(code: byte);
begin
  case code of
    cmdProjectStart:
      if projektaktiv <> 0 then Reply(kComNotExecutable)
      else
      begin
        { a new run starts from the start values }
        if (taktzaehler > 0) and not LoadProjekt then
        begin
          Reply(kComFileMissing);
          exit;
        end;
        ProjektStarten;
        projektaktiv := 1;
        Reply(kComOk);
        SlaveProtokoll('Projektstart');
      end;
    cmdProjectEnd, cmdProjectAbort:
      if projektaktiv = 0 then Reply(kComNotExecutable)
      else
      begin
        projektaktiv := 0;
        CloseAllSpeicherprozessFiles;
        Reply(kComOk);
        if code = cmdProjectEnd then SlaveProtokoll('Projektende')
        else SlaveProtokoll('Projektabbruch');
      end;
  end;
end;

{ the master's probe for the block check: the reply, the CRC-32 of the
  byte values 0 to 255 as the proof that this end computes it as the
  master does, then the check asked for holds for the block transfers }
procedure BlockCheckCommand(const f: TSlaveFrame);
var values: array[0..255] of byte;
    k: integer;
    err: TComError;
begin
  if f.param1 > 1 then
  begin
    Reply(kComWrongParameter);
    exit;
  end;
  for k := 0 to 255 do values[k] := k;
  Reply(kComOk);
  err := kComOk;
  SendLong(BlockCrc32(values, 256), err);
  blockcrc := f.param1 = 1;
end;

procedure HandleCommand(const f: TSlaveFrame);
var c: byte;
    s: string;
    err: TComError;
begin
  c := f.command;
  if (not passwordok) and (c <> cmdPassword) then
  begin
    { 58 and 59 send their text before the reply }
    if (c = cmdSetProgramName) or (c = cmdCheckFile) then
    begin
      err := kComOk;
      ReceiveString(s, err);
      if err <> kComOk then exit;
    end;
    Reply(kComWrongPassword);
    exit;
  end;
  if slaveisprogram then
    case c of
      cmdMonitorValues: begin SendValues(true); exit; end;
      cmdComVars: begin SendValues(false); exit; end;
      cmdSetValue: begin SetValue(f); exit; end;
      cmdRecords: begin SendRecords(f); exit; end;
      cmdRecordCount: begin SendRecordCount(f); exit; end;
      cmdMessdateiInfo: begin SendMessdateiInfo(f); exit; end;
      cmdDeleteMessdatei: begin DeleteMessdatei(f); exit; end;
      cmdProjectStart, cmdProjectEnd, cmdProjectAbort: begin ProjectCommand(c); exit; end;
      cmdUploadProfile: begin UploadProfile(f); exit; end;
      cmdProgExit:
        begin
          Reply(kComOk);
          if projektaktiv <> 0 then SlaveProtokoll('Projektabbruch');
          if projektaktiv <> 0 then CloseAllSpeicherprozessFiles;
          projektaktiv := 0;
          slavequit := true;
          SlaveProtokoll('Programmende');
          exit;
        end;
    end
  else
    case c of
      cmdStartProgram: begin StartSlaveProgram; exit; end;
      cmdCtlExit:
        begin
          Reply(kComOk);
          slavequit := true;
          SlaveProtokoll('Ende des Ladeprogramms');
          exit;
        end;
    end;
  case c of
    cmdStatus: SendStatus;
    cmdPassword: CheckPassword;
    cmdUploadSafe, cmdUploadHandshake, cmdUploadFast: Upload(c);
    cmdDeleteFile: DeleteOne;
    cmdAutostart:
      if f.param1 > 1 then Reply(kComWrongParameter)
      else
      begin
        slaveconfig.autostart := f.param1;
        if SaveSlaveConfig then Reply(kComOk) else Reply(kComWriteFailed);
      end;
    cmdSetProgramName: SetProgramName;
    cmdCheckFile: CheckFile;
    cmdGetProgramName:
      begin
        Reply(kComOk);
        comerror := kComOk;
        SendString(slaveconfig.programname, comerror);
      end;
    cmdEmergencyNumber: ReceiveEmergencyNumber;
    cmdStandardComParam: StandardComParam;
    cmdGetTime: SendTime;
    cmdSetTime: ReceiveTime;
    cmdDirectory: SendDirectory;
    cmdDeleteFiles: DeleteFiles;
    cmdDownload: Download;
    cmdDeleteProtocol:
      begin
        if protokolldatei <> '' then EraseName(protokolldatei);
        Reply(kComOk);
      end;
    cmdBlockCheck: BlockCheckCommand(f);
    cmdMonitorValues, cmdComVars, cmdSetValue, cmdRecords, cmdRecordCount, cmdMessdateiInfo,
    cmdDeleteMessdatei, cmdProjectStart, cmdProjectEnd, cmdProjectAbort, cmdUploadProfile,
    cmdProgExit, cmdStartProgram, cmdCtlExit:
      Reply(kComNotExecutable);   { the other program of the slave answers it }
  else
    { 58 and 59 send their text before the reply: an unknown code cannot be one }
    Reply(kComUnknownCommand);
  end;
end;

{ --- commands by short message (phone link) ---------------------------- }

type
  TSmsWords = array[0..19] of string[40];

function NoPlus(const s: string): string;
var r: string;
begin
  r := Trimmed(s);
  while (length(r) > 0) and (r[1] = '+') do delete(r, 1, 1);
  NoPlus := r;
end;

procedure SplitWords(const text: string; var words: TSmsWords; var count: integer);
var i: integer;
    w: string;
begin
  count := 0;
  w := '';
  for i := 1 to length(text) + 1 do
    if (i > length(text)) or (text[i] = ' ') or (text[i] = ';') then
    begin
      if (w <> '') and (count <= high(words)) then
      begin
        words[count] := w;
        inc(count);
      end;
      w := '';
    end
    else if length(w) < 40 then
      w := w + text[i];
end;

function RealText(v: real): string;
var s: string;
begin
  if (abs(v) < 1e9) and (frac(v) = 0) then str(v:0:0, s) else str(v:0:6, s);
  if pos('.', s) > 0 then
  begin
    while s[length(s)] = '0' do delete(s, length(s), 1);
    if s[length(s)] = '.' then delete(s, length(s), 1);
  end;
  RealText := s;
end;

function StatusSmsText: string;
begin
  if slaveisprogram then
    StatusSmsText := 'STATUS ' + aktprojektpfad + ' AKTIV = ' + LongToStr(projektaktiv) +
                     ' PRJNR = ' + LongToStr(projektnummer) + ' PRJVERS ' + LongToStr(projektversion)
  else
    StatusSmsText := 'OSTRELCTL PROG = ' + slaveconfig.programname + ' AUTOSTART = ' +
                     LongToStr(slaveconfig.autostart);
end;

{ the com variables as "GET name = value ..." (as much as one message holds) }
function GetSmsText: string;
var w: ^comvarrealarray;
    anz, k, a, art, nr: word;
    name, s, item: string;
begin
  new(w);
  anz := 0;
  makecomarrayproc(anz, w^);
  s := 'GET';
  for k := 1 to anz do
  begin
    name := '';
    comvarnameproc(k, a, art, nr, name);
    if name = '' then continue;
    item := ' ' + name + ' = ' + RealText(w^[k]);
    if length(s) + length(item) > 160 then break;
    s := s + item;
  end;
  dispose(w);
  GetSmsText := s;
end;

{ "MO" and the monitor values packed: 7 bits a character (its code minus
  32, the highest bit first), each value a 4-byte single, its lowest byte
  first, each byte's highest bit first }
function MonitorSmsText: string;
var w: ^comvarrealarray;
    anz, k, b, i: word;
    sv: single;
    bytes: array[0..3] of byte absolute sv;
    bits: array[0..639] of byte;
    nbits: integer;
    s: string;
    v: integer;
begin
  new(w);
  anz := 0;
  makemonarrayproc(anz, w^);
  if anz > 20 then anz := 20;
  nbits := 0;
  for k := 1 to anz do
  begin
    sv := w^[k];
    for b := 0 to 3 do
      for i := 7 downto 0 do
      begin
        bits[nbits] := (bytes[b] shr i) and 1;
        inc(nbits);
      end;
  end;
  dispose(w);
  s := 'MO ';
  k := 0;
  while k < nbits do
  begin
    v := 0;
    for i := 0 to 6 do
    begin
      v := v shl 1;
      if k + i < nbits then v := v or bits[k + i];
    end;
    s := s + chr(v + 32);
    k := k + 7;
  end;
  MonitorSmsText := s;
end;

{ "SET name = value ...": the com variables named; the count set }
function SetFromSms(var words: TSmsWords; count: integer): integer;
var k, n, a, art, nr, code: word;
    name: string;
    v: real;
    ok: boolean;
    i, set_: integer;
    txt: string;
begin
  set_ := 0;
  i := 1;
  while i + 2 < count do
  begin
    if words[i + 1] <> '=' then
    begin
      inc(i);
      continue;
    end;
    txt := words[i + 2];
    for k := 1 to length(txt) do
      if txt[k] = ',' then txt[k] := '.';
    val(txt, v, code);
    if code = 0 then
      for n := 1 to slave2mastercomvarzahl do
      begin
        name := '';
        comvarnameproc(n, a, art, nr, name);
        if UpperStr(name) = words[i] then
        begin
          SetVarWert(art, nr, v, ok);
          if ok then inc(set_);
          break;
        end;
      end;
    i := i + 3;
  end;
  SetFromSms := set_;
end;

procedure HandleSms(const sms: TSmsEntry);
var words: TSmsWords;
    count, k: integer;
    cmd, answer: string;
    upper: string;
begin
  DeleteSms(sms.index);
  if (slaveconfig.notfallnr = '') or (NoPlus(sms.sender) <> NoPlus(slaveconfig.notfallnr)) then
  begin
    SlaveProtokoll('SMS von fremder Nummer verworfen: ' + sms.sender);
    exit;
  end;
  upper := sms.text;
  SplitWords(upper, words, count);
  if count = 0 then exit;
  for k := 0 to count - 1 do words[k] := UpperStr(words[k]);
  cmd := words[0];
  answer := '';
  SlaveProtokoll('SMS-Befehl ' + sms.text);
  if slaveisprogram then
  begin
    if cmd = 'STATUS' then answer := StatusSmsText
    else if cmd = 'GET' then answer := GetSmsText
    else if cmd = 'MO' then answer := MonitorSmsText
    else if cmd = 'SET' then answer := 'SET ' + aktprojektpfad + ' ' + LongToStr(SetFromSms(words, count))
    else if (cmd = 'PRJSTART') and (projektaktiv = 0) then
    begin
      if (taktzaehler = 0) or LoadProjekt then
      begin
        ProjektStarten;
        projektaktiv := 1;
        answer := 'PRJSTART ' + aktprojektpfad;
      end;
    end
    else if ((cmd = 'PRJENDE') or (cmd = 'PRJABBRUCH')) and (projektaktiv <> 0) then
    begin
      projektaktiv := 0;
      answer := cmd + ' ' + aktprojektpfad;
    end
    else if cmd = 'PROGEXIT' then
    begin
      projektaktiv := 0;
      slavequit := true;
      answer := 'PROGEXIT ' + aktprojektpfad;
    end;
  end
  else
  begin
    if cmd = 'STATUS' then answer := StatusSmsText
    else if (cmd = 'AUTOSTART') and (count >= 2) and ((words[1] = '0') or (words[1] = '1')) then
    begin
      slaveconfig.autostart := ord(words[1][1]) - ord('0');
      SaveSlaveConfig;
      answer := StatusSmsText;
    end
    else if (cmd = 'PROGNAME') and (count >= 2) and (SlavePath(words[1]) <> '') then
    begin
      slaveconfig.programname := words[1];
      SaveSlaveConfig;
      answer := StatusSmsText;
    end
    else if cmd = 'STARTPROG' then startprogramrequest := true
    else if cmd = 'CTLEXIT' then slavequit := true;
  end;
  if answer <> '' then
    if not SendSms(slaveconfig.notfallnr, answer) then SlaveProtokoll('SMS nicht gesendet');
end;

{ one look at the phone's unread messages }
procedure PollSms;
var list: TSmsList;
    count, k: integer;
begin
  if ListNewSms(list, count) then
    for k := 1 to count do
      if not (slavequit or startprogramrequest) then HandleSms(list[k]);
end;

procedure SlaveServe(ms: longint);
var f: TSlaveFrame;
    err: TComError;
    deadline, left: longint;
begin
  deadline := NowMs + ms;
  if slavelinkkind = 2 then
  begin
    { the phone: its messages every two seconds; what it reports between
      (new message notices) is read at the next look }
    if NowMs >= nextsmspoll then
    begin
      PollSms;
      nextsmspoll := NowMs + 2000;
    end;
    left := deadline - NowMs;
    if left > 0 then
      if ComInputWaiting(left) then ;
    exit;
  end;
  repeat
    left := deadline - NowMs;
    if left < 0 then left := 0;
    ReceiveFrame(f, left, err);
    if err = kComOk then
    begin
      { a master silent that long may be another one, which knows the
        checksum only: the check it did not ask for is the checksum }
      if NowMs - lastcommandms > kMasterActiveMs then blockcrc := false;
      lastframems := NowMs;
      masteraktiv := 1;
      HandleCommand(f);
      lastcommandms := NowMs;
    end;
  until (NowMs >= deadline) or slavequit or startprogramrequest;
end;

{ --- the exported program --------------------------------------------- }

procedure ReadProjektNummer;
var f: file;
    b: array[0..88] of byte;
    got: longint;
begin
  projektnummer := 0;
  projektversion := projektparam.version;
  assign(f, aktprojektpfad + '.PRE');
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  got := 0;
  {$I-} blockread(f, b, sizeof(b), got); {$I+}
  if ioresult <> 0 then got := 0;
  close(f);
  if got = sizeof(b) then projektnummer := b[85] + 256 * longint(b[86]);
end;

procedure SlaveProgramRun(autostart: byte);
var start, left: longint;
    stop: byte;
begin
  slaveisprogram := true;
  slaveconfigfile := ArgValue('CFG');
  if slaveconfigfile = '' then slaveconfigfile := 'OSTRELCTL.CFG';
  LoadSlaveConfig;
  protokolldatei := 'PRJPROTO.TXT';
  ReadProjektNummer;
  fillchar(lastrecord, sizeof(lastrecord), 0);
  if not SlaveOpenLine(aktprojektpfad + '.SCM') then halt(1);
  SlaveProtokoll('Programmstart ' + aktprojektpfad);
  projektaktiv := 0;
  if autostart <> 0 then
  begin
    ProjektStarten;
    projektaktiv := 1;
  end;
  while not slavequit do
  begin
    start := NowMs;
    if projektaktiv <> 0 then
    begin
      speichertick := round(taktzaehler * projektparam.basistakt);
      stop := ProjektTakt;
      SampleSpeicherprozesse;
      Zeigwerteproc;
      if (projektende <> 0) or (stop <> 0) then
      begin
        projektaktiv := 0;
        CloseAllSpeicherprozessFiles;
        if stop <> 0 then SlaveProtokoll('Projektabbruch: Prozessfehler ' + LongToStr(stop))
        else SlaveProtokoll('Projektende');
      end;
      left := round(projektparam.basistakt) - (NowMs - start);
      if left < 1 then left := 1;
      SlaveServe(left);
    end
    else
      SlaveServe(200);
  end;
  ComClose;
end;

begin
  slaveisprogram := false;
  slavequit := false;
  startprogramrequest := false;
  slaveconfigfile := 'OSTRELCTL.CFG';
  protokolldatei := '';
  projektaktiv := 0;
  projektnummer := 0;
  projektversion := 0;
  passwordrequired := false;
  passwordok := true;
  lastframems := 0;
  lastcommandms := 0;
  nextsmspoll := 0;
  slavelinkkind := 0;
  slavepassword := '';
end.
