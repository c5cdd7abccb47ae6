#pragma once
// The voice recognition on pocketsphinx with its English model: the
// phrases of the voice-command list become one JSGF grammar, and audio of
// 16 kHz, 16-bit mono samples is decoded against it. The samples come from
// a capture device through SDL2 (OpenCapture) or from the caller
// (FeedSamples, EndUtterance).
//
// Decoding runs on a worker thread of its own; the program's thread only
// queues samples and takes finished results (TakeResult, called from its
// event loop), so nothing waits on the decoder there.
//
// A phrase is heard as its words in lower case; a phrase with a word the
// model's dictionary does not know stays in the list (its index keeps its
// place) but cannot be recognised.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/speech/speech_api.h"

namespace valdoran {

class PocketsphinxRecognizer : public IVoiceRecognizer {
  public:
    static constexpr int kSampleRate = 16000;
    // The model the distribution installs.
    static constexpr const char* kModelDir = "/usr/share/pocketsphinx/model/en-us/en-us";
    static constexpr const char* kDictionary =
        "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

    // Null (and the error text) when the model is not installed. The model
    // itself loads on the worker with the first command list.
    static std::unique_ptr<PocketsphinxRecognizer> Create(std::string& error);
    ~PocketsphinxRecognizer() override;

    // --- IVoiceRecognizer
    void SetListening(bool on) override;
    int PhraseCount() const override { return static_cast<int>(phrases_.size()); }
    void AddPhrase(const std::string& phrase) override;
    // The grammar of the phrases added so far goes to the decoder.
    void ActivateCommands() override;

    // Every phrase forgotten (a new list follows).
    void ClearPhrases();
    bool Listening() const { return listening_; }
    // The words of a phrase as the grammar holds them: lower case, letters,
    // digits and apostrophes, single blanks.
    static std::string GrammarWords(const std::string& phrase);
    // The JSGF text the decoder got last (the phrases the dictionary
    // knows); empty before the first ActivateCommands has been decoded.
    std::string Grammar();

    // Samples of 16 kHz, 16-bit mono while listening (otherwise dropped).
    // An utterance ends where the decoder hears silence after speech, or at
    // EndUtterance.
    void FeedSamples(const std::int16_t* samples, std::size_t count);
    void EndUtterance();
    // Samples of any rate, brought to 16 kHz first.
    void FeedSpeech(const TSpeechSamples& speech);
    static std::vector<std::int16_t> Resample(const TSpeechSamples& speech, int rate);

    // The result the worker finished last, taken over: true when a phrase
    // was recognised since the last call. The two properties the handler
    // reads then hold its index and its text (the phrase as the list has
    // it).
    bool TakeResult();
    std::int16_t LastPhraseIndex() const { return lastIndex_; }
    const std::string& LastPhraseText() const { return lastText_; }
    // For callers off the program's thread (tests): waits for the queue to
    // be decoded, at most the time given; true when it was.
    bool WaitIdle(int milliseconds);

    // The default capture device through SDL2 at 16 kHz; false (and the
    // error text) without one.
    bool OpenCapture(std::string& error);
    void CloseCapture();
    bool Capturing() const { return captureDevice_ != 0; }

  private:
    PocketsphinxRecognizer() = default;
    struct Job {
        enum Kind { Grammar, Samples, End } kind;
        std::vector<std::string> phrases;
        std::vector<std::int16_t> samples;
    };
    void Post(Job job);
    void Run();
    void Decode(const std::vector<std::int16_t>& samples);
    void FinishUtterance();
    bool LoadModel();
    void BuildGrammar(const std::vector<std::string>& phrases);

    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::vector<std::string> phrases_;
    std::atomic<bool> listening_{false};
    std::int16_t lastIndex_ = -1;
    std::string lastText_;
    std::uint32_t captureDevice_ = 0;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool quit_ = false;
    bool hasResult_ = false;
    int resultIndex_ = -1;
    std::string resultText_;
    std::string grammar_;
    // The worker's own.
    std::vector<std::string> activeWords_;
    std::vector<std::string> activePhrases_;
    bool searchReady_ = false;
    bool modelFailed_ = false;
    bool inUtterance_ = false;
    bool heardSpeech_ = false;
    std::thread worker_;
};

}  // namespace valdoran
