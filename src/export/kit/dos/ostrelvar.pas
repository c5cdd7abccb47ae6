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
  { the variables of the program, by number }
  avarptr: array[1..maxavarzahl] of preal;
  iovarptr: array[1..maxiovarzahl] of preal;
  textvararr: array[1..maxtextvarzahl] of TTextVarEntry;
  textvarzahl: word;
  pvar: ^TPvarArray;
  proznr: integer;
  { the IO cards }
  iokarteptr: ^TIOKartenArray;
  xioparam: array[0..63] of byte;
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

implementation

end.
