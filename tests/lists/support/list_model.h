#pragma once
// A small project model for the list tests: user variables with values,
// units and use counts, and a text screen of 10 by 20 pixel cells at the
// top left corner of a recording canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "lists/text/list_text.h"
#include "project/model/model.h"

namespace valdoran::testing_support {

class ListModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedScreen = TextScreen;
        savedDisplay = ListDisplay();
        TextScreen.LineHeight = 20;
        TextScreen.CharWidth = 10;
        TextScreen.TextOriginX = 0;
        TextScreen.TextOriginY = 0;
        TextScreen.TextRowCount = 30;
        TextScreen.TranslateDrawnTexts = false;
        model = std::make_unique<ProjectModel>();
        SetOutputTarget(&canvas);
    }
    void TearDown() override {
        SetOutputTarget(nullptr);
        TextScreen = savedScreen;
        ListDisplay() = savedDisplay;
    }
    AVAR& Variable(const std::string& name, Extended start, Extended value,
                   const std::string& unit = "") {
        const std::size_t n = model->variablen.Count() + 1;
        model->variablen.SetCount(n);
        AVAR& v = model->variablen[n];
        v.name = name;
        v.anfangswert = TReal6::From(start);
        v.wert = TReal6::From(value);
        v.einheit = unit;
        return v;
    }

    TTextScreen savedScreen;
    TListDisplay savedDisplay;
    RecordingCanvas canvas{800, 600};
    std::unique_ptr<ProjectModel> model;
};

}  // namespace valdoran::testing_support
