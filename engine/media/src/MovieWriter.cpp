#include "VxWaveCore/MovieAudioStream.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "VxWaveCore/WindowsMediaWriter.h"

#include "media/WMProfileManager.h"
#include "media/WmaFileWriter.h"

int CQVTDirectXMovieManager::Create(char* path, const QVTMASTERINGINFO* settings)
{
    m_dwFramesWritten = 0;
    m_qwSampleTime = 0;
    if (!settings || !path || !wvIsWMAAvailable() || m_writer)
        return 0;
    mediaplatform::WMProfileManager manager;
    mediaplatform::WMProfile profile;
    HRESULT hr = S_OK;
    if (settings->pszProfileText) {
        hr = manager.LoadProfileByData(settings->pszProfileText, &profile);
    } else {
        hr = manager.SetSystemProfileVersion(settings->dwProfileVersion);
        if (SUCCEEDED(hr))
            hr = manager.LoadSystemProfile(settings->dwProfileIndex, &profile);
    }
    // A video input is passed over; an input of any other kind is refused.
    if (FAILED(hr) || profile.hasOther || !profile.hasAudio)
        return 0;
    const WAVEFORMATEX& input = settings->wfx;
    m_writer = std::make_unique<mediaplatform::WmaFileWriter>();
    const mediaplatform::WmaEncoding encoding{profile.encoder, profile.channels, profile.rate, profile.bitRate};
    if (FAILED(m_writer->Open(path, input, encoding)))
        return 0;
    m_wfxInput = input;
    m_wfxInput.cbSize = 0;
    m_bHasAudioInput = true;
    return 1;
}

int CQVTDirectXMovieManager::CreateClose()
{
    int result = 1;
    if (m_writer && m_writer->IsOpen() && FAILED(m_writer->Finish()))
        result = 0;
    m_writer.reset();
    m_bHasAudioInput = false;
    m_dwPasses = 0;
    return result;
}

int CQVTDirectXMovieManager::BeginPreprocessingPass()
{
    // The encoders code in one pass: no preprocessing pass is offered.
    if (!m_writer)
        return 0;
    m_dwPasses = 0;
    return 0;
}

int CQVTDirectXMovieManager::EndPreprocessingPass()
{
    return 0;
}

int CQVTDirectXMovieManager::SetFrameAudio_PreprocessingPass(int, char* data, int frames, int)
{
    if (!m_bHasAudioInput || !data || frames < 1)
        return 1;
    return 0;
}

int CQVTDirectXMovieManager::DeliverAudio(const char* data, int frames)
{
    const int bytes = frames * m_wfxInput.nBlockAlign;
    const HRESULT hr = m_writer->Write(reinterpret_cast<const std::uint8_t*>(data), bytes);
    m_qwSampleTime += static_cast<std::uint64_t>(bytes) * 10'000'000u / m_wfxInput.nAvgBytesPerSec;
    m_dwFramesWritten += static_cast<DWORD>(bytes / m_wfxInput.nBlockAlign);
    return hr == S_OK ? 1 : 0;
}

int CQVTDirectXMovieManager::SetFrameAudio(int, char* data, int frames, int)
{
    if (!m_bHasAudioInput || !data || frames < 1)
        return 1;
    return DeliverAudio(data, frames);
}
