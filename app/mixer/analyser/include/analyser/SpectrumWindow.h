// The spectrum analyser: 2048 samples of both channels of what the active
// editor plays or records (from the operation's spectrum monitor), or of the
// document at the cursor while it is stopped, transformed and shown by the
// display; window kind, linear or logarithmic axis, peak hold and the
// source-wave tap along the bottom.
#pragma once

#include "analyser/FFTScreenWnd.h"
#include "analyser/SpectrumMath.h"
#include "shellui/FrameWindows.h"

#include <vector>

class CSpectrumAnalyserWnd : public CFFTWindow {
public:
    static constexpr int kLength = 2048;
    static constexpr UINT kDisplayId = 2001;

    CSpectrumAnalyserWnd();
    ~CSpectrumAnalyserWnd() override;

    BOOL CreateAnalyser(CWnd* parent) override;
    void UpdateFormat() override;
    void UpdateFormatAndRedraw() override;
    void ClearChannels() override;
    void Analyse(LONGLONG position) override;

    CFFTScreenWnd& Display() { return display_; }
    const std::vector<float>& LeftMagnitudes() const { return leftReal_; }
    const std::vector<float>& RightMagnitudes() const { return rightReal_; }
    int AnalysisChannels() const { return channels_; }
    int AnalysisRate() const { return rate_; }

    // Enter never closes the window; transport keys go to the active editor.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    void ComputeSpectrum();
    bool ReadDocument(LONGLONG position);
    void ReadLive();
    void LayOut(int cx, int cy);
    void Close();

    CFFTScreenWnd display_;
    SpectrumTransform transform_{kLength};
    std::vector<float> leftReal_, rightReal_;
    int rate_ = 44100;
    int bits_ = 16;
    int channels_ = 2;
    LONGLONG lastPosition_ = 0;
    int peakMode_ = 0;
    CRect client_;
    HWND parent_ = nullptr;
};

// Registers the analyser's maker with the main frame.
void RegisterSpectrumAnalyser();
