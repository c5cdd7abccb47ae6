#pragma once
// Speech output: one voice object for the whole program, its list of
// voices, the speech volume and the current voice, the mapping of the
// program's percent values for speed and pitch to the voice's rate and
// pitch, the speaking operations that the routines, the message boxes and
// the settings dialog call, the waiting list, the diagnostic text, and the
// command list of the voice recognition.
//
// The voice object (`SpVoice`) synthesises with espeak-ng into samples
// that go to a sound sink; a machine without a sound device only times
// them. Nothing here waits on the clock: a text counts as being spoken
// until the time of its samples has passed, and a text waiting behind it
// starts where the one before ended.
//
// Texts are Windows-1252 (cut to 255 characters); the synthesiser converts
// them at one place.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/program/program_param.h"
#include "services/speech/espeak_synth.h"

namespace valdoran {


// Flags of SpVoice::Speak.
inline constexpr int SVSFlagsAsync = 1;
inline constexpr int SVSFIsXML = 8;
// Running states of the voice.
inline constexpr int SRSEDone = 1;
inline constexpr int SRSEIsSpeaking = 2;

// The voice object on espeak-ng. Its voices: the German and English voices
// of the engine, each as a male and a female token, then every further
// voice the engine has, male.
class SpVoice {
  public:
    using Clock = std::chrono::steady_clock;

    struct Token {
        std::string id;           // "...\" + the token's name
        std::string description;  // in German
        std::string engineVoice;  // the engine's voice name with its variant
        std::string language;     // the engine's language code ("de", "en-gb", ..)
    };

    // Null (and the error text) when the engine cannot start.
    static std::unique_ptr<SpVoice> Create(std::string& error);

    const std::vector<Token>& GetVoices() const { return tokens_; }
    int Voice() const { return voice_; }
    // False (the voice unchanged) for a number that is not a token.
    bool SetVoice(int n);
    int Rate() const { return rate_; }      // -10..10
    void SetRate(int rate);
    int Volume() const { return volume_; }  // 0..100
    void SetVolume(int volume);
    // The speech format code of the output stream.
    int AudioFormat() const { return format_; }
    void SetAudioFormat(int code) { format_ = code; }
    int SampleRate() const;

    // SRSEDone or SRSEIsSpeaking.
    int RunningState();
    // Speaks the text; a leading "<pitch middle = 'n'/>" (n -10..10) moves
    // the pitch for this text. Without SVSFlagsAsync the samples are in the
    // sink when the call returns; either way the voice counts as speaking
    // until their time has passed. False when the engine gave no samples.
    bool Speak(const std::string& text, int flags);
    // The next text starts where the one before ended, not now (a text
    // that waited behind it).
    void FollowPrevious() { followPrevious_ = true; }
    // The samples of the last text spoken.
    const TSpeechSamples& LastSamples() const { return last_; }

    // Receives the samples of every text spoken (the sound output).
    std::function<void(const TSpeechSamples&)> sink;
    // The time source (tests step it).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

  private:
    SpVoice() = default;
    EspeakSynth synth_;
    std::vector<Token> tokens_;
    int voice_ = 0;
    int rate_ = 0;
    int volume_ = 100;
    int format_ = 22;
    Clock::time_point speakingUntil_{};
    bool followPrevious_ = false;
    TSpeechSamples last_;
};

// The voice list as the settings dialog and the cast window read it.
struct TVoiceList {
    std::vector<std::string> names;         // the token's name after its last "\"
    std::vector<std::string> descriptions;  // in German
    std::vector<std::uint8_t> usable;       // 1: the name holds "TTS_"
    std::vector<std::uint8_t> language;     // 1 English, 2 German, 0 other or not usable
    std::vector<int> usableMap;             // k-th usable voice -> its number
    int Count() const { return static_cast<int>(names.size()); }
};

struct TSpeechWaiting {
    TSprecherRec voice{};
    std::string text;
};

// The module's state, one for the program.
struct TSpeechOutputState {
    std::unique_ptr<SpVoice> voice;
    TVoiceList voices;
    int currentVoice = 100;  // 100: none made current yet
    int volume = 100;
    int pitchOffset = 0;     // -10..10
    std::vector<TSpeechWaiting> waiting;  // at most kMaxSpeechWaiting
    std::uint8_t lastStatus = 2;
    bool initialised = false;
    // The program settings the module reads (speech output on, message
    // boxes aloud, the standard voices); null: speech output off. The
    // program object sets them (SetSpeechSettings) for its lifetime.
    TProgParamRec* settings = nullptr;
    // Voice commands of the recognition.
    std::uint16_t commandCapacity = 0;
    std::vector<std::int32_t> commandNumbers;
    std::int32_t lastCommand = -1;
    std::uint8_t listening = 0;
};
inline constexpr std::size_t kMaxSpeechWaiting = 10;
TSpeechOutputState& SpeechOutput();

// The settings the module reads from now on (null: none, speech off); the
// caller keeps them alive until it sets others.
void SetSpeechSettings(TProgParamRec* settings);

// --- the program settings' speech fields ---------------------------------
TSprecherRec& StandardVoice(TProgParamRec& p, int speakerKind);  // 1 male, 2 female
std::uint8_t& SpeakerKind(TProgParamRec& p);
std::uint8_t& ReadBoxesAloud(TProgParamRec& p);
std::uint8_t& VoiceAtStart(TProgParamRec& p);

// --- voice object ---------------------------------------------------------
// Status 0 ok, 1 an error after creation, 10 failure. An existing voice
// object is kept with its voice list.
std::uint8_t CreateSapiVoice(const std::string& driverPath, int voiceNumber, int messageLevel,
                             const std::string& testText);
void ClearSapiVoice();
void FillVoiceList();
bool SelectVoice(int voiceNumber);
bool IsSprachausgabeReady();
// Speech output started from the settings: false when it could not be;
// then the settings' speech output is switched off. Message boxes are read
// aloud when the settings say so (through the settings the module reads).
bool initsprachausgabe(int messageLevel, bool showFailure, TProgParamRec& settings);

// --- speaking ---------------------------------------------------------------
// Rate -5..5 from speed, pitch offset -10..10 from pitch (halves to even).
int SpeechRate(std::uint16_t speed);
int SpeechPitchOffset(std::uint16_t pitch);
// The text as the voice gets it: the pitch prefix when the offset is not 0,
// clipped to 255 characters.
std::string PitchedText(int pitchOffset, const std::string& text);
bool SapiSpeak(bool showErrors, bool wait, int voice, std::uint16_t pitch, std::uint16_t speed,
               const std::string& text);
bool SapiSpeakWhenIdle(bool showErrors, bool wait, int voice, std::uint16_t pitch,
                       std::uint16_t speed, const std::string& text);
void SpeakText(std::uint8_t program, bool showErrors, bool wait, int voice, std::uint16_t pitch,
               std::uint16_t speed, const std::string& text);
bool SpeakTextChecked(std::uint8_t program, bool showErrors, bool wait, int voice,
                      std::uint16_t pitch, std::uint16_t speed, const std::string& text);
void SpeakOrQueue(bool showErrors, std::uint8_t program, int voice, std::uint16_t pitch,
                  std::uint16_t speed, const std::string& text);
// SpeakOrQueue without the settings' switch (the caller checked it).
void SpeakOrQueueNow(bool showErrors, int voice, std::uint16_t pitch, std::uint16_t speed,
                     const std::string& text);
void QueueSpeech(int voice, std::uint16_t pitch, std::uint16_t speed, const std::string& text);
// Starts the first waiting text when the voice is idle; true when one started.
bool SpeakNextWaiting();
void SpeakBoxText(const std::string& text);
void SpeakBoxTextPausingRecognition(const std::string& text);
void SetSpeechVolume(std::uint8_t volume);
void SetSpeechPitch(std::int16_t offset);
std::uint8_t GetSpeechStatus();
void ClearSpeechQueue();

// --- voices and formats -----------------------------------------------------
std::string GetVoiceName(int voice);
std::uint8_t GetVoiceLanguage(int voice);
std::string GetAudioFormatName(int index);
int AudioFormatCode(int index);
int AudioFormatIndex(int code);
int GetAudioOutputFormat(const SpVoice& voice);
void SetAudioOutputFormat(SpVoice& voice, int code);
std::string GetSpeakerKindName(int index);
std::string GetSpeechProgramName(bool sapi);

// --- diagnostics -----------------------------------------------------------
std::string GetSapiInfoText(const SpVoice* voice);
struct TRegKeyResult;
// The keys of the speech server class and the voice class in the settings
// store: found, entry 0 the key's path, then its values.
bool ReadSapiServerKey(TRegKeyResult& key);
bool ReadSpVoiceClassKey(TRegKeyResult& key);
// "name=value" lines of a key result, the key's path first.
std::vector<std::string> WriteRegistryLines(const TRegKeyResult& key);
// The recognition control's path: "?" and not existing when the key is
// missing.
void GetSpeechInputOcxPath(bool& found, bool& exists, std::string& path);
void GetSapiDriverPath(std::string& keyText, std::string& path, bool& found);
// The report of the driver path check and whether the settings' path was
// taken over; found and exists as they are.
struct TSapiDriverCheck {
    bool found = false;
    bool exists = false;
    bool updated = false;
    std::string report;
    std::string oldPath, newPath;
};
TSapiDriverCheck CheckSapiDriverPathIn(TProgParamRec& settings);

// --- voice recognition --------------------------------------------------------
// What the recognition needs of its engine: listening on and off, the
// phrase count and adding a phrase. Null: no recognition.
class IVoiceRecognizer {
  public:
    virtual ~IVoiceRecognizer() = default;
    virtual void SetListening(bool on) = 0;
    virtual int PhraseCount() const = 0;
    virtual void AddPhrase(const std::string& phrase) = 0;
    virtual void ActivateCommands() = 0;
};
void StartVoiceRecognition(IVoiceRecognizer& control);
void StopVoiceRecognition(IVoiceRecognizer& control);
void InitVoiceCommands(IVoiceRecognizer& control, std::uint16_t capacity);
// The phrase as the recognition gets it: leading "_" and every "&" removed,
// umlauts spelled out.
std::string VoicePhrase(const std::string& phrase);
void AddVoiceCommand(IVoiceRecognizer& control, const std::string& phrase, std::int32_t command,
                     int& refused);
// The command number stored at a recognised phrase's index; -1 for none.
std::int32_t VoiceCommandAt(int index);

}  // namespace valdoran
