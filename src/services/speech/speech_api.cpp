/*
 * Speaks texts through a voice object modelled on the platform's speech interface, with espeak-ng
 * doing the synthesis. One shared state holds the voice object, its voice list, the queue of
 * waiting texts and the recogniser's command numbers; the settings are kept there as a pointer. A
 * text passes from the speak or queue functions to SapiSpeak, which sets voice, volume and rate,
 * and on to SpVoice::Speak, which synthesises it and hands the samples to a sink. No device is
 * asked whether speech is running: that follows from the clock and the length of the samples. The
 * settings must be set and the voice created before box texts are spoken.
 */
#include "services/speech/speech_api.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/messages/messages.h"
#include "project/model/message_shortcuts.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "services/settings/settings_store.h"

namespace valdoran {

namespace {

// Limit in characters for spoken and queued texts and for the names and descriptions of the voice
// list; Clip cuts what lies beyond.
constexpr std::size_t kMaxText = 255;
constexpr int kDefaultFormatIndex = 3;
// The engine's usual speed in words per minute: rate 0.
constexpr double kNormalRate = 175;
// FillVoiceList takes the part after the last backslash as the voice's short name, so the path has
// to end with one.
constexpr const char* kTokenPath = "Valdoran\\Speech\\Voices\\Tokens\\";

// The keys of the speech classes in the settings store, as the platform
// names them.
constexpr const char* kServerKey =
    "HKEY_CLASSES_ROOT\\\\CLSID\\{0655E396-25D0-11D3-9C26-00C04F8EF87C}\\InProcServer32";
constexpr const char* kVoiceClassKey =
    "HKEY_CLASSES_ROOT\\\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}";
constexpr const char* kRecognitionKey =
    "HKEY_CLASSES_ROOT\\\\CLSID\\{1908375F-0791-4EC3-AD24-93E3A28BE3D6}\\InprocServer32";

struct TAudioFormat {
    int code;
    const char* name;
};
// Callers count these formats from 1: index 3 is code 22, the default. The functions below hold
// the count of 7 as a literal, so a new row needs changes there as well.
constexpr TAudioFormat kAudioFormats[] = {
    {6, "8kHz16BitMono"},   {18, "16kHz16BitMono"}, {22, "22kHz16BitMono"}, {26, "24kHz16BitMono"},
    {30, "32kHz16BitMono"}, {34, "44kHz16BitMono"}, {38, "48kHz16BitMono"},
};

std::string Clip(std::string s) {
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

// x / d brought to the nearest integer, halves to the even neighbour.
int DivideHalfEven(int x, int d) {
    // nearbyint follows the current rounding mode, by default halves to even: 5 / 10 gives 0, 15 /
    // 10 gives 2 and 25 / 10 gives 2 again.
    return static_cast<int>(std::nearbyint(static_cast<double>(x) / d));
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// Changes the letters a to z only and leaves other bytes alone, whatever the locale.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The language part of the engine's code in capitals: "de", "en-gb" -> "DE", "EN".
std::string LanguageTag(const std::string& language) {
    // Without a hyphen find returns npos, and substr then takes the whole code.
    return Upper(language.substr(0, language.find('-')));
}

// The voices of the voice object: German and English as the two standard
// voices, male and female, then every other voice of the engine.
std::vector<SpVoice::Token> MakeTokens() {
    // The order matters, because voices are chosen by their position in this list. With both
    // standard voices present, 0 and 1 are German male and female, 2 and 3 English; if one is
    // absent, the later ones move up.
    std::vector<SpVoice::Token> tokens;
    const auto engine = EspeakSynth::ListVoices();
    auto add = [&tokens](const EspeakSynth::EngineVoice& v, bool female, const char* kind) {
        // The German voice "gmw/de" named "German" becomes "TTS_DE_German_M" and, as the female
        // one, "TTS_DE_German_F". The suffix "+f3" makes the engine use a female variant of the
        // same voice.
        const std::string tag = LanguageTag(v.language);
        const std::string name = "TTS_" + tag + "_" + Cp1252(v.name) + (female ? "_F" : "_M");
        tokens.push_back({kTokenPath + name,
                          Cp1252(v.name) + " (" + kind + ")",
                          v.identifier + (female ? "+f3" : ""), v.language});
    };
    auto find = [&engine](const char* id) -> const EspeakSynth::EngineVoice* {
        for (const auto& v : engine)
            if (v.identifier == id) return &v;
        return nullptr;
    };
    for (const char* id : {"gmw/de", "gmw/en"})
        if (const auto* v = find(id)) {
            add(*v, false, "Mann");
            add(*v, true, "Frau");
        }
    // The two standard voices are left out here, since they already stand at the front.
    for (const auto& v : engine)
        if (v.identifier != "gmw/de" && v.identifier != "gmw/en") add(v, false, "Mann");
    return tokens;
}

// The pitch prefix of a text: "<pitch middle = 'n'/>"; false without one.
bool TakePitchPrefix(std::string& text, int& offset) {
    static const std::string kOpen = "<pitch middle = '";
    static const std::string kClose = "'/>";
    // Only a prefix at the very start counts. "<pitch middle = '-3'/>Hallo" sets the offset to -3
    // and leaves "Hallo".
    if (text.rfind(kOpen, 0) != 0) return false;
    const std::size_t end = text.find(kClose, kOpen.size());
    if (end == std::string::npos) return false;
    try {
        // stoi throws on text that is no number or too large for an int; the text and the offset
        // then stay as they were.
        offset = std::stoi(text.substr(kOpen.size(), end - kOpen.size()));
    } catch (...) {
        return false;
    }
    text.erase(0, end + kClose.size());
    return true;
}

void Inform(const std::string& text) {
    ShowMeldung(text);
}

}  // namespace

// --- SpVoice -------------------------------------------------------------------

std::unique_ptr<SpVoice> SpVoice::Create(std::string& error) {
    // The voice object is handed out only with a running engine; otherwise the caller gets null
    // and the reason in error. An engine without voices still passes here, and CreateSapiVoice
    // checks for that.
    std::unique_ptr<SpVoice> v(new SpVoice());
    if (!v->synth_.Ready()) {
        error = "espeak-ng konnte nicht gestartet werden";
        return nullptr;
    }
    v->tokens_ = MakeTokens();
    return v;
}

bool SpVoice::SetVoice(int n) {
    // An invalid number leaves the voice chosen before in place, so voice_ stays a valid index
    // while there are tokens.
    if (n < 0 || n >= static_cast<int>(tokens_.size())) return false;
    voice_ = n;
    return true;
}

void SpVoice::SetRate(int rate) {
    rate_ = std::clamp(rate, -10, 10);
}

void SpVoice::SetVolume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
}

int SpVoice::SampleRate() const {
    return synth_.SampleRate();
}

int SpVoice::RunningState() {
    // Speech counts as running until the computed end of the last text, whether or not a sink
    // plays the samples.
    return now() < speakingUntil_ ? SRSEIsSpeaking : SRSEDone;
}

bool SpVoice::Speak(const std::string& xmlText, int flags) {
    std::string text = xmlText;
    int offset = 0;
    // The prefix is read only when the XML flag is set; otherwise it stays part of the text and
    // the pitch is the middle one. Of the flags only this one is looked at, so waiting and
    // asynchronous calls run alike.
    if ((flags & SVSFIsXML) != 0) TakePitchPrefix(text, offset);
    if (tokens_.empty()) return false;
    // Rate -10..10 spans a third to three times the engine's usual speed.
    const int wpm = static_cast<int>(std::lround(kNormalRate * std::pow(3.0, rate_ / 10.0)));
    // Offsets -10..10 cover the engine's pitch range 0..100; offset 4 gives 70.
    const int pitch = 50 + 5 * std::clamp(offset, -10, 10);
    last_ = synth_.SynthesizeIn(tokens_[static_cast<std::size_t>(voice_)].engineVoice, text, pitch,
                                wpm, volume_);
    // No samples for a text that has characters means the synthesis failed. An empty text counts
    // as spoken, with a duration of 0.
    if (last_.samples.empty() && !text.empty()) return false;
    // A text from the queue starts where the one before it ended, not at the time of the call. If
    // that one ended at 10 s and this one lasts 2 s, it is over at 12 s even when the call comes
    // at 13 s.
    const Clock::time_point start = followPrevious_ ? speakingUntil_ : now();
    followPrevious_ = false;
    speakingUntil_ = start + std::chrono::milliseconds(last_.DurationMs());
    if (sink && !last_.samples.empty()) sink(last_);
    return true;
}

// --- module state ------------------------------------------------------------------

TSpeechOutputState& SpeechOutput() {
    // Built on first use and shared by all functions below, so there is one voice, one list and
    // one queue per program.
    static TSpeechOutputState state;
    return state;
}

TSprecherRec& StandardVoice(TProgParamRec& p, int speakerKind) {
    // Only 2 selects the female voice; other values give the male one. The result is a reference,
    // so a caller's change goes straight into the settings.
    return speakerKind == 2 ? p.femaleVoice : p.maleVoice;
}
std::uint8_t& SpeakerKind(TProgParamRec& p) {
    return p.speakerKind;
}
std::uint8_t& ReadBoxesAloud(TProgParamRec& p) {
    return p.readBoxesAloud;
}
std::uint8_t& VoiceAtStart(TProgParamRec& p) {
    return p.voiceAtStart;
}

namespace {

bool SpeechOutputOn() {
    const TSpeechOutputState& s = SpeechOutput();
    // Without settings the speech output counts as off.
    return s.settings != nullptr && s.settings->speechOutputOn != 0;
}

}  // namespace

// --- voice object -------------------------------------------------------------------

void SetSpeechSettings(TProgParamRec* settings) {
    // Only the pointer is kept: the settings must live as long as speech is used, and later
    // changes to them take effect at once.
    SpeechOutput().settings = settings;
}

void FillVoiceList() {
    TSpeechOutputState& s = SpeechOutput();
    // The lists run in parallel, one entry per voice at the same index, so they are emptied and
    // filled together.
    s.voices = {};
    if (!s.voice) return;
    for (const SpVoice::Token& t : s.voice->GetVoices()) {
        const std::string name = t.id.substr(t.id.rfind('\\') + 1);
        const bool usable = Contains(name, "TTS_");
        // The code is 1 for English, 2 for German and 0 for other or unusable voices; "EN" is
        // looked for first.
        const std::uint8_t language =
            !usable ? 0 : Contains(name, "EN") ? 1 : Contains(name, "DE") ? 2 : 0;
        // The count is taken before this voice is appended, which makes it the voice's own index
        // in the lists.
        if (usable) s.voices.usableMap.push_back(s.voices.Count());
        s.voices.names.push_back(Clip(name));
        s.voices.descriptions.push_back(Clip(t.description));
        s.voices.usable.push_back(usable ? 1 : 0);
        s.voices.language.push_back(language);
    }
}

std::uint8_t CreateSapiVoice(const std::string& driverPath, int voiceNumber, int messageLevel,
                             const std::string& testText) {
    TSpeechOutputState& s = SpeechOutput();
    // An existing voice object is kept and reported as success; ClearSapiVoice has to come first
    // for a fresh one.
    if (s.voice) return 0;
    s.voices = {};
    // SapiSpeak sets the voice only when the number differs from this one, so the first text with
    // a voice number other than 100 selects its voice.
    s.currentVoice = 100;
    // A driver file that does not exist is only reported; the creation goes on, as the engine does
    // not load that file.
    if (messageLevel > 0 && !driverPath.empty() && !std::filesystem::exists(MapPath(driverPath)))
        Inform("Treiber nicht gefunden:" + driverPath);
    std::string error;
    s.voice = SpVoice::Create(error);
    if (!s.voice) {
        if (messageLevel > 1) Inform("sapi.create: Fehler:" + error);
        return 10;
    }
    if (s.voice->GetVoices().empty()) {
        if (messageLevel > 1) Inform("No Voices:" + driverPath);
        s.voice.reset();
        return 10;
    }
    FillVoiceList();
    // A number outside the list, such as one stored when there were more voices, falls back to the
    // first voice.
    if (voiceNumber < 0 || voiceNumber >= s.voices.Count()) voiceNumber = 0;
    s.voice->SetVoice(voiceNumber);
    if (messageLevel > 1) Inform(GetSapiInfoText(s.voice.get()));
    // A test text that fails is reported at most; the voice stays and the result is still 0.
    if (!testText.empty() && !s.voice->Speak(testText, 0) && messageLevel > 1)
        Inform("sapi.Speak:" + std::string("keine Sprachausgabe"));
    return 0;
}

void ClearSapiVoice() {
    // The voice list and the waiting texts remain; GetSpeechStatus reports 2 from here on.
    SpeechOutput().voice.reset();
}

bool IsSprachausgabeReady() {
    return SpeechOutput().voice != nullptr;
}

bool SelectVoice(int voiceNumber) {
    TSpeechOutputState& s = SpeechOutput();
    // Negative numbers are refused by SetVoice itself.
    if (!s.voice || voiceNumber >= s.voices.Count()) return false;
    return s.voice->SetVoice(voiceNumber);
}

bool initsprachausgabe(int messageLevel, bool showFailure, TProgParamRec& settings) {
    TSpeechOutputState& s = SpeechOutput();
    s.initialised = false;
    // The listener is taken away first, so box texts are read aloud after this call only if it is
    // installed again below.
    MessageListener = nullptr;
    const std::uint8_t status =
        CreateSapiVoice(settings.speechLibrary.str(), settings.voiceAtStart, messageLevel, "");
    bool ok = true;
    // CreateSapiVoice returns 10 on failure. The setting is then switched off too, which keeps the
    // listener below from being installed.
    if (status > 9 || !s.voice) {
        ok = false;
        settings.speechOutputOn = 0;
        if (showFailure) Inform("Sprachausgabe (eSpeak NG) nicht initialisiert! Keine Sprachausgabe!");
        s.voice.reset();
    }
    if (settings.speechOutputOn != 0 && settings.readBoxesAloud != 0) {
        MessageListener = [](const std::string& text) { SpeakBoxText(text); };
        SpeakBoxText("Textboxtexte werden vorgelesen");
    }
    s.initialised = ok;
    return ok;
}

// --- speaking ---------------------------------------------------------------------

int SpeechRate(std::uint16_t speed) {
    // Speed 50 is rate 0, 100 is rate 5 and 0 is rate -5. Speed 55 gives 0.5 and rounds to 0, 65
    // gives 1.5 and rounds to 2. Rate 5 then means 175 * 3^0.5, about 303 words per minute.
    return DivideHalfEven(static_cast<int>(speed) - 50, 10);
}

int SpeechPitchOffset(std::uint16_t pitch) {
    // Pitch 70 gives 4, which Speak turns back into 70; 72 also gives 4, so pitch moves in steps
    // of 5. Values above 100 give more than 10 and are limited in Speak.
    return DivideHalfEven(static_cast<int>(pitch) - 50, 5);
}

std::string PitchedText(int pitchOffset, const std::string& text) {
    if (pitchOffset == 0) return text;
    // The prefix counts towards the 255 characters: "<pitch middle = '4'/>" takes 21, so at most
    // 234 of the text are left. The cut falls at the end, which keeps the prefix whole.
    return Clip("<pitch middle = '" + std::to_string(pitchOffset) + "'/>" + text);
}

// Speaks at once, without asking whether another text is running; callers that must not overlap
// check the status first. False means no voice object, a refused voice or a failed synthesis.
bool SapiSpeak(bool showErrors, bool wait, int voice, std::uint16_t pitch, std::uint16_t speed,
               const std::string& text) {
    TSpeechOutputState& s = SpeechOutput();
    if (!s.voice) return false;
    if (voice != s.currentVoice) {
        s.currentVoice = voice;
        if (voice < s.voices.Count() && !s.voice->SetVoice(voice)) {
            if (showErrors) Inform("Stimme: " + GetVoiceName(voice));
            return false;
        }
    }
    // Volume comes from the shared state, so a change by SetSpeechVolume is heard from the next
    // text on.
    if (s.voice->Volume() != s.volume) s.voice->SetVolume(s.volume);
    const int rate = SpeechRate(speed);
    // The pitch is not a property of the voice object: it travels in front of the text as the
    // prefix that Speak takes off again.
    s.pitchOffset = SpeechPitchOffset(pitch);
    if (s.voice->Rate() != rate) s.voice->SetRate(rate);
    const std::string spoken = PitchedText(s.pitchOffset, Clip(text));
    if (!s.voice->Speak(spoken, wait ? SVSFIsXML : SVSFIsXML | SVSFlagsAsync)) {
        if (showErrors) Inform(GetVoiceName(s.currentVoice) + " Speak:" + "keine Sprachausgabe");
        return false;
    }
    return true;
}

bool SapiSpeakWhenIdle(bool showErrors, bool wait, int voice, std::uint16_t pitch,
                       std::uint16_t speed, const std::string& text) {
    TSpeechOutputState& s = SpeechOutput();
    // A text that comes while another is running is dropped, not queued; SpeakOrQueue is the way
    // to keep it.
    if (!s.voice || s.voice->RunningState() != SRSEDone) return false;
    return SapiSpeak(showErrors, wait, voice, pitch, speed, text);
}

bool SpeakTextChecked(std::uint8_t /*program*/, bool showErrors, bool wait, int voice,
                      std::uint16_t pitch, std::uint16_t speed, const std::string& text) {
    // False can also mean that speech is still running; a message appears for that in no case,
    // only for an absent voice or a failed attempt.
    if (!IsSprachausgabeReady()) {
        if (showErrors) Inform("Sprachausgabe (eSpeak NG) nicht initialisiert");
        return false;
    }
    return SapiSpeakWhenIdle(showErrors, wait, voice, pitch, speed, text);
}

void SpeakText(std::uint8_t program, bool showErrors, bool wait, int voice, std::uint16_t pitch,
               std::uint16_t speed, const std::string& text) {
    SpeakTextChecked(program, showErrors, wait, voice, pitch, speed, text);
}

void QueueSpeech(int voice, std::uint16_t pitch, std::uint16_t speed, const std::string& text) {
    TSpeechOutputState& s = SpeechOutput();
    if (s.waiting.size() >= kMaxSpeechWaiting) return;  // an 11th text is dropped
    TSpeechWaiting w;
    w.voice.voice = static_cast<std::uint8_t>(voice);
    // Pitch and speed are stored signed and cast back in SpeakNextWaiting, which restores the same
    // 16-bit values.
    w.voice.pitch = static_cast<std::int16_t>(pitch);
    w.voice.speed = static_cast<std::int16_t>(speed);
    w.text = Clip(text);
    s.waiting.push_back(std::move(w));
}

bool SpeakNextWaiting() {
    TSpeechOutputState& s = SpeechOutput();
    if (s.waiting.empty() || !s.voice || s.voice->RunningState() != SRSEDone) return false;
    // A copy, because erasing the front entry would leave a reference dangling. The text leaves
    // the queue before it is spoken, so one that fails is not tried again.
    const TSpeechWaiting next = s.waiting.front();
    s.waiting.erase(s.waiting.begin());
    // It was due when the text before it ended.
    s.voice->FollowPrevious();
    return SapiSpeak(false, false, next.voice.voice, static_cast<std::uint16_t>(next.voice.pitch),
                     static_cast<std::uint16_t>(next.voice.speed), next.text);
}

// Nothing speaks the queue by itself here: this call catches up on it. If the last text ended at
// 10 s and texts of 2 s and 5 s wait, a call at 13 s handles both: the first covers 10 to 12 s and
// is over, the second runs until 17 s, and the new text is queued behind it.
void SpeakOrQueueNow(bool showErrors, int voice, std::uint16_t pitch, std::uint16_t speed,
                     const std::string& text) {
    // Texts that waited go first, in the order they came.
    while (SpeakNextWaiting()) {
    }
    // Status 2, no voice object, drops the text.
    switch (GetSpeechStatus()) {
        case 1: QueueSpeech(voice, pitch, speed, text); break;
        case 0: SapiSpeak(showErrors, false, voice, pitch, speed, text); break;
        default: break;
    }
}

void SpeakOrQueue(bool showErrors, std::uint8_t /*program*/, int voice, std::uint16_t pitch,
                  std::uint16_t speed, const std::string& text) {
    // The setting is checked here only; SpeakOrQueueNow speaks even when speech output is switched
    // off.
    if (!SpeechOutputOn()) return;
    SpeakOrQueueNow(showErrors, voice, pitch, speed, text);
}

void SpeakBoxText(const std::string& text) {
    TSpeechOutputState& s = SpeechOutput();
    if (!SpeechOutputOn() || !s.initialised || !s.voice) return;
    TProgParamRec& p = *s.settings;
    // The speaker kind is brought into 1..2 in the settings themselves, so the corrected value
    // stays there.
    if (p.speakerKind == 0) p.speakerKind = 1;
    if (p.speakerKind > 2) p.speakerKind = 2;
    const TSprecherRec& v = StandardVoice(p, p.speakerKind);
    // Goes through SapiSpeakWhenIdle, so a box text is skipped while another text is running.
    SpeakText(p.speechEngine, false, true, v.voice, static_cast<std::uint16_t>(v.pitch),
              static_cast<std::uint16_t>(v.speed), text);
}

namespace {
// The recogniser last started, stopped or initialised. It is not owned, so it has to outlive its
// use here.
IVoiceRecognizer* Recognizer = nullptr;
}  // namespace

void SpeakBoxTextPausingRecognition(const std::string& text) {
    TSpeechOutputState& s = SpeechOutput();
    // Listening is switched off for the call and on again afterwards; a recogniser that was not
    // listening stays off.
    if (Recognizer != nullptr && s.listening != 0) {
        StopVoiceRecognition(*Recognizer);
        SpeakBoxText(text);
        StartVoiceRecognition(*Recognizer);
        return;
    }
    SpeakBoxText(text);
}

void SetSpeechVolume(std::uint8_t volume) {
    // The parameter is unsigned, so only the upper limit needs a check.
    SpeechOutput().volume = std::min<int>(volume, 100);
}

void SetSpeechPitch(std::int16_t offset) {
    SpeechOutput().pitchOffset = std::clamp<int>(offset, -10, 10);
}

std::uint8_t GetSpeechStatus() {
    TSpeechOutputState& s = SpeechOutput();
    // 2 means no voice object, 1 speech running, 0 idle; the value is also kept as the last
    // status.
    if (!s.voice) s.lastStatus = 2;
    else s.lastStatus = s.voice->RunningState() == SRSEDone ? 0 : 1;
    return s.lastStatus;
}

void ClearSpeechQueue() {
    // Only the waiting texts go; the one being spoken keeps its end time.
    SpeechOutput().waiting.clear();
}

// --- voices and formats --------------------------------------------------------------

std::string GetVoiceName(int voice) {
    const TSpeechOutputState& s = SpeechOutput();
    if (voice >= 0 && voice < s.voices.Count()) return s.voices.names[static_cast<std::size_t>(voice)];
    return std::to_string(voice) + "??";
}

std::uint8_t GetVoiceLanguage(int voice) {
    const TSpeechOutputState& s = SpeechOutput();
    if (voice >= 0 && voice < s.voices.Count()) return s.voices.language[static_cast<std::size_t>(voice)];
    // 255 marks a number outside the list, unlike 0, which is a listed voice of another language.
    return 255;
}

std::string GetAudioFormatName(int index) {
    if (index >= 1 && index <= 7) return kAudioFormats[index - 1].name;
    return std::to_string(index) + " nicht verwenden";
}

int AudioFormatCode(int index) {
    if (index >= 1 && index <= 7) return kAudioFormats[index - 1].code;
    // Indexes outside 1..7 give the default code 22, while GetAudioFormatName names them as not to
    // be used.
    return kAudioFormats[kDefaultFormatIndex - 1].code;
}

int AudioFormatIndex(int code) {
    for (int i = 0; i < 7; ++i)
        if (kAudioFormats[i].code == code) return i + 1;
    // Unknown codes map to index 3, so the result can be passed to the two functions above without
    // a check.
    return kDefaultFormatIndex;
}

int GetAudioOutputFormat(const SpVoice& voice) {
    return voice.AudioFormat();
}

void SetAudioOutputFormat(SpVoice& voice, int code) {
    voice.SetAudioFormat(code);
}

std::string GetSpeakerKindName(int index) {
    switch (index) {
        case 0: return "Mann";
        case 1: return "Frau";
        case 2: return "Hosenfrau";
        default: return "???";
    }
}

std::string GetSpeechProgramName(bool sapi) {
    return sapi ? EspeakSynth::EngineName() : "LOGOX";
}

// --- diagnostics ---------------------------------------------------------------------

std::string GetSapiInfoText(const SpVoice* voice) {
    if (voice == nullptr) return "Sprachausgabe (eSpeak NG) nicht initialisiert";
    std::string t;
    auto line = [&t](const std::string& s) { t += s + "\r\n"; };
    line("SpeechRate:" + std::to_string(voice->Rate()));
    line("SpeechVolume:" + std::to_string(voice->Volume()));
    std::string names = "Voices(" + std::to_string(voice->GetVoices().size()) + "):";
    for (const SpVoice::Token& tok : voice->GetVoices()) names += tok.id.substr(tok.id.rfind('\\') + 1) + ",";
    line(names);
    line("AudioOutput.Id:espeak-ng");
    line("Outputs");
    line("Outputs:1");
    line("espeak-ng");
    // This block shows the format code stored in the voice object, while the wave block below uses
    // the engine's real rate; the two can differ.
    const int code = voice->AudioFormat();
    line("AudioFormat:");
    line("Format:" + std::to_string(code));
    line("Guid:" + GetAudioFormatName(AudioFormatIndex(code)));
    const int rate = voice->SampleRate();
    line("WaveFormat:");
    line("FormatTag:1");
    line("Channels:1");
    line("SamplesPerSec:" + std::to_string(rate));
    // Two bytes per sample and one channel: 22050 Hz gives 44100 bytes per second.
    line("AvgBytesPerSec:" + std::to_string(rate * 2));
    line("BlockAlign:2");
    line("BitsPerSample:16");
    return t;
}

namespace {

bool ReadKey(const char* path, TRegKeyResult& key) {
    bool found = false;
    key = ReadRegistryKey(path, "", "", "", found);
    return found;
}

}  // namespace

bool ReadSapiServerKey(TRegKeyResult& key) {
    return ReadKey(kServerKey, key);
}

bool ReadSpVoiceClassKey(TRegKeyResult& key) {
    return ReadKey(kVoiceClassKey, key);
}

// Builds lines for display and writes nothing to the store. A name with a value becomes
// "name=value"; one whose value is empty or absent stands alone.
std::vector<std::string> WriteRegistryLines(const TRegKeyResult& key) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < key.names.size(); ++i)
        lines.push_back(i < key.values.size() && !key.values[i].empty()
                            ? key.names[i] + "=" + key.values[i]
                            : key.names[i]);
    return lines;
}

namespace {

// The default value of a key result: its first value after the path.
std::string DefaultValue(const TRegKeyResult& key) {
    // Entry 0 belongs to the key path, so a result with fewer than two values has no default value
    // and gives an empty text.
    return key.values.size() > 1 ? key.values[1] : std::string();
}

}  // namespace

void GetSpeechInputOcxPath(bool& found, bool& exists, std::string& path) {
    // The path stays "?" when the key is not found, so a caller can tell that from a key with an
    // empty value.
    path = "?";
    exists = false;
    TRegKeyResult key;
    found = ReadKey(kRecognitionKey, key);
    if (!found) return;
    path = DefaultValue(key);
    // Replaces the 12 characters of each "%Systemroot%", in this spelling only; the loop ends
    // because the replacement does not contain the name again.
    for (std::size_t at; (at = path.find("%Systemroot%")) != std::string::npos;)
        path.replace(at, 12, "C:\\windows");
    exists = !path.empty() && std::filesystem::exists(MapPath(path));
}

void GetSapiDriverPath(std::string& keyText, std::string& path, bool& found) {
    // The key text is filled in even when the key is not found, as the report names it either way.
    keyText = kServerKey;
    TRegKeyResult key;
    found = ReadKey(kServerKey, key);
    path = found ? DefaultValue(key) : std::string();
}

TSapiDriverCheck CheckSapiDriverPathIn(TProgParamRec& settings) {
    TSapiDriverCheck c;
    std::string keyText, path;
    GetSapiDriverPath(keyText, path, c.found);
    c.report = "Eintrag\r\n" + keyText + "\r\n" + (c.found ? "gefunden!" : "nicht gefunden!") + "\r\n";
    if (path.find("%SystemRoot%") != std::string::npos && path.size() >= 12)
        path = "C:\\Windows" + path.substr(12);
    c.report += "Treiberpfad: " + path + "\r\n";
    c.exists = c.found && !path.empty() && std::filesystem::exists(MapPath(path));
    if (c.found) c.report += c.exists ? "Treiber-Datei existiert!" : "Treiber-Datei existiert nicht!";
    // The settings take over the store's path whenever the key is found and the path differs, even
    // if the file does not exist; the old and new paths are returned for the caller.
    if (c.found && path != settings.speechLibrary.str()) {
        c.updated = true;
        c.oldPath = settings.speechLibrary.str();
        c.newPath = path;
        settings.speechLibrary = path;
    }
    return c;
}

// --- voice recognition ------------------------------------------------------------------

void StartVoiceRecognition(IVoiceRecognizer& control) {
    // Remembered so that SpeakBoxTextPausingRecognition can pause and resume this recogniser.
    Recognizer = &control;
    control.SetListening(true);
    SpeechOutput().listening = 1;
}

void StopVoiceRecognition(IVoiceRecognizer& control) {
    Recognizer = &control;
    control.SetListening(false);
    SpeechOutput().listening = 0;
}

void InitVoiceCommands(IVoiceRecognizer& control, std::uint16_t capacity) {
    TSpeechOutputState& s = SpeechOutput();
    Recognizer = &control;
    s.commandCapacity = capacity;
    s.commandNumbers.assign(capacity, 0);
    // -1 means no command yet: the first one gets index 0. The numbers of an earlier set are gone
    // after this call.
    s.lastCommand = -1;
    control.SetListening(true);
    control.ActivateCommands();
    s.listening = 1;
}

std::string VoicePhrase(const std::string& phrase) {
    std::string p = phrase;
    // Drops leading underscores. For a phrase of underscores only, find_first_not_of returns npos
    // and min limits it to the size, so all of it is erased.
    p.erase(0, std::min(p.find_first_not_of('_'), p.size()));
    std::string out;
    for (const char c : p) {
        // The cast is needed where char is signed: byte 0xC4 would be negative there and match no
        // case. "__&Öffnen" in Windows-1252 becomes "Oeffnen".
        switch (static_cast<unsigned char>(c)) {
            case '&': break;
            case 0xC4: out += "Ae"; break;
            case 0xD6: out += "Oe"; break;
            case 0xDC: out += "Ue"; break;
            case 0xE4: out += "ae"; break;
            case 0xF6: out += "oe"; break;
            case 0xFC: out += "ue"; break;
            case 0xDF: out += "sz"; break;
            default: out += c;
        }
    }
    return out;
}

void AddVoiceCommand(IVoiceRecognizer& control, const std::string& phrase, std::int32_t command,
                     int& refused) {
    // A phrase and its number go in together or not at all, so that the
    // phrase at index k always has the number stored at k.
    TSpeechOutputState& s = SpeechOutput();
    // Negative numbers are refused because VoiceCommandAt uses -1 for "no command". With capacity
    // 2 the indexes 0 and 1 are filled, and a third command is refused since 1 + 1 >= 2.
    if (command < 0 || s.lastCommand + 1 >= static_cast<std::int32_t>(s.commandCapacity)) {
        ++refused;
        return;
    }
    const int before = control.PhraseCount();
    control.AddPhrase(VoicePhrase(phrase));
    // The phrase count shows whether the recogniser took the phrase; if it did not grow, no number
    // is stored and the indexes stay in step.
    if (control.PhraseCount() <= before) {
        ++refused;
        return;
    }
    s.commandNumbers[static_cast<std::size_t>(++s.lastCommand)] = command;
}

std::int32_t VoiceCommandAt(int index) {
    const TSpeechOutputState& s = SpeechOutput();
    // Entries beyond the last command exist up to the capacity but hold only the initial 0, so the
    // limit is lastCommand and not the size.
    if (index < 0 || index > s.lastCommand) return -1;
    return s.commandNumbers[static_cast<std::size_t>(index)];
}

}  // namespace valdoran
