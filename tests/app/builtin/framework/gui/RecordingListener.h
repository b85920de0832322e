// A GUI listener that writes down what the GUI asked of it, in order.
#pragma once

#include "builtin/gui/GUIInterfaces.h"

#include <string>
#include <vector>

struct RecordingListener : IGruelGUIListener {
    void BeginParameterChangeGesture(int i) override { Note("begin", i); }
    void SetParameterFromUnits(int i, float v) override { Note("units", i, v); }
    void EndParameterChangeGesture(int i) override { Note("end", i); }
    void SendToDSP(int c) override { Note("dsp", c); }
    Soup::IDefs* GetParameterDefs() override { return nullptr; }
    double ConvertToUnits(int, double x) override { return x; }
    double ConvertToNormalised(int, double x) override { return x; }
    void SetParameterNormalised(int i, float v) override { Note("set", i, v); }
    void ResetParameterToDefault(int i) override { Note("reset", i); }
    void RequestControlUpdate(int i) override { Note("update", i); }

    void Note(const char* what, int index, float value = 0)
    {
        calls.push_back(what + std::string(" ") + std::to_string(index));
        values.push_back(value);
    }
    std::vector<std::string> calls;
    std::vector<float> values;
};
