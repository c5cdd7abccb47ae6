{ Valdoran run-time kit: the input driver of a target without a keyboard:
  no element ever gets an input. }
unit noinput;

interface

var inputch: char;

procedure inputinit;
procedure Visugetinputdata(var ch: char);
procedure bedfeldgetinputdata;
procedure InputVOFeld(sichtbar: boolean; wert: real; index, art: word; const text: string;
                      var v: real);

implementation

procedure inputinit; begin inputch := #0; end;
procedure Visugetinputdata(var ch: char); begin ch := #0; end;
procedure bedfeldgetinputdata; begin end;

procedure InputVOFeld(sichtbar: boolean; wert: real; index, art: word; const text: string;
                      var v: real);
begin
end;

end.
