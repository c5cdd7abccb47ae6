{ Valdoran run-time kit: the input driver of a target without a keyboard. }
unit noinput;

interface

var inputch: char;

procedure inputinit;
procedure Visugetinputdata(var ch: char);
procedure bedfeldgetinputdata;

implementation

procedure inputinit; begin inputch := #0; end;
procedure Visugetinputdata(var ch: char); begin ch := #0; end;
procedure bedfeldgetinputdata; begin end;

end.
