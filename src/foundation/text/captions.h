#pragma once
// The standard captions (the words on buttons and in box titles), switched
// between German and English as a whole, and the yes/no texts built from them.

#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace valdoran {

// 17 captions of capacity 20, German at start.
struct TStandardCaptions {
    TShortStr<20> CaptionYes;
    TShortStr<20> CaptionNo;
    TShortStr<20> CaptionCancel;
    TShortStr<20> CaptionQuestion;
    TShortStr<20> CaptionWarning;
    TShortStr<20> CaptionError;
    TShortStr<20> CaptionErrorUpper;
    TShortStr<20> CaptionApply;
    TShortStr<20> CaptionAbout;
    TShortStr<20> CaptionInputError;
    TShortStr<20> CaptionDialogHelp;
    TShortStr<20> CaptionMessage;
    TShortStr<20> CaptionAttention;
    TShortStr<20> CaptionHelp;
    TShortStr<20> CaptionNextStep;
    TShortStr<20> CaptionNext;
    TShortStr<20> CaptionPrevious;
};

// The program-wide captions.
extern TStandardCaptions StandardCaptions;

// 0 writes the German texts into all captions, any other value the English
// ones. Called at start-up with the program's language setting.
void SetCaptionLanguage(int flag);

// CaptionYes for a non-zero flag, CaptionNo for 0 (at most 10 characters).
std::string YesNoStr(int flag);
std::string BoolToYesNoStr(bool value);

// The text (at most 10 characters, blanks around it trimmed) read as a yes/no
// caption without regard to case: 1 for CaptionYes, 0 for CaptionNo; any
// other text gives 0 and clears ok.
int StrToYesNo(std::string_view text, bool& ok);

}  // namespace valdoran
