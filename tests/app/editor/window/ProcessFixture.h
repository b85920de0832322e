// The running program with a wave editor on a file whose samples the test
// wrote itself, the document's samples read back, and commands whose
// dialog a script answers.
#pragma once

#include "AppFixture.h"
#include "ScriptedDialog.h"

#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editor/DocumentRangeReader.h"
#include "editorwindow/WaveEditorFrame.h"
#include "playback/WaveOperationController.h"
#include "win32/nulldevice.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A 16-bit PCM wave file of interleaved samples.
inline bool WriteWave16(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(samples.data(), 2, samples.size(), f);
    return std::fclose(f) == 0;
}

// The document's samples on the 16-bit scale, interleaved.
inline std::vector<std::int16_t> DocumentSamples(const WaveDocument& document)
{
    std::vector<std::int16_t> out;
    DocumentRangeReader reader(&document, 0, -1);
    if (!reader.Open())
        return out;
    const bool stereo = document.GetChannels() == 2;
    std::vector<std::int16_t> left(4096), right(4096);
    for (;;) {
        int a = 0, b = 0, c = 0, d = 0;
        const std::int64_t got = stereo ? reader.ReadFrames(4096, left.data(), &a, &b, right.data(), &c, &d)
                                        : reader.ReadFrames(4096, left.data(), &a, &b, nullptr, nullptr, nullptr);
        if (got <= 0)
            break;
        for (std::int64_t i = 0; i < got; ++i) {
            out.push_back(left[static_cast<std::size_t>(i)]);
            if (stereo)
                out.push_back(right[static_cast<std::size_t>(i)]);
        }
    }
    reader.Close();
    return out;
}

class ProcessTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        NullDevice_Reset();
    }
    void TearDown() override
    {
        // The clipboard outlives the program: what a cut left there must not
        // reach into this program's file cache after it is gone.
        GetEditorClipboard().Clear();
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        NullDevice_Reset();
    }

    CQVTWaveEditFrame* StartWith(const std::vector<std::int16_t>& samples, int channels, int rate = 44100)
    {
        path = files_.path() + "/input.wav";
        if (!WriteWave16(path, samples, channels, rate) || !Start({path}))
            return nullptr;
        winui::PumpPendingMessages();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    // The command opens a dialog; the script works it.
    static void CommandWithDialog(CWnd* editor, UINT id, std::function<void(CDialog&)> script)
    {
        ScriptNextDialog(std::move(script));
        editor->SendMessage(WM_COMMAND, id, 0);
        winui::PumpPendingMessages();
    }
    static void Command(CWnd* editor, UINT id)
    {
        editor->SendMessage(WM_COMMAND, id, 0);
        winui::PumpPendingMessages();
    }

    std::string path;
};
