{ Valdoran run-time kit: the command codes of the link to the master. }
unit vxfkcnst;

interface

const
  kCmdStatus = 1;
  kCmdStart = 2;
  kCmdStop = 3;

implementation

end.
