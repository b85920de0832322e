// A main frame made as the program makes it (resource 128), on a plain
// application with a registry profile, with no saved bar layout, no message
// box left waiting and the test's folder as the work folder.
#pragma once

#include "TempDir.h"
#include "shell/WorkFolder.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "winui/DockState.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A 16-bit mono PCM wave of the frames (silence).
inline void WriteWave(const std::string& path, std::uint32_t frames)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::uint32_t data = frames * 2, riff = 36 + data, fmtSize = 16, rate = 44100, bytes = rate * 2;
    const std::uint16_t pcm = 1, channels = 1, align = 2, bits = 16;
    std::fwrite("RIFF", 1, 4, f);
    std::fwrite(&riff, 4, 1, f);
    std::fwrite("WAVEfmt ", 1, 8, f);
    std::fwrite(&fmtSize, 4, 1, f);
    std::fwrite(&pcm, 2, 1, f);
    std::fwrite(&channels, 2, 1, f);
    std::fwrite(&rate, 4, 1, f);
    std::fwrite(&bytes, 4, 1, f);
    std::fwrite(&align, 2, 1, f);
    std::fwrite(&bits, 2, 1, f);
    std::fwrite("data", 1, 4, f);
    std::fwrite(&data, 4, 1, f);
    const std::vector<std::uint8_t> silence(data, 0);
    std::fwrite(silence.data(), 1, silence.size(), f);
    std::fclose(f);
}

class FrameTestApp : public CWinApp {
public:
    FrameTestApp() : CWinApp("QuorlenAce") { SetRegistryKey("Brannox"); }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Peak files of what the frame opens go into the test's folder.
        previousWorkFolder_ = AppWorkFolder().Path();
        SetWorkFolder(files_.path());
        CDockState().SaveState("General");
        // New documents come without the new-file dialog: no one answers it here.
        OptionsStartupSettings().NewFileSkip = 1;
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        if (frameHwnd_ && ::IsWindow(frameHwnd_))
            ::DestroyWindow(frameHwnd_);
        frameHwnd_ = nullptr;
        SetPlayerBusyProbe(nullptr);
        winui::SetMessageBoxResponder(nullptr);
        winui::ClearSimulatedKeyStates();
        winui::PumpPendingMessages();
        // The destroyed main window asked the loop to quit; no loop runs
        // here, so the next test's modal loops would end at once.
        winui::TakeQuitRequest();
        SetWorkFolder(previousWorkFolder_);
    }

    // Loaded, sized and shown; null when the creation failed.
    CQVTMDIFrame* MakeFrame()
    {
        auto* frame = new CQVTMDIFrame;
        app_.m_pMainWnd = frame;
        if (!frame->LoadFrame(128)) {
            app_.m_pMainWnd = nullptr;
            return nullptr;
        }
        frameHwnd_ = frame->m_hWnd;
        frame->MoveWindow(0, 0, 1000, 700);
        frame->ShowWindow(SW_SHOW);
        winui::PumpPendingMessages();
        return frame;
    }

    // Closes as the Quit command does; true when the frame went.
    bool CloseFrame()
    {
        ::SendMessage(frameHwnd_, WM_CLOSE, 0, 0);
        winui::PumpPendingMessages();
        if (::IsWindow(frameHwnd_))
            return false;
        frameHwnd_ = nullptr;
        return true;
    }

    std::vector<std::string> boxes;
    TempDir files_;

private:
    static void SetWorkFolder(const std::string& path)
    {
        char folder[MAX_PATH];
        std::snprintf(folder, sizeof folder, "%s", path.c_str());
        AppWorkFolder().Set(folder);
    }

    FrameTestApp app_;
    HWND frameHwnd_ = nullptr;
    std::string previousWorkFolder_;
};
