// ADTS input: the probes (sync test, FAAD2's initialisation, the frame walk
// with its tag stops) and the decoding loop into a discarded WAV stream.
#include <cstddef>
#include <cstdint>

#include "AacFileDecoder.h"
#include "FuzzInputFile.h"
#include "MediaDecode/MediaDecode.h"

namespace {

int Discard(const void*, int, void*)
{
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    const char* path = input.Hold(data, size);
    int codec, channels, rate;
    double seconds;
    get_3gpp(path, &codec, &channels, &rate, &seconds);
    char text[64];
    get_3gp_infostring(path, text, sizeof text);
    const WavStreamSink sink{&Discard, nullptr};
    DecodeAacFile(path, nullptr, &sink, nullptr, nullptr);
    return 0;
}
