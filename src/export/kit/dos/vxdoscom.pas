{ Valdoran run-time kit: the line protocol of the link on the slave's
  side, byte for byte what the master expects: bytes with or without echo,
  16- and 32-bit integers (low byte first), 6-byte reals, values sent
  twice, length-prefixed strings, the block check (the position-weighted
  checksum, or CRC-32 once the master asked for it), the
  command frame (245 answered with 245, then the code twice, two words and
  a byte, each echoed), the reply byte sent twice, and the three file
  transfers from the receiving end (echo handshake, fast blocks, safe
  blocks) and the fast block transfer from the sending end.

  Every operation takes the error code by reference; one that receives
  does nothing when the code is already set. A file that is received is
  written under the name the caller gives (a temporary name) and deleted
  when the transfer fails. }
unit vxdoscom;

interface

uses vxtyp, vxcomtyp, vxcomvar, vxcombas;

type
  TBlockBuffer = array[0..kFileBlock - 1] of byte;

var
  { the check of the block transfers: false the position-weighted
    checksum, true CRC-32 (the master's probe sets it) }
  blockcrc: boolean;

procedure ResetLineModes;
procedure SendByteRaw(b: byte; var err: TComError);
procedure ReceiveByteRaw(var b: byte; var err: TComError);
procedure SendByteEcho(b: byte; var err: TComError);
procedure SendByte(b: byte; var err: TComError);
procedure ReceiveByte(var b: byte; var err: TComError);
procedure SendBytes(count: word; var data; var err: TComError);
procedure ReceiveBytes(count: word; var dest; var err: TComError);
procedure SendWord(w: word; var err: TComError);
procedure ReceiveWord(var w: word; var err: TComError);
procedure SendLong(l: longint; var err: TComError);
procedure ReceiveLong(var l: longint; var err: TComError);
procedure SendReal(const r: TReal6; var err: TComError);
procedure ReceiveReal(var r: TReal6; var err: TComError);
procedure SendWordEcho(w: word; var err: TComError);
procedure SendLongEcho(l: longint; var err: TComError);
procedure ReceiveWordEcho(var w: word; var err: TComError);
procedure ReceiveLongEcho(var l: longint; var err: TComError);
procedure SendWordTwice(w: word; var err: TComError);
procedure SendLongTwice(l: longint; var err: TComError);
procedure ReceiveByteTwice(var b: byte; var err: TComError);
procedure ReceiveWordTwice(var w: word; var err: TComError);
procedure ReceiveLongTwice(var l: longint; var err: TComError);
procedure SendString(const s: string; var err: TComError);
procedure ReceiveString(var s: string; var err: TComError);

function BlockChecksum(var data; len: word): longint;
{ CRC-32 of the reflected polynomial $EDB88320 (start and final xor
  $FFFFFFFF) }
function BlockCrc32(var data; len: word): longint;
{ the check the block transfers use: BlockCrc32 when blockcrc is set,
  else BlockChecksum }
function BlockCheck(var data; len: word): longint;
{ size and checksum of a whole file; both 0 when it cannot be opened }
procedure FileChecksum(const name: string; var size, sum: longint);

{ the command frame: waits up to ms for the byte 245, answers it and takes
  the echoed code, its copy and the parameters; err 2 when no frame began,
  10 when the two copies of the code differ }
procedure ReceiveFrame(var f: TSlaveFrame; ms: longint; var err: TComError);
{ the reply byte, sent twice }
procedure SendReply(code: TComError);

{ the receiving ends of the three uploads; false with err when the
  transfer failed (the file is then deleted); total: the bytes written.
  canwrite false: the file could not be created (the fast and safe kinds
  refuse at once, the handshake takes the bytes and reports err 7) }
function ReceiveFileHandshake(const name: string; var total: longint;
                              var err: TComError): boolean;
function ReceiveFileFast(const name: string; var total: longint;
                         var err: TComError): boolean;
function ReceiveFileSafe(const name: string; var total: longint;
                         var err: TComError): boolean;
{ the sending end of the fast block transfer (downloads, the directory) }
function SendFileFast(const name: string; var err: TComError): boolean;

implementation

procedure ResetLineModes;
begin
  sendecho := false;
  receiveecho := false;
end;

procedure SendByteRaw(b: byte; var err: TComError);
begin
  PortSendByte(b, err);
  inc(bytessent);
end;

procedure ReceiveByteRaw(var b: byte; var err: TComError);
begin
  if err <> kComOk then exit;
  PortReceiveByte(b, comtimeoutms, err);
  if err = kComOk then inc(bytesreceived);
end;

procedure SendByteEcho(b: byte; var err: TComError);
var e: byte;
begin
  SendByteRaw(b, err);
  if err <> kComOk then exit;
  e := 0;
  ReceiveByteRaw(e, err);
  if (err = kComOk) and (e <> b) then err := kComEcho;
end;

procedure SendByte(b: byte; var err: TComError);
begin
  if sendecho then SendByteEcho(b, err) else SendByteRaw(b, err);
end;

{ a byte of a transfer's data before the deadline (of NowMs): the bytes of
  a live sender follow each other closely, so a gap of half the time-out
  ends the transfer (a master that stopped, or whose next frames would
  otherwise feed the transfer byte by byte) }
procedure ReceiveByteBy(var b: byte; deadline: longint; var err: TComError);
var left: longint;
begin
  if err <> kComOk then exit;
  left := deadline - NowMs;
  if left < 0 then left := 0;
  if left > comtimeoutms div 2 then left := comtimeoutms div 2;
  PortReceiveByte(b, left, err);
  if err = kComOk then inc(bytesreceived);
end;

procedure ReceiveByte(var b: byte; var err: TComError);
begin
  ReceiveByteRaw(b, err);
  if (err = kComOk) and receiveecho then SendByteRaw(b, err);
end;

procedure SendBytes(count: word; var data; var err: TComError);
var p: array[0..65534] of byte absolute data;
    i: word;
begin
  err := kComOk;
  i := 0;
  while (i < count) and (err = kComOk) do
  begin
    SendByte(p[i], err);
    inc(i);
  end;
end;

procedure ReceiveBytes(count: word; var dest; var err: TComError);
var p: array[0..65534] of byte absolute dest;
    got: array[0..15] of byte;
    i: word;
begin
  if err <> kComOk then exit;
  if count > 16 then count := 16;
  i := 0;
  while (i < count) and (err = kComOk) do
  begin
    ReceiveByte(got[i], err);
    inc(i);
  end;
  if err = kComOk then
    for i := 0 to count - 1 do p[i] := got[i];
end;

procedure SendWord(w: word; var err: TComError);
var b: array[0..1] of byte;
begin
  b[0] := lo(w);
  b[1] := hi(w);
  SendBytes(2, b, err);
end;

procedure ReceiveWord(var w: word; var err: TComError);
var b: array[0..1] of byte;
begin
  if err <> kComOk then exit;
  ReceiveBytes(2, b, err);
  if err = kComOk then w := b[0] + 256 * word(b[1]);
end;

procedure SendLong(l: longint; var err: TComError);
var b: array[0..3] of byte;
    u: longword;
    i: integer;
begin
  u := longword(l);
  for i := 0 to 3 do
  begin
    b[i] := u and $FF;
    u := u shr 8;
  end;
  SendBytes(4, b, err);
end;

procedure ReceiveLong(var l: longint; var err: TComError);
var b: array[0..3] of byte;
    u: longword;
    i: integer;
begin
  if err <> kComOk then exit;
  ReceiveBytes(4, b, err);
  if err <> kComOk then exit;
  u := 0;
  for i := 3 downto 0 do u := (u shl 8) or b[i];
  l := longint(u);
end;

procedure SendReal(const r: TReal6; var err: TComError);
var b: TReal6;
begin
  b := r;
  SendBytes(6, b, err);
end;

procedure ReceiveReal(var r: TReal6; var err: TComError);
var b: TReal6;
begin
  if err <> kComOk then exit;
  ReceiveBytes(6, b, err);
  if err = kComOk then r := b;
end;

procedure SendWordEcho(w: word; var err: TComError);
begin
  sendecho := true;
  SendWord(w, err);
  sendecho := false;
end;

procedure SendLongEcho(l: longint; var err: TComError);
begin
  sendecho := true;
  SendLong(l, err);
  sendecho := false;
end;

procedure ReceiveWordEcho(var w: word; var err: TComError);
begin
  receiveecho := true;
  ReceiveWord(w, err);
  receiveecho := false;
end;

procedure ReceiveLongEcho(var l: longint; var err: TComError);
begin
  receiveecho := true;
  ReceiveLong(l, err);
  receiveecho := false;
end;

procedure SendWordTwice(w: word; var err: TComError);
begin
  SendWord(w, err);
  if err = kComOk then SendWord(w, err);
end;

procedure SendLongTwice(l: longint; var err: TComError);
begin
  SendLong(l, err);
  if err = kComOk then SendLong(l, err);
end;

procedure ReceiveByteTwice(var b: byte; var err: TComError);
var first, second: byte;
begin
  first := 0;
  second := 0;
  ReceiveByte(first, err);
  ReceiveByte(second, err);
  if (err = kComOk) and (first <> second) then err := kComWordRepeat;
  b := first;
end;

procedure ReceiveWordTwice(var w: word; var err: TComError);
var first, second: word;
begin
  first := 0;
  second := 0;
  ReceiveWord(first, err);
  ReceiveWord(second, err);
  if (err = kComOk) and (first <> second) then err := kComWordRepeat;
  w := first;
end;

procedure ReceiveLongTwice(var l: longint; var err: TComError);
var first, second: longint;
begin
  first := 0;
  second := 0;
  ReceiveLong(first, err);
  ReceiveLong(second, err);
  if (err = kComOk) and (first <> second) then err := kComWordRepeat;
  if err = kComOk then l := first;
end;

procedure SendString(const s: string; var err: TComError);
var i: integer;
begin
  err := kComOk;
  SendByteRaw(length(s), err);
  i := 1;
  while (i <= length(s)) and (err = kComOk) do
  begin
    SendByteRaw(ord(s[i]), err);
    inc(i);
  end;
end;

procedure ReceiveString(var s: string; var err: TComError);
var len, c: byte;
    i: integer;
begin
  err := kComOk;
  s := '';
  len := 0;
  ReceiveByte(len, err);
  i := 0;
  while (i < len) and (err = kComOk) do
  begin
    c := 0;
    ReceiveByte(c, err);
    if err = kComOk then s := s + chr(c);
    inc(i);
  end;
end;

function BlockChecksum(var data; len: word): longint;
var p: array[0..65534] of byte absolute data;
    k: word;
    sum: longint;
begin
  sum := 0;
  for k := 1 to len do sum := sum + ((k mod 256) * p[k - 1]) mod 256;
  BlockChecksum := sum;
end;

function BlockCrc32(var data; len: word): longint;
var p: array[0..65534] of byte absolute data;
    crc: longword;
    i: word;
    bit: integer;
begin
  crc := $FFFFFFFF;
  i := 0;
  while i < len do
  begin
    crc := crc xor p[i];
    for bit := 1 to 8 do
      if (crc and 1) <> 0 then crc := (crc shr 1) xor longword($EDB88320)
      else crc := crc shr 1;
    inc(i);
  end;
  BlockCrc32 := longint(not crc);
end;

function BlockCheck(var data; len: word): longint;
begin
  if blockcrc then BlockCheck := BlockCrc32(data, len)
  else BlockCheck := BlockChecksum(data, len);
end;

procedure FileChecksum(const name: string; var size, sum: longint);
var f: file;
    buf: array[0..255] of byte;
    got, i: longint;
    k: longint;
begin
  size := 0;
  sum := 0;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  k := 0;
  repeat
    {$I-} blockread(f, buf, sizeof(buf), got); {$I+}
    if ioresult <> 0 then got := 0;
    for i := 0 to got - 1 do
    begin
      inc(k);
      sum := sum + ((k mod 256) * buf[i]) mod 256;
    end;
    size := size + got;
  until got < sizeof(buf);
  close(f);
end;

procedure ReceiveFrame(var f: TSlaveFrame; ms: longint; var err: TComError);
var b, code2: byte;
    deadline, left: longint;
begin
  ResetLineModes;
  deadline := NowMs + ms;
  repeat
    left := deadline - NowMs;
    if left < 0 then left := 0;
    err := kComOk;
    PortReceiveByte(b, left, err);
    if err <> kComOk then exit;
  until b = kFrameStart;
  SendByteRaw(kFrameStart, err);
  receiveecho := true;
  f.command := 0;
  code2 := 255;
  ReceiveByte(f.command, err);
  ReceiveByte(code2, err);
  ReceiveWord(f.param1, err);
  ReceiveWord(f.param2, err);
  ReceiveByte(f.extra, err);
  receiveecho := false;
  if (err = kComOk) and (f.command <> code2) then err := kComEcho;
end;

procedure SendReply(code: TComError);
var err: TComError;
begin
  err := kComOk;
  SendByteRaw(code, err);
  SendByteRaw(code, err);
end;

{ --- files ------------------------------------------------------------ }

function CreateFile(var f: file; const name: string): boolean;
begin
  assign(f, name);
  {$I-} rewrite(f, 1); {$I+}
  CreateFile := ioresult = 0;
end;

procedure DropFile(var f: file; const name: string);
begin
  {$I-} close(f); {$I+}
  if ioresult <> 0 then;
  {$I-} erase(f); {$I+}
  if ioresult <> 0 then;
end;

function WriteBlock(var f: file; var buf; len: word): boolean;
var done: longint;
begin
  done := 0;
  {$I-} blockwrite(f, buf, len, done); {$I+}
  WriteBlock := (ioresult = 0) and (done = len);
end;

function CloseWritten(var f: file): boolean;
begin
  {$I-} close(f); {$I+}
  CloseWritten := ioresult = 0;
end;

function ReceiveFileHandshake(const name: string; var total: longint;
                              var err: TComError): boolean;
var f: file;
    canwrite: boolean;
    n, i: longint;
    b: byte;
    buf: TBlockBuffer;
    fill: word;
    writefail: boolean;
    deadline: longint;
begin
  ResetLineModes;
  total := 0;
  ReceiveFileHandshake := false;
  canwrite := CreateFile(f, name);
  writefail := false;
  err := kComOk;
  SendByteRaw(0, err);                     { the start signal }
  n := 0;
  ReceiveLongEcho(n, err);
  if (err = kComOk) and (n < 0) then err := kComWrongParameter;
  if (err = kComOk) and (n > 0) then SendByteRaw(0, err);   { the first request }
  fill := 0;
  i := 0;
  while (i < n) and (err = kComOk) do
  begin
    { each byte comes one round trip after the echo of the one before }
    deadline := NowMs + comtimeoutms;
    ReceiveByteBy(b, deadline, err);
    if err <> kComOk then break;
    SendByteRaw(b, err);                   { the echo asks for the next byte }
    buf[fill] := b;
    inc(fill);
    if fill = kFileBlock then
    begin
      if canwrite and not WriteBlock(f, buf, fill) then writefail := true;
      fill := 0;
    end;
    inc(i);
  end;
  if (err = kComOk) and (fill > 0) and canwrite then
    if not WriteBlock(f, buf, fill) then writefail := true;
  if canwrite then
  begin
    if (err = kComOk) and not writefail and CloseWritten(f) then
    begin
      total := n;
      ReceiveFileHandshake := true;
      exit;
    end;
    DropFile(f, name);
  end;
  if err = kComOk then err := kComRecFileNotCreated;
end;

function ReceiveFileFast(const name: string; var total: longint;
                         var err: TComError): boolean;
var f: file;
    len, i: word;
    buf: TBlockBuffer;
    ok: boolean;
    deadline: longint;
begin
  ResetLineModes;
  total := 0;
  ReceiveFileFast := false;
  err := kComOk;
  if not CreateFile(f, name) then
  begin
    SendByteRaw(1, err);                   { the refusal }
    err := kComRecFileNotCreated;
    exit;
  end;
  SendByteRaw(0, err);                     { ready }
  ok := false;
  while err = kComOk do
  begin
    len := 0;
    ReceiveWordEcho(len, err);
    if err <> kComOk then break;
    if len > kFileBlock then
    begin
      err := kComBlockTooLong;
      break;
    end;
    if len = 0 then
    begin
      ok := true;
      break;
    end;
    i := 0;
    deadline := LineDeadline(len);
    while (i < len) and (err = kComOk) do
    begin
      ReceiveByteBy(buf[i], deadline, err);
      inc(i);
    end;
    if err <> kComOk then break;
    if not WriteBlock(f, buf, len) then err := kComWriteFailed;
    total := total + len;
    SendLong(BlockCheck(buf, len), err);
  end;
  if ok and CloseWritten(f) then
  begin
    ReceiveFileFast := true;
    exit;
  end;
  DropFile(f, name);
  if err = kComOk then err := kComWriteFailed;
end;

function ReceiveFileSafe(const name: string; var total: longint;
                         var err: TComError): boolean;
var f: file;
    len, block, i, expected: word;
    sum, mine: longint;
    buf: TBlockBuffer;
    ok, writefail: boolean;
    size: longint;
    deadline: longint;
begin
  ResetLineModes;
  total := 0;
  ReceiveFileSafe := false;
  err := kComOk;
  if not CreateFile(f, name) then
  begin
    SendByteRaw(1, err);
    err := kComRecFileNotCreated;
    exit;
  end;
  SendByteRaw(0, err);
  ok := false;
  writefail := false;
  expected := 0;
  size := 0;
  while err = kComOk do
  begin
    len := 0;
    ReceiveWordEcho(len, err);
    if err <> kComOk then break;
    if len = 0 then
    begin
      ok := true;
      break;
    end;
    if len > kFileBlock then
    begin
      err := kComBlockTooLong;
      break;
    end;
    block := 0;
    sum := 0;
    ReceiveWordEcho(block, err);
    ReceiveLongEcho(sum, err);
    if err <> kComOk then
    begin
      err := kComOk;       { a broken header: the sender tries the block again }
      ClearComInput;
      continue;
    end;
    { a block whose bytes stop coming is answered with a wrong checksum,
      so that the sender repeats it }
    i := 0;
    deadline := LineDeadline(len);
    while (i < len) and (err = kComOk) do
    begin
      ReceiveByteBy(buf[i], deadline, err);
      inc(i);
    end;
    if err <> kComOk then
    begin
      err := kComOk;
      SendLong(not sum, err);
      continue;
    end;
    mine := BlockCheck(buf, len);
    SendLong(mine, err);
    if mine <> sum then continue;
    if block > expected then
    begin
      err := kComSafeBlockNumber;   { a block was skipped }
      break;
    end;
    if block = expected then
    begin
      {$I-} seek(f, longint(block) * kFileBlock); {$I+}
      if ioresult <> 0 then writefail := true;
      if not writefail and not WriteBlock(f, buf, len) then writefail := true;
      size := longint(block) * kFileBlock + len;
      inc(expected);
    end;
    if len < kFileBlock then ;     { the last block; the end mark follows }
  end;
  if ok and not writefail and CloseWritten(f) then
  begin
    total := size;
    ReceiveFileSafe := true;
    exit;
  end;
  DropFile(f, name);
  if err = kComOk then err := kComWriteFailed;
end;

function SendFileFast(const name: string; var err: TComError): boolean;
var f: file;
    ready: byte;
    len: longint;
    buf: TBlockBuffer;
    i: word;
    theirs: longint;
begin
  ResetLineModes;
  SendFileFast := false;
  err := kComSendFileMissing;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  err := kComOk;
  ready := 255;
  ReceiveByteRaw(ready, err);
  if (err = kComOk) and (ready <> 0) then err := kComRecFileNotCreated;
  len := kFileBlock;
  while (err = kComOk) and (len = kFileBlock) do
  begin
    {$I-} blockread(f, buf, kFileBlock, len); {$I+}
    if ioresult <> 0 then
    begin
      err := kComSendFileMissing;
      break;
    end;
    if len = 0 then break;
    ClearComInput;
    SendWordEcho(len, err);
    if err <> kComOk then break;
    i := 0;
    while (i < len) and (err = kComOk) do
    begin
      SendByteRaw(buf[i], err);
      inc(i);
    end;
    theirs := 0;
    ReceiveLong(theirs, err);
    if (err = kComOk) and (theirs <> BlockCheck(buf, len)) then err := kComChecksum;
  end;
  close(f);
  if err = kComOk then SendWordEcho(0, err);
  SendFileFast := err = kComOk;
end;

begin
  blockcrc := false;
end.
