// One block through one plug-in: the stereo block is spread over the
// plug-in's own channels (a mono input hears the average, extra inputs
// silence) and its stereo output pair is read back.
#include "pluginhost/PluginInstance.h"

#include <algorithm>

void PluginInstance::DelayPass(int n, float* const* in, float* const* out)
{
    if (delayLength_ == 0) {
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + n, out[c]);
        return;
    }
    float* left = delayRing_[0].data();
    float* right = delayRing_[1].data();
    for (int i = 0; i < n; ++i) {
        // Read both before writing: in and out may be one block.
        const float l = in[0][i], r = in[1][i];
        out[0][i] = left[delayPosition_];
        out[1][i] = right[delayPosition_];
        left[delayPosition_] = l;
        right[delayPosition_] = r;
        if (++delayPosition_ == static_cast<uint32_t>(delayLength_))
            delayPosition_ = 0;
    }
}

void PluginInstance::ProcessBlock(int n, float* const* in, float* const* out, float* const* scratch)
{
    if (bypass_) {
        DelayPass(n, in, out);
        return;
    }
    if (outputCount_ == 0 || !effect_) {
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + n, out[c]);
        return;
    }
    const bool replacing = (effect_->flags & effFlagsCanReplacing) != 0 && effect_->processReplacing;
    // A stereo plug-in between two distinct blocks reads and writes them
    // directly: its own copies would only cost time.
    if (replacing && inputCount_ == 2 && outputCount_ == 2 && stereoLeft == 0 && stereoRight == 1 &&
        in[0] != out[0] && in[1] != out[1] && in[0] != out[1] && in[1] != out[0]) {
        float* inputs[2] = {in[0], in[1]};
        float* outputs[2] = {out[0], out[1]};
        effect_->processReplacing(effect_, inputs, outputs, n);
        return;
    }
    const std::size_t outputs = static_cast<std::size_t>(std::max(outputCount_, 2));
    const std::size_t outputFrames = static_cast<std::size_t>(n) * 10;
    if (outputs_.size() < outputs)
        outputs_.resize(outputs);
    outputPointers_.resize(outputs);
    for (std::size_t c = 0; c < outputs; ++c) {
        if (outputs_[c].size() < outputFrames)
            outputs_[c].resize(outputFrames);
        outputPointers_[c] = outputs_[c].data();
    }
    float** inputs = nullptr;
    if (inputCount_ == 1) {
        for (int i = 0; i < n; ++i)
            scratch[0][i] = (in[0][i] + in[1][i]) * 0.5f;
        inputPointers_.assign(scratch, scratch + 2);
        inputs = inputPointers_.data();
    } else {
        const std::size_t count = static_cast<std::size_t>(std::max(inputCount_, 0));
        if (inputs_.size() < count)
            inputs_.resize(count);
        inputPointers_.resize(std::max<std::size_t>(count, 1));
        for (std::size_t c = 0; c < count; ++c) {
            std::vector<float>& plane = inputs_[c];
            if (plane.size() < static_cast<std::size_t>(n))
                plane.resize(static_cast<std::size_t>(n));
            if (c < 2)
                std::copy(in[c], in[c] + n, plane.begin());
            else
                std::fill(plane.begin(), plane.begin() + n, 0.0f);
            inputPointers_[c] = plane.data();
        }
        inputs = inputPointers_.data();
    }
    if (!replacing)
        for (std::size_t c = 0; c < outputs; ++c)
            std::fill(outputs_[c].begin(), outputs_[c].begin() + n, 0.0f);
    if (replacing)
        effect_->processReplacing(effect_, inputs, outputPointers_.data(), n);
    else if (effect_->process)
        effect_->process(effect_, inputs, outputPointers_.data(), n);
    const auto pin = [&](int32_t index) {
        return outputPointers_[static_cast<std::size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(outputs) - 1))];
    };
    const float* left = pin(stereoLeft);
    const float* right = outputCount_ == 1 ? left : pin(stereoRight);
    std::copy(left, left + n, out[0]);
    std::copy(right, right + n, out[1]);
}

int PluginInstance::ProcessVariableIo(float* const* in, float* const* out, int n, float* const* scratch)
{
    if (bypass_ || !effect_) {
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + n, out[c]);
        return n;
    }
    float* const* inputs = in;
    if (inputCount_ == 1) {
        for (int i = 0; i < n; ++i)
            scratch[0][i] = (in[0][i] + in[1][i]) * 0.5f;
        inputs = scratch;
    }
    int32_t inputDone = 0, outputDone = 0;
    VstVariableIo io{const_cast<float**>(inputs), const_cast<float**>(out), n, n * 10, &inputDone, &outputDone};
    Dispatch(effProcessVarIo, 0, 0, &io);
    return outputDone;
}
