// A host of its own per test, with list entries for the modules it loads,
// and the message boxes it shows collected instead of shown.
#pragma once

#include "TempDir.h"

#include "pluginhost/PluginHost.h"

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline const std::string kGainModule = QA_GAIN_MODULE;
inline const std::string kLatencyModule = QA_LATENCY_MODULE;
inline const std::string kInstrumentModule = QA_INSTRUMENT_MODULE;
inline const std::string kNullModule = QA_NULL_MODULE;
inline const std::string kBadMagicModule = QA_BAD_MAGIC_MODULE;
inline const std::string kNoEntryModule = QA_NO_ENTRY_MODULE;
// Other makers' plug-ins, each on another VST 2 layer.
inline const std::string kDpfEqModule = "/usr/lib/vst/3BandEQ-vst.so";
inline const std::string kLspDelayModule = "/usr/lib/vst/lsp-plugins/comp-delay-stereo.so";
inline const std::string kIemToolBoxModule = "/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/libToolBox.so";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<PluginHost>();
        SetPluginHost(host.get());
        previousResponder = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetPluginHost(nullptr);
        host.reset();
        winui::SetMessageBoxResponder(previousResponder);
    }

    PluginListEntry& AddEntry(const std::string& name, const std::string& path, int32_t uniqueId = -1)
    {
        PluginListEntry entry;
        entry.name = name;
        entry.path = path;
        entry.uniqueId = uniqueId;
        entry.kind = 0;
        host->PluginList().push_back(entry);
        return host->PluginList().back();
    }
    // The module as a rack slot's plug-in at 44100 Hz.
    PluginInstance* LoadRack(int slot, const std::string& name, const std::string& path)
    {
        if (!host->LoadSlotPlugin(path, name, 44100, slot, -1))
            return nullptr;
        return host->GetSlot(slot).instance.get();
    }
    void Prepare(int block, int rate = 44100)
    {
        WAVEFORMATEX format{};
        format.wFormatTag = 3;
        format.nChannels = 2;
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = 32;
        host->PrepareRackAndChains(format, block);
        host->PreparePreview(format, block);
    }

    std::unique_ptr<PluginHost> host;
    std::vector<std::string> boxes;
    winui::MessageBoxResponder previousResponder;
    TempDir dir;
};

// The gain plug-in's normalised value for a gain in dB (-24..24).
inline float GainParameter(double decibels)
{
    return static_cast<float>((decibels + 24.0) / 48.0);
}
