{ Valdoran run-time kit: the capacities of the target program's tables. }
unit vxconst;

interface

const
  maxavarzahl = 400;      { user variables }
  maxiovarzahl = 50;      { IO variables }
  maxtextvarzahl = 50;    { text variables }
  maxprozesszahl = 15;    { processes }
  maxschrittzahl = 100;   { steps of a process }
  maxaktionzahl = 10;     { actions of a step }
  maxgatterzahl = 6;      { gates of a logic block }
  maxeingangzahl = 10;    { inputs of a gate }
  maxzweigindex = 20;     { branches 0..20 }
  maxpvarzahl = 150;      { process variables of a process }
  maxkartenzahl = 10;     { IO cards }
  maxelementzahl = 171;   { elements of a visualisation data set }

implementation

end.
