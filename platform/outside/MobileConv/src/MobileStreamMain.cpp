// libMobileStream.so: a whole file as a WAV byte stream through the write
// callback; nothing is written under the target name.
#include "AudioToWave.h"
#include "ConverterOptions.h"

#include "MobileConv/ConverterEntry.h"

extern "C" __attribute__((visibility("default"))) int mobileconv_main(int argc, char** argv,
                                                                      ConverterProgressFunc progress,
                                                                      void* progressContext, void*,
                                                                      ConverterWriteFunc write, void* writeContext,
                                                                      void*, void*)
{
    ConverterOptions options;
    if (!ParseConverterOptions(argc, argv, options) || write == nullptr)
        return -1;
    return DecodeAudioToWave(options, progress, progressContext, write, writeContext);
}
