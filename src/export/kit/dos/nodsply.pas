{ Valdoran run-time kit: the display driver of a target without a display:
  nothing is shown; the values the elements would be drawn with are kept
  for the test form's listing. }
unit nodsply;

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

uses ostrelvar;

procedure displayinit; begin end;
procedure displayexit; begin end;
procedure cleardisplay; begin end;
procedure aktudisplay; begin end;
procedure zeigwert(const name, einheit: string; typ: word; wert: real); begin end;

procedure ZeigVoFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                     x, y, w, h: real; typ: word; const text: string; wert: real);
begin
  if sichtbar then KeepShownValue(index, wert);
end;

procedure ZeigVoTextFeld(sichtbar: boolean; a, b, c: real; index, fontnr, frei, lfdnr, art: word;
                         x, y, w, h: real; typ: word; const text: string; wert: real);
begin
  if sichtbar then KeepShownValue(index, c);
end;

end.
