{ Valdoran run-time kit: the step engine of the target program.

  execprojekt reads the project files beside the program (their base name
  is aktprojektpfad), sets the variables to their start values and runs
  the project cycle by cycle, as the project's own interpreter does (the
  IO cards initialised through their driver units before and closed
  after): in
  each base cycle every active process whose divider is due takes steps
  until it waits, ends or stops. A step waits its wait time, evaluates its
  logic block (gate 0, a tree of OR and AND gates over the conditions of
  the generated program) and then, by its condition kind, runs its actions
  (the generated statements) and goes on, waits, or jumps to a branch or a
  step. The run ends when process 1 has ended.

  A step's wait time may follow a variable: it is read each time the step
  is reached. Esc (or the input driver's end request) asks the project to
  end: every process with an end step goes there, and the run ends when
  process 1 has ended (at once when it has no end step, at the latest
  after 2000 more cycles). A run stopped by an error first runs the
  actions of the abort step of every active process.

  Every cycle the generated input dispatchers are asked; every
  visualisation cycle the visualisation and then the control panel are
  drawn (the control panel each time anew, since the change detection
  watches the visualisation's variables only). After the processes of a
  cycle the storage processes sample (kyrspei); their files are closed
  when the run ends. The profile memories load their start profiles
  before the first cycle (kyrprof).

  Started with the argument "/T:n" the program runs n cycles without
  waiting for the cycle time and then writes the values of its variables,
  one "name=value" line each, and the values the elements of visualisation
  (visu1_<element>) and control panel (visu2_<element>) were drawn with
  last, the com variables' data set (comvar<k>) and the count and last
  text of the messages (meldungen, meldung): the test form. Nothing is shown on the screen then. "/K:c:keys"
  feeds the keys one a cycle from cycle c on; "/E:c" asks the project to
  end in cycle c. }
unit vxbasn;

interface

uses vxtyp, vxconst, vxstrngs, kyrtyp, ostrelvar;

var
  prozesse: array[1..maxprozesszahl] of PProzessRec;
  prozessruns: array[1..maxprozesszahl] of TProzessRun;
  projektparam: TDosProjektParam;
  taktzaehler: longint;
  laufendeprozesse: integer;
  projektende: byte;
  laufmeldung: string;

procedure vxbasinit;
procedure initvarzahlen;
procedure execprojekt(autostart: byte);
{ the run state of process n starts at step s }
procedure InitProzessRun(n, s: integer);
{ the project's run from its first cycle; one base cycle of it (the stop
  code of the first process that stopped, 0 when none did) }
procedure ProjektStarten;
function ProjektTakt: byte;
{ reads the project files again (the start values of a new run) }
function LoadProjekt: boolean;

implementation

uses crt, kyrfile0, vxvar, vxslave, kyrspei, kyrprof, kyriokar;

const
  kForcedEndCycles = 2000;

var
  endeab: longint;        { the cycle of the end request, -1 none }
  visutakte: longint;     { base cycles a visualisation cycle }

procedure NoStatement(nr: word); begin end;
function NoCondition(nr: word): boolean; begin NoCondition := false; end;
procedure NoOutput(m: word); begin end;
procedure NoInput(m: word; var nr: word); begin end;
procedure NoZeig; begin end;
procedure NoInOut(karte, ioart, kanal: word; var wert: real; var ok: boolean); begin ok := false; end;
procedure NoIOInit(n: word; var ok: boolean); begin ok := true; end;
procedure NoIOInfo(n: word); begin end;
procedure NoArray(var anz: word; var w: comvarrealarray); begin anz := 0; end;
procedure NoName(n: word; var a, art, nr: word; var s: string); begin s := ''; end;

procedure vxbasinit;
var n: integer;
begin
  Anweisungproc := NoStatement;
  Bedingungfunc := NoCondition;
  VisuOutputproc := NoOutput;
  BedfeldOutputproc := NoOutput;
  VisuInputproc := NoInput;
  BedfeldInputproc := NoInput;
  Zeigwerteproc := NoZeig;
  inoutproc := NoInOut;
  ioinitproc := NoIOInit;
  ioexitproc := NoIOInit;
  getinfoproc := NoIOInfo;
  makecomarrayproc := NoArray;
  makemonarrayproc := NoArray;
  comvarnameproc := NoName;
  monvarnameproc := NoName;
  new(pvar);
  fillchar(pvar^, sizeof(TPvarArray), 0);
  new(iokarteptr);
  fillchar(iokarteptr^, sizeof(TIOKartenArray), 0);
  fillchar(xioparam, sizeof(xioparam), 0);
  for n := 1 to maxprozesszahl do prozesse[n] := nil;
  proznr := 1;
  messdatenpfad := '';
  aktprojektpfad := '';
  useinterrupt := 0;
  VisuDatchanged := 0;
  laufmeldung := '';
end;

procedure initvarzahlen;
var k: integer;
begin
  avarzahl := 0;
  xiovarzahl := 0;
  kartenzahl := 0;
  bedfeldzahl := 0;
  visufeldzahl := 0;
  slave2mastercomvarzahl := 0;
  textvarzahl := 0;
  for k := 1 to maxavarzahl do avarptr[k] := nil;
  for k := 1 to maxiovarzahl do iovarptr[k] := nil;
end;

{ round(time / base), at least 1; 1 for a base that is not positive }
function CycleCount(time, base: real): longint;
var n: longint;
begin
  if not (base > 0) then
  begin
    CycleCount := 1;
    exit;
  end;
  n := round(time / base);
  if n < 1 then n := 1;
  CycleCount := n;
end;

procedure CalcTiming;
var n, s: integer;
    eff: real;
begin
  for n := 1 to laufendeprozesse do
    with prozesse[n]^ do
    begin
      teiler := CycleCount(taktzeit, projektparam.basistakt);
      eff := Round6(projektparam.basistakt * teiler);
      efftaktzeit := eff;
      for s := 1 to schrittzahl do
        with bloecke[s] do
          if vorschrittwarten <> 0 then
          begin
            if eff > 0 then wartetakte := round(wartezeit / eff) else wartetakte := 1;
            if wartetakte < 1 then wartetakte := 1;
          end;
    end;
end;

function FirstDividerCount(n: integer): longint;
var d: longint;
begin
  d := prozesse[n]^.teiler;
  if d < 1 then d := 1;
  FirstDividerCount := d - (taktzaehler mod d) - word(prozesse[n]^.entzerrung);
end;

procedure InitProzessRun(n, s: integer);
begin
  fillchar(prozessruns[n], sizeof(TProzessRun), 0);
  prozessruns[n].teilerzaehler := FirstDividerCount(n);
  prozessruns[n].schritt := s;
  prozessruns[n].aktiv := 1;
end;

function FindZweig(p: PProzessRec; s: integer): integer;
var k: integer;
begin
  FindZweig := 0;
  for k := p^.letzterzweig downto 0 do
    with p^.zweige[k] do
      if (ersterschritt <= s) and (s <= letzterschritt) then
      begin
        FindZweig := k;
        exit;
      end;
end;

{ after every statement the variables hold what a 6-byte real can hold }
procedure RoundVariables;
var k: integer;
begin
  for k := 1 to avarzahl do
    if avarptr[k] <> nil then avarptr[k]^ := Round6(avarptr[k]^);
  for k := 1 to xiovarzahl do
    if iovarptr[k] <> nil then iovarptr[k]^ := Round6(iovarptr[k]^);
end;

procedure Gate(var block: TLogikblock; g, depth: integer; var result, ok: boolean); forward;

procedure GateInput(var block: TLogikblock; g, i, depth: integer; var value, ok: boolean);
var source: integer;
begin
  source := block.gatter[g].eingaenge[i].quelle;
  value := false;
  if source >= kGateInputBase then
    Gate(block, source - kGateInputBase, depth + 1, value, ok)
  else if source = 0 then
    value := true
  else if source = 1 then
    value := false
  else if source > 1 then
    value := Bedingungfunc(source)
  else
    ok := false;
  if ok and (block.gatter[g].eingaenge[i].invers <> 0) then value := not value;
end;

procedure Gate(var block: TLogikblock; g, depth: integer; var result, ok: boolean);
var count, i: integer;
    isAnd, value: boolean;
begin
  result := false;
  if (g < 0) or (g >= maxgatterzahl) or (depth >= maxgatterzahl) then
  begin
    ok := false;
    exit;
  end;
  count := block.gatter[g].eingangzahl;
  if count = 1 then
    GateInput(block, g, 1, depth, result, ok)
  else if (block.gatter[g].art = kGateOder) or (block.gatter[g].art = kGateUnd) then
  begin
    isAnd := block.gatter[g].art = kGateUnd;
    result := isAnd;
    i := 1;
    while (i <= count) and ok do
    begin
      GateInput(block, g, i, depth, value, ok);
      if isAnd then result := result and value else result := result or value;
      if result <> isAnd then i := count;
      inc(i);
    end;
  end
  else
    ok := false;
  if not ok then result := false;
end;

procedure RunStepActions(n, s: integer);
var a: integer;
begin
  with prozesse[n]^.schritte[s] do
    for a := 1 to aktionzahl do
      if (aktionen[a].gesperrt = 0) and (aktionen[a].anweisung > 0) then
      begin
        proznr := n;
        sprungbereit := 1;
        if setjmp(routinesprung) = 0 then Anweisungproc(aktionen[a].anweisung);
        sprungbereit := 0;
        RoundVariables;
        { a failed routine ended the statement: the process stops }
        if routinefehler <> 0 then exit;
      end;
end;

procedure StepTransition(n: integer; condition: boolean; var s: integer; var ok: boolean);
var p: PProzessRec;
    k, z, t: integer;
begin
  p := prozesse[n];
  with prozessruns[n] do
    if condition then
    begin
      RunStepActions(n, s);
      k := 0;
      while (k < 20) and (zweig <> 0) and (p^.zweige[zweig].letzterschritt <= s) do
      begin
        s := p^.zweige[zweig].weiterschritt;
        zweig := FindZweig(p, s);
        inc(k);
      end;
      if p^.zweige[zweig].letzterschritt > s then
        inc(s)
      else
      begin
        beendet := 1;
        aktiv := 0;
      end;
    end
    else if p^.bloecke[s].bedart = kCondParallelBranch then
    begin
      z := p^.bloecke[s].pzweig;
      if (z >= 1) and (z <= p^.letzterzweig) then
      begin
        zweig := z;
        s := p^.zweige[z].ersterschritt;
      end
      else
        ok := false;
    end
    else if p^.bloecke[s].bedart = kCondJumpToStep then
    begin
      t := p^.bloecke[s].sprungschritt;
      if (t >= 1) and (t <= p^.schrittzahl) then s := t else ok := false;
    end;
end;

{ the wait time of a step that follows a variable, in the process's cycles }
procedure LinkedWaitCycles(p: PProzessRec; var block: TLogikblock);
var ok: boolean;
    ms: real;
    n: longint;
begin
  ms := GetVarWert(block.wartelinkklasse, block.wartelinknr, ok);
  if ms < 0 then ms := 0;
  if ms > 65535 then ms := 65535;
  ms := round(ms);
  if not (p^.efftaktzeit > 0) then
    block.wartetakte := 1
  else
  begin
    n := round(ms / p^.efftaktzeit);
    if n < 1 then n := 1;
    if n > 32767 then n := 32767;
    block.wartetakte := n;
  end;
end;

procedure RunProzessStep(n: integer);
var p: PProzessRec;
    s: integer;
    ok, waiting, condition, old: boolean;
begin
  p := prozesse[n];
  ok := true;
  with prozessruns[n] do
  begin
    if neustart <> 0 then InitProzessRun(n, 1);
    wartet := 0;
    stopcode := kStopNone;
    s := schritt;
    if (aktiv <> 0) and ((s < 1) or (s > p^.schrittzahl)) then ok := false;
    if ok and (aktiv <> 0) then
    begin
      letzterschritt := s;
      zweig := FindZweig(p, s);
      waiting := false;
      with p^.bloecke[s] do
      begin
        if vorschrittwarten <> 0 then
        begin
          if wartelinknr > 0 then LinkedWaitCycles(p, p^.bloecke[s]);
          if (verweil[s] < wartetakte) or (zyklusschritte > 0) then
          begin
            waiting := true;
            if verweil[s] < 65535 then inc(verweil[s]);
          end
          else
            verweil[s] := 0;
        end;
        condition := false;
        if not waiting then
        begin
          if bedart = kCondIgnored then
            condition := true
          else
          begin
            Gate(p^.bloecke[s], 0, 0, condition, ok);
            if bewertung = kEvalPositiveEdge then
            begin
              old := flanke[s] <> 0;
              if condition then flanke[s] := 1 else flanke[s] := 0;
              if old then condition := false;
            end;
          end;
          if bedart = kCondWait then
          begin
            if not condition then waiting := true;
            condition := true;
          end;
        end;
      end;
      if waiting then wartet := 1;
      if (not waiting) and ok then
      begin
        StepTransition(n, condition, s, ok);
        schritt := s;
      end;
      if routinefehler <> 0 then ok := false;
      routinefehler := 0;
    end;
    if not ok then stopcode := kStopRunError;
  end;
end;

procedure RunProzessCycle(n: integer);
var limit: integer;
    overLimit: boolean;
begin
  limit := projektparam.maxschritte;
  with prozessruns[n] do
  begin
    zyklusschritte := 0;
    repeat
      RunProzessStep(n);
      inc(zyklusschritte);
      overLimit := (limit > 0) and (zyklusschritte > limit);
      if (stopcode = kStopNone) and overLimit then stopcode := kStopStepLimit;
    until (wartet <> 0) or (beendet <> 0) or (aktiv = 0) or (stopcode <> kStopNone);
  end;
end;

{ one base cycle over all processes; the stop code of the first process
  that stopped, 0 when none did }
function ProjektTakt: byte;
var n: integer;
    stop: byte;
begin
  stop := 0;
  inc(taktzaehler);
  for n := 1 to laufendeprozesse do
    with prozessruns[n] do
    begin
      if aktiv = 0 then continue;
      if neustart <> 0 then
      begin
        InitProzessRun(n, 1);
        if aktiv = 0 then continue;
      end;
      proznr := n;
      inc(teilerzaehler);
      if teilerzaehler < prozesse[n]^.teiler then continue;
      teilerzaehler := 0;
      RunProzessCycle(n);
      if n = 1 then
        if beendet <> 0 then projektende := 1;
      if (stopcode <> 0) and (stop = 0) then stop := stopcode;
    end;
  proznr := 1;
  ProjektTakt := stop;
end;

{ the end request: processes with an end step go there; true when the run
  ends at once (process 1 has no end step) }
function RequestEnd: boolean;
var n: integer;
    now: boolean;
begin
  now := true;
  endeab := taktzaehler;
  for n := 1 to laufendeprozesse do
    with prozesse[n]^, prozessruns[n] do
    begin
      neustart := 0;
      if (endschritt < 1) or (endschritt > schrittzahl) then continue;
      if n = 1 then aktiv := 1;
      if aktiv <> 0 then schritt := endschritt;
      if n = 1 then now := false;
    end;
  RequestEnd := now;
end;

{ a run stopped by an error: the actions of each active process's abort step }
procedure RunAbortSteps;
var n: integer;
begin
  for n := 1 to laufendeprozesse do
    with prozesse[n]^, prozessruns[n] do
      if (aktiv <> 0) and (abbruchschritt >= 1) and (abbruchschritt <= schrittzahl) then
        RunStepActions(n, abbruchschritt);
end;

procedure ProjektStarten;
var k: integer;
begin
  LoadSpeicherProfile(aktprojektpfad, projektparam.startprofil);
  taktzaehler := 0;
  projektende := 0;
  for k := 1 to laufendeprozesse do fillchar(prozessruns[k], sizeof(TProzessRun), 0);
  if laufendeprozesse >= 1 then InitProzessRun(1, 1);
end;

procedure WriteValues;
var k: integer;
begin
  for k := 1 to avarzahl do
    if avarptr[k] <> nil then writeln('avar', k, '=', RealToText(avarptr[k]^));
  for k := 1 to xiovarzahl do
    if iovarptr[k] <> nil then writeln('iovar', k, '=', RealToText(iovarptr[k]^));
  for k := 1 to textvarzahl do writeln('textvar', k, '=', textvararr[k].tvvartext);
  if slave2mastercomvarzahl > 0 then
  begin
    MakeComvarDaten;
    for k := 1 to comvardaten.anzahl do writeln('comvar', k, '=', RealToText(comvardaten.werte[k]));
  end;
  for k := 1 to maxelementzahl do
  begin
    if anzeigeda[1, k] <> 0 then writeln('visu1_', k, '=', RealToText(anzeigewerte[1, k]));
    if anzeigeda[2, k] <> 0 then writeln('visu2_', k, '=', RealToText(anzeigewerte[2, k]));
  end;
  if meldungzahl > 0 then
  begin
    writeln('meldungen=', meldungzahl);
    writeln('meldung=', letztemeldung);
  end;
  writeln('takte=', taktzaehler);
end;

var endtest: longint;   { the test form's end request cycle, -1 none }

function TestCycles: longint;
var k, code, colon: integer;
    s, t: string;
    n: longint;
begin
  TestCycles := -1;
  endtest := -1;
  for k := 1 to paramcount do
  begin
    s := paramstr(k);
    t := UpperStr(copy(s, 1, 3));
    if (length(s) > 3) and (t = '/T:') then
    begin
      val(copy(s, 4, 255), n, code);
      if (code = 0) and (n >= 0) then TestCycles := n;
    end
    else if (length(s) > 3) and (t = '/E:') then
    begin
      val(copy(s, 4, 255), n, code);
      if (code = 0) and (n >= 0) then endtest := n;
    end
    else if (length(s) > 3) and (t = '/K:') then
    begin
      t := copy(s, 4, 255);
      colon := pos(':', t);
      if colon > 1 then
      begin
        val(copy(t, 1, colon - 1), n, code);
        if (code = 0) and (n >= 0) then
        begin
          testtastenab := n;
          testtasten := copy(t, colon + 1, 255);
        end;
      end;
    end;
  end;
end;

function LoadProjekt: boolean;
var n: integer;
begin
  LoadProjekt := false;
  if not ReadProjektParam(aktprojektpfad + '.PRE', projektparam) then
  begin
    laufmeldung := 'Projektdatei fehlt oder ist beschaedigt: ' + aktprojektpfad + '.PRE';
    exit;
  end;
  laufendeprozesse := projektparam.prozesszahl;
  if laufendeprozesse > maxprozesszahl then laufendeprozesse := maxprozesszahl;
  for n := 1 to laufendeprozesse do
    if prozesse[n] = nil then new(prozesse[n]);
  if not ReadProzesse(aktprojektpfad + '.PRZ', laufendeprozesse, prozesse) then
  begin
    laufmeldung := 'Prozessdatei fehlt oder ist beschaedigt: ' + aktprojektpfad + '.PRZ';
    exit;
  end;
  ReadVarStartValues(aktprojektpfad + '.RAV', 295, 23, avarzahl, avarptr);
  ReadVarStartValues(aktprojektpfad + '.IV2', 707, 27, xiovarzahl, iovarptr);
  ReadTextVars(aktprojektpfad + '.MSG');
  CalcTiming;
  speicherprojektname := projektparam.projektname;
  speicherprojektversion := projektparam.version;
  if not LoadSpeicherprozesse(aktprojektpfad + '.FIL', projektparam.speicherzahl, projektparam.basistakt) then
  begin
    laufmeldung := 'Speicherprozessdatei fehlt oder ist beschaedigt: ' + aktprojektpfad + '.FIL';
    exit;
  end;
  if not LoadProfilDefs(aktprojektpfad + '.SPR', projektparam.profilzahl) then
  begin
    laufmeldung := 'Profildatei fehlt oder ist beschaedigt: ' + aktprojektpfad + '.SPR';
    exit;
  end;
  LoadProjekt := true;
end;

procedure execprojekt(autostart: byte);
var cycles, k: longint;
    stop: byte;
    testmode: boolean;
    key: char;
    nr: word;
begin
  cycles := TestCycles;
  testmode := cycles >= 0;
  if testmode then anzeigestumm := 1;
  if not LoadProjekt then
  begin
    writeln(laufmeldung);
    halt(1);
  end;
  { the IO cards through their driver units, as a run of the program
    initialises them }
  for k := 1 to kartenzahl do getinfoproc(k);
  if not InitIOKarten then
  begin
    ExitIOKarten;
    writeln('IO-Karten konnten nicht initialisiert werden, Ausfuehrung nicht moeglich');
    halt(1);
  end;
  { with the serial link the master starts and ends the project }
  if (serkommun <> 0) and not testmode then
  begin
    SlaveProgramRun(autostart);
    ExitIOKarten;
    exit;
  end;
  if (not testmode) and (autostart = 0) then
  begin
    writeln(projektparam.projektname, ': Taste fuer Projektstart');
    key := readkey;
    if key = #27 then
    begin
      ExitIOKarten;
      exit;
    end;
  end;
  ProjektStarten;
  stop := 0;
  k := 0;
  visutakte := CycleCount(projektparam.visuzeit, projektparam.basistakt);
  endeab := -1;
  endeanforderung := 0;
  VisuDatchanged := 1;
  while (projektende = 0) and (stop = 0) and ((not testmode) or (k < cycles)) do
  begin
    if (k = endtest) then endeanforderung := 1;
    if (endeanforderung <> 0) and (endeab < 0) then
      if RequestEnd then projektende := 1;
    if projektende <> 0 then break;
    speichertick := round(k * projektparam.basistakt);
    stop := ProjektTakt;
    SampleSpeicherprozesse;
    if (stop = 0) and (endeab >= 0) and (taktzaehler - endeab > kForcedEndCycles) then
      stop := kStopForcedEnd;
    testtakt := k;
    anzeigegruppe := 0;
    monitorzeile := 0;
    Zeigwerteproc;
    VisuInputproc(1, nr);
    BedfeldInputproc(2, nr);
    if (k mod visutakte) = 0 then
    begin
      anzeigegruppe := 1;
      VisuOutputproc(1);
      anzeigegruppe := 2;
      VisuDatchanged := 1;
      BedfeldOutputproc(2);
      anzeigegruppe := 0;
    end;
    inc(k);
    if not testmode then
    begin
      if (tastaturgelesen <> k - 1) and keypressed then
        if readkey = #27 then endeanforderung := 1;
      delay(round(projektparam.basistakt));
    end;
  end;
  if stop <> 0 then RunAbortSteps;
  CloseAllSpeicherprozessFiles;
  ExitIOKarten;
  if stop <> 0 then writeln('Projektausfuehrung abgebrochen: Prozessfehler ', stop)
  else if not testmode then writeln('Projektausfuehrung beendet');
  if testmode then WriteValues;
end;

end.
