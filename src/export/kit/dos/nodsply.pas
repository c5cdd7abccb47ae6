{ Valdoran run-time kit: the display driver of a target without a display:
  nothing is shown. }
unit nodsply;

interface

procedure displayinit;
procedure displayexit;
procedure cleardisplay;
procedure aktudisplay;
procedure zeigwert(const name, einheit: string; typ: word; wert: real);

implementation

procedure displayinit; begin end;
procedure displayexit; begin end;
procedure cleardisplay; begin end;
procedure aktudisplay; begin end;
procedure zeigwert(const name, einheit: string; typ: word; wert: real); begin end;

end.
