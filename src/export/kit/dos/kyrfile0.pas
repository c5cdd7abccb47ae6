{ Valdoran run-time kit: the project files the export places beside the
  program, read into the kit's tables: the reduced settings (".PRE"), the
  processes (".PRZ"), the start values of the user and IO variables
  (".RAV", ".IV2") and the text variables (".MSG"). }
unit kyrfile0;

interface

uses vxtyp, vxconst, vxfile, kyrtyp, ostrelvar;

function ReadProjektParam(const name: string; var p: TDosProjektParam): boolean;
{ processes 1..count; false when the file is missing or damaged }
function ReadProzesse(const name: string; count: integer; var list: array of PProzessRec): boolean;
{ the start values of records 1..count of a variable file: recSize bytes a
  record, the start value at startOffset; the values go to the variables }
function ReadVarStartValues(const name: string; recSize, startOffset: longint;
                            count: integer; ptrs: array of preal): boolean;
function ReadTextVars(const name: string): boolean;

implementation

function ReadProjektParam(const name: string; var p: TDosProjektParam): boolean;
var r: TByteReader;
    b: array[0..235] of byte;
    i: integer;
    v: TReal6;
begin
  ReadProjektParam := false;
  if not OpenReader(r, name) then exit;
  for i := 0 to 235 do b[i] := ReadU8(r);
  CloseReader(r);
  if r.ended then exit;
  p.projektname := '';
  for i := 1 to b[0] do p.projektname := p.projektname + chr(b[i]);
  p.version := b[41] + 256 * b[42];
  p.maxschritte := b[44];
  p.maxwhile := b[45];
  p.speicherzahl := b[46];
  p.profilzahl := b[47];
  p.ioaus := b[48];
  p.prozesszahl := b[50];
  p.gstellen := b[54];
  p.nkstellen := b[55];
  p.festkomma := b[58];
  p.monitorzahl := b[59] + 256 * b[60];
  for i := 0 to 5 do v[i] := b[67 + i];
  p.basistakt := Real6ToReal(v);
  p.visuzeit := b[81] + 256 * (b[82] + 256 * longint(b[83]));
  for i := 0 to 15 do p.startprofil[i] := b[89 + i];
  p.routinefehlerignorieren := b[52];
  ReadProjektParam := true;
end;

procedure ReadOne(var r: TByteReader; var p: TProzessRec);
var steps, s, a, g, i, count: integer;
    v: TReal6;
begin
  fillchar(p, sizeof(p), 0);
  p.name := ReadStr(r);
  ReadI16(r);                 { number }
  ReadI32(r); ReadI32(r);     { creation and change date }
  ReadI32(r);                 { cycle time in whole ms }
  p.teiler := ReadI32(r);
  p.entzerrung := ReadI16(r);
  ReadI16(r);                 { version }
  steps := ReadU8(r);
  if steps > maxschrittzahl then begin r.ended := true; exit; end;
  p.schrittzahl := steps;
  ReadI16(r); ReadI16(r);
  p.abbruchschritt := ReadI16(r);
  p.endschritt := ReadI16(r);
  ReadI32(r);
  SkipBytes(r, 5);
  p.letzterzweig := ReadU8(r);
  if p.letzterzweig > maxzweigindex then begin r.ended := true; exit; end;
  ReadR6(r, v); p.taktzeit := Real6ToReal(v);
  ReadR6(r, v); p.efftaktzeit := Real6ToReal(v);
  ReadStr(r);
  for s := 1 to steps do
    with p.schritte[s] do
    begin
      count := ReadI16(r);
      if (count < 0) or (count > maxaktionzahl) then begin r.ended := true; exit; end;
      aktionzahl := count;
      ReadU8(r); ReadU8(r);
      ReadStr(r);
      for a := 1 to count do
      begin
        aktionen[a].anweisung := ReadI16(r);
        ReadU8(r); ReadU8(r);
        aktionen[a].gesperrt := ReadU8(r);
      end;
    end;
  for s := 1 to steps do
    with p.bloecke[s] do
    begin
      letztesgatter := ReadU8(r);
      if letztesgatter >= maxgatterzahl then begin r.ended := true; exit; end;
      ReadU8(r);
      bewertung := ReadU8(r);
      bedart := ReadU8(r);
      sprungschritt := ReadU8(r);
      pzweig := ReadU8(r);
      vorschrittwarten := ReadU8(r);
      wartelinkklasse := ReadI16(r);
      wartelinknr := ReadI16(r);
      wartetakte := ReadI16(r);
      ReadI16(r);
      wartezeit := ReadI16(r);
      ReadStr(r);
      for g := 0 to letztesgatter do
        with gatter[g] do
        begin
          art := ReadU8(r);
          eingangzahl := ReadU8(r);
          if eingangzahl > maxeingangzahl then begin r.ended := true; exit; end;
          ReadU8(r); ReadU8(r);
          for i := 1 to eingangzahl do
          begin
            eingaenge[i].quelle := ReadI16(r);
            eingaenge[i].invers := ReadU8(r);
            ReadU8(r); ReadU8(r);
          end;
        end;
    end;
  for i := 0 to p.letzterzweig do
    with p.zweige[i] do
    begin
      ersterschritt := ReadU8(r);
      letzterschritt := ReadU8(r);
      verzweigschritt := ReadU8(r);
      weiterschritt := ReadU8(r);
      ReadU8(r); ReadU8(r);
    end;
  SkipBytes(r, steps);
end;

function ReadProzesse(const name: string; count: integer; var list: array of PProzessRec): boolean;
var r: TByteReader;
    n: integer;
begin
  ReadProzesse := false;
  if not OpenReader(r, name) then exit;
  for n := 1 to count do
  begin
    ReadOne(r, list[n - 1]^);
    if r.ended then
    begin
      CloseReader(r);
      exit;
    end;
  end;
  CloseReader(r);
  ReadProzesse := true;
end;

function ReadVarStartValues(const name: string; recSize, startOffset: longint;
                            count: integer; ptrs: array of preal): boolean;
var r: TByteReader;
    k: integer;
    v: TReal6;
begin
  ReadVarStartValues := count = 0;
  if count = 0 then exit;
  if not OpenReader(r, name) then exit;
  for k := 1 to count do
  begin
    SkipBytes(r, startOffset);
    ReadR6(r, v);
    SkipBytes(r, recSize - startOffset - 6);
    if r.ended then break;
    if ptrs[k - 1] <> nil then ptrs[k - 1]^ := Real6ToReal(v);
  end;
  CloseReader(r);
  ReadVarStartValues := not r.ended;
end;

function ReadTextVars(const name: string): boolean;
var r: TByteReader;
    size: longint;
    k, count: integer;
begin
  ReadTextVars := false;
  textvarzahl := 0;
  size := FileSizeOf(name);
  if size < 0 then exit;
  count := size div 306;
  if count > maxtextvarzahl then count := maxtextvarzahl;
  if not OpenReader(r, name) then exit;
  for k := 1 to count do
  begin
    textvararr[k].tvname := ReadStr(r);
    SkipBytes(r, 20 - length(textvararr[k].tvname));
    textvararr[k].tvvartext := ReadStr(r);
    SkipBytes(r, 249 - length(textvararr[k].tvvartext));
    SkipBytes(r, 306 - 271);
  end;
  CloseReader(r);
  textvarzahl := count;
  ReadTextVars := true;
end;

end.
