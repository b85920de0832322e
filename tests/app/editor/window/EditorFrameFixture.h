// A main frame with the real wave editor registered and a stereo tone made
// by sox, the samples read back by sox, and the messages a user sends.
#pragma once

#include "MainFrameFixture.h"

#include "editorwindow/WaveEditorFrame.h"
#include "shell/WorkFolder.h"
#include "winui/FileDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Interleaved 16-bit samples that a decoding command writes to its output.
inline std::vector<std::int16_t> PipedSamples(const std::string& command)
{
    std::vector<std::int16_t> samples;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return samples;
    std::int16_t buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, sizeof buffer[0], 4096, pipe)) > 0)
        samples.insert(samples.end(), buffer, buffer + got);
    ::pclose(pipe);
    return samples;
}

// Interleaved 16-bit samples of a wave file as sox reads them.
inline std::vector<std::int16_t> SoxSamples(const std::string& path)
{
    return PipedSamples("sox '" + path + "' -t raw -e signed -b 16 -L - 2>/dev/null");
}

class EditorFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // Work and peak files go into the test's folder, not the checkout.
        previousWorkFolder = AppWorkFolder().Path();
        char folder[MAX_PATH];
        std::snprintf(folder, sizeof folder, "%s", files_.path().c_str());
        AppWorkFolder().Set(folder);
        RegisterWaveEditorFrame();
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return answer;
        });
        frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        source = files_.file("tone.wav");
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 0.5 sine 440 sine 660 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
        original = SoxSamples(source);
        ASSERT_EQ(original.size(), 2u * kFrames);
    }
    void TearDown() override
    {
        winui::SetFileDialogResponder(nullptr);
        answer = IDNO;
        MainFrameTest::TearDown();
        SetWaveEditorMaker(nullptr);
        char folder[MAX_PATH];
        std::snprintf(folder, sizeof folder, "%s", previousWorkFolder.c_str());
        AppWorkFolder().Set(folder);
    }

    CQVTWaveEditFrame* Open(const std::string& path)
    {
        EXPECT_EQ(frame->OpenFile(path.c_str(), FALSE), 1);
        winui::PumpPendingMessages();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    static void Command(CWnd* editor, UINT id)
    {
        editor->SendMessage(WM_COMMAND, id, 0);
        winui::PumpPendingMessages();
    }

    static void Drag(CWnd* view, int fromX, int toX, int y)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, y));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(toX, y));
    }

    // The next file dialog chooses the path.
    void SaveAnswer(const std::string& path)
    {
        winui::SetFileDialogResponder([path, this](const winui::FileDialogRequest& request) {
            dialogs.push_back(request);
            winui::FileDialogAnswer chosen;
            chosen.result = IDOK;
            chosen.names = {path};
            return chosen;
        });
    }

    // The samples without the frames start .. end.
    std::vector<std::int16_t> Without(std::int64_t start, std::int64_t end) const
    {
        std::vector<std::int16_t> kept(original.begin(), original.begin() + 2 * start);
        kept.insert(kept.end(), original.begin() + 2 * end, original.end());
        return kept;
    }

    static constexpr std::int64_t kFrames = 22050;
    CQVTMDIFrame* frame = nullptr;
    std::string source;
    std::vector<std::int16_t> original;
    std::vector<winui::FileDialogRequest> dialogs;
    int answer = IDNO;
    std::string previousWorkFolder;
};

// Pixels of exactly the colour.
inline int CountColour(const juce::Image& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            const juce::Colour c = image.getPixelAt(x, y);
            count += c.getRed() == GetRValue(colour) && c.getGreen() == GetGValue(colour) &&
                     c.getBlue() == GetBValue(colour);
        }
    return count;
}
