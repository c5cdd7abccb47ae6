{ Valdoran run-time kit: the types and codes of the link to the master:
  the command frame opened by the byte 245, the one-byte result codes the
  slave answers with, and the command codes it knows. }
unit vxcomtyp;

interface

const
  kFrameStart = 245;
  kComVersion = 5;
  kFileBlock = 1000;

  { result codes (TComError) }
  kComOk = 0;
  kComNotAvailable = 1;
  kComTimeout = 2;
  kComWordRepeat = 5;
  kComRecFileNotCreated = 7;
  kComSendFileMissing = 8;
  kComStartEcho = 9;
  kComEcho = 10;
  kComFileMissing = 12;
  kComUnknownCommand = 14;
  kComWrongPassword = 15;
  kComNotExecutable = 16;
  kComWrongParameter = 19;
  kComProjectActive = 20;
  kComPathNotCreated = 21;
  kComWriteFailed = 30;
  kComChecksum = 40;
  kComIllegalRec = 41;
  kComSafeEndMark = 42;
  kComBlockTooLong = 43;
  kComSafeBlockNumber = 44;
  kComSafeChecksum = 45;
  kComSafeLength = 46;

  { command codes of the master }
  cmdUploadSafe = 10;
  cmdMonitorValues = 20;
  cmdSetValue = 21;
  cmdStatus = 22;
  cmdComVars = 23;
  cmdPassword = 32;
  cmdRecords = 34;
  cmdUploadHandshake = 41;
  cmdRecordCount = 43;
  cmdDeleteMessdatei = 44;
  cmdDeleteFile = 45;
  cmdCtlExit = 47;
  cmdUploadFast = 48;
  cmdProgExit = 49;
  cmdMessdateiInfo = 50;
  cmdProjectStart = 51;
  cmdProjectEnd = 52;
  cmdProjectAbort = 53;
  cmdStartProgram = 54;
  cmdUploadProfile = 56;
  cmdAutostart = 57;
  cmdSetProgramName = 58;
  cmdCheckFile = 59;
  cmdGetProgramName = 61;
  cmdEmergencyNumber = 66;
  cmdStandardComParam = 67;
  cmdGetTime = 68;
  cmdSetTime = 69;
  cmdDirectory = 70;
  cmdDeleteFiles = 71;
  cmdDownload = 72;
  cmdDeleteProtocol = 73;
  { the master's probe for the block check (param1: 1 CRC-32, 0 the
    checksum); an older slave refuses it as unknown }
  cmdBlockCheck = 80;

type
  TComError = byte;
  TSlaveFrame = record
    command: byte;
    param1, param2: word;
    extra: byte;
  end;

implementation

end.
