#pragma once
// Secrets that no log line may carry: the link passwords and the SIM's
// PIN. The line still carries them; what is written to the communication
// log, the run protocol, the trace file or an error text passes
// MaskSecrets first.
//
// A secret is known from the moment it is registered (when a connection
// record is read, a password sent, a PIN given to the phone) for the rest
// of the program's run; registering is safe from any thread.

#include <string>
#include <string_view>

namespace valdoran {

inline constexpr std::string_view kSecretMask = "***";

// Registers a secret; empty texts are ignored.
void RegisterSecret(std::string_view secret);
// Forgets every registered secret (tests).
void ClearSecrets();

// The text with "***" in place of every registered secret that stands as
// a word of its own (no letter or digit right before or after it) and in
// place of the value of an "+CPIN=" command (its digits, letters, quotes
// and commas: a PIN, or a PUK and the new PIN), whatever it is.
std::string MaskSecrets(std::string_view text);

}  // namespace valdoran
