// The first message of a POP3 mailbox as the server gives it, into the
// mail record; the same bytes as the server's listing.

#include <cstring>
#include <string>

#include "comm/line_protocol_ops.h"
#include "comm/mail/mail.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    static TMailRec mail;
    ParseReceivedMail(message, mail);
    fuzz::Require(mail.attachmentCount <= 7);
    fuzz::Require(std::memchr(mail.body, 0, sizeof mail.body) != nullptr);
    for (const auto* field : {&mail.senderAddress, &mail.senderName, &mail.senderText, &mail.subject})
        fuzz::Require(MailText(*field).size() <= 255);
    long bytes = 0;
    fuzz::Require(CountMailListing(message, bytes) >= 0);
    return 0;
}
