// Speech and sound routines: texts read aloud with the voices of the cast,
// the standard voices of spoken messages, the speech engine choice, voice
// recognition, playing and recording sound files, and the screenplay engine
// line by line.
//
// Voice (person) numbers are the arguments rounded to 0..65535, valid from
// 1 to 50. Speech goes through the speech output, sounds through the media
// player and the screenplay through the scene; a routine whose service is
// absent fails (SpeakStatus gives 2, the engine's "no engine" state).

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/routines/person_speech.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/media.h"
#include "foundation/messages/message_pump.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/captions.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "project/records/record_defaults.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// Binds the speech, sound and screenplay routines to their numbers and passes their checked
// arguments to the speech output, the recognition, the media player or the scene. The voice
// settings written to a person's record are read again when that person speaks. Sounds share one
// remembered status variable, which is set to 1 at the start and back to 0 by a callback at the
// end. The screenplay keeps its state in the scene: a start opens it, later calls advance it step
// by step, and an end stops it.
enum SpeechFunction : int {
    fnSprachSteuAktiv = 43,
    fnSpeaklang = 45,
    fnGetSpeechPar = 50,
    fnSprachErkennOK = 51,
    fnSpeakStatus = 52,
};

// Each value is the number passed to RegisterProcedure for its handler; the functions above go
// through RegisterFunction instead.
enum SpeechProcedure : int {
    prPlaymidi = 69,
    prSetLeseParam = 99,
    prSetvoice = 100,
    prSpeak = 101,
    prSpeaktext = 128,
    prStartSpeakText = 129,
    prSetspeaker = 130,
    prEnabSpeakText = 136,
    prSetPlaySpeed = 137,
    prSetSprachSteu = 139,
    prPlaymidiwait = 150,
    prSetSpeechPar = 159,
    prEndSpeakText = 160,
    prSprachErkennStatus = 165,
    prRecordWav = 171,
    prStopMidi = 172,
    prPlaymidifiles = 190,
};

// Limit for a path after the project folder has been put in front; absolute names are not clipped
// to it.
constexpr std::size_t kPathCapacity = 255;

// Both ends are included. Voice numbers are cast numbers, so the limit is the same as the size of
// the cast.
bool IsVoiceNr(int v) {
    return v >= 1 && v <= static_cast<int>(kMaxCast);
}

// Null stands for two cases, no cast or a number outside 1 to 50, and the callers treat both as
// nothing to do.
TPersonRec* Person(RoutineContext& c, int v) {
    return c.targets.cast != nullptr && IsVoiceNr(v) ? c.targets.cast->Person(v) : nullptr;
}

// A relative name completed with the project folder.
std::string InProjektFolder(const RoutineContext& c, const std::string& name) {
    if (IsAbsolutePath(name)) return name;
    // A backslash is added only when the folder has none at its end, and none is added to an empty
    // folder, which leaves the name relative. Folder C:\Show and name ton.wav give
    // C:\Show\ton.wav.
    std::string folder = c.fileNames.Name(pfFolder);
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return ClipText(folder + name, kPathCapacity);
}

}  // namespace

// Holds whether speech output was active at the last accepted speak call. It lies outside the
// unnamed namespace, so other source files can refer to it.
bool SceneSpeechFlag = false;

// Stores the text in the person's record and speaks it if the kind, the settings and the service
// allow. The text is kept even when nothing is said.
void SpeakPersonText(RoutineContext& c, int kind, int voice, const std::string& text,
                     bool& speechOn) {
    // Set before the first return, so the caller's flag is valid even for an unknown person. It
    // tells whether output is switched on, not whether this text was spoken.
    speechOn = IsSpeechOutputActive(c);
    TPersonRec* p = Person(c, voice);
    if (p == nullptr) return;
    p->speechText = text;
    if (kind != kSpeakKindPerson || !speechOn || c.targets.speech == nullptr) return;
    // Voice, pitch and speed come from the person's record at this moment, so a later setvoice
    // does not alter the values passed here.
    c.targets.speech->SpeakOrQueue(p->voice, p->pitch, p->speed, text);
}

namespace {

// The setvoice handler changes one person's record, which the speak handler uses, while
// setLeseParam changes the two standard voices kept in the speech state.
void RegisterVoices(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    d.RegisterProcedure(prSpeak, GuardedProcedure([&c, &t](TSysParamBlock& block, bool& ok) {
                            const int v = WordArg(block, 1);
                            const int text = WordArg(block, 2);
                            // Both arguments must be valid before anything is stored or spoken; a
                            // wrong text number fails even if the voice exists.
                            ok = IsTextVarValid(c.model, text) && IsVoiceNr(v);
                            if (!ok) return;
                            // Fails only on its arguments: without a cast or a
                            // speech output nothing is said.
                            SpeakPersonText(c, kSpeakKindPerson, v, TextVarDisplayText(c, text),
                                            SceneSpeechFlag);
                        }));
    d.RegisterFunction(fnSpeakStatus, GuardedFunction([&c, &t](TSysParamBlock&, bool&) {
                           // The switch is tested before the service: output switched off gives 0
                           // whether or not a speech service exists, and the value 2 for a missing
                           // one appears only while output is on.
                           if (!IsSpeechOutputActive(c)) return Extended(0);
                           return Extended(t.speech ? t.speech->GetSpeechStatus() : 2);
                       }));
    d.RegisterProcedure(prSetvoice, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            const int g = WordArg(block, 2);
                            const int p = WordArg(block, 3);
                            const int s = WordArg(block, 4);
                            TPersonRec* person = Person(c, WordArg(block, 1));
                            // One bad value rejects the whole call without a failure. Gender must
                            // be 0 or 1, pitch and speed 0 to 100, so a pitch of 120 leaves gender
                            // and speed unchanged as well.
                            if (person == nullptr || g >= 2 || p > 100 || s > 100) return;
                            person->gender = static_cast<std::uint8_t>(g);
                            person->pitch = static_cast<std::uint16_t>(p);
                            person->speed = static_cast<std::uint16_t>(s);
                        }));
    d.RegisterProcedure(prSetLeseParam, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            const int g = WordArg(block, 1);
                            const int p = WordArg(block, 2);
                            const int s = WordArg(block, 3);
                            // Must come before the record is chosen, because g is the index into
                            // the standard voices.
                            if (g >= 2) return;
                            // Stored one higher than the argument, as 1 or 2.
                            t.speechState.speakerKind = static_cast<std::uint8_t>(g + 1);
                            TSprecherRec& rec = t.speechState.standard[static_cast<std::size_t>(g)];
                            // Pitch and speed are tested separately, unlike in setvoice. Arguments
                            // 1, 150, 40 set the speaker kind to 2 and the speed to 40 but leave
                            // the pitch alone.
                            if (p <= 100) rec.pitch = static_cast<std::int16_t>(p);
                            if (s <= 100) rec.speed = static_cast<std::int16_t>(s);
                        }));
}

// The choice of engine lives in two settings bytes, output on and engine, which setSpeechPar
// writes and the two query functions read back.
void RegisterEngine(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    d.RegisterProcedure(prSetSpeechPar, GuardedProcedure([&c, &t](TSysParamBlock& block, bool&) {
                            // While this setting is 0 the routine has no effect. Argument 0 sets
                            // it to 0 itself, so later calls with 1 or 2 return here until
                            // something else raises it again.
                            if (c.model.param.verbaleSteuerung == 0) return;
                            const int a = WordArg(block, 1);
                            if (a == 0) {
                                c.model.param.verbaleSteuerung = 0;
                                return;
                            }
                            // References into the settings: the assignments below change the
                            // stored settings and not local copies.
                            std::uint8_t& on = SpeechOutputByte(c);
                            std::uint8_t& engine = SpeechEngineByte(c);
                            // Argument 1 selects engine byte 1, and any other value that gets this
                            // far selects 0.
                            const std::uint8_t newEngine = a == 1 ? 1 : 0;
                            // Repeating the current choice requests no new initialisation, so a
                            // program may call this in every cycle without restarting the engine.
                            if (on == 1 && engine == newEngine) return;
                            on = 1;
                            engine = newEngine;
                            // Raised only after both bytes hold the new choice, so whoever serves
                            // the request reads the right engine. Messages are then handled before
                            // the routine returns.
                            t.speechState.reinitRequest = true;
                            HandleMessage();
                            ProcessPendingMessages();
                            HandleMessage();
                        }));
    d.RegisterFunction(fnGetSpeechPar, GuardedFunction([&c](TSysParamBlock&, bool&) {
                           // Gives back the argument numbering of setSpeechPar: 0 for off, 1 for
                           // engine byte 1 and 2 for engine byte 0.
                           if (!IsSpeechOutputActive(c)) return Extended(0);
                           return Extended(SpeechEngineByte(c) != 0 ? 1 : 2);
                       }));
    // The engine choice byte of the program settings as it is (1 after
    // SetSpeechPar(1), 0 after SetSpeechPar(2)); needs no speech service.
    d.RegisterFunction(fnSpeaklang, GuardedFunction([&c](TSysParamBlock&, bool&) {
                           return Extended(SpeechEngineByte(c));
                       }));
    d.RegisterProcedure(prSetSprachSteu, GuardedProcedure([&t](TSysParamBlock& block, bool&) {
                            // The control may still be on its way.
                            if (t.recognition == nullptr) {
                                // Handling the waiting messages gives the recognition a chance to
                                // appear. The pointer is read through the shared targets, so the
                                // second test sees one set in the meantime.
                                ProcessPendingMessages();
                                HandleMessage();
                            }
                            if (t.recognition == nullptr) return;
                            // Any value from 1 up starts listening and 0 stops it.
                            if (WordArg(block, 1) > 0)
                                t.recognition->StartVoiceRecognition();
                            else
                                t.recognition->StopVoiceRecognition();
                        }));
    d.RegisterFunction(fnSprachSteuAktiv, GuardedFunction([&t](TSysParamBlock&, bool&) {
                           // Without a recognition service the answer is 0, the same as for one
                           // that is not listening.
                           return Extended(t.recognition && t.recognition->Listening() ? 1 : 0);
                       }));
    d.RegisterFunction(fnSprachErkennOK, GuardedFunction([&t](TSysParamBlock&, bool&) {
                           return Extended(t.speechState.recognitionReady);
                       }));
    d.RegisterProcedure(prSprachErkennStatus,
                        GuardedProcedure([&c, &t](TSysParamBlock& block, bool&) {
                            // Status and action are returned before the text number is checked, so
                            // they arrive even when argument 3 names no valid text variable.
                            SetArgValue(block, 1, t.speechState.recognitionStatus);
                            SetArgValue(block, 2, t.speechState.recognitionAction);
                            const int n = WordArg(block, 3);
                            if (!IsTextVarValid(c.model, n)) return;
                            TTextVarRec& tv = c.model.textvars[static_cast<std::size_t>(n)];
                            // The last command replaces the whole text of the variable; the speech
                            // state keeps its own copy, so asking again returns the same command
                            // until a new one arrives.
                            tv.text = t.speechState.lastCommand.view();
                            tv.refCount = 0;
                        }));
}

// The status variable (argument k) is valid for its class.
bool StatusVarValid(const RoutineContext& c, const TSysParamBlock& block, int k) {
    // Argument k counts from 1 and the arrays from 0. The check matters because the variable is
    // written at the start and again at the end of the sound.
    return IsOperandNrValid(c.model, block.classes[k - 1], block.numbers[k - 1]);
}

// Playmidi and recordWav share the remembered status variable in the media state. The other
// routines here neither set nor clear it.
void RegisterSounds(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    // The remembered status variable becomes 0 when playing or recording ends.
    const auto onEnd = [&c, &t] {
        // The outer call copies the class and number remembered at that moment, so it must run
        // after they have been set. When the sound ends, the inner function compares the copy with
        // what is remembered then: if another sound with a different variable has been started
        // since, it writes nothing.
        return [&c, &t, cls = t.mediaState.statusClass, n = t.mediaState.statusNumber] {
            if (t.mediaState.statusClass == cls && t.mediaState.statusNumber == n)
                SetOperandValueAt(c.model, cls, n, TReal6::From(0));
        };
    };
    // Without a scene the line is dropped, so a failing sound needs no scene to report its failure
    // through ok.
    const auto sceneLog = [&t](const std::string& line) {
        if (t.scene != nullptr) t.scene->WriteSceneLogLine(line);
    };
    // The message depends on the media state's setting; the failure itself is reported through ok
    // either way.
    const auto notFound = [&t](const std::string& name) {
        if (t.mediaState.messages) ShowMessageText(name + " not found");
    };
    d.RegisterProcedure(
        prPlaymidi,
        GuardedProcedure([&d, &c, &t, onEnd, sceneLog, notFound](TSysParamBlock& block, bool& ok) {
            const int tv = WordArg(block, 1);
            ok = IsTextVarValid(c.model, tv) && StatusVarValid(c, block, 2);
            std::string name;
            // While MediaFlags is not 0 a valid call succeeds without playing, and its status
            // variable is left untouched.
            if (ok && MediaFlags == 0) {
                // Leaves the handler at once, so a missing player adds no line to the scene log at
                // the end.
                if (t.media == nullptr)
                    return FailServiceAbsent(d, false, prPlaymidi, kMediaAbsent, ok);
                name = InProjektFolder(c, TextVarDisplayText(c, tv));
                ok = FileExists(name);
                if (ok) {
                    // The variable has to be remembered before onEnd() is called below, since that
                    // call copies it.
                    t.mediaState.statusClass = ArgClass(block, 2);
                    t.mediaState.statusNumber = block.numbers[1];
                    // Set to 1 before the player starts. If the sound ended at once, setting it
                    // afterwards would overwrite the 0 written by the callback.
                    SetArgValue(block, 2, 1);
                    t.media->PlayMediaFileNotify(name, RealToLong(ArgValue(block, 3)),
                                                 RealToLong(ArgValue(block, 4)), onEnd());
                } else {
                    notFound(name);
                }
            }
            // The name is still empty when an argument was invalid, so the log line then ends
            // after the routine's name; a missing file is logged with its full name.
            if (!ok) sceneLog("Fehler playmidi1 " + name);
        }));
    d.RegisterProcedure(
        prPlaymidiwait,
        GuardedProcedure([&d, &c, &t, sceneLog, notFound](TSysParamBlock& block, bool& ok) {
            // Unlike playmidi this has no status variable, does not look at MediaFlags and uses
            // the name as it stands, without adding the project folder.
            const int tv = WordArg(block, 1);
            ok = IsTextVarValid(c.model, tv);
            std::string name;
            if (ok) {
                if (t.media == nullptr)
                    return FailServiceAbsent(d, false, prPlaymidiwait, kMediaAbsent, ok);
                name = TextVarDisplayText(c, tv);
                ok = FileExists(name);
                if (ok)
                    t.media->PlayMediaFile(name, RealToLong(ArgValue(block, 2)),
                                           RealToLong(ArgValue(block, 3)));
                else
                    notFound(name);
            }
            // The 2 in the text tells this routine's failures from those of playmidi, which log a
            // 1.
            if (!ok) sceneLog("Fehler playmidi2 " + name);
        }));
    d.RegisterProcedure(prPlaymidifiles,
                        GuardedProcedure([&d, &c, &t](TSysParamBlock& block, bool& ok) {
                            const int tv = WordArg(block, 1);
                            ok = IsTextVarValid(c.model, tv);
                            if (!ok) return;
                            if (t.media == nullptr)
                                return FailServiceAbsent(d, false, prPlaymidifiles, kMediaAbsent,
                                                         ok);
                            // The text is passed on whole, without a test for existing files, so a
                            // missing sound file does not make ok false here.
                            t.media->PlayWavPhrase("", TextVarDisplayText(c, tv));
                        }));
    d.RegisterProcedure(
        prRecordWav, GuardedProcedure([&d, &c, &t, onEnd](TSysParamBlock& block, bool& ok) {
            const int tv = WordArg(block, 1);
            ok = IsTextVarValid(c.model, tv) && StatusVarValid(c, block, 3);
            // The two conditions end differently: a wrong argument leaves ok false, while
            // MediaFlags set returns with ok true and nothing recorded.
            if (!ok || MediaFlags != 0) return;
            if (t.media == nullptr) return FailServiceAbsent(d, false, prRecordWav, kMediaAbsent, ok);
            const std::string name = InProjektFolder(c, TextVarDisplayText(c, tv));
            // Same order as in playmidi: remember the variable, set it to 1, then start with the
            // callback that clears it.
            t.mediaState.statusClass = ArgClass(block, 3);
            t.mediaState.statusNumber = block.numbers[2];
            SetArgValue(block, 3, 1);
            // The length in argument 2 is multiplied by 1000, so 5 becomes 5000. The largest
            // argument gives 65535000, which fits into 32 bits. The file need not exist yet, so
            // its name is not tested.
            t.media->RecordMediaFileNotify(
                name, static_cast<std::uint32_t>(WordArg(block, 2)) * 1000u, onEnd());
        }));
    d.RegisterProcedure(prStopMidi, GuardedProcedure([&t](TSysParamBlock&, bool&) {
                            // Never fails: without a player nothing plays.
                            if (t.media != nullptr && t.media->PlayerExists()) t.media->StopMediaPlayer(true);
                        }));
}

// The lines of a text file; 0 when it cannot be read (an empty file that
// exists counts 1).
std::int32_t CountLines(const std::string& name) {
    // The name goes through MapPath first, since it may be written with backslashes and a drive
    // that the running system does not use.
    std::ifstream in(MapPath(name));
    if (!in) return 0;
    std::int32_t n = 0;
    std::string line;
    while (std::getline(in, line)) ++n;
    // Keeps 0 free for a file that cannot be opened, because the start of a screenplay takes 0 as
    // not found. A last line without a line end is counted too, so two lines give 2 with or
    // without it.
    return std::max<std::int32_t>(n, 1);
}

// The handlers share the state returned by Drehbuch(), so speaker and line set by one are seen by
// the next. StartSpeakText must come first, then speaktext is called once per step, and
// EndSpeakText closes the play.
void RegisterScreenplay(SysRoutineDispatcher& d, RoutineContext& c) {
    RoutineTargets& t = c.targets;
    // The screenplay routines never fail: without a scene they do nothing.
    const auto scene = [&t](bool, int, bool&) -> ISceneService* { return t.scene; };
    d.RegisterProcedure(
        prStartSpeakText, GuardedProcedure([&c, scene](TSysParamBlock& block, bool& ok) {
            ISceneService* s = scene(false, prStartSpeakText, ok);
            if (s == nullptr) return;
            // A play still running is stopped before its state is cleared. From here on open is
            // false, so every failure below ends with 0 in argument 3.
            s->StopDrehbuch();
            TDrehbuchState& db = s->Drehbuch();
            db.open = false;
            db.lineCount = 0;
            const int tv = WordArg(block, 1);
            if (IsTextVarValid(c.model, tv)) {
                std::string name = TextVarDisplayText(c, tv);
                std::uint8_t akt = 0;
                // The act number is taken from digits in the name. If they do not convert to a
                // byte, this is only logged: db.akt keeps its earlier value and the start goes on.
                if (StrToByteOk(ClipText(FirstDigitRun(name, 1), 20), akt))
                    db.akt = akt;
                else
                    c.model.protokoll.AddProtokollLine("Datei " + name + " aktnrfehler");
                // The name is tried as given and only then inside the project folder. The name
                // that could be read is the one stored and started below.
                db.lineCount = CountLines(name);
                if (db.lineCount == 0) {
                    name = InProjektFolder(c, name);
                    db.lineCount = CountLines(name);
                }
                if (db.lineCount == 0)
                    c.model.protokoll.AddProtokollLine("Datei " + name + " gelesen:" +
                                                       BoolToYesNoStr(false));
                if (db.lineCount > 0) {
                    // Reached only with a readable file, so a wrong name leaves the scene's flags
                    // as they were.
                    s->ClearSceneFlags();
                    db.fileName = name;
                    db.line = 0;
                    if (!s->StartDrehbuch(name, 0)) {
                        c.model.protokoll.AddProtokollLine(
                            "Datei " + name + " geöffnet:"_cp + BoolToYesNoStr(false) + " 0");
                    } else {
                        // Scene state and cast flags are reset only after a successful start, so a
                        // failed one does not clear them.
                        s->ResetSceneState();
                        if (c.targets.cast != nullptr) ClearCastFlags(*c.targets.cast);
                        db.line = 0;
                    }
                }
            }
            // This handler never sets open to true itself. A 1 therefore means that the scene
            // opened the play during the calls above.
            SetArgValue(block, 3, db.open ? 1 : 0);
        }));
    d.RegisterProcedure(prSpeaktext, GuardedProcedure([scene](TSysParamBlock& block, bool& ok) {
                            ISceneService* s = scene(false, prSpeaktext, ok);
                            if (s == nullptr) return;
                            bool lineRead = false;
                            // One call makes one step. The interface demands lineRead, but its
                            // value plays no part in the result.
                            const bool stepped = s->TickDrehbuch(lineRead);
                            // Needs both a successful step and a play that is still open, so the
                            // step that closes the play already reports 0. Arguments 1 and 4
                            // receive the same value.
                            const int r = stepped && s->Drehbuch().open ? 1 : 0;
                            SetArgValue(block, 1, r);
                            SetArgValue(block, 4, r);
                            // Speaker and line are returned even when the step failed, and then
                            // show the state as it stands.
                            SetArgValue(block, 2, s->Drehbuch().speaker);
                            SetArgValue(block, 3, s->Drehbuch().line);
                        }));
    d.RegisterProcedure(prEndSpeakText, GuardedProcedure([scene](TSysParamBlock&, bool& ok) {
                            ISceneService* s = scene(false, prEndSpeakText, ok);
                            if (s == nullptr) return;
                            // Stops the play before hiding the persons. Speaker and line are not
                            // reset by this handler.
                            s->StopDrehbuch();
                            s->HideAllPersons();
                        }));
    d.RegisterProcedure(prSetPlaySpeed, GuardedProcedure([scene](TSysParamBlock& block, bool& ok) {
                            ISceneService* s = scene(false, prSetPlaySpeed, ok);
                            if (s == nullptr) return;
                            // The argument is a percentage: 50 becomes 0.5. Factors above 0.1 and
                            // up to 1 are accepted, while 5 or 120 leave the speed unchanged
                            // without a failure.
                            const Extended f = ArgValue(block, 1) / 100;
                            if (f > 0.1L && f <= 1.0L) s->SetDrehbuchSpeed(f);
                        }));
    d.RegisterProcedure(prSetspeaker, GuardedProcedure([scene](TSysParamBlock& block, bool& ok) {
                            ISceneService* s = scene(false, prSetspeaker, ok);
                            const int v = WordArg(block, 1);
                            // The number ends up in the shared state, where speaktext reads it for
                            // argument 2. Numbers outside 1 to 50 are ignored.
                            if (s != nullptr && IsVoiceNr(v))
                                s->Drehbuch().speaker = static_cast<std::uint8_t>(v);
                        }));
    // Speech output of the screenplay follows the settings.
    d.RegisterProcedure(prEnabSpeakText, GuardedProcedure([](TSysParamBlock&, bool&) {}));
}

}  // namespace

// Registers all groups on the same dispatcher. Their handlers hold references into the context, so
// it must live as long as they can be called.
void RegisterSpeechRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterVoices(dispatcher, context);
    RegisterEngine(dispatcher, context);
    RegisterSounds(dispatcher, context);
    RegisterScreenplay(dispatcher, context);
}

}  // namespace valdoran
