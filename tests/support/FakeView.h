// SPDX-License-Identifier: GPL-2.0-or-later
// A window for screen handlers under test: it writes down what they ask of it, and draws
// what they draw at once into a RecordingCanvas.
//
// Made for a screen (its table and the state), it also stands in front as that screen
// would: an internal command it is sent runs the screen's own handler at once, as the
// routing does for the screen in front. Made bare, it only writes commands down.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane::testing {

class FakeView : public ViewContext {
public:
    FakeView() = default;
    FakeView(const ScreenTable& screen, ProgramState& state) : screen_(&screen), state_(&state) {}

    void repaintView() override { ++repaints; }
    void sendCommand(int id) override {
        sent.push_back(id);
        if (screen_ == nullptr) return;
        if (const auto it = screen_->commands.find(id); it != screen_->commands.end()) it->second(*this, *state_);
    }
    void drawNow(const std::function<void(Canvas&)>& draw) override {
        ++drawsNow;
        draw(canvas);
    }
    void enableMenuItem(int id, bool enabled) override { menuChanges.push_back({id, enabled}); }
    void pressButton(int id) override { pressed.push_back(id); }
    void showMessage(const std::string&, const std::string& text) override { messages.push_back(text); }
    bool ask(const std::string&, const std::string& text, const std::string&, const std::string&) override {
        questions.push_back(text);
        return answer;
    }

    // Runs the screen's own handler of `id`, as its button or menu item would.
    void run(int id) {
        if (screen_ == nullptr) {
            ADD_FAILURE() << "run(" << id << ") needs a FakeView made for a screen";
            return;
        }
        screen_->commands.at(id)(*this, *state_);
    }

    int repaints = 0;
    int drawsNow = 0;
    std::vector<int> sent;
    std::vector<int> pressed;
    std::vector<std::pair<int, bool>> menuChanges;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answer = false;  // what ask answers
    RecordingCanvas canvas;

private:
    const ScreenTable* screen_ = nullptr;
    ProgramState* state_ = nullptr;
};

}  // namespace quorvane::testing
