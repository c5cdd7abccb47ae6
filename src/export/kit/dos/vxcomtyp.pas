{ Valdoran run-time kit: the types and codes of the link to the master
  (the command frame opened by the byte 245, the one-byte result codes).
  The slave's half of the link protocol builds on these units. }
unit vxcomtyp;

interface

const
  kFrameStart = 245;
  kComOk = 0;
  kComNotAvailable = 1;

type
  TComError = byte;
  TSlaveFrame = record
    command: byte;
    param1, param2: word;
    extra: byte;
  end;

implementation

end.
