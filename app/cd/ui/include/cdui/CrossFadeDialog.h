// The playlist's "Cross-Fade Options": how long the previous track fades
// out, the selected one fades in and the two overlap, the curves and levels
// of both fades, their envelopes drawn, and the joint played.
#pragma once

#include "dialogs/DialogPreview.h"
#include "shellui/DialogBases.h"

#include <string>
#include <vector>

struct CrossFadeValues {
    int fadeOutOn = 1;
    int fadeInOn = 1;
    double fadeOutCurve = 1.0;
    double fadeInCurve = 1.0;
    int fadeOutSec = 10; // seconds
    int fadeInSec = 10;
    int overlapSec = 10;
    int fadeOutStart = 100; // percent
    int fadeOutEnd = 0;
    int fadeInStart = 0;
    int fadeInEnd = 100;
    bool operator==(const CrossFadeValues& other) const;
};

// Moving a fade: no negative lengths, and the overlap no longer than either fade.
void ClampOverlap(CrossFadeValues* values);
// Moving the overlap: no negative lengths, and each fade at least the overlap.
void StretchFades(CrossFadeValues* values);

// The two envelopes of the picture, width x height pixels: the fade-out's
// points (blue) and the fade-in's (red), each a polyline.
struct CrossFadeEnvelopes {
    std::vector<CPoint> fadeOut;
    std::vector<CPoint> fadeIn;
};
CrossFadeEnvelopes MakeCrossFadeEnvelopes(const CrossFadeValues& values, int width, int height);

class CrossFadePicture : public CWnd {
public:
    void Show(const CrossFadeValues* values) { values_ = values; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const CrossFadeValues* values_ = nullptr;
};

// The joint of playlist track `track` and the one before it with the values,
// into a work file, under a wait window with Cancel; false without a file.
bool RenderPlaylistCrossFadePreview(int track, const CrossFadeValues& values, CWnd* owner, std::string* path);

class CQVTCrossFadeDialog : public CQVTDialog {
public:
    // Lengths in seconds. An overlap of 0 becomes 10 and a fade of 0 the overlap.
    CQVTCrossFadeDialog(const CrossFadeValues& values, int track, CWnd* parent);
    ~CQVTCrossFadeDialog() override;

    // What the user set, read after IDOK.
    CrossFadeValues values;
    int applyToAll = 0;
    int track;
    bool Previewing() const { return preview_.Running(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnFadeSwitch();
    afx_msg void OnFadeOutCurve();
    afx_msg void OnFadeInCurve();
    afx_msg void OnPreview();
    afx_msg void OnClear();
    afx_msg LRESULT OnOperationEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void WriteControls();
    void WriteLabels();
    void UpdateFadeControls();
    void EnableBySwitches();
    void EditCurve(bool fadeOut);
    void StopPreview();
    void RemovePreviewFile();

    CrossFadePicture picture_;
    DialogPreview preview_;
    std::string previewFile_;
    CrossFadeValues rendered_;
    bool updating_ = false;
};
