{ Valdoran run-time kit: the input driver of a DOS computer's keyboard.
  One key is read a cycle, for the visualisation and the control panel
  alike. The input elements are numbered in the order the program asks
  them (the visualisation's first, then the control panel's): the key of
  a digit 1..9 chooses that element; a checkbox chosen so changes over, a
  button is set to 1, and "+" and "-" raise and lower the value of the
  element chosen last by one. Esc asks the project to end. In the test
  form the keys come from the program's argument "/K:n:keys". }
unit dosinput;

interface

var inputch: char;

procedure inputinit;
procedure Visugetinputdata(var ch: char);
procedure bedfeldgetinputdata;
procedure InputVOFeld(sichtbar: boolean; wert: real; index, art: word; const text: string;
                      var v: real);

implementation

uses crt, ostrelvar;

var
  gelesenim: longint;
  eingabenr, gewaehlt: integer;

function GetKey: char;
var ch: char;
begin
  GetKey := #0;
  if anzeigestumm <> 0 then
    ch := NextTestKey
  else if keypressed then
  begin
    ch := readkey;
    if ch = #0 then
    begin
      readkey;      { the second half of a function key }
      exit;
    end;
  end
  else
    exit;
  if ch = #27 then
  begin
    endeanforderung := 1;
    exit;
  end;
  GetKey := ch;
end;

procedure ReadCycleKey;
begin
  if gelesenim = testtakt then exit;
  gelesenim := testtakt;
  tastaturgelesen := testtakt;
  eingabenr := 0;
  inputch := GetKey;
  if (inputch >= '1') and (inputch <= '9') then gewaehlt := ord(inputch) - ord('0');
end;

procedure inputinit;
begin
  inputch := #0;
  gelesenim := -1;
  eingabenr := 0;
  gewaehlt := 0;
end;

procedure Visugetinputdata(var ch: char);
begin
  ReadCycleKey;
  ch := inputch;
end;

procedure bedfeldgetinputdata;
begin
  ReadCycleKey;
end;

procedure InputVOFeld(sichtbar: boolean; wert: real; index, art: word; const text: string;
                      var v: real);
begin
  inc(eingabenr);
  if (not sichtbar) or (inputch = #0) or (eingabenr <> gewaehlt) then exit;
  case inputch of
    '1'..'9':
      case art of
        2: if v <> 0 then v := 0 else v := 1;
        3: v := 1;
      end;
    '+': v := v + 1;
    '-': v := v - 1;
  end;
  VisuDatchanged := 1;
end;

end.
