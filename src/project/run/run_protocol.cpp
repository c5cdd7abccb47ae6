/*
 * Keeps the newest protocol lines and entries in two parallel arrays and appends lines to the
 * protocol file. Writers first call AdvanceProtokollPos, which frees a slot at the end, and then
 * fill that slot. position_ and count_ change together, so one number serves both arrays.
 * AddProtokollLine feeds both targets: the file if its switch is on, the arrays in any case.
 */
#include "project/run/run_protocol.h"

#include "foundation/text/secret_mask.h"
#include "foundation/time/date_text.h"
#include "foundation/messages/messages.h"
#include "foundation/files/text_file.h"

namespace valdoran {

RunProtocol::RunProtocol()
    : lines_(std::make_unique<std::array<std::string, kCapacity>>()),
      entries_(std::make_unique<std::array<protorec, kCapacity>>()) {}

// Only the counters go back to 0; the old texts and entries stay in the arrays until overwritten,
// so readers must keep to Count().
void RunProtocol::ClearProtokoll() {
    position_ = 0;
    count_ = 0;
}

void RunProtocol::AdvanceProtokollPos() {
    if (position_ < kCapacity && count_ < kCapacity) {
        ++position_;
        ++count_;
        return;
    }
    auto& lines = *lines_;
    auto& entries = *entries_;
    for (std::size_t i = 1; i < position_; ++i) {
        lines[i - 1] = std::move(lines[i]);
        entries[i - 1] = entries[i];
        if (entries[i - 1].kind == 0) --entries[i - 1].line;  // modulo 256, as stored
    }
}

protorec RunProtocol::FillProtokollEntry(std::uint8_t kind, std::uint8_t line, std::int16_t value,
                                         Extended v1, Extended v2, Extended v3) const {
    const TProtokollLocation at = locationSource ? locationSource() : TProtokollLocation{};
    protorec e;
    e.cycle = at.cycle;
    e.value = value;
    e.kind = kind;
    e.line = line;
    e.stackLevel = at.stackLevel;
    e.prozess = at.prozess;
    e.varAccessProzess = at.varAccessProzess;
    e.step = at.step;
    e.action = at.action;
    e.gate = at.gate;
    e.gateInput = at.gateInput;
    const Extended v[3] = {v1, v2, v3};
    // A value that TReal6 cannot represent is stored as the default TReal6 instead of failing the
    // entry.
    for (int i = 0; i < 3; ++i) e.values[i] = TReal6::TryFrom(v[i]).value_or(TReal6{});
    return e;
}

// Masking comes before clipping, so MaskSecrets sees the text as passed and not one already cut at
// 80.
void RunProtocol::AddProtokollText(std::string_view text) {
    AdvanceProtokollPos();
    (*lines_)[count_ - 1u] = ClipText(MaskSecrets(text), kLineWidth);
    // The line number is a byte and names the line modulo 256; lines and
    // entries advance together, so an entry's text is always the line of its
    // own number (TextOfEntry).
    (*entries_)[position_ - 1u] =
        FillProtokollEntry(0, static_cast<std::uint8_t>(count_), 0);
}

const std::string& RunProtocol::TextOfEntry(std::uint16_t n) const { return Line(n); }

void RunProtocol::AddProtokollEntry(const protorec& entry) {
    AdvanceProtokollPos();
    (*entries_)[position_ - 1u] = entry;
}

void RunProtocol::AddProtokollEntry(const protorec& entry, std::string_view text) {
    AdvanceProtokollPos();
    (*lines_)[count_ - 1u] = ClipText(MaskSecrets(text), kLineWidth);
    protorec& e = (*entries_)[position_ - 1u];
    e = entry;
    if (e.kind == 0 || e.kind == 23) e.line = static_cast<std::uint8_t>(count_);
}

void RunProtocol::WriteProtokollLine(std::string_view text) const {
    AppendTextLine(fileNameSource ? fileNameSource() : fileName, MaskSecrets(text));
}

void RunProtocol::WriteProtokollIfOn(std::string_view text) const {
    if (fileSwitch && fileSwitch()) WriteProtokollLine(text);
}

// The file gets the masked text in full length; only the copy in the list is cut to 80.
void RunProtocol::AddProtokollLine(std::string_view text) {
    WriteProtokollIfOn(text);
    AddProtokollText(text);
}

// The date and time count towards both limits, kMaxShortStr here and the 80 characters of the
// list.
void RunProtocol::AddProtokollLineTime(std::string_view text) {
    AddProtokollLine(ClipText(GetDateTimeNowStr() + " " + std::string(text), kMaxShortStr));
}

// The file is opened and closed for each line, so it is not held open between writes. An empty
// name is reported like a failed open. Close stands inside the try so that an exception from it
// does not reach the run either.
void AppendTextLine(std::string_view fileName, std::string_view text) {
    TTextFile file;
    if (fileName.empty() || !OpenTextAppend(file, fileName)) {
        ShowMessageText(std::string(fileName) + ":not opened");
        return;
    }
    try {
        WriteTextLine(file, text);
        file.Close();
    } catch (const std::exception&) {
        // write errors of the protocol file are not reported further
    }
}

}  // namespace valdoran
