// A test with a shown ControlHost as the parent of the controls under test.
#pragma once

#include "ControlHost.h"

#include <gtest/gtest.h>

class ControlHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = new ControlHost; // deletes itself with its window
        ASSERT_TRUE(host_->Build());
    }
    void TearDown() override
    {
        host_->DestroyWindow();
        winui::PumpPendingMessages();
    }

    ControlHost* host_ = nullptr;
};
