{ Valdoran run-time kit: the connection records ".SCM" and ".ACM" beside
  the program: their port numbers (byte 34). }
unit kyrcm00;

interface

function ComParamPort(const name: string): integer;

implementation

uses vxfile;

function ComParamPort(const name: string): integer;
var r: TByteReader;
begin
  ComParamPort := -1;
  if not OpenReader(r, name) then exit;
  SkipBytes(r, 34);
  ComParamPort := ReadU8(r);
  if r.ended then ComParamPort := -1;
  CloseReader(r);
end;

end.
