#include "foundation/text/secret_mask.h"

#include <gtest/gtest.h>

namespace valdoran {
namespace {

TEST(SecretMask, MasksKnownSecretsAndPinCommands) {
    ClearSecrets();
    RegisterSecret("geheim");
    RegisterSecret("0815");
    RegisterSecret("Tor");
    RegisterSecret("Tor 7");  // holds another one
    RegisterSecret("");  // nothing to hide
    struct Case {
        const char* text;
        const char* masked;
    };
    for (const Case c : {
             Case{"Meldung erhalten:0711:1;geheim Alarm", "Meldung erhalten:0711:1;*** Alarm"},
             Case{"geheim", "***"},
             Case{"a geheim b geheim", "a *** b ***"},
             Case{"Kennwort Tor 7 und Tor", "Kennwort *** und ***"},
             // a secret inside a longer word is that word's, not the secret
             Case{"ungeheimlich 10815 08150", "ungeheimlich 10815 08150"},
             Case{"<-\"AT+CPIN=0815<cr><lf>\"", "<-\"AT+CPIN=***<cr><lf>\""},
             // a PIN command's value whatever it is, quoted, or PUK and new PIN
             Case{"AT+CPIN=9999", "AT+CPIN=***"},
             Case{"AT+CPIN=\"9999\" OK", "AT+CPIN=*** OK"},
             Case{"AT+CPIN=\"12345678\",\"9999\"<CR>", "AT+CPIN=***<CR>"},
             Case{"+CPIN?", "+CPIN?"},
             Case{"+CPIN: SIM PIN", "+CPIN: SIM PIN"},
             Case{"Timeout:1000 ms", "Timeout:1000 ms"},
         })
        EXPECT_EQ(MaskSecrets(c.text), c.masked) << c.text;
    ClearSecrets();
    EXPECT_EQ(MaskSecrets("geheim"), "geheim");
}

}  // namespace
}  // namespace valdoran
