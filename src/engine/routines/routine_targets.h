#pragma once
// The program-wide state and the services of the visualisation, control
// panel, menu, monitor, graph, speech, sound and scene routines. The program
// owns one (inside its RoutineContext) and binds the settings, the data sets
// and the cast to its own; services stay null until something installs them
// (target_services.h says what a routine does without one).

#include <array>
#include <cstdint>
#include <string>

#include "engine/routines/target_services.h"
#include "foundation/text/short_string.h"
#include "project/program/program_param.h"
#include "project/records/cast_records.h"
#include "project/visu/visu_datasets.h"

namespace valdoran {

// The picture store: displayed frames counted as pictures to be stored.
struct TPictureStore {
    std::uint8_t active = 0;
    std::uint16_t distance = 0;
    std::uint16_t count = 0;  // 0 = no limit
    TShortStr<255> baseName{"OGLBITMAP"};
    std::uint16_t number = 1;
    std::uint16_t width = 0;
    std::uint16_t frameCounter = 0;
    std::uint16_t duePictures = 0;
};

// One level of nested menus.
struct TRunMenuLevel {
    std::uint8_t menu = 0;
    std::uint8_t option = 0;
    TShortStr<40> titel;
    TShortStr<40> keys;
    TShortStr<80> help;
};

inline constexpr int kMaxMenuLevels = 8;

struct TRunMenuState {
    TShortStr<40> titel;
    TShortStr<40> keys;
    TShortStr<80> help;
    std::array<TRunMenuLevel, kMaxMenuLevels> stack{};
    int depth = 0;
};

// The graph's settings that live beside the project settings.
struct TGraphState {
    std::array<std::uint8_t, 9> visible{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t monitorActive = 0;
    std::uint8_t monitorClear = 0;
    std::uint8_t pvarProzess = 1;
    std::uint8_t settingsChanged = 0;
};

// The stage limits in scene units.
struct TStageLimits {
    std::int32_t x1 = -500;
    std::int32_t y1 = 0;
    std::int32_t x2 = 500;
    std::int32_t y2 = 1000;
};

// A standard voice of spoken messages.
struct TSprecherRec {
    std::uint8_t voice = 0;
    std::uint16_t pitch = 50;
    std::uint16_t speed = 50;
};

struct TSpeechState {
    std::uint8_t speakerKind = 1;  // 1 female, 2 male
    std::array<TSprecherRec, 2> standard{};
    std::uint8_t recognitionReady = 0;
    std::uint8_t recognitionStatus = 0;  // 0 none, 1 waiting for a command, 2 for a confirmation
    std::uint8_t recognitionAction = 0;  // 0 none, 1 executed, 2 not executed
    TShortStr<249> lastCommand;
    bool reinitRequest = false;
};

struct TMediaState {
    // Sound output is blocked by the foundation's MediaFlags.
    bool messages = true;  // missing files are reported
    // The status variable of the latest playmidi or RecordWav; set to 0 when
    // the playing or recording ends.
    int statusClass = -1;
    int statusNumber = 0;
};

// One camera ramp: start values, increments per step, step count.
template <int N>
struct TKameraRamp {
    std::array<Extended, N> start{};
    std::array<Extended, N> increment{};
    std::uint16_t steps = 0;
    std::uint16_t counter = 0;
    bool running = false;
};

struct TKameraRamps {
    TKameraRamp<3> winkel;  // rotation, lift, tilt
    TKameraRamp<3> pos;     // x, y, z
    TKameraRamp<1> zoom;
    bool moving = false;
};

struct RoutineTargets {
    // The program's own records; null in a context without them.
    TProgParamRec* progParam = nullptr;
    VisuDatasets* visuSets = nullptr;
    TCastTable* cast = nullptr;

    // Services (null: not present).
    IVisuRunService* visu = nullptr;
    ISceneService* scene = nullptr;
    ISpeechOutput* speech = nullptr;
    IMediaPlayer* media = nullptr;
    IVoiceRecognition* recognition = nullptr;
    IDictionaries* dictionaries = nullptr;
    // The pointer state of the windows' mouse handlers; null: the
    // visualisation display's own (visu->Mouse()).
    TVisuMouseState* mouse = nullptr;

    TPictureStore pictures;
    TRunMenuState menu;
    TGraphState graph;
    TStageLimits stage;
    TSpeechState speechState;
    TMediaState mediaState;
    TKameraRamps kamera;
    bool visuRefreshRequest = false;
    bool menuRebuildRequest = false;
    // Whether speech output is on without program settings.
    std::uint8_t speechOutputOn = 0;
    std::uint8_t speechEngine = 1;
};

// The run start: the picture store off from picture 1, no nested menus.
void ResetRoutineTargetsForRun(RoutineTargets& t);

}  // namespace valdoran
