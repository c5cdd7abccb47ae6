/*
 * Replaces registered secrets and the values of PIN commands in a text by "***". RegisterSecret
 * keeps a list without duplicates, sorted from longest to shortest, and MaskSecrets applies it in
 * that order to its own copy of the text. One mutex guards the list, which registering, clearing
 * and masking share.
 */
#include "foundation/text/secret_mask.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace valdoran {

namespace {

// Bounded: when full, the shortest one known makes room. Held longest
// first, so that a secret inside another one leaves no rest.
constexpr std::size_t kMaxSecrets = 64;

std::mutex secretMutex;
// Built on first use; callers hold secretMutex for as long as they use the reference.
std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Every whole-word occurrence of `secret` in `text` replaced.
void MaskWord(std::string& text, std::string_view secret) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(secret, from);
        if (at == std::string::npos) return;
        const std::size_t end = at + secret.size();
        // A neighbour counts only if the secret's own edge is a letter or digit too: "ab1" is left
        // alone in "xab1", but "#ab1" is replaced in "x#ab1".
        const bool before = at > 0 && WordChar(text[at - 1]) && WordChar(secret.front());
        const bool after = end < text.size() && WordChar(text[end]) && WordChar(secret.back());
        if (before || after) {
            // Moves on by one character, so an occurrence overlapping the refused one is still
            // found.
            from = at + 1;
            continue;
        }
        text.replace(at, secret.size(), kSecretMask);
        // Searching on behind the mask keeps a secret such as "*" from being found in it again
        // without end.
        from = at + kSecretMask.size();
    }
}

// The value of every "+CPIN=" command (the PIN, or PUK and new PIN).
void MaskPinCommands(std::string& text) {
    static constexpr std::string_view kCommand = "+CPIN=";
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(kCommand, from);
        if (at == std::string::npos) return;
        at += kCommand.size();
        std::size_t end = at;
        while (end < text.size() && (WordChar(text[end]) || text[end] == '"' || text[end] == ',')) ++end;
        // Nothing is replaced when no value follows, as in "+CPIN=?".
        if (end > at) text.replace(at, end - at, kSecretMask);
        // This may lie past the end of the text; find then returns npos and the loop ends.
        from = at + kSecretMask.size();
    }
}

}  // namespace

void RegisterSecret(std::string_view secret) {
    // MaskWord needs at least one character for front() and back().
    if (secret.empty()) return;
    std::lock_guard<std::mutex> lock(secretMutex);
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end()) return;
    if (secrets.size() >= kMaxSecrets) secrets.pop_back();
    // Inserting before the first entry that is not longer keeps the order. The search follows
    // pop_back, which could otherwise invalidate its result.
    const auto at = std::find_if(secrets.begin(), secrets.end(),
                                 [&](const std::string& s) { return s.size() <= secret.size(); });
    secrets.emplace(at, secret);
}

void ClearSecrets() {
    std::lock_guard<std::mutex> lock(secretMutex);
    Secrets().clear();
}

std::string MaskSecrets(std::string_view text) {
    std::string out(text);
    // Touches the local copy alone, so the lock is taken afterwards.
    MaskPinCommands(out);
    std::lock_guard<std::mutex> lock(secretMutex);
    for (const std::string& s : Secrets()) MaskWord(out, s);
    return out;
}

}  // namespace valdoran
