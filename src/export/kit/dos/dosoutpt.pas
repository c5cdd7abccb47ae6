{ Valdoran run-time kit: the display driver of a DOS computer's screen:
  the monitor values line by line in text mode. }
unit dosoutpt;

interface

procedure displayinit;
procedure displayexit;
procedure cleardisplay;
procedure aktudisplay;
procedure zeigwert(const name, einheit: string; typ: word; wert: real);

implementation

uses crt;

var zeile: integer;

procedure displayinit;
begin
  zeile := 1;
end;

procedure displayexit;
begin
  writeln;
end;

procedure cleardisplay;
begin
  clrscr;
  zeile := 1;
end;

procedure aktudisplay;
begin
  zeile := 1;
end;

procedure zeigwert(const name, einheit: string; typ: word; wert: real);
begin
  gotoxy(1, zeile);
  write(name, ': ', wert:12:4, ' ', einheit);
  clreol;
  inc(zeile);
end;

end.
