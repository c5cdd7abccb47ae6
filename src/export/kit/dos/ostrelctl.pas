{ Valdoran run-time kit: the control program of the slave computer. It
  answers the master while no slave program runs (status with byte 1 = 0
  and its autostart mode, the slave program's name, autostart, the clock,
  uploads, checks, directory, deletes and downloads) and starts the slave
  program: at its own start when autostart is 1, and on command 54.

  The slave program runs as a child process in the folder of its file;
  the control program closes the line before it starts it and hands the
  device over on the command line ("/D:<device>", "/B:<baud>",
  "/CFG:<settings file>"); when the child has ended (command 49) it opens
  the line again and answers once more. Command 47 ends the control
  program. Terminated itself, it terminates a running child first.

  The line: "/D:<device>" or "SLAVECOM.TXT" as for the slave program; the
  connection record "OstrelCtl.CPR" (or "OstrelCtl.CP2" when the setting
  "comdatensatz" is 2). Protocol: "CTLPROTO.TXT". }
program ostrelctl;

uses baseunix, vxcomtyp, vxcomvar, vxcombas, vxslave, vxstrngs;

var
  child: longint;
  ctlfolder: string;
  comrec: string;

procedure OnTerminate(sig: longint); cdecl;
begin
  if child > 0 then
  begin
    fpkill(child, SIGTERM);
    fpwaitpid(child, nil, 0);
  end;
  ComClose;
  halt(0);
end;

function ProgramFile: string;
var p: string;
begin
  p := SlavePath(slaveconfig.programname);
  if (p <> '') and (fpaccess(p, F_OK) <> 0) and (length(p) > 4) and
     (UpperStr(copy(p, length(p) - 3, 4)) = '.EXE') then
    p := copy(p, 1, length(p) - 4);
  ProgramFile := p;
end;

procedure RunSlaveProgram;
var path, dir, name, device, arg1, arg2, arg3: string;
    k: integer;
    args: array[0..4] of pchar;
    status: cint;
begin
  startprogramrequest := false;
  path := ProgramFile;
  if (path = '') or (fpaccess(path, F_OK) <> 0) then
  begin
    SlaveProtokoll('Slaveprogramm nicht vorhanden: ' + slaveconfig.programname);
    exit;
  end;
  k := length(path);
  while (k > 0) and (path[k] <> '/') do dec(k);
  dir := copy(path, 1, k);
  name := copy(path, k + 1, 255);
  { an uploaded program arrives without the right to run }
  fpchmod(path, 493 { rwxr-xr-x });
  device := comdevice;
  arg1 := '/D:' + device + #0;
  arg2 := '/B:' + LongToStr(combaud) + #0;
  arg3 := '/CFG:' + ctlfolder + 'OSTRELCTL.CFG' + #0;
  name := './' + name + #0;
  SlaveProtokoll('Slaveprogrammstart ' + slaveconfig.programname);
  ComClose;
  child := fpfork;
  if child = 0 then
  begin
    if dir <> '' then
      if fpchdir(dir) <> 0 then fpexit(127);
    args[0] := @name[1];
    args[1] := @arg1[1];
    args[2] := @arg2[1];
    args[3] := @arg3[1];
    args[4] := nil;
    fpexecv(args[0], @args[0]);
    fpexit(127);
  end;
  if child > 0 then
  begin
    fpwaitpid(child, @status, 0);
    child := 0;
    SlaveProtokoll('Slaveprogrammende');
  end;
  if not ComOpen(device, combaud) then
  begin
    writeln('Schnittstelle nicht wieder zu oeffnen: ', device);
    halt(1);
  end;
end;

begin
  child := 0;
  ctlfolder := '';
  ctlfolder := fpgetcwd;
  if (ctlfolder <> '') and (ctlfolder[length(ctlfolder)] <> '/') then ctlfolder := ctlfolder + '/';
  fpsignal(SIGTERM, signalhandler(@OnTerminate));
  fpsignal(SIGINT, signalhandler(@OnTerminate));
  slaveisprogram := false;
  slaveconfigfile := 'OSTRELCTL.CFG';
  protokolldatei := 'CTLPROTO.TXT';
  LoadSlaveConfig;
  { the second connection record when chosen; the first is the standard
    one (command 67 chooses it for the next start) }
  if slaveconfig.comrecord = 2 then comrec := 'OstrelCtl.CP2' else comrec := 'OstrelCtl.CPR';
  if not SlaveOpenLine(comrec) then halt(1);
  SlaveProtokoll('Ladeprogramm gestartet');
  if (slaveconfig.autostart = 1) and (ProgramFile <> '') then RunSlaveProgram;
  while not slavequit do
  begin
    SlaveServe(500);
    if startprogramrequest then RunSlaveProgram;
  end;
  ComClose;
end.
