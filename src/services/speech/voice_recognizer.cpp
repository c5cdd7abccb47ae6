/*
 * Recognizes spoken phrases from a given list with PocketSphinx, on a thread of its own. Callers
 * and the SDL audio callback only put jobs into a queue: a phrase list, samples or the end of an
 * utterance. One worker takes them in order, and it alone uses the decoder while it runs. A match
 * goes into a single result slot under the mutex, where TakeResult fetches it. Phrases must be
 * added before ActivateCommands, which sends the list, and samples count only while listening is
 * on.
 */
#include "services/speech/voice_recognizer.h"

#include <SDL.h>
#include <ckd_alloc.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace valdoran {

// Owns the configuration and the decoder. Both stay null until LoadModel fills them on the worker,
// and the recognizer's destructor joins that thread before they are freed.
struct PocketsphinxRecognizer::Decoder {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;
    ~Decoder() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }
};

namespace {
constexpr const char* kSearchName = "commands";

// The audio subsystem is started on the first call only. The outcome is kept for the life of the
// process, so a failure is not tried again.
bool SdlAudioReady() {
    static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready;
}

// Runs on SDL's audio thread. The length is in bytes, so 2048 bytes are 1024 samples; FeedSamples
// copies them because SDL's buffer is valid only during the call.
void CaptureCallback(void* user, Uint8* stream, int length) {
    static_cast<PocketsphinxRecognizer*>(user)->FeedSamples(
        reinterpret_cast<const std::int16_t*>(stream), std::size_t(length) / 2);
}
}  // namespace

// Only the presence of the model files is tested here. A model that is present but cannot be
// loaded shows up later, in LoadModel, and not as an error of this call.
std::unique_ptr<PocketsphinxRecognizer> PocketsphinxRecognizer::Create(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::path(kModelDir) / "mdef", ec) || !fs::exists(kDictionary, ec)) {
        error = "Kein Sprachmodell: ";
        error += kModelDir;
        return nullptr;
    }
    std::unique_ptr<PocketsphinxRecognizer> r(new PocketsphinxRecognizer());
    r->decoder_ = std::make_unique<Decoder>();
    // The decoder holder must exist before the thread starts. The thread keeps a plain pointer to
    // the recognizer, which holds because the destructor joins it.
    r->worker_ = std::thread([p = r.get()] { p->Run(); });
    return r;
}

PocketsphinxRecognizer::~PocketsphinxRecognizer() {
    // Capture is closed first so that no callback can post to an object being destroyed. The flag
    // is then set under the mutex, so the worker cannot miss it between testing its condition and
    // going to sleep. Jobs still queued are dropped.
    CloseCapture();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PocketsphinxRecognizer::SetListening(bool on) {
    // The end job is queued behind the samples already posted, so speech heard before switching
    // off is still decoded and can give a result.
    if (listening_ && !on) EndUtterance();
    listening_ = on;
    if (captureDevice_ != 0) SDL_PauseAudioDevice(captureDevice_, on ? 0 : 1);
}

void PocketsphinxRecognizer::AddPhrase(const std::string& phrase) { phrases_.push_back(phrase); }

void PocketsphinxRecognizer::ClearPhrases() { phrases_.clear(); }

// The job carries a copy of the list, so later changes to the phrases have no effect until the
// next call.
void PocketsphinxRecognizer::ActivateCommands() {
    Job job{Job::Grammar, {}, {}};
    job.phrases = phrases_;
    Post(std::move(job));
}

// Phrases and recognized text both pass through here, so they can be compared as plain strings.
// Each run of other characters becomes one blank, with none at either end: "Save-As!" gives "save
// as".
std::string PocketsphinxRecognizer::GrammarWords(const std::string& phrase) {
    std::string out;
    bool gap = false;
    for (unsigned char c : phrase) {
        if (std::isalnum(c) || c == '\'') {
            if (gap && !out.empty()) out += ' ';
            gap = false;
            out += char(std::tolower(c));
        } else {
            gap = true;
        }
    }
    return out;
}

std::string PocketsphinxRecognizer::Grammar() {
    std::lock_guard<std::mutex> lock(mutex_);
    return grammar_;
}

void PocketsphinxRecognizer::FeedSamples(const std::int16_t* samples, std::size_t count) {
    if (count == 0) return;
    Job job{Job::Samples, {}, {}};
    job.samples.assign(samples, samples + count);
    Post(std::move(job));
}

std::vector<std::int16_t> PocketsphinxRecognizer::Resample(const TSpeechSamples& speech, int rate) {
    if (speech.sampleRate <= 0 || rate <= 0 || speech.samples.empty()) return {};
    if (speech.sampleRate == rate) return speech.samples;
    // Windowed-sinc interpolation with its cut-off below both Nyquist
    // frequencies, so that nothing above the new rate's half folds back.
    const std::size_t in = speech.samples.size();
    // The product is formed in 64 bits so that long recordings do not overflow. 1000 samples at
    // 8000 Hz give 2000 at 16000 Hz.
    const std::size_t out = std::size_t(std::int64_t(in) * rate / speech.sampleRate);
    std::vector<std::int16_t> result(out);
    const double step = double(speech.sampleRate) / rate;
    // The cut-off is a fraction of the source's Nyquist frequency: from 22050 to 16000 Hz it is
    // about 0.69, and when the rate rises it is 0.95.
    const double cutoff = 0.95 * std::min(1.0, double(rate) / speech.sampleRate);
    constexpr int kTaps = 16;
    constexpr double kPi = 3.14159265358979323846;
    for (std::size_t k = 0; k < out; ++k) {
        const double at = double(k) * step;
        const long centre = long(std::floor(at));
        double sum = 0;
        // 32 source samples surround each output position, and the window falls to zero at a
        // distance of 16. Positions outside the recording are skipped and so count as silence.
        for (long i = centre - kTaps + 1; i <= centre + kTaps; ++i) {
            if (i < 0 || i >= long(in)) continue;
            const double x = at - double(i);
            const double arg = kPi * x * cutoff;
            // At distance zero the quotient would be 0/0; its limit is 1.
            const double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(arg) / arg;
            const double window = 0.5 + 0.5 * std::cos(kPi * x / kTaps);
            sum += speech.samples[std::size_t(i)] * cutoff * sinc * window;
        }
        // The filter can overshoot near full level, so the sum is limited before it is narrowed;
        // otherwise it would wrap to the opposite sign.
        result[k] = std::int16_t(std::clamp(std::lround(sum), -32768L, 32767L));
    }
    return result;
}

// Only samples are posted. The utterance ends when silence follows the speech or when EndUtterance
// is called.
void PocketsphinxRecognizer::FeedSpeech(const TSpeechSamples& speech) {
    const std::vector<std::int16_t> s = Resample(speech, kSampleRate);
    FeedSamples(s.data(), s.size());
}

void PocketsphinxRecognizer::EndUtterance() { Post(Job{Job::End, {}, {}}); }

void PocketsphinxRecognizer::Post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Samples that arrive while not listening are not decoded.
        if (job.kind == Job::Samples && !listening_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool PocketsphinxRecognizer::TakeResult() {
    std::lock_guard<std::mutex> lock(mutex_);
    // There is one slot, so a newer match replaces one not yet fetched, and each match is handed
    // out once.
    if (!hasResult_) return false;
    hasResult_ = false;
    lastIndex_ = std::int16_t(resultIndex_);
    lastText_ = resultText_;
    return true;
}

bool PocketsphinxRecognizer::WaitIdle(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, because the worker removes a job before running it. False
    // means the time ran out first.
    return idle_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [this] { return jobs_.empty() && !busy_; });
}

bool PocketsphinxRecognizer::OpenCapture(std::string& error) {
    if (captureDevice_ != 0) return true;
    if (!SdlAudioReady()) {
        error = std::string("Keine Audioausgabe: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = CaptureCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no deviation from the wanted format, so SDL converts where needed and the
    // callback can rely on 16-bit mono at the decoder's rate.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (id == 0) {
        error = std::string("Kein Mikrofon: ") + SDL_GetError();
        return false;
    }
    captureDevice_ = id;
    // SDL opens a device paused, so it has to be started here if listening was switched on
    // earlier.
    SDL_PauseAudioDevice(id, listening_ ? 0 : 1);
    return true;
}

void PocketsphinxRecognizer::CloseCapture() {
    if (captureDevice_ == 0) return;
    SDL_CloseAudioDevice(captureDevice_);
    captureDevice_ = 0;
}

// --- the worker ------------------------------------------------------------

void PocketsphinxRecognizer::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The flag is cleared and set again under the same lock that guards the queue, so
            // WaitIdle never sees an empty queue while a removed job is still unmarked.
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // The job runs without the mutex, so callers and the audio callback can go on posting
        // during a long decode.
        switch (job.kind) {
            case Job::Grammar: BuildGrammar(job.phrases); break;
            case Job::Samples: Decode(job.samples); break;
            case Job::End: FinishUtterance(); break;
        }
    }
}

bool PocketsphinxRecognizer::LoadModel() {
    // The model loads on the worker when the first list comes, so that
    // neither the program's start nor its thread waits for it.
    if (decoder_->ps != nullptr) return true;
    // A failed load is remembered, so later phrase lists do not repeat it.
    if (modelFailed_) return false;
    decoder_->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", kModelDir, "-dict",
                                   kDictionary, "-logfn", "/dev/null", nullptr);
    if (decoder_->config) decoder_->ps = ps_init(decoder_->config);
    modelFailed_ = decoder_->ps == nullptr;
    return !modelFailed_;
}

void PocketsphinxRecognizer::BuildGrammar(const std::vector<std::string>& phrases) {
    // Until the new grammar is accepted, Decode discards samples; this also holds if any step
    // below fails.
    searchReady_ = false;
    if (!LoadModel()) return;
    ps_decoder_t* ps = decoder_->ps;
    // An utterance begun under the old list is ended without a result, and PocketSphinx does not
    // change its search in the middle of one.
    if (inUtterance_) {
        ps_end_utt(ps);
        inUtterance_ = false;
    }
    activeWords_.clear();
    activePhrases_ = phrases;
    std::string alternatives;
    std::vector<std::string> seen;
    for (const std::string& phrase : phrases) {
        const std::string words = GrammarWords(phrase);
        // Every phrase gets an entry, even one left out of the grammar, so that the index reported
        // for a match is its index in the caller's list.
        activeWords_.push_back(words);
        if (words.empty()) continue;
        bool known = true;
        std::size_t start = 0;
        while (known && start < words.size()) {
            std::size_t end = words.find(' ', start);
            if (end == std::string::npos) end = words.size();
            // The lookup returns an allocated string, or null for a word missing from the
            // dictionary. A phrase with such a word is left out, so it does not spoil the grammar
            // for the others.
            char* pron = ps_lookup_word(ps, words.substr(start, end - start).c_str());
            known = pron != nullptr;
            ckd_free(pron);
            start = end + 1;
        }
        if (!known) continue;
        // "Open" and "open!" both become "open" and enter the grammar once; FinishUtterance then
        // reports the first of them.
        bool twice = false;
        for (const std::string& s : seen) twice = twice || s == words;
        if (twice) continue;
        seen.push_back(words);
        if (!alternatives.empty()) alternatives += " | ";
        alternatives += words;
    }
    std::string grammar;
    if (!alternatives.empty()) {
        grammar = "#JSGF V1.0;\ngrammar commands;\npublic <command> = " + alternatives + ";\n";
        searchReady_ = ps_set_jsgf_string(ps, kSearchName, grammar.c_str()) == 0 &&
                       ps_set_search(ps, kSearchName) == 0;
        // The stored text is emptied on failure, so Grammar() returns only a grammar that is in
        // use.
        if (!searchReady_) grammar.clear();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    grammar_ = grammar;
}

void PocketsphinxRecognizer::Decode(const std::vector<std::int16_t>& samples) {
    if (!searchReady_) return;
    ps_decoder_t* ps = decoder_->ps;
    // Blocks of a tenth of a second, so that silence after speech ends the
    // utterance where it falls.
    constexpr std::size_t kBlock = kSampleRate / 10;
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        if (!inUtterance_) {
            if (ps_start_utt(ps) != 0) return;
            inUtterance_ = true;
            heardSpeech_ = false;
        }
        const std::size_t n = std::min(kBlock, samples.size() - at);
        ps_process_raw(ps, samples.data() + at, n, FALSE, FALSE);
        const bool speech = ps_get_in_speech(ps) != 0;
        // Silence before the first speech does not end the utterance. After speech, the first
        // silent block does, and the next block starts a new one, even within the same samples.
        if (speech) heardSpeech_ = true;
        else if (heardSpeech_) FinishUtterance();
    }
}

void PocketsphinxRecognizer::FinishUtterance() {
    // Silence may already have closed the utterance when an end job arrives; that job then does
    // nothing.
    if (!inUtterance_) return;
    ps_decoder_t* ps = decoder_->ps;
    ps_end_utt(ps);
    inUtterance_ = false;
    heardSpeech_ = false;
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(ps, &score);
    if (hyp == nullptr) return;
    const std::string words = GrammarWords(hyp);
    if (words.empty()) return;
    for (std::size_t k = 0; k < activeWords_.size(); ++k) {
        if (activeWords_[k] != words) continue;
        // The lock covers only the result slot; the active lists belong to the worker alone.
        std::lock_guard<std::mutex> lock(mutex_);
        hasResult_ = true;
        resultIndex_ = int(k);
        resultText_ = activePhrases_[k];
        return;
    }
}

}  // namespace valdoran
