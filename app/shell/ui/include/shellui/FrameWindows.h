// The main frame's own tool windows: the channel mixer and the spectrum
// analyser.
#pragma once

#include "winui/afxwin.h"

// Sent by the spectrum analyser to the main frame as it closes.
constexpr UINT WM_QA_SPECTRUM_CLOSED = 0x55AF;

// The channel mixer as the frame knows it. The mixer library builds the real
// window and the program registers its maker; without one the frame keeps
// this empty mini frame, never shown, and the command that shows it is greyed.
class CQVTAudioChMixer60 : public CFrameWnd {
    DECLARE_DYNAMIC(CQVTAudioChMixer60)
public:
    ~CQVTAudioChMixer60() override = default;
    // True once a maker is registered.
    static bool Available();
    virtual BOOL Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect);
    // A mixer state payload becomes the insert chain and the strips; null
    // data empties the chain (at rate) and returns the strips to unity.
    virtual void ApplyChainData(const void* /*data*/, int /*length*/, DWORD /*rate*/) {}
    // The wave editor's Freeze command.
    virtual void Freeze() {}
};

using MixerWindowMaker = CQVTAudioChMixer60* (*)();
void SetMixerWindowMaker(MixerWindowMaker maker);
// The registered mixer, or an empty frame when there is none.
CQVTAudioChMixer60* MakeMixerWindow();

// The mixer's ApplyChainData, when there is a mixer.
void ApplyFxChainData(CQVTAudioChMixer60* mixer, const void* data, int length, DWORD rate);

// The spectrum analyser as the frame knows it; built by the mixer library and
// made through its registered maker. Without one the command stays greyed.
class CFFTWindow : public CDialog {
    DECLARE_DYNAMIC(CFFTWindow)
public:
    static bool Available();
    // The analyser's window, owned by the parent; hidden until shown. It
    // tells its parent as it closes (WM_QA_SPECTRUM_CLOSED) and deletes itself.
    virtual BOOL CreateAnalyser(CWnd* parent) = 0;
    // The active document's format (rate, channels) taken again.
    virtual void UpdateFormat() = 0;
    virtual void UpdateFormatAndRedraw() = 0;
    virtual void ClearChannels() = 0;
    // The spectrum at a position of what plays, records or lies at the cursor.
    virtual void Analyse(LONGLONG position) = 0;
};

using AnalyserWindowMaker = CFFTWindow* (*)();
void SetAnalyserWindowMaker(AnalyserWindowMaker maker);
// Null when no maker is registered.
CFFTWindow* MakeAnalyserWindow();

