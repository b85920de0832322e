#include "shellui/FrameWindows.h"

IMPLEMENT_DYNAMIC(CQVTAudioChMixer60, CFrameWnd)
IMPLEMENT_DYNAMIC(CFFTWindow, CDialog)

namespace {

MixerWindowMaker TheMixerMaker = nullptr;
AnalyserWindowMaker TheAnalyserMaker = nullptr;

} // namespace

bool CQVTAudioChMixer60::Available()
{
    return TheMixerMaker != nullptr;
}

void SetMixerWindowMaker(MixerWindowMaker maker)
{
    TheMixerMaker = maker;
}

CQVTAudioChMixer60* MakeMixerWindow()
{
    return TheMixerMaker ? TheMixerMaker() : new CQVTAudioChMixer60;
}

void ApplyFxChainData(CQVTAudioChMixer60* mixer, const void* data, int length, DWORD rate)
{
    if (mixer)
        mixer->ApplyChainData(data, data ? length : 0, rate);
}

bool CFFTWindow::Available()
{
    return TheAnalyserMaker != nullptr;
}

void SetAnalyserWindowMaker(AnalyserWindowMaker maker)
{
    TheAnalyserMaker = maker;
}

CFFTWindow* MakeAnalyserWindow()
{
    return TheAnalyserMaker ? TheAnalyserMaker() : nullptr;
}

BOOL CQVTAudioChMixer60::Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect)
{
    return CFrameWnd::Create(className, title, style, rect, owner);
}
