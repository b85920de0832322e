#include "mixerwindow/MixerFreeze.h"

#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/FormatRecord.h"
#include "document/AutomationPlayer.h"
#include "document/WorkFileNames.h"
#include "editor/MixerStateLink.h"
#include "editorwindow/WaveEditorFrame.h"
#include "playback/WaveOperationController.h"
#include "pluginhost/PluginHost.h"
#include "resource_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool TheApplyEffects = true;

// What the render hands over, through the chain and the faders, kept as floats.
struct FreezeRender {
    PluginHost* host = nullptr;
    bool effects = false;
    bool volumePan = false;
    bool automation = false;
    std::vector<float> left, right;
    std::vector<float> inL, inR, outL, outR;

    void Run(const float* l, const float* r, int frames)
    {
        inL.assign(l, l + frames);
        inR.assign(r, r + frames);
        const float* source[2] = {inL.data(), inR.data()};
        if (effects && host) {
            outL.assign(static_cast<std::size_t>(frames) * 10, 0.0f);
            outR.assign(static_cast<std::size_t>(frames) * 10, 0.0f);
            float* in[2] = {inL.data(), inR.data()};
            float* out[2] = {outL.data(), outR.data()};
            int produced = 0;
            host->ProcessRack(in, out, &produced, frames);
            outL.resize(static_cast<std::size_t>(std::max(produced, 0)));
            outR.resize(outL.size());
            source[0] = outL.data();
            source[1] = outR.data();
            frames = produced;
        }
        if (frames <= 0)
            return;
        std::vector<float> l2(source[0], source[0] + frames), r2(source[1], source[1] + frames);
        // The automation player moves the master fader along its lanes and applies it.
        if (volumePan && automation)
            GetAutomationPlayer().ProcessBlock(l2.data(), r2.data(), frames);
        else if (volumePan)
            wpGetFaderPan()->ProcessBlock(l2.data(), r2.data(), l2.data(), r2.data(), frames);
        left.insert(left.end(), l2.begin(), l2.end());
        right.insert(right.end(), r2.begin(), r2.end());
    }

    static void Block(void* user, const float* samples, int frames)
    {
        // The render's blocks come scaled to 32-bit integer full scale.
        constexpr float kToUnit = 1.0f / 2147483520.0f;
        auto* self = static_cast<FreezeRender*>(user);
        std::vector<float> l(static_cast<std::size_t>(frames)), r(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            l[static_cast<std::size_t>(i)] = samples[2 * i] * kToUnit;
            r[static_cast<std::size_t>(i)] = samples[2 * i + 1] * kToUnit;
        }
        self->Run(l.data(), r.data(), frames);
    }
};

void PutLittle(std::FILE* f, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

// Integer PCM in the document's format, samples limited to full scale.
bool WritePcm(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
              std::int64_t frames, int channels, int rate, int bits)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const int width = bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * width);
    std::fwrite("RIFF", 1, 4, f);
    PutLittle(f, 36 + data, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutLittle(f, 16, 4);
    PutLittle(f, 1, 2);
    PutLittle(f, static_cast<std::uint32_t>(channels), 2);
    PutLittle(f, static_cast<std::uint32_t>(rate), 4);
    PutLittle(f, static_cast<std::uint32_t>(rate * channels * width), 4);
    PutLittle(f, static_cast<std::uint32_t>(channels * width), 2);
    PutLittle(f, static_cast<std::uint32_t>(bits), 2);
    std::fwrite("data", 1, 4, f);
    PutLittle(f, data, 4);
    const double full = std::ldexp(1.0, bits - 1);
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const std::vector<float>& plane = c == 0 ? left : right;
            const double v = i < static_cast<std::int64_t>(plane.size()) ? plane[static_cast<std::size_t>(i)] : 0.0;
            const double scaled = std::clamp(std::round(v * full), -full, full - 1);
            if (bits == 8)
                std::fputc(static_cast<int>(scaled) + 128, f);
            else
                PutLittle(f, static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)), width);
        }
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

} // namespace

FreezeResult FreezeDocument(CQVTWaveEditFrame& editor, CWaveOperationController& controller, bool applyEffects,
                            bool volumePan, std::string* error)
{
    WaveEditorModel& model = editor.Model();
    WaveDocument& doc = model.Document();
    const std::int64_t length = doc.GetLength();
    if (length <= 0 || (!applyEffects && !volumePan))
        return FreezeResult::Nothing;
    char path[MAX_PATH] = {};
    if (MakeWorkTempFileName(path, static_cast<DWORD>(-1)) == 0xFFFFFFFFu || path[0] == '\0') {
        if (error)
            *error = "No work file name is free.";
        return FreezeResult::Failed;
    }
    PluginHost* host = GetPluginHost();
    const int channels = doc.GetChannels();
    const int rate = static_cast<int>(doc.GetRate());
    const int bits = doc.GetBits();
    FreezeRender render;
    render.host = host;
    render.effects = applyEffects && host;
    render.volumePan = volumePan;
    render.automation = volumePan && GetAutomationPlayer().playbackEnabled.load() != 0;
    if (render.automation)
        GetAutomationPlayer().BeginPlayback(0, length);
    int latency = 0;
    if (render.effects) {
        const WAVEFORMATEX format = CQVTWAVEFORMATEX(2, static_cast<DWORD>(rate), 32, 1);
        host->PrepareRackAndChains(format, 1024);
        host->StartRackProcessing();
        latency = host->GetRackLatency();
    }
    const int result = controller.RenderThroughCallback(&FreezeRender::Block, &render, &doc, 1024, 0, length);
    if (result == kOperationCancelled)
        return FreezeResult::Cancelled;
    if (result < 1) {
        char text[256] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        if (error)
            *error = text;
        return FreezeResult::Failed;
    }
    // The chain's delay flushed with silence, then taken off the front.
    for (int left = latency; left > 0; left -= 1024) {
        std::vector<float> silence(static_cast<std::size_t>(std::min(left, 1024)), 0.0f);
        render.Run(silence.data(), silence.data(), static_cast<int>(silence.size()));
    }
    const std::size_t skip = std::min(static_cast<std::size_t>(latency), render.left.size());
    render.left.erase(render.left.begin(), render.left.begin() + static_cast<std::ptrdiff_t>(skip));
    render.right.erase(render.right.begin(), render.right.begin() + static_cast<std::ptrdiff_t>(skip));
    if (!WritePcm(path, render.left, render.right, length, channels, rate, bits)) {
        std::remove(path);
        if (error)
            *error = "Write failed.";
        return FreezeResult::Failed;
    }

    CaptureMixerState(model);
    model.PushUndo(IDS_FREEZE_UNDO);
    doc.ReplaceRange(0, length, path, DOC_CHANNEL_LEFT, false, true);
    if (channels == 2)
        doc.ReplaceRange(0, length, path, DOC_CHANNEL_RIGHT, false, true);
    doc.PadChannelsToLength();
    model.NotifyDocumentChanged(false);
    model.modified = true;
    if (applyEffects && host)
        for (int i = 0; i < kRackSlots; ++i)
            host->LoadSlotPlugin("None", "", 44100, i, 0);
    if (volumePan) {
        wpGetFaderPan()->SetPan(0.5f);
        wpGetFaderPan()->SetFader(1.0f);
    }
    return FreezeResult::Frozen;
}

CQVTFreezeSettingDialog::CQVTFreezeSettingDialog(CWnd* parent) : CQVTDialog(IDD_FREEZE_SETTING, parent) {}

bool CQVTFreezeSettingDialog::ApplyEffects()
{
    return TheApplyEffects;
}

BOOL CQVTFreezeSettingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckDlgButton(IDC_FREEZE_APPLY_EFFECTS, TheApplyEffects ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* volume = GetDlgItem(IDC_FREEZE_VOLUME_PAN))
        volume->ShowWindow(SW_HIDE);
    return TRUE;
}

void CQVTFreezeSettingDialog::OnOK()
{
    TheApplyEffects = IsDlgButtonChecked(IDC_FREEZE_APPLY_EFFECTS) == BST_CHECKED;
    CQVTDialog::OnOK();
}
