{ Valdoran run-time kit: the display driver of a DOS computer's screen in
  text mode. The screen is shared: the visualisation in rows 1..15, the
  control panel in rows 16..21 and the monitor values below them (from
  row 1 while neither is shown). An element is placed at its position in
  the visualisation (8 pixels a column, 16 a row) and shown as text: a
  value field as its text and value, a checkbox as [X] or [ ], a button in
  angle brackets, a bitmap by the name of its DOS bitmap; figures without
  text are not drawn in text mode. In the test form (anzeigestumm) nothing
  is shown and the values the elements were drawn with are kept. }
unit dosoutpt;

interface

procedure displayinit;
procedure displayexit;
procedure cleardisplay;
procedure aktudisplay;
procedure zeigwert(const name, einheit: string; typ: word; wert: real);
procedure ZeigVoFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                     x, y, w, h: real; typ: word; const text: string; wert: real);
procedure ZeigVoTextFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                         x, y, w, h: real; typ: word; const text: string; wert: real);

implementation

uses crt, vxconst, ostrelvar;

const
  kRows: array[0..2, 1..2] of integer = ((22, 25), (1, 15), (16, 21));

var
  gezeigt: array[1..2] of boolean;

function Top(g: integer): integer;
begin
  if (g = 0) and not (gezeigt[1] or gezeigt[2]) then Top := 1 else Top := kRows[g, 1];
end;

procedure Region(g: integer);
begin
  if (g < 0) or (g > 2) then g := 0;
  window(1, Top(g), 80, kRows[g, 2]);
end;

procedure FullScreen;
begin
  window(1, 1, 80, 25);
end;

function WertText(v: real): string;
var s: string;
begin
  if varfestkomma <> 0 then
    str(v:1:varnkstellenzahl, s)
  else
  begin
    str(v:1:6, s);
    while (pos('.', s) > 0) and (s[length(s)] = '0') do delete(s, length(s), 1);
    if s[length(s)] = '.' then delete(s, length(s), 1);
  end;
  WertText := s;
end;

function Clip(v: real; lo, hi: integer): integer;
begin
  if v < lo then Clip := lo
  else if v > hi then Clip := hi
  else Clip := trunc(v);
end;

procedure Place(x, y: real);
var g: integer;
begin
  g := anzeigegruppe;
  if (g < 1) or (g > 2) then g := 1;
  gotoxy(Clip(x / 8 + 1, 1, 79), Clip(y / 16 + 1, 1, kRows[g, 2] - kRows[g, 1] + 1));
end;

procedure displayinit;
begin
  gezeigt[1] := false;
  gezeigt[2] := false;
end;

procedure displayexit;
begin
  if anzeigestumm <> 0 then exit;
  FullScreen;
  gotoxy(1, 25);
  writeln;
end;

procedure cleardisplay;
begin
  if (anzeigegruppe >= 1) and (anzeigegruppe <= 2) then gezeigt[anzeigegruppe] := true;
  if anzeigestumm <> 0 then exit;
  Region(anzeigegruppe);
  clrscr;
  FullScreen;
end;

procedure aktudisplay;
begin
  if anzeigestumm <> 0 then exit;
  FullScreen;
end;

procedure zeigwert(const name, einheit: string; typ: word; wert: real);
begin
  inc(monitorzeile);
  if anzeigestumm <> 0 then exit;
  Region(0);
  if monitorzeile <= kRows[0, 2] - Top(0) + 1 then
  begin
    gotoxy(1, monitorzeile);
    write(name, ': ', WertText(wert), ' ', einheit);
    clreol;
  end;
  FullScreen;
end;

procedure Show(x, y: real; const s: string);
begin
  if anzeigestumm <> 0 then exit;
  Region(anzeigegruppe);
  Place(x, y);
  write(copy(s, 1, 80 - wherex + 1));
  FullScreen;
end;

procedure ZeigVoFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                     x, y, w, h: real; typ: word; const text: string; wert: real);
var s: string;
begin
  if not sichtbar then exit;
  KeepShownValue(index, wert);
  case art of
    2: if wert <> 0 then s := '[X] ' + text else s := '[ ] ' + text;
    3: if wert <> 0 then s := '[' + text + ']' else s := '<' + text + '>';
    22: s := '[' + text + ']';
    9..14, 19, 20, 30: s := '';
  else
    if text <> '' then s := text + ' ' + WertText(wert) else s := WertText(wert);
  end;
  if s <> '' then Show(x, y, s);
end;

procedure ZeigVoTextFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                         x, y, w, h: real; typ: word; const text: string; wert: real);
var n: longint;
    s: string;
begin
  if not sichtbar then exit;
  KeepShownValue(index, c);
  n := round(c);
  s := '';
  if (n >= 1) and (n <= textvarzahl) then s := textvararr[n].tvvartext;
  if text <> '' then s := text + ': ' + s;
  Show(x, y, s);
end;

end.
