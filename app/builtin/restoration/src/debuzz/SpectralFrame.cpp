#include "restoration/debuzz/SpectralFrame.h"

#include "restoration_dsp/RestoreMath.h"

#include <algorithm>
#include <cmath>

void CSpectralFrame::Prepare(int hop)
{
    hop_ = hop;
    const size_t H = static_cast<size_t>(hop);
    int order = 0;
    while ((1 << order) < 2 * hop)
        ++order;
    fft_.Init(order);
    input_.assign(2 * H, 0.0);
    frame_.assign(static_cast<size_t>(1) << order, 0.0);
    spectrum_.assign((static_cast<size_t>(1) << order) + 2, 0.0);
    power_.assign(H + 1, 0.0);
    window_.assign(2 * H, 0.0);
    HannWindow(2 * hop, window_.data());
    weights_.assign(H, 0.0);
    for (size_t k = 0; k < H; ++k) {
        const double x = (1.0 - std::cos(M_PI * static_cast<double>(k) / (hop - 1))) / 2.0;
        weights_[k] = x / ((1.0 - x) * window_[k + H] + x * window_[k]);
    }
    tail_.assign(H, 0.0);
    out_.assign(H, 0.0);
}

void CSpectralFrame::Reset()
{
    for (auto* v : {&input_, &frame_, &spectrum_, &power_, &tail_, &out_})
        std::fill(v->begin(), v->end(), 0.0);
}

void CSpectralFrame::Analyse(const double* block)
{
    const size_t H = static_cast<size_t>(hop_);
    std::copy(input_.begin() + static_cast<std::ptrdiff_t>(H), input_.end(), input_.begin());
    std::copy(block, block + H, input_.begin() + static_cast<std::ptrdiff_t>(H));
    for (size_t j = 0; j < 2 * H; ++j)
        frame_[j] = input_[j] * window_[j];
    fft_.Forward(frame_.data(), spectrum_.data());
    for (size_t k = 0; k <= H; ++k)
        power_[k] = spectrum_[2 * k] * spectrum_[2 * k] + spectrum_[2 * k + 1] * spectrum_[2 * k + 1];
}

void CSpectralFrame::Resynthesise(const double* gains, double* output, double* residual)
{
    const size_t H = static_cast<size_t>(hop_);
    for (size_t k = 0; k <= H; ++k) {
        spectrum_[2 * k] *= gains[k];
        spectrum_[2 * k + 1] *= gains[k];
    }
    fft_.Inverse(spectrum_.data(), frame_.data());
    for (size_t i = 0; i < H; ++i) {
        out_[i] = weights_[i] * frame_[i] + tail_[i] * weights_[H - 1 - i];
        tail_[i] = frame_[H + i];
    }
    if (output)
        std::copy(out_.begin(), out_.end(), output);
    if (residual)
        for (size_t i = 0; i < H; ++i)
            residual[i] = input_[i] - out_[i];
}
