// The main frame's own tool windows: the channel mixer and the spectrum
// analyser. Each stands in until its subsystem exists and shows an empty
// window.
#pragma once

#include "winui/afxwin.h"

// Sent by the spectrum analyser to the main frame as it closes.
constexpr UINT WM_QA_SPECTRUM_CLOSED = 0x55AF;

// Stands in until the mixer exists: an empty mini frame, never shown; the
// command that shows it is greyed.
class CQVTAudioChMixer60 : public CFrameWnd {
    DECLARE_DYNAMIC(CQVTAudioChMixer60)
public:
    static constexpr bool kBuilt = false;
    BOOL Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect);
};

// Stands in until the mixer exists: there are no insert slots or faders.
inline void ApplyFxChainData(CQVTAudioChMixer60*, const void*, int) {}

// Stands in until the spectrum analyser exists: an empty window with no
// channels; it tells its parent as it closes and deletes itself. Its command
// is greyed, so a user never meets the empty window.
class CFFTWindow : public CWnd {
    DECLARE_DYNAMIC(CFFTWindow)
public:
    static constexpr bool kBuilt = false;
    // The analyser's window, owned by the parent; hidden until shown.
    BOOL CreateAnalyser(CWnd* parent);
    void UpdateFormat() {}
    void UpdateFormatAndRedraw() {}
    void ClearChannels() {}
    void Analyse(LONGLONG) {}

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hParent = nullptr;
};
