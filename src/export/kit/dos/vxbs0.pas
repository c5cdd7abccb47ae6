{ Valdoran run-time kit: the functions of the statement language that are
  not built into Pascal, and the process variables. }
unit vxbs0;

interface

uses vxtyp, ostrelvar;

function realtoword(x: real): word;
function realtolongint(x: real): longint;
function tan(x: real): real;
function arcsin(x: real): real;
function arcustan(x: real): real;
function gdiv(a, b: real): real;
function modulo(a, b: real): real;
function zufall(x: real): real;
{ the value of system variable n: the kit keeps none of them }
function sysvar(n: word): real;

implementation

function realtoword(x: real): word;
begin
  if x < 0 then realtoword := 0
  else if x > 65535 then realtoword := 65535
  else realtoword := round(x);
end;

function realtolongint(x: real): longint;
begin
  if x < -2147483647.0 then realtolongint := -2147483647
  else if x > 2147483647.0 then realtolongint := 2147483647
  else realtolongint := round(x);
end;

function tan(x: real): real;
begin
  tan := sin(x) / cos(x);
end;

function arcsin(x: real): real;
begin
  if x >= 1 then arcsin := pi / 2
  else if x <= -1 then arcsin := -pi / 2
  else arcsin := arctan(x / sqrt(1 - x * x));
end;

function arcustan(x: real): real;
begin
  arcustan := arctan(x);
end;

function gdiv(a, b: real): real;
begin
  if round(b) = 0 then gdiv := 0
  else gdiv := round(a) div round(b);
end;

function modulo(a, b: real): real;
begin
  if round(b) = 0 then modulo := 0
  else modulo := round(a) mod round(b);
end;

function zufall(x: real): real;
begin
  zufall := random * x;
end;

function sysvar(n: word): real;
begin
  sysvar := 0;
end;

end.
