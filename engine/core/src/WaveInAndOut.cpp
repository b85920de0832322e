#include <memory>
#include <new>

#include "VxWaveCore/WaveDevices.h"

int wvCanInAndOut(UINT inputDevice, LPCWAVEFORMATEX inputFormat, UINT outputDevice, LPCWAVEFORMATEX outputFormat)
{
    if (!inputFormat || !outputFormat || inputFormat->nAvgBytesPerSec == 0)
        return 0;
    // One second of recording, so input is surely running when output opens.
    const DWORD bytes = inputFormat->nAvgBytesPerSec;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[bytes]);
    if (!buffer)
        return 0;
    HWAVEIN input = nullptr;
    if (wpWaveInOpen(&input, inputDevice, inputFormat, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return 0;
    int result = 0;
    WAVEHDR header{};
    header.lpData = buffer.get();
    header.dwBufferLength = bytes;
    if (waveInPrepareHeader(input, &header, sizeof(header)) == MMSYSERR_NOERROR) {
        if (waveInAddBuffer(input, &header, sizeof(header)) == MMSYSERR_NOERROR &&
            waveInStart(input) == MMSYSERR_NOERROR) {
            HWAVEOUT output = nullptr;
            if (wpWaveOutOpen(&output, outputDevice, outputFormat, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
                waveOutClose(output);
                result = 1;
            }
        }
        waveInReset(input);
        waveInStop(input);
        waveInUnprepareHeader(input, &header, sizeof(header));
    }
    waveInClose(input);
    return result;
}
