// Float planes to integer PCM with trim fader, output meter and dither.
#pragma once

#include "VxWaveCore/Dither.h"
#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"

class VXWAVECORE_API CBitConvertor {
public:
    CBitConvertor();
    virtual ~CBitConvertor();

    // Chooses the conversion type for a 32-bit float source: 0..11 towards
    // 8/16/24-bit destinations, 100..103 towards 32-bit ones; 12..23 (other
    // sources) convert nothing. Records outside 1-2 channels and 8/16/24/32
    // bits leave the convertor unset.
    void Reset(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int trimAndMeter, int spare);

    // Converts `frames` normalised frames. With a second destination the
    // channels go to separate buffers (both receive a mono destination's
    // samples), else they are interleaved. When copy[0] is not null the
    // dithered floats are stored in copy[0] and copy[1] (mono frames in both).
    void ConvertBufferSample(char* destination, char* secondDestination, const float* left, const float* right,
                             int frames, float* const* copy, int ignored);

    int IsInitialized() const;
    int GetState() const;
    void End();

private:
    template <int Bytes>
    void Convert(char* destination, char* secondDestination, const float* left, const float* right, int frames,
                 float* const* copy, bool stereoIn, bool stereoOut);

    int m_type = -1;
    CDither m_dither;
    int m_trimAndMeter = 0;
};
