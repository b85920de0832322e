#include "VxWaveCore/MovieAudioStream.h"

#include "media/MultiMediaStream.h"
#include "media/WmaFileWriter.h"

CQVTDirectXMovieManager::CQVTDirectXMovieManager() = default;

CQVTDirectXMovieManager::~CQVTDirectXMovieManager()
{
    CreateClose();
    m_stream.End();
}

int CQVTDirectXMovieManager::OpenAudio(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs)
{
    if (m_stream.IsOpened())
        return 0;
    return m_stream.Init(path, target, blockSize, startMs) == 0 ? 1 : 0;
}

int CQVTDirectXMovieManager::CloseAudio()
{
    if (!m_stream.IsOpened())
        return 0;
    m_stream.End();
    return 1;
}

int CQVTDirectXMovieManager::GetAudioBuffer(char* destination, int* length)
{
    if (!m_stream.IsOpened()) {
        if (length)
            *length = 0;
        return 0;
    }
    return m_stream.GetAudioBuffer(destination, length);
}
