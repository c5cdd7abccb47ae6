#pragma once
// A recording canvas as the output target, with the drawing state as the
// program starts with it.

#include <gtest/gtest.h>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"

namespace valdoran::testing_support {

class DrawingTest : public ::testing::Test {
  protected:
    DrawingTest() {
        InitPalette();
        InitTextScreen();
        DrawState = TDrawingState{};
        Environment = TEnvironment{};
        SetOutputTarget(&canvas);
    }
    ~DrawingTest() override { SetOutputTarget(nullptr); }

    RecordingCanvas canvas{200, 100};
};

}  // namespace valdoran::testing_support
