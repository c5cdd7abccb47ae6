{ Valdoran run-time kit: the system procedures and functions the generated
  program calls. Every routine the export lets through is here, under its
  name in both identifier languages where they differ; the export refuses a
  project that calls any other (its check list names them). The routines
  the routine table exports only as dummies are at the end: they do
  nothing and never fail (the export lists them). }
unit ostrelsys;

interface

uses vxtyp, vxconst, kyrtyp, ostrelvar, vxbasn;

{ functions }
function IstAktiv(p: real): real;
function IsAktive(p: real): real;
function Schrittnr(p: real): real;
function GetProzVar(p, n: real): real;
function Gradwinkel(x: real): real;
function Degreeangle(x: real): real;
function Bogenwinkel(x: real): real;
function ArcAngle(x: real): real;
function GZDIV(a, b: real): real;
function GZMOD(a, b: real): real;
function textvarlen(tv: real): real;
function textvarchar(tv, position: real): real;
function GetPvarProz: real;
{ the link to the master }
function MasterSlave: real;
function Masteraktiv: real;
function Modemok: real;
function SpDatDsZahl(n: real): real;
function Speicherart(n: real): real;
function StorageKind(n: real): real;
function MinProfilSelekt(m: real): real;
function MinProfileSelect(m: real): real;
function MaxProfilSelekt(m: real): real;
function MaxProfileSelect(m: real): real;
function ProfWertzahl(m: real): real;
function ProfValues(m: real): real;
function ProfilSelektor(m, r: real): real;
function ProfileSelect(m, r: real): real;
{ procedures }
procedure ProzessStart(p: real);
procedure ProcessStart(p: real);
procedure ProzessEnde(p: real);
procedure ProcessEnd(p: real);
procedure SetProzVar(p, n, wert: real);
procedure CopyTextVar(quelle, ziel: real);
procedure CompTextVar(t1, t2: real; var gleich: real);
procedure Initmodem(var ok: real);
procedure InitHandy(pincode, port, test: real; var fehler: real);
procedure HandyRegstat(var status, fehler: real);
procedure HandySigQual(var qual, qualerr, fehler: real);
procedure HandySendMess(telnr, message: real; var fehler: real);

{ the storage processes (kyrspei) }
procedure SpeichStart(n, pvarproznr: real);
procedure StorStart(n, pvarproznr: real);
procedure SpeichStop(n: real);
procedure StorStop(n: real);
procedure Speichern(n, history: real);
procedure Store(n, history: real);
procedure WriteSpBuff(n: real);
procedure WriteStorBuff(n: real);
procedure SpeichHistOn(n: real);
procedure StorHistOn(n: real);
procedure AktuLastDs(n: real);
procedure SpeichOpen(n, pvarproznr: real);
procedure SpeichClose(n: real);
procedure SpeichAbstand(n, abstand, dauerhaft: real);
procedure StorDistance(n, abstand, dauerhaft: real);
procedure SetSpeichArt(n, art, abstand, usedef, dauerhaft: real);
procedure SetStorKind(n, art, abstand, usedef, dauerhaft: real);
procedure SpDatenLaden(n, dsnr: real);
procedure SetSpeichVarZahl(n, anzahl, dauerhaft: real);
procedure SetStorVarCount(n, anzahl, dauerhaft: real);
procedure SpeichDateiname(n, tv, dauerhaft: real);
procedure StorFileName(n, tv, dauerhaft: real);
procedure GetSpeichDateiname(n, tv: real);
{ the profile memories (kyrprof) }
procedure ProfilLaden(p, m: real);
procedure ProfileLoad(p, m: real);
procedure Profilwert(m, x: real);
procedure ProfileValue(m, x: real);
procedure Profilwertkl(m, x: real);
procedure IncProfilSelect(m: real; var wert: real; abstand: real);
procedure IncProfileSelect(m: real; var wert: real; abstand: real);
procedure ProfilDsWert(m, dsnr: real);
procedure ProfRecValue(m, dsnr: real);
procedure ProfNextPos(m: real; var pos, selektor: real);
procedure NextProfilePos(m: real; var pos, selektor: real);
procedure PrevProfilpos(m: real; var pos, selektor: real);
procedure PrevProfilePos(m: real; var pos, selektor: real);
procedure ProfSel2DsNr(m, selektor: real; var dsnr, exist: real);
procedure ProfDsNeu(m, selektor: real; var dsnr: real);
procedure ProfDsEinfuegen(m: real; var dsnr: real);
procedure ProfRecInsert(m: real; var dsnr: real);
procedure ProfDsAendern(m, dsnr: real);
procedure ProfRecChange(m, dsnr: real);
procedure ProfDsLoeschen(m: real; var pos: real);
procedure ProfRecDelete(m: real; var pos: real);
procedure ProfilSpeichern(m: real);
procedure ProfileStore(m: real);
{ the name of a memory's profile into a text variable (its number) }
procedure ProfilName(m, tv: real);
procedure ProfileName(m, tv: real);
{ messages: the text of a text variable on the screen (kinds 0..3; 4 and 5
  would read it aloud, which the target cannot); a short beep }
procedure Melden(art, tv: real);
procedure Report(art, tv: real);
procedure AkustSignal(art: real);

{ the dummies }
function IOErrProzent(a1: real): real;
function IOErrPercent(a1: real): real;
function BetrBerFehler(a1: real): real;
function WorkRangeError(a1: real): real;
function Ueberwachaktiv: real;
procedure Frage(a1: real; var a2: real);
procedure Question(a1: real; var a2: real);
procedure SetGrafVar(a1: real; a2: real; a3: real);
procedure SetGraphVar(a1: real; a2: real; a3: real);
procedure SetGrafVarZahl(a1: real; a2: real);
procedure SetGraphVarCount(a1: real; a2: real);
procedure SetMonVar(a1: real; a2: real; a3: real);
procedure SetMonVarZahl(a1: real; a2: real);
procedure SetMonVarCount(a1: real; a2: real);
procedure Protokoll(a1: real; a2: real);
procedure Protokol(a1: real; a2: real);
procedure ExecProzess(a1: real);
procedure ExecProcess(a1: real);
procedure ExecProzesschritt(a1: real; a2: real);
procedure ExecProcessStep(a1: real; a2: real);
procedure SetProzesschritt(a1: real; a2: real);
procedure SetProcessStep(a1: real; a2: real);
procedure Initdialogfelder;
procedure Initdialogfields;
procedure SetGrafVarVisib(a1: real; a2: real);
procedure SetGraphVarVisib(a1: real; a2: real);
procedure SpeichDateiAnmerk(a1: real; a2: real);
procedure StorFileComment(a1: real; a2: real);
procedure GetGrafVarZahl(var a1: real);
procedure GetGraphVarCount(var a1: real);
procedure AwFeldClear(a1: real; a2: real; a3: real);
procedure SelFieldClear(a1: real; a2: real; a3: real);
procedure AwFeldAdd(a1: real; a2: real; a3: real; a4: real);
procedure SelFieldAdd(a1: real; a2: real; a3: real; a4: real);
procedure AwFeldGet(a1: real; a2: real; a3: real; a4: real; var a5: real; var a6: real);
procedure SelFieldGet(a1: real; a2: real; a3: real; a4: real; var a5: real; var a6: real);
procedure ListFeldAdd(a1: real; a2: real; a3: real; a4: real);
procedure ListFieldAdd(a1: real; a2: real; a3: real; a4: real);
procedure ListFeldClear(a1: real; a2: real; a3: real);
procedure ListFieldClear(a1: real; a2: real; a3: real);
procedure ListFeldSub(a1: real; a2: real; a3: real; a4: real);
procedure ListFieldSub(a1: real; a2: real; a3: real; a4: real);
procedure Settextvar(a1: real; a2: real; a3: real; var a4: real);
procedure FeldSichtbar(a1: real; a2: real; a3: real; a4: real);
procedure FieldVisib(a1: real; a2: real; a3: real; a4: real);
procedure FeldAktiv(a1: real; a2: real; a3: real; a4: real);
procedure FieldAktive(a1: real; a2: real; a3: real; a4: real);
procedure playmidi(a1: real; var a2: real; a3: real; a4: real; var a5: real);
procedure AMouseLclickPos(var a1: real; var a2: real);
procedure MouseLclickPos(var a1: real; var a2: real);
procedure VElementProps(a1: real; var a2: real; var a3: real; var a4: real);
procedure VElementMove(a1: real; a2: real; a3: real);
procedure AMouseupPos(var a1: real; var a2: real);
procedure MouseupPos(var a1: real; var a2: real);
procedure Test(a1: real; a2: real; a3: real; a4: real; a5: real);
procedure ExecProg(a1: real; a2: real; a3: real; var a4: real);
procedure VElementCol(a1: real; a2: real);
procedure VElementWinkel(a1: real; a2: real; a3: real; a4: real);
procedure VElementAngle(a1: real; a2: real; a3: real; a4: real);
procedure MousePos(var a1: real; var a2: real; var a3: real; var a4: real);
procedure Get3dKoord(a1: real; a2: real; a3: real; var a4: real; var a5: real; var a6: real);
procedure Get3dCoord(a1: real; a2: real; a3: real; var a4: real; var a5: real; var a6: real);
procedure Messreihe(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
procedure QuickMeas(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
procedure AMouseRclickPos(var a1: real; var a2: real);
procedure MouseRclickPos(var a1: real; var a2: real);
procedure Bedfeldvisib(a1: real);
procedure InpPanelVisib(a1: real);
procedure SetPvarProz(a1: real);
procedure SendStatusMail(a1: real; a2: real);
procedure Copy2clipbrd(a1: real);
procedure SetLeseParam(a1: real; a2: real; a3: real);
procedure Setvoice(a1: real; a2: real; a3: real; a4: real);
procedure Speak(a1: real; a2: real);
procedure Bodyexmove(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; var a8: real);
procedure SetArmpos(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
procedure SetBeinpos(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
procedure SetMenschCol(a1: real; a2: real; a3: real; a4: real);
procedure SlConnect(var a1: real);
procedure SlDisconnect(var a1: real);
procedure SlStatus(var a1: real; var a2: real);
procedure SLStartOstrelPrg(var a1: real);
procedure SLProjectStart(var a1: real);
procedure SLProjectEnd(var a1: real);
procedure SlGetData(var a1: real);
procedure SlSetValue(var a1: real; var a2: real);
procedure SlStoreData(var a1: real);
procedure SlGetMessage(var a1: real; var a2: real);
procedure SlStoreMessage(a1: real);
procedure Zeigmessdatei(a1: real; a2: real);
procedure Getmesswert(a1: real; a2: real; a3: real; var a4: real);
procedure SetBodypos(a1: real; a2: real; a3: real; a4: real; var a5: real);
procedure Bodymove(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
procedure Setmoveart(a1: real; a2: real; a3: real);
procedure HideAllPersons;
procedure GrafikMonAktiv(a1: real; a2: real);
procedure GetTxtfileString(a1: real; a2: real; a3: real);
procedure GetTxtfileStrseq(a1: real; a2: real);
procedure SetGrafPVarNr(a1: real);
procedure playmidiwait(a1: real; a2: real; a3: real);
procedure SetPVarDS(a1: real);
procedure stage2physkoord(a1: real; a2: real; var a3: real; var a4: real);
procedure Kamerazoom(a1: real; a2: real);
procedure KameraMove(a1: real; a2: real; a3: real; a4: real);
procedure KameraLookat(a1: real; a2: real);
procedure KameraPos(a1: real; a2: real; a3: real; a4: real; a5: real);
procedure SetBeinSpreiz(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
procedure SetArmSpreiz(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
procedure KameraDreh(a1: real; a2: real; a3: real; a4: real);
procedure RecordWav(a1: real; a2: real; var a3: real);
procedure StopMidi(var a1: real);
procedure playmidifiles(a1: real; a2: real);
procedure PutTxtfileString(a1: real; a2: real);
procedure ZEIGSPDAT2D(a1: real; a2: real; a3: real);

implementation

uses vxslave, vxgsm, kyrspei, kyrprof;

function WordOf(x: real): integer;
begin
  if x < 0 then WordOf := 0
  else if x > 65535 then WordOf := 0
  else WordOf := round(x);
end;

function IsRunProzess(n: integer): boolean;
begin
  IsRunProzess := (n >= 1) and (n <= laufendeprozesse);
end;

function IsTextVar(n: integer): boolean;
begin
  IsTextVar := (n >= 1) and (n <= textvarzahl);
end;

function IstAktiv(p: real): real;
var n: integer;
begin
  n := WordOf(p);
  IstAktiv := 0;
  if IsRunProzess(n) then
    if prozessruns[n].aktiv <> 0 then IstAktiv := 1;
end;

function IsAktive(p: real): real;
begin
  IsAktive := IstAktiv(p);
end;

function Schrittnr(p: real): real;
var n: integer;
begin
  n := WordOf(p);
  Schrittnr := 0;
  if IsRunProzess(n) then Schrittnr := prozessruns[n].schritt;
end;

function GetProzVar(p, n: real): real;
var pn, vn: integer;
begin
  pn := WordOf(p);
  vn := WordOf(n);
  GetProzVar := 0;
  if (pn >= 1) and (pn <= maxprozesszahl) and (vn >= 1) and (vn <= maxpvarzahl) then
    GetProzVar := pvar^[pn, vn];
end;

function Gradwinkel(x: real): real;
begin
  Gradwinkel := Round6(x * 180 / pi);
end;

function Degreeangle(x: real): real;
begin
  Degreeangle := Gradwinkel(x);
end;

function Bogenwinkel(x: real): real;
begin
  if x = 180 then Bogenwinkel := Round6(pi)
  else if x = 360 then Bogenwinkel := Round6(2 * pi)
  else Bogenwinkel := Round6(x / (180 / pi));
end;

function ArcAngle(x: real): real;
begin
  ArcAngle := Bogenwinkel(x);
end;

function GZDIV(a, b: real): real;
begin
  if round(b) = 0 then GZDIV := 0 else GZDIV := round(a) div round(b);
end;

function GZMOD(a, b: real): real;
begin
  if round(b) = 0 then GZMOD := 0 else GZMOD := round(a) mod round(b);
end;

function textvarlen(tv: real): real;
var n: integer;
begin
  n := WordOf(tv);
  textvarlen := 0;
  if IsTextVar(n) then textvarlen := length(textvararr[n].tvvartext);
end;

function textvarchar(tv, position: real): real;
var n, k: integer;
begin
  n := WordOf(tv);
  k := WordOf(position);
  textvarchar := 0;
  if IsTextVar(n) then
    if (k >= 1) and (k <= length(textvararr[n].tvvartext)) then
      textvarchar := ord(textvararr[n].tvvartext[k]);
end;

function GetPvarProz: real;
begin
  GetPvarProz := 1;
end;

procedure ProzessStart(p: real);
var n: integer;
begin
  n := WordOf(p);
  { only process 1 starts others, and none starts itself }
  if (n = proznr) or (proznr <> 1) then exit;
  if IsRunProzess(n) then
  begin
    prozessruns[n].neustart := 1;
    prozessruns[n].aktiv := 1;
  end;
end;

procedure ProcessStart(p: real);
begin
  ProzessStart(p);
end;

procedure ProzessEnde(p: real);
var n: integer;
begin
  n := WordOf(p);
  if IsRunProzess(n) then prozessruns[n].schritt := prozesse[n]^.schrittzahl;
end;

procedure ProcessEnd(p: real);
begin
  ProzessEnde(p);
end;

procedure SetProzVar(p, n, wert: real);
var pn, vn: integer;
begin
  pn := WordOf(p);
  vn := WordOf(n);
  if (pn >= 1) and (pn <= maxprozesszahl) and (vn >= 1) and (vn <= maxpvarzahl) then
    pvar^[pn, vn] := Round6(wert);
end;

procedure CopyTextVar(quelle, ziel: real);
var a, b: integer;
begin
  a := WordOf(quelle);
  b := WordOf(ziel);
  if IsTextVar(a) and IsTextVar(b) and (a <> b) then
    textvararr[b].tvvartext := textvararr[a].tvvartext;
end;

procedure CompTextVar(t1, t2: real; var gleich: real);
var a, b: integer;
begin
  a := WordOf(t1);
  b := WordOf(t2);
  gleich := 0;
  if IsTextVar(a) and IsTextVar(b) then
    if (a = b) or (textvararr[a].tvvartext = textvararr[b].tvvartext) then gleich := 1;
end;

{ the program's kind: 2 (slave) with the serial link, else 0 (standalone) }
function MasterSlave: real;
begin
  if serkommun <> 0 then MasterSlave := 2 else MasterSlave := 0;
end;

function Masteraktiv: real;
begin
  Masteraktiv := MasterIsActive;
end;

function Modemok: real;
begin
  Modemok := ModemIsOk;
end;

procedure Initmodem(var ok: real);
begin
  if ReinitModem then ok := 1 else ok := 0;
end;

{ the phone routines work on the slave's own phone (a phone link); the
  port argument names the line the program already has }
procedure InitHandy(pincode, port, test: real; var fehler: real);
var s: string;
    n: integer;
begin
  n := WordOf(pincode);
  str(n, s);
  while length(s) < 4 do s := '0' + s;   { a PIN keeps its four digits }
  if (n < 1) or (n > 9999) then fehler := 13 else fehler := PhoneInitAgain(s);
end;

procedure HandyRegstat(var status, fehler: real);
var r: integer;
begin
  status := 0;
  fehler := 13;
  if not PhoneReady then exit;
  r := PhoneRegistration;
  if r < 0 then fehler := 2
  else
  begin
    status := r;
    fehler := 0;
  end;
end;

procedure HandySigQual(var qual, qualerr, fehler: real);
var q, e: integer;
begin
  qual := 0;
  qualerr := 0;
  fehler := 13;
  if not PhoneReady then exit;
  if PhoneSignal(q, e) then
  begin
    qual := q;
    qualerr := e;
    fehler := 0;
  end
  else
    fehler := 2;
end;

procedure HandySendMess(telnr, message: real; var fehler: real);
var a, b: integer;
begin
  a := WordOf(telnr);
  b := WordOf(message);
  if not (IsTextVar(a) and IsTextVar(b)) then fehler := 19
  else fehler := PhoneSend(textvararr[a].tvvartext, textvararr[b].tvvartext);
end;

{ a routine that failed stops the process (the step engine reads the flag) }
procedure Failed(ok: boolean);
begin
  if ok or (projektparam.routinefehlerignorieren <> 0) then exit;
  routinefehler := 1;
  if sprungbereit <> 0 then
  begin
    sprungbereit := 0;
    longjmp(routinesprung, 1);
  end;
end;

{ the number of a storage process, as a word }
function SpNr(x: real): integer;
begin
  if x < 0 then SpNr := 0
  else if x > 65535 then SpNr := 0
  else SpNr := round(x);
end;

function SpDatDsZahl(n: real): real;
var ok: boolean;
begin
  SpDatDsZahl := SpRowCount(SpNr(n), ok);
  Failed(ok);
end;

procedure SpeichStart(n, pvarproznr: real);
var ok: boolean;
begin
  SpStart(SpNr(n), pvarproznr, ok);
  Failed(ok);
end;

procedure StorStart(n, pvarproznr: real);
begin
  SpeichStart(n, pvarproznr);
end;

procedure SpeichStop(n: real);
var ok: boolean;
begin
  SpStop(SpNr(n), ok);
  Failed(ok);
end;

procedure StorStop(n: real);
begin
  SpeichStop(n);
end;

procedure Speichern(n, history: real);
var ok: boolean;
    h: integer;
begin
  if history < 0 then h := 0 else if history > 255 then h := 255 else h := round(history);
  SpSpeichern(SpNr(n), h, ok);
  Failed(ok);
end;

procedure Store(n, history: real);
begin
  Speichern(n, history);
end;

procedure WriteSpBuff(n: real);
var ok: boolean;
begin
  SpWriteBuff(SpNr(n), ok);
  Failed(ok);
end;

procedure WriteStorBuff(n: real);
begin
  WriteSpBuff(n);
end;

procedure SpeichHistOn(n: real);
var ok: boolean;
begin
  SpHistOn(SpNr(n), ok);
  Failed(ok);
end;

procedure StorHistOn(n: real);
begin
  SpeichHistOn(n);
end;

procedure AktuLastDs(n: real);
var ok: boolean;
begin
  SpAktuLast(SpNr(n), ok);
  Failed(ok);
end;

procedure SpeichOpen(n, pvarproznr: real);
var ok: boolean;
begin
  SpOpen(SpNr(n), pvarproznr, ok);
  Failed(ok);
end;

procedure SpeichClose(n: real);
var ok: boolean;
begin
  SpClose(SpNr(n), ok);
  Failed(ok);
end;

{ a memory's number in a function, as a small integer }
function SmallOf(x: real): integer;
begin
  if x < -32768 then SmallOf := -32768
  else if x > 32767 then SmallOf := 32767
  else SmallOf := round(x);
end;

function MinProfilSelekt(m: real): real;
var n: integer;
begin
  n := SmallOf(m);
  MinProfilSelekt := 0;
  Failed(ProfilUsable(n));
  if ProfilUsable(n) then
    if profildefs[speicherprofil[n]].letzterds >= 0 then MinProfilSelekt := ProfilSelector(n, 0)
    else Failed(false);
end;

function MinProfileSelect(m: real): real;
begin
  MinProfileSelect := MinProfilSelekt(m);
end;

function MaxProfilSelekt(m: real): real;
var n: integer;
begin
  n := SmallOf(m);
  MaxProfilSelekt := 0;
  Failed(ProfilUsable(n));
  if ProfilUsable(n) then
    with profildefs[speicherprofil[n]] do
      if letzterds >= 0 then MaxProfilSelekt := ProfilSelector(n, letzterds)
      else Failed(false);
end;

function MaxProfileSelect(m: real): real;
begin
  MaxProfileSelect := MaxProfilSelekt(m);
end;

function ProfWertzahl(m: real): real;
var n: integer;
begin
  n := SmallOf(m);
  ProfWertzahl := 0;
  Failed(ProfilUsable(n));
  if ProfilUsable(n) then ProfWertzahl := profildefs[speicherprofil[n]].letzterds + 1;
end;

function ProfValues(m: real): real;
begin
  ProfValues := ProfWertzahl(m);
end;

function ProfilSelektor(m, r: real): real;
var n, row: integer;
begin
  n := SmallOf(m);
  row := SmallOf(r) - 1;
  ProfilSelektor := 0;
  Failed(ProfilUsable(n));
  if ProfilUsable(n) then
    if (row >= 0) and (row <= profildefs[speicherprofil[n]].letzterds) then
      ProfilSelektor := ProfilSelector(n, row)
    else
      Failed(false);
end;

function ProfileSelect(m, r: real): real;
begin
  ProfileSelect := ProfilSelektor(m, r);
end;

procedure ProfilLaden(p, m: real);
var pn, mn: integer;
begin
  pn := SpNr(p);
  mn := SpNr(m);
  Failed((pn >= 1) and (pn <= profilzahl) and (mn >= 1) and (mn <= maxprofilspeicher));
  if (pn >= 1) and (pn <= profilzahl) and (mn >= 1) and (mn <= maxprofilspeicher) then
    Failed(LoadProfil(aktprojektpfad, pn, mn));
end;

procedure ProfileLoad(p, m: real);
begin
  ProfilLaden(p, m);
end;

procedure Profilwert(m, x: real);
begin
  Failed(ApplyProfilWert(SpNr(m), x, false));
end;

procedure ProfileValue(m, x: real);
begin
  Profilwert(m, x);
end;

procedure Profilwertkl(m, x: real);
begin
  Failed(ApplyProfilWert(SpNr(m), x, true));
end;

procedure IncProfilSelect(m: real; var wert: real; abstand: real);
var n: integer;
    x: real;
begin
  n := SpNr(m);
  Failed(ProfilUsable(n));
  if not ProfilUsable(n) then exit;
  x := Round6(wert + abstand);
  wert := x;
  ApplyProfilWert(n, x, false);
end;

procedure IncProfileSelect(m: real; var wert: real; abstand: real);
begin
  IncProfilSelect(m, wert, abstand);
end;

procedure ProfilDsWert(m, dsnr: real);
var n, r: integer;
    selector: real;
begin
  n := SpNr(m);
  r := SmallOf(dsnr) - 1;
  if not ApplyProfilZeile(n, r, selector) then
  begin
    Failed(false);
    exit;
  end;
  if r > 255 then profilpos[n] := 255 else profilpos[n] := r;
end;

procedure ProfRecValue(m, dsnr: real);
begin
  ProfilDsWert(m, dsnr);
end;

{ the next (or previous) row of the memory's stepping into the variables }
procedure StepProfilPos(m: real; next: boolean; var pos, selektor: real);
var n: integer;
    s: real;
begin
  n := SpNr(m);
  if not ProfilUsable(n) then
  begin
    Failed(false);
    exit;
  end;
  if (next and (profilpos[n] >= profildefs[speicherprofil[n]].letzterds)) or
     ((not next) and (profilpos[n] = 0)) then
  begin
    Failed(false);
    exit;
  end;
  if next then inc(profilpos[n]) else dec(profilpos[n]);
  s := 0;
  ApplyProfilZeile(n, profilpos[n], s);
  pos := profilpos[n] + 1;
  selektor := Round6(s);
end;

procedure ProfNextPos(m: real; var pos, selektor: real);
begin
  StepProfilPos(m, true, pos, selektor);
end;

procedure NextProfilePos(m: real; var pos, selektor: real);
begin
  StepProfilPos(m, true, pos, selektor);
end;

procedure PrevProfilpos(m: real; var pos, selektor: real);
begin
  StepProfilPos(m, false, pos, selektor);
end;

procedure PrevProfilePos(m: real; var pos, selektor: real);
begin
  StepProfilPos(m, false, pos, selektor);
end;

procedure ProfSel2DsNr(m, selektor: real; var dsnr, exist: real);
var n, row: integer;
begin
  n := SpNr(m);
  if not ProfilUsable(n) then
  begin
    Failed(false);
    exit;
  end;
  row := ProfilIntervall(n, selektor);
  dsnr := row;
  exist := 0;
  if profildefs[speicherprofil[n]].letzterds >= 0 then
    if ProfilSelector(n, row) = selektor then exist := 1;
end;

procedure ProfDsNeu(m, selektor: real; var dsnr: real);
var pos: integer;
begin
  if StoreProfilZeile(SpNr(m), selektor, pos) then dsnr := pos + 1 else Failed(false);
end;

procedure ProfDsEinfuegen(m: real; var dsnr: real);
var n, r: integer;
begin
  n := SpNr(m);
  r := SmallOf(dsnr) - 1;
  if not ProfilUsable(n) then
  begin
    Failed(false);
    exit;
  end;
  if (r < 0) or (r > profildefs[speicherprofil[n]].letzterds + 1) then
  begin
    Failed(false);
    exit;
  end;
  if r <= profildefs[speicherprofil[n]].letzterds then
    if not InsertProfilZeileNach(n, r) then
    begin
      Failed(false);
      exit;
    end;
  dsnr := r + 1;
end;

procedure ProfRecInsert(m: real; var dsnr: real);
begin
  ProfDsEinfuegen(m, dsnr);
end;

procedure ProfDsAendern(m, dsnr: real);
begin
  Failed(UpdateProfilZeile(SpNr(m), SmallOf(dsnr) - 1));
end;

procedure ProfRecChange(m, dsnr: real);
begin
  ProfDsAendern(m, dsnr);
end;

procedure ProfDsLoeschen(m: real; var pos: real);
var n, r: integer;
    waslast: boolean;
begin
  n := SpNr(m);
  r := SmallOf(pos) - 1;
  waslast := ProfilUsable(n);
  if waslast then waslast := r = profildefs[speicherprofil[n]].letzterds;
  if not DeleteProfilZeile(n, r) then
  begin
    Failed(false);
    exit;
  end;
  if waslast then pos := r - 1;
end;

procedure ProfRecDelete(m: real; var pos: real);
begin
  ProfDsLoeschen(m, pos);
end;

procedure ProfilSpeichern(m: real);
begin
  Failed(SaveProfil(aktprojektpfad, SpNr(m)));
end;

procedure ProfileStore(m: real);
begin
  ProfilSpeichern(m);
end;

procedure ProfilName(m, tv: real);
var n, t: integer;
begin
  n := SpNr(m);
  t := WordOf(tv);
  if (not ProfilUsable(n)) or (not IsTextVar(t)) then
  begin
    Failed(false);
    exit;
  end;
  textvararr[t].tvvartext := profildefs[speicherprofil[n]].name;
end;

procedure ProfileName(m, tv: real);
begin
  ProfilName(m, tv);
end;

function Speicherart(n: real): real;
var ok: boolean;
begin
  Speicherart := SpArt(SpNr(n), ok);
  Failed(ok);
end;

function StorageKind(n: real): real;
begin
  StorageKind := Speicherart(n);
end;

{ "dauerhaft" keeps a change with the project: the target program keeps
  no project files, so the change lasts for the run }
procedure SpeichAbstand(n, abstand, dauerhaft: real);
var ok: boolean;
begin
  SpAbstand(SpNr(n), abstand, ok);
  Failed(ok);
end;

procedure StorDistance(n, abstand, dauerhaft: real);
begin
  SpeichAbstand(n, abstand, dauerhaft);
end;

procedure SetSpeichArt(n, art, abstand, usedef, dauerhaft: real);
var ok: boolean;
    a: longint;
begin
  if art < -2147483647.0 then a := -1
  else if art > 2147483647.0 then a := 2
  else a := round(art);
  if (a < 0) or (a > 1) then a := -1;
  SpSetArt(SpNr(n), a, abstand, round(usedef) <> 0, ok);
  Failed(ok);
end;

procedure SetStorKind(n, art, abstand, usedef, dauerhaft: real);
begin
  SetSpeichArt(n, art, abstand, usedef, dauerhaft);
end;

procedure SpDatenLaden(n, dsnr: real);
var ok: boolean;
    k: longint;
begin
  if dsnr < -2147483647.0 then k := -1
  else if dsnr > 2147483647.0 then k := 2147483647
  else k := round(dsnr);
  kyrspei.SpDatenLaden(SpNr(n), k, ok);
  Failed(ok);
end;

procedure SetSpeichVarZahl(n, anzahl, dauerhaft: real);
var ok: boolean;
    c: longint;
begin
  if anzahl < -32768 then c := -32768
  else if anzahl > 32767 then c := 32767
  else c := round(anzahl);
  SpSpaltenzahl(SpNr(n), c, ok);
  if not ok then
    if (SpNr(n) >= 1) and (SpNr(n) <= speicherzahl) and (c >= 0) and (c <= maxspeicherspalten) then
      writeln('Speicherprozess aktiv!! Spnr=', SpNr(n));
  Failed(ok);
end;

procedure SetStorVarCount(n, anzahl, dauerhaft: real);
begin
  SetSpeichVarZahl(n, anzahl, dauerhaft);
end;

procedure SpeichDateiname(n, tv, dauerhaft: real);
var ok: boolean;
    t: integer;
begin
  t := WordOf(tv);
  if not IsTextVar(t) then
  begin
    Failed(false);
    exit;
  end;
  SpSetName(SpNr(n), textvararr[t].tvvartext, ok);
  Failed(ok);
end;

procedure StorFileName(n, tv, dauerhaft: real);
begin
  SpeichDateiname(n, tv, dauerhaft);
end;

procedure GetSpeichDateiname(n, tv: real);
var t, k: integer;
begin
  t := WordOf(tv);
  k := SpNr(n);
  if (not IsTextVar(t)) or (k < 1) or (k > speicherzahl) then
  begin
    Failed(false);
    exit;
  end;
  textvararr[t].tvvartext := speicher[k].name;
end;


{ the message of Melden: shown in text mode, kept for the test form }
procedure Melden(art, tv: real);
var a, t: integer;
begin
  a := WordOf(art);
  t := WordOf(tv);
  if IsTextVar(t) then
  begin
    letztemeldung := textvararr[t].tvvartext;
    if (a <= 3) and (anzeigestumm = 0) then writeln(letztemeldung);
  end
  else
  begin
    letztemeldung := 'falsche Textvar';
    if anzeigestumm = 0 then writeln(letztemeldung);
  end;
  inc(meldungzahl);
  Failed(IsTextVar(t) and (art >= 0) and (art <= 5));
end;

procedure Report(art, tv: real);
begin
  Melden(art, tv);
end;

procedure AkustSignal(art: real);
begin
  if anzeigestumm = 0 then write(#7);
end;

{ the dummies }

function IOErrProzent(a1: real): real;
begin IOErrProzent := 0; end;

function IOErrPercent(a1: real): real;
begin IOErrPercent := 0; end;

function BetrBerFehler(a1: real): real;
begin BetrBerFehler := 0; end;

function WorkRangeError(a1: real): real;
begin WorkRangeError := 0; end;

function Ueberwachaktiv: real;
begin Ueberwachaktiv := 0; end;

procedure Frage(a1: real; var a2: real);
begin end;

procedure Question(a1: real; var a2: real);
begin end;

procedure SetGrafVar(a1: real; a2: real; a3: real);
begin end;

procedure SetGraphVar(a1: real; a2: real; a3: real);
begin end;

procedure SetGrafVarZahl(a1: real; a2: real);
begin end;

procedure SetGraphVarCount(a1: real; a2: real);
begin end;

procedure SetMonVar(a1: real; a2: real; a3: real);
begin end;

procedure SetMonVarZahl(a1: real; a2: real);
begin end;

procedure SetMonVarCount(a1: real; a2: real);
begin end;

procedure Protokoll(a1: real; a2: real);
begin end;

procedure Protokol(a1: real; a2: real);
begin end;

procedure ExecProzess(a1: real);
begin end;

procedure ExecProcess(a1: real);
begin end;

procedure ExecProzesschritt(a1: real; a2: real);
begin end;

procedure ExecProcessStep(a1: real; a2: real);
begin end;

procedure SetProzesschritt(a1: real; a2: real);
begin end;

procedure SetProcessStep(a1: real; a2: real);
begin end;

procedure Initdialogfelder;
begin end;

procedure Initdialogfields;
begin end;

procedure SetGrafVarVisib(a1: real; a2: real);
begin end;

procedure SetGraphVarVisib(a1: real; a2: real);
begin end;

procedure SpeichDateiAnmerk(a1: real; a2: real);
begin end;

procedure StorFileComment(a1: real; a2: real);
begin end;

procedure GetGrafVarZahl(var a1: real);
begin end;

procedure GetGraphVarCount(var a1: real);
begin end;

procedure AwFeldClear(a1: real; a2: real; a3: real);
begin end;

procedure SelFieldClear(a1: real; a2: real; a3: real);
begin end;

procedure AwFeldAdd(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure SelFieldAdd(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure AwFeldGet(a1: real; a2: real; a3: real; a4: real; var a5: real; var a6: real);
begin end;

procedure SelFieldGet(a1: real; a2: real; a3: real; a4: real; var a5: real; var a6: real);
begin end;

procedure ListFeldAdd(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure ListFieldAdd(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure ListFeldClear(a1: real; a2: real; a3: real);
begin end;

procedure ListFieldClear(a1: real; a2: real; a3: real);
begin end;

procedure ListFeldSub(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure ListFieldSub(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure Settextvar(a1: real; a2: real; a3: real; var a4: real);
begin end;

procedure FeldSichtbar(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure FieldVisib(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure FeldAktiv(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure FieldAktive(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure playmidi(a1: real; var a2: real; a3: real; a4: real; var a5: real);
begin end;

procedure AMouseLclickPos(var a1: real; var a2: real);
begin end;

procedure MouseLclickPos(var a1: real; var a2: real);
begin end;

procedure VElementProps(a1: real; var a2: real; var a3: real; var a4: real);
begin end;

procedure VElementMove(a1: real; a2: real; a3: real);
begin end;

procedure AMouseupPos(var a1: real; var a2: real);
begin end;

procedure MouseupPos(var a1: real; var a2: real);
begin end;

procedure Test(a1: real; a2: real; a3: real; a4: real; a5: real);
begin end;

procedure ExecProg(a1: real; a2: real; a3: real; var a4: real);
begin end;

procedure VElementCol(a1: real; a2: real);
begin end;

procedure VElementWinkel(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure VElementAngle(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure MousePos(var a1: real; var a2: real; var a3: real; var a4: real);
begin end;

procedure Get3dKoord(a1: real; a2: real; a3: real; var a4: real; var a5: real; var a6: real);
begin end;

procedure Get3dCoord(a1: real; a2: real; a3: real; var a4: real; var a5: real; var a6: real);
begin end;

procedure Messreihe(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
begin end;

procedure QuickMeas(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
begin end;

procedure AMouseRclickPos(var a1: real; var a2: real);
begin end;

procedure MouseRclickPos(var a1: real; var a2: real);
begin end;

procedure Bedfeldvisib(a1: real);
begin end;

procedure InpPanelVisib(a1: real);
begin end;

procedure SetPvarProz(a1: real);
begin end;

procedure SendStatusMail(a1: real; a2: real);
begin end;

procedure Copy2clipbrd(a1: real);
begin end;

procedure SetLeseParam(a1: real; a2: real; a3: real);
begin end;

procedure Setvoice(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure Speak(a1: real; a2: real);
begin end;

procedure Bodyexmove(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; var a8: real);
begin end;

procedure SetArmpos(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
begin end;

procedure SetBeinpos(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
begin end;

procedure SetMenschCol(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure SlConnect(var a1: real);
begin end;

procedure SlDisconnect(var a1: real);
begin end;

procedure SlStatus(var a1: real; var a2: real);
begin end;

procedure SLStartOstrelPrg(var a1: real);
begin end;

procedure SLProjectStart(var a1: real);
begin end;

procedure SLProjectEnd(var a1: real);
begin end;

procedure SlGetData(var a1: real);
begin end;

procedure SlSetValue(var a1: real; var a2: real);
begin end;

procedure SlStoreData(var a1: real);
begin end;

procedure SlGetMessage(var a1: real; var a2: real);
begin end;

procedure SlStoreMessage(a1: real);
begin end;

procedure Zeigmessdatei(a1: real; a2: real);
begin end;

procedure Getmesswert(a1: real; a2: real; a3: real; var a4: real);
begin end;

procedure SetBodypos(a1: real; a2: real; a3: real; a4: real; var a5: real);
begin end;

procedure Bodymove(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real; a8: real);
begin end;

procedure Setmoveart(a1: real; a2: real; a3: real);
begin end;

procedure HideAllPersons;
begin end;

procedure GrafikMonAktiv(a1: real; a2: real);
begin end;

procedure GetTxtfileString(a1: real; a2: real; a3: real);
begin end;

procedure GetTxtfileStrseq(a1: real; a2: real);
begin end;

procedure SetGrafPVarNr(a1: real);
begin end;

procedure playmidiwait(a1: real; a2: real; a3: real);
begin end;

procedure SetPVarDS(a1: real);
begin end;

procedure stage2physkoord(a1: real; a2: real; var a3: real; var a4: real);
begin end;

procedure Kamerazoom(a1: real; a2: real);
begin end;

procedure KameraMove(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure KameraLookat(a1: real; a2: real);
begin end;

procedure KameraPos(a1: real; a2: real; a3: real; a4: real; a5: real);
begin end;

procedure SetBeinSpreiz(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
begin end;

procedure SetArmSpreiz(a1: real; a2: real; a3: real; a4: real; a5: real; a6: real; a7: real);
begin end;

procedure KameraDreh(a1: real; a2: real; a3: real; a4: real);
begin end;

procedure RecordWav(a1: real; a2: real; var a3: real);
begin end;

procedure StopMidi(var a1: real);
begin end;

procedure playmidifiles(a1: real; a2: real);
begin end;

procedure PutTxtfileString(a1: real; a2: real);
begin end;

procedure ZEIGSPDAT2D(a1: real; a2: real; a3: real);
begin end;

end.
