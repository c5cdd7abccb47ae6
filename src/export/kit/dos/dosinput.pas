{ Valdoran run-time kit: the input driver of a DOS computer's keyboard:
  the last key pressed, #0 when none. }
unit dosinput;

interface

var inputch: char;

procedure inputinit;
procedure Visugetinputdata(var ch: char);
procedure bedfeldgetinputdata;

implementation

uses crt;

procedure inputinit;
begin
  inputch := #0;
end;

procedure Visugetinputdata(var ch: char);
begin
  ch := #0;
  if keypressed then ch := readkey;
end;

procedure bedfeldgetinputdata;
begin
  Visugetinputdata(inputch);
end;

end.
