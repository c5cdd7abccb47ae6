{ Valdoran run-time kit: reading the project's record files byte by byte
  (little-endian integers, 6-byte reals, texts with their length byte).
  A read beyond the end sets the end flag and gives zeros. }
unit vxfile;

interface

uses vxtyp;

type
  TByteReader = record
    f: file;
    buf: array[0..4095] of byte;
    count, pos: longint;
    open, ended: boolean;
  end;

function OpenReader(var r: TByteReader; const name: string): boolean;
procedure CloseReader(var r: TByteReader);
function ReadU8(var r: TByteReader): byte;
function ReadI16(var r: TByteReader): integer;
function ReadI32(var r: TByteReader): longint;
procedure ReadR6(var r: TByteReader; var v: TReal6);
function ReadStr(var r: TByteReader): string;
procedure SkipBytes(var r: TByteReader; n: longint);
function FileSizeOf(const name: string): longint;

implementation

function OpenReader(var r: TByteReader; const name: string): boolean;
begin
  r.count := 0;
  r.pos := 0;
  r.ended := false;
  assign(r.f, name);
  {$I-} reset(r.f, 1); {$I+}
  r.open := ioresult = 0;
  if not r.open then r.ended := true;
  OpenReader := r.open;
end;

procedure CloseReader(var r: TByteReader);
begin
  if r.open then close(r.f);
  r.open := false;
end;

function ReadU8(var r: TByteReader): byte;
var got: longint;
begin
  ReadU8 := 0;
  if r.ended then exit;
  if r.pos >= r.count then
  begin
    got := 0;
    blockread(r.f, r.buf, sizeof(r.buf), got);
    r.count := got;
    r.pos := 0;
    if got = 0 then
    begin
      r.ended := true;
      exit;
    end;
  end;
  ReadU8 := r.buf[r.pos];
  inc(r.pos);
end;

function ReadI16(var r: TByteReader): integer;
var lo, hi: longint;
begin
  lo := ReadU8(r);
  hi := ReadU8(r);
  lo := lo + 256 * hi;
  if lo >= 32768 then lo := lo - 65536;
  ReadI16 := lo;
end;

function ReadI32(var r: TByteReader): longint;
var b0, b1, b2, b3: longint;
begin
  b0 := ReadU8(r);
  b1 := ReadU8(r);
  b2 := ReadU8(r);
  b3 := ReadU8(r);
  if b3 >= 128 then b3 := b3 - 256;
  ReadI32 := b0 + 256 * (b1 + 256 * (b2 + 256 * b3));
end;

procedure ReadR6(var r: TByteReader; var v: TReal6);
var i: integer;
begin
  for i := 0 to 5 do v[i] := ReadU8(r);
end;

function ReadStr(var r: TByteReader): string;
var n, i: integer;
    s: string;
begin
  n := ReadU8(r);
  s := '';
  for i := 1 to n do s := s + chr(ReadU8(r));
  ReadStr := s;
end;

procedure SkipBytes(var r: TByteReader; n: longint);
begin
  while (n > 0) and not r.ended do
  begin
    ReadU8(r);
    dec(n);
  end;
end;

function FileSizeOf(const name: string): longint;
var f: file;
begin
  FileSizeOf := -1;
  assign(f, name);
  {$I-} reset(f, 1); {$I+}
  if ioresult <> 0 then exit;
  FileSizeOf := filesize(f);
  close(f);
end;

end.
