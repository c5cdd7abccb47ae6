{ Valdoran run-time kit: the globals the generated program sets in its
  main block, the tables through which the kit reaches the project's
  variables, and the procedure variables through which the kit calls the
  generated statements, conditions and glue procedures. }
unit ostrelvar;

interface

uses vxtyp, vxconst, kyrtyp;

type
  { the value arrays of the link, seen by the generated program }
  comvarrealarray = vxtyp.comvarrealarray;
  TAnweisungProc = procedure(nr: word);
  TBedingungFunc = function(nr: word): boolean;
  TOutputProc = procedure(m: word);
  TInputProc = procedure(m: word; var nr: word);
  TZeigProc = procedure;
  TInOutProc = procedure(karte, ioart, kanal: word; var wert: real; var ok: boolean);
  TIOInitProc = procedure(n: word; var ok: boolean);
  TIOInfoProc = procedure(n: word);
  TArrayProc = procedure(var anz: word; var w: comvarrealarray);
  TNameProc = procedure(n: word; var a, art, nr: word; var s: string);
  TTextVarEntry = record
    tvname: string[20];
    tvvartext: string;
  end;
  TPvarArray = array[1..maxprozesszahl, 1..maxpvarzahl] of real;

var
  { set by the main block }
  vxar, serkommun, varfestkomma, vargstellenzahl, varnkstellenzahl: byte;
  useinterrupt: byte;
  messdatenpfad: string;
  aktprojektpfad: string;
  bedfeldzahl, visufeldzahl, kartenzahl, xiovarzahl, avarzahl: word;
  slave2mastercomvarzahl: word;
  VisuDatchanged: byte;
  { the language of the element texts (0..5) }
  language: byte;
  { the value a painter gets for an element that shows no variable }
  realdummy: real;
  { the display: the group being drawn (1 visualisation, 2 control panel,
    0 the monitor); in the test form nothing is shown, the values the
    elements were drawn with are kept for the value listing }
  anzeigegruppe: byte;
  anzeigestumm: byte;
  { the text of the last Melden and their count (for the test form) }
  letztemeldung: string;
  meldungzahl: longint;
  { the monitor values shown so far in this cycle }
  monitorzeile: integer;
  anzeigewerte: array[1..2, 1..maxelementzahl] of real;
  anzeigeda: array[1..2, 1..maxelementzahl] of byte;
  { set by an input driver when the user asks the project to end (Esc) }
  endeanforderung: byte;
  { the cycle an input driver last read the keyboard in (the engine leaves
    the keyboard to it then) }
  tastaturgelesen: longint;
  { the test form's keys: from cycle testtastenab on one key a cycle }
  testtasten: string;
  testtastenab, testtakt: longint;
  { the variables of the program, by number }
  avarptr: array[1..maxavarzahl] of preal;
  iovarptr: array[1..maxiovarzahl] of preal;
  textvararr: array[1..maxtextvarzahl] of TTextVarEntry;
  textvarzahl: word;
  pvar: ^TPvarArray;
  proznr: integer;
  { the IO cards }
  iokarteptr: ^TIOKartenArray;
  xioparam: TIOParam;
  { set by a system routine that failed (a bad number, a file that could
    not be opened): the step engine stops the process with a run error }
  routinefehler: byte;
  { while an action's statement runs, a failed routine ends it at once, as
    the interpreter ends a statement whose routine failed }
  routinesprung: jmp_buf;
  sprungbereit: byte;
  { the procedures of the generated program }
  Anweisungproc: TAnweisungProc;
  Bedingungfunc: TBedingungFunc;
  VisuOutputproc, BedfeldOutputproc: TOutputProc;
  VisuInputproc, BedfeldInputproc: TInputProc;
  Zeigwerteproc: TZeigProc;
  inoutproc: TInOutProc;
  ioinitproc, ioexitproc: TIOInitProc;
  getinfoproc: TIOInfoProc;
  makecomarrayproc, makemonarrayproc: TArrayProc;
  comvarnameproc, monvarnameproc: TNameProc;

{ the next key of the test form, #0 when none is due }
function NextTestKey: char;
{ remembers the value an element of the current group was drawn with }
procedure KeepShownValue(index: word; wert: real);

implementation

function NextTestKey: char;
begin
  NextTestKey := #0;
  if (testtasten <> '') and (testtakt >= testtastenab) then
  begin
    NextTestKey := testtasten[1];
    delete(testtasten, 1, 1);
  end;
end;

procedure KeepShownValue(index: word; wert: real);
begin
  if (anzeigegruppe >= 1) and (anzeigegruppe <= 2) and (index >= 1) and (index <= maxelementzahl) then
  begin
    anzeigewerte[anzeigegruppe, index] := wert;
    anzeigeda[anzeigegruppe, index] := 1;
  end;
end;

begin
  language := 0;
  realdummy := 0;
  anzeigegruppe := 0;
  anzeigestumm := 0;
  letztemeldung := '';
  meldungzahl := 0;
  monitorzeile := 0;
  endeanforderung := 0;
  routinefehler := 0;
  sprungbereit := 0;
  tastaturgelesen := -1;
  testtasten := '';
  testtastenab := 0;
  testtakt := 0;
  fillchar(anzeigeda, sizeof(anzeigeda), 0);
end.
