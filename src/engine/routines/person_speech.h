#pragma once
// A text said by a person of the cast.

#include <string>

#include "engine/routines/routine_context.h"

namespace valdoran {

// The scene's speech flag: whether speech output was on when a person last
// got a text to say (Speak).
extern bool SceneSpeechFlag;

// The kind of a person's own speech (Speak): said with the person's voice.
inline constexpr int kSpeakKindPerson = 1;

// The text becomes person `voice`'s current speech text; speechOn receives
// whether speech output is on. While it is on, kind kSpeakKindPerson speaks
// the text with the person's voice, pitch and speed (queued while another
// text is spoken). Without a cast or a speech output nothing is said.
void SpeakPersonText(RoutineContext& c, int kind, int voice, const std::string& text,
                     bool& speechOn);

}  // namespace valdoran
