#include "editor/MixerStateLink.h"

#include "editor/WaveEditorModel.h"

#include <cstdint>
#include <cstring>

namespace {

MixerStateLink* g_link = nullptr;

} // namespace

void SetMixerStateLink(MixerStateLink* link) { g_link = link; }

void CaptureMixerState(WaveEditorModel& model)
{
    if (!g_link || g_link->IsPlayerBusy())
        return;
    const std::vector<unsigned char> state = g_link->SerialiseState();
    if (state.empty()) {
        model.SetMixerBlob(nullptr, 0);
        return;
    }
    std::vector<unsigned char> blob(state.size() + 4);
    const auto n = static_cast<std::uint32_t>(state.size());
    std::memcpy(blob.data(), &n, 4);
    std::memcpy(blob.data() + 4, state.data(), state.size());
    model.SetMixerBlob(blob.data(), static_cast<int>(blob.size()));
}

void ApplyMixerState(WaveEditorModel& model)
{
    if (!g_link || g_link->IsPlayerBusy())
        return;
    const auto& blob = model.MixerBlob();
    if (blob.size() < 4) {
        g_link->ApplyState(nullptr, 0, model.GetSampleRate());
        return;
    }
    std::uint32_t n = 0;
    std::memcpy(&n, blob.data(), 4);
    const std::size_t held = blob.size() - 4;
    g_link->ApplyState(blob.data() + 4, static_cast<int>(n < held ? n : held), model.GetSampleRate());
}
