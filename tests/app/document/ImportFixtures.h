// Progress displays that record what the converters show, a work folder of
// the test's own, and media made by the command-line tools.
#pragma once

#include "document/ImportProgress.h"
#include "shell/WorkFolder.h"
#include "winui/Session.h"

#include "TempDir.h"
#include "ToolFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

struct RecordedProgress {
    std::vector<UINT> dialogCaptions;
    std::vector<int> percents;
    std::vector<std::pair<int, int>> ranges;
    int progressCalls = 0;
    std::vector<std::array<std::int64_t, 3>> timed;
    std::vector<int> statusSteps;
    int statusBegins = 0;
    int statusEnds = 0;
    int pumps = 0;
    // The dialog reports a cancel from this percent (or progress call) on.
    int cancelAtPercent = 1000;
    int cancelAtProgressCall = -1;
    bool dialogAlive = false;
};

class RecordingWaitDialog : public ImportWaitDialog {
public:
    explicit RecordingWaitDialog(RecordedProgress& r) : r_(r) { r_.dialogAlive = true; }
    ~RecordingWaitDialog() override { r_.dialogAlive = false; }
    void SetPercentSafe(int percent) override
    {
        r_.percents.push_back(percent);
        cancelled_ = cancelled_ || percent >= r_.cancelAtPercent;
    }
    void SetRange(int low, int high) override { r_.ranges.emplace_back(low, high); }
    void SetProgress(std::uint64_t, std::uint64_t) override
    {
        ++r_.progressCalls;
        cancelled_ = cancelled_ || r_.progressCalls == r_.cancelAtProgressCall;
    }
    void SetProgressWithTime(std::int64_t bytes, std::int64_t done, std::int64_t total) override
    {
        r_.timed.push_back({bytes, done, total});
        cancelled_ = cancelled_ || static_cast<int>(r_.timed.size()) == r_.cancelAtProgressCall;
    }
    bool IsCancelled() const override { return cancelled_; }

private:
    RecordedProgress& r_;
    bool cancelled_ = false;
};

class RecordingDisplays : public ImportProgressDisplays {
public:
    RecordedProgress r;
    std::unique_ptr<ImportWaitDialog> CreateWaitDialog(UINT captionId, UINT textId, HWND) override
    {
        r.dialogCaptions.push_back(captionId);
        EXPECT_EQ(textId, 20123u);
        return std::make_unique<RecordingWaitDialog>(r);
    }
    void BeginStatusProgressEx(int low, int high, UINT captionId) override
    {
        ++r.statusBegins;
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 100);
        EXPECT_EQ(captionId, 20420u);
    }
    void StepStatusProgress(int position) override { r.statusSteps.push_back(position); }
    void EndStatusProgress() override { ++r.statusEnds; }
    void PumpPendingMessages() override { ++r.pumps; }
};

// Installs recording displays and a fresh work folder for one test.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (work.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
        previous = SetImportProgressDisplays(&displays);
    }
    void TearDown() override { SetImportProgressDisplays(previous); }

    bool WorkFolderEmpty() const { return std::filesystem::is_empty(work.path()); }

    // A fake owner window: the recording displays never touch it.
    HWND Owner() const { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10)); }

    TempDir work;
    TempDir media;
    RecordingDisplays displays;
    ImportProgressDisplays* previous = nullptr;
};

// Counts message boxes and their texts while alive.
class MessageBoxes {
public:
    MessageBoxes()
    {
        previous_ = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& request) {
            texts.push_back(request.text);
            return IDOK;
        });
    }
    ~MessageBoxes() { winui::SetMessageBoxResponder(previous_); }
    std::vector<std::string> texts;

private:
    winui::MessageBoxResponder previous_;
};
