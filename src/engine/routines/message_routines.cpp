// Message, question, protocol and signal routines: Melden, Frage, Protokoll,
// AkustSignal, Initdialogfelder and Test.
//
// Texts come from text variables (their display texts); a text variable
// number is the argument rounded to 0..65535. Lines for the run protocol go
// through the model's protocol, which also appends them to the protocol
// file while the project asks for that file.

#include <algorithm>
#include <string>

#include "engine/routines/question_dialogs.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/program/program_clock.h"
#include "project/run/system_variables.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum MessageProcedure : int {
    prMelden = 7,
    prFrage = 8,
    prProtokoll = 26,
    prAkustSignal = 41,
    prInitdialogfelder = 44,
    prTest = 80,
};

constexpr int kMaxMeldeart = 5;
constexpr int kTestValues = 4;
constexpr std::size_t kQuestionTextLength = 40;
// The standard voices: record 1 the female, record 2 the male speaker.
constexpr std::size_t kFemaleVoice = 0;
constexpr std::size_t kMaleVoice = 1;
constexpr Extended kDialogCounterWrap = 65535;

bool LogMessages(const ProjectModel& m) {
    return m.param.meldungenProtokollieren != 0;
}

// Melden(Meldeart, Meldetext): the text is put out even when the call fails.
void Melden(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    const bool speechOn = IsSpeechOutputActive(c);
    const int art = WordArg(block, 1);
    const int t = WordArg(block, 2);
    ok = art <= kMaxMeldeart && CheckTextVarNr(m, t);
    const std::string text = CheckTextVarNr(m, t) ? TextVarDisplayText(c, t) : "falsche Textvar";
    if (LogMessages(m)) m.protokoll.AddProtokollLine(text);
    switch (art) {
        case 0: ShowMeldung(text); break;
        case 1: ShowWarning(nullptr, text); break;
        case 2: ShowFehlerMeldung(text); break;
        case 4:
        case 5:
            if (speechOn && c.targets.speech != nullptr) {
                const TSprecherRec& voice =
                    c.targets.speechState.standard[art == 4 ? kMaleVoice : kFemaleVoice];
                c.targets.speech->SpeakOrQueue(voice.voice, voice.pitch, voice.speed, text);
            }
            break;
        default: ShowMessageText(text); break;
    }
    if (!ok) d.ProtocolParamError(false, prMelden, std::to_string(art) + "," + std::to_string(t));
}

bool IsTextAnswerKind(TValueDisplayKind k) {
    return k >= kKindDate && k <= kKindMsecZeit;
}

// Asks until an answer within the limits is given; false when the operator
// cancels.
bool AskAnswer(IQuestionDialogs& dialogs, const std::string& question, TValueDisplayKind k,
               Extended lower, Extended upper, Extended& answer) {
    for (;;) {
        if (IsTextAnswerKind(k)) {
            std::string text = ValueToStrTrim(k, answer);
            if (!dialogs.AskTextInput("Wert " + question, question, text, kQuestionTextLength))
                return false;
            bool valid = false;
            const Extended v = StrToValueByKind(k, ClipText(text, kQuestionTextLength), valid)
                                   .ToExtended();
            if (valid && lower <= v && v <= upper) {
                answer = v;
                return true;
            }
        } else {
            Extended v = answer;
            const std::string caption = ClipText("Wert von " + question + " eingeben", kMaxShortStr);
            if (!dialogs.AskRealValue(caption, question, v, lower, upper,
                                      DefaultNumberFormat.decimals))
                return false;
            if (lower <= v && v <= upper) {
                answer = v;
                return true;
            }
        }
    }
}

// Frage(Fragetext, Antwort): the answer goes into Antwort. A cancelled
// question, limits that no value can meet and a program without input
// dialogs fail the call and leave Antwort as it was.
void Frage(SysRoutineDispatcher& d, RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    const BusyScope busy;
    const int t = WordArg(block, 1);
    const std::string question =
        CheckTextVarNr(m, t) ? TextVarDisplayText(c, t) : "Falsche Textvariable";
    const int cls = ArgClass(block, 2);
    const int n = ArgNumber(block, 2);
    TValueDisplayKind k = kKindValue;
    if (!GetVarTypeCode(m, cls, n, k)) k = kKindValue;
    Extended answer = ArgValue(block, 2);

    if (k == kKindBoolean) {
        answer = AskYesNo(question) ? 1 : 0;
    } else {
        Extended lower = 0;
        Extended upper = 0;
        GetVariableLimits(m, cls, n, lower, upper);
        IQuestionDialogs* dialogs = QuestionDialogs();
        const auto fail = [&](std::string_view why) {
            ok = false;
            d.ProtocolRoutineError(false, prFrage, why);
        };
        if (lower > upper) return fail("untere Grenze über oberer Grenze:"_cp + question);
        if (dialogs == nullptr) return fail("kein Eingabedialog vorhanden"_cp);
        if (!AskAnswer(*dialogs, question, k, lower, upper, answer))
            return fail("Eingabe abgebrochen:" + question);
    }
    SetArgValue(block, 2, answer);

    if (LogMessages(m)) {
        const std::string answerText =
            k == kKindBoolean ? (answer != 0 ? "JA" : "NEIN") : ValueToStrTrim(k, answer);
        m.protokoll.AddProtokollLine(ClipText(GetDateTimeText() + " " + question + " Eingabe:" +
                                                  answerText + "->" + GetOperandText(m, cls, n),
                                              kMaxShortStr));
    }
}

// Protokoll(Speichern, Protokollt): Speichern does not change where the line
// goes.
void Protokoll(RoutineContext& c, TSysParamBlock& block, bool& ok) {
    ProjectModel& m = c.model;
    const int t = WordArg(block, 2);
    ok = CheckTextVarNr(m, t);
    if (!ok) return;
    m.protokoll.AddProtokollLine(
        ClipText(GetDateTimeText() + " " + TextVarDisplayText(c, t), kMaxShortStr));
}

// Test(Anz, Var1..Var4): "Test:" and up to four values, each followed by a
// blank.
void Test(RoutineContext& c, TSysParamBlock& block) {
    ProjectModel& m = c.model;
    const int count = std::min<int>(WordArg(block, 1), kTestValues);
    std::string text = "Test:";
    for (int k = 2; k <= count + 1; ++k) {
        AppendValueWithUnit(m, ArgClass(block, k), ArgNumber(block, k), text, ArgValue(block, k));
        text = ClipText(text + " ", kMaxShortStr);
    }
    ShowMessageText(text);
    m.protokoll.AddProtokollLine(text);
}

void AkustSignal(RoutineContext& c) {
    const std::string sound = c.signalSound ? c.signalSound() : std::string();
    if (sound.empty()) {
        SystemBeep();
        return;
    }
    bool isWav = false;
    PlayWaveFile(nullptr, -1, sound, isWav);
}

// The interface notices the change after the cycle and sets the input
// fields from their variables again.
void Initdialogfelder(ProjectModel& m) {
    TReal6 value;
    if (!GetSysVarValue(m, kSysVarInitDialogElements, value)) return;
    const Extended v = value.ToExtended();
    SetSysVarValue(m, kSysVarInitDialogElements, TReal6::From(v >= kDialogCounterWrap ? 0 : v + 1));
}

}  // namespace

void RegisterMessageRoutines(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterProcedure(prMelden, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            Melden(d, c, block, ok);
                        }));
    d.RegisterProcedure(prFrage, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
                            Frage(d, c, block, ok);
                        }));
    d.RegisterProcedure(prProtokoll, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            Protokoll(c, block, ok);
                        }));
    d.RegisterProcedure(prTest, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            Test(c, block);
                        }));
    d.RegisterProcedure(prAkustSignal,
                        GuardedProcedure([&c](TSysParamBlock&, bool&) { AkustSignal(c); }));
    d.RegisterProcedure(prInitdialogfelder, GuardedProcedure([&c](TSysParamBlock&, bool&) {
                            Initdialogfelder(c.model);
                        }));
}

}  // namespace valdoran
