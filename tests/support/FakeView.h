// A window for screen handlers under test: it writes down what they ask of it, and draws
// what they draw at once into a RecordingCanvas.
#pragma once

#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"
#include "platform/ScreenTable.h"

namespace quorvane::testing {

class FakeView : public ViewContext {
public:
    void repaintView() override { ++repaints; }
    void sendCommand(int id) override { sent.push_back(id); }
    void drawNow(const std::function<void(Canvas&)>& draw) override {
        ++drawsNow;
        draw(canvas);
    }
    void enableMenuItem(int id, bool enabled) override { menuChanges.push_back({id, enabled}); }
    void pressButton(int id) override { pressed.push_back(id); }
    void showMessage(const std::string&, const std::string& text) override { messages.push_back(text); }

    int repaints = 0;
    int drawsNow = 0;
    std::vector<int> sent;
    std::vector<int> pressed;
    std::vector<std::pair<int, bool>> menuChanges;
    std::vector<std::string> messages;
    RecordingCanvas canvas;
};

}  // namespace quorvane::testing
