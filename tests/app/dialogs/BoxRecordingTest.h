// A test whose message boxes are answered OK and their texts kept, in order.
#pragma once

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BoxRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override { winui::SetMessageBoxResponder(previous_); }
    std::vector<std::string> boxes;

private:
    winui::MessageBoxResponder previous_;
};
