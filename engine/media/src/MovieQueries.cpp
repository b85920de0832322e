#include "VxWaveCore/MovieImport.h"
#include "VxWaveCore/WindowsMediaRuntime.h"

#include "MovieTrace.h"
#include "media/AudioTrackReader.h"
#include "media/MultiMediaStream.h"
#include "media/WMMetadataEditor.h"

#include <cerrno>
#include <cstring>

int GetWaveFormatInMovieFile(char* path, WAVEFORMATEX* format, std::int64_t* duration, char* logPath)
{
    AppendTraceLine(logPath, "\r\nWMA SUB B 1");
    AppendTraceLine(logPath, "\r\nWMA SUB B 2");
    const int characters = path ? static_cast<int>(std::strlen(path)) : 0;
    AppendTraceLine(logPath, "\r\nWMA SUB B 3 %d (%08x)", characters, static_cast<unsigned>(errno));
    mediaplatform::MultiMediaStream stream;
    const long opened = path ? stream.OpenFile(path) : E_FAIL;
    AppendTraceLine(logPath, "\r\nWMA SUB B 4 (%08x)", static_cast<unsigned>(opened));
    if (SUCCEEDED(opened) && format)
        stream.GetFormat(format);
    AppendTraceLine(logPath, "\r\nWMA SUB B 5");
    if (SUCCEEDED(opened) && duration) {
        AppendTraceLine(logPath, "\r\nWMA SUB B 6");
        stream.GetDuration(duration);
        AppendTraceLine(logPath, "\r\nWMA SUB B 7 %lld", static_cast<long long>(*duration));
    }
    AppendTraceLine(logPath, "\r\nWMA SUB B 8");
    AppendTraceLine(logPath, "\r\nWMA SUB B 9");
    return SUCCEEDED(opened) ? 1 : 0;
}

int vdIsDRM(char* path, char* logPath)
{
    AppendTraceLine(logPath, "\r\nWMA SUB A 1");
    if (!IsWindowsMediaRuntimeLoaded()) {
        AppendTraceLine(logPath, "\r\nWMA SUB A 2");
        if (!LoadWindowsMediaRuntime()) {
            AppendTraceLine(logPath, "\r\nWMA SUB A 3");
            return 0;
        }
    }
    AppendTraceLine(logPath, "\r\nWMA SUB A 4");
    const int characters = path ? static_cast<int>(std::strlen(path)) : 0;
    AppendTraceLine(logPath, "\r\nWMA SUB A 5 %d (%08x)", characters, static_cast<unsigned>(errno));
    mediaplatform::WMMetadataEditor editor;
    const HRESULT opened = editor.OpenEx(path, mediaplatform::kWMAccessRead, 1);
    AppendTraceLine(logPath, "\r\nWMA SUB A 6 (%08x)", static_cast<unsigned>(opened));
    if (FAILED(opened)) {
        AppendTraceLine(logPath, "\r\nWMA SUB A 7");
        return 0;
    }
    mediaplatform::WMT_ATTR_DATATYPE type{};
    WORD length = 0;
    HRESULT hr = editor.GetDRMProperty("IsDRM", &type, nullptr, &length);
    BYTE value[4] = {};
    if (SUCCEEDED(hr))
        hr = length <= sizeof value ? editor.GetDRMProperty("IsDRM", &type, value, &length) : E_UNEXPECTED;
    AppendTraceLine(logPath, "\r\nWMA SUB A 8 (%08x)", static_cast<unsigned>(hr));
    editor.Close();
    if (FAILED(hr)) {
        AppendTraceLine(logPath, "\r\nWMA SUB A 9");
        return 0;
    }
    AppendTraceLine(logPath, "\r\nWMA SUB A 10");
    return value[0];
}

int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* length, GUID* profile, char* path)
{
    // Each call reads on its own: nothing of it is named or shared.
    if (!IsWindowsMediaRuntimeLoaded() || !format || !length || !path)
        return 0;
    mediaplatform::AudioTrackReader reader;
    if (!reader.Open(path))
        return 0;
    *format = reader.StreamFormat();
    format->cbSize = 0;
    *length = format->nBlockAlign;
    if (profile)
        *profile = GUID{};
    const std::int64_t duration = reader.DurationHns();
    if (duration > 0)
        *length = static_cast<std::int64_t>(format->nSamplesPerSec) * duration / 10'000'000;
    return 1;
}
