{ Valdoran run-time kit: the serial line of the link on a Linux terminal
  device (a serial port or a pseudo terminal): raw mode, 8 data bits, no
  parity, the chosen baud rate; single bytes sent and received with a
  deadline. }
unit vxcombas;

interface

uses vxcomtyp, vxcomvar;

{ opens the device; false (and comerror 1) when it cannot be opened }
function ComOpen(const device: string; baud: longint): boolean;
procedure ComClose;
procedure PortSendByte(b: byte; var err: TComError);
{ a byte within ms milliseconds, else err 2 }
procedure PortReceiveByte(var b: byte; ms: longint; var err: TComError);
{ whether a byte arrives within ms milliseconds (0: only look) }
function ComInputWaiting(ms: longint): boolean;
{ discards what waits in the input queue }
procedure ClearComInput;
{ the monotonic clock in milliseconds }
function NowMs: longint;
{ the latest moment k more bytes may take to arrive: the time-out and
  twice their time on the line at the baud rate, with some slack }
function LineDeadline(k: longint): longint;

implementation

uses baseunix, unix, termio;

function BaudFlag(baud: longint): longint;
begin
  case baud of
    300: BaudFlag := B300;
    1200: BaudFlag := B1200;
    2400: BaudFlag := B2400;
    4800: BaudFlag := B4800;
    19200: BaudFlag := B19200;
    38400: BaudFlag := B38400;
    57600: BaudFlag := B57600;
    115200: BaudFlag := B115200;
  else
    BaudFlag := B9600;
  end;
end;

function ComOpen(const device: string; baud: longint): boolean;
var t: termios;
    fd: longint;
begin
  ComClose;
  ComOpen := false;
  comerror := kComNotAvailable;
  fd := fpopen(device, O_RDWR or O_NOCTTY);
  if fd < 0 then exit;
  if tcgetattr(fd, t) = 0 then
  begin
    cfmakeraw(t);
    t.c_cflag := t.c_cflag or CLOCAL or CREAD;
    cfsetispeed(t, BaudFlag(baud));
    cfsetospeed(t, BaudFlag(baud));
    t.c_cc[VMIN] := 1;
    t.c_cc[VTIME] := 0;
    tcsetattr(fd, TCSANOW, t);
  end;
  comfd := fd;
  comdevice := device;
  combaud := baud;
  comport := 1;
  comerror := kComOk;
  ComOpen := true;
end;

procedure ComClose;
begin
  if comfd >= 0 then fpclose(comfd);
  comfd := -1;
  comport := 0;
end;

function NowMs: longint;
var tv: timeval;
begin
  fpgettimeofday(@tv, nil);
  NowMs := longint((int64(tv.tv_sec) * 1000 + tv.tv_usec div 1000) and $7FFFFFFF);
end;

function LineDeadline(k: longint): longint;
var baud: longint;
begin
  baud := combaud;
  if baud < 300 then baud := 300;
  LineDeadline := NowMs + comtimeoutms + (k * 20000) div baud + k div 20;
end;

procedure PortSendByte(b: byte; var err: TComError);
var n: longint;
begin
  if comfd < 0 then
  begin
    err := kComNotAvailable;
    exit;
  end;
  repeat
    n := fpwrite(comfd, b, 1);
  until (n = 1) or (fpgeterrno <> ESysEINTR);
  if n = 1 then err := kComOk else err := kComWriteFailed;
end;

function ComInputWaiting(ms: longint): boolean;
var p: array[0..0] of pollfd;
    r: longint;
begin
  ComInputWaiting := false;
  if comfd < 0 then exit;
  p[0].fd := comfd;
  p[0].events := POLLIN;
  p[0].revents := 0;
  repeat
    r := fppoll(@p[0], 1, ms);
  until (r >= 0) or (fpgeterrno <> ESysEINTR);
  ComInputWaiting := (r > 0) and ((p[0].revents and POLLIN) <> 0);
end;

procedure Pause(ms: longint);
var t: timespec;
begin
  t.tv_sec := ms div 1000;
  t.tv_nsec := (ms mod 1000) * 1000000;
  fpnanosleep(@t, nil);
end;

procedure PortReceiveByte(var b: byte; ms: longint; var err: TComError);
var c: byte;
    deadline, left: longint;
begin
  if comfd < 0 then
  begin
    err := kComNotAvailable;
    exit;
  end;
  deadline := NowMs + ms;
  repeat
    left := deadline - NowMs;
    if left < 0 then left := 0;
    if ComInputWaiting(left) then
    begin
      if fpread(comfd, c, 1) = 1 then
      begin
        b := c;
        err := kComOk;
        exit;
      end;
      Pause(5);  { the far end is gone: do not spin }
    end;
  until NowMs >= deadline;
  err := kComTimeout;
end;

procedure ClearComInput;
begin
  if comfd >= 0 then tcflush(comfd, TCIFLUSH);
end;

end.
