// libMobileConv.so: a whole file into a WAV file, or encoded into a 3GP-family
// container when a format is asked for.
#include "ContainerEncode.h"
#include "AudioToWave.h"
#include "ConverterOptions.h"

#include "MobileConv/ConverterEntry.h"

extern "C" __attribute__((visibility("default"))) int mobileconv_main(int argc, char** argv,
                                                                      ConverterProgressFunc progress,
                                                                      void* progressContext, void*,
                                                                      ConverterWriteFunc, void*, void*, void*)
{
    ConverterOptions options;
    if (!ParseConverterOptions(argc, argv, options) || options.output.empty())
        return -1;
    if (!options.format.empty())
        return EncodeToContainer(options, progress, progressContext);
    return DecodeAudioToWave(options, progress, progressContext, nullptr, nullptr);
}
