// The analyser's display: the two channels' spectra as traces over a level
// grid (a red band near the top, a blue one at the bottom) and a linear or
// logarithmic frequency axis, the peak hold, a level scroll bar and zoom
// buttons. The background is drawn again only when layout, format, mode or
// scrolling change; a spectrum redraws one frame over it.
#pragma once

#include "analyser/PeakHold.h"
#include "analyser/SpectrumAxes.h"

#include "winui/ScrollBar.h"
#include "winui/afxwin.h"

#include <vector>

class CFFTScreenWnd : public CWnd {
public:
    static constexpr UINT kScrollId = 3524;
    static constexpr UINT kZoomInId = 3525;
    static constexpr UINT kZoomOutId = 3526;

    BOOL CreateDisplay(CWnd* parent, UINT id);
    void Resize(int outerWidth, int outerHeight);
    void SetFormat(int n, int rate);
    // count magnitudes per given channel (null: that channel is not drawn).
    void SetSpectrum(const float* left, const float* right, int count);
    void ResetPeaks();
    void SetLinear(bool linear);
    void SetPeakMode(int mode);

    int AreaWidth() const { return w_; }
    int AreaHeight() const { return h_; }
    int Zoom() const { return zoom_; }
    int ScrollPosition() const;
    const SpectrumAxis& Axis() const { return axis_; }
    const PeakHold& Peaks() const { return peaks_; }
    // The y of a level in the area at the current scroll and zoom.
    int LevelY(double level) const;
    // The spectrum area as last drawn (area coordinates).
    CBitmap& Frame() { return frame_; }
    void ZoomIn();
    void ZoomOut();
    void Scroll(int code, int track);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ComputeAxes();
    void ApplyZoom(int zoom);
    void DrawBackground();
    void DrawFrame();
    void DrawSpectrum(CDC& dc);
    void Trace(CDC& dc, const std::vector<float>& magnitudes, COLORREF colour);

    CScrollBar scroll_;
    CButton plus_, minus_;
    CFont font_;
    CBitmap background_, frame_;
    int w_ = 512, h_ = 200;
    int n_ = 2048;
    int rate_ = 44100;
    bool linear_ = true;
    bool leftValid_ = false, rightValid_ = false;
    std::vector<float> left_, right_;
    SpectrumAxis axis_;
    int zoom_ = 0;
    double perUnit_ = 200.0 / 141.0;
    int peakMode_ = 0;
    PeakHold peaks_;
};
