{ Valdoran run-time kit: the measurement records the target keeps for the
  master (a time stamp and the values of one row). }
unit vxm20typ;

interface

uses vxtyp;

type
  TMessZeile = record
    zeit: longint;
    werte: array[1..20] of TReal6;
  end;

implementation

end.
