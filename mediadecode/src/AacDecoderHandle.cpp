#include "AacDecoderHandle.h"

AacDecoderHandle::AacDecoderHandle() : handle_(NeAACDecOpen())
{
    NeAACDecConfigurationPtr config = NeAACDecGetCurrentConfiguration(handle_);
    config->defObjectType = LC;
    config->outputFormat = FAAD_FMT_16BIT;
    config->downMatrix = 0;
    config->useOldADTSFormat = 0;
    NeAACDecSetConfiguration(handle_, config);
}

AacDecoderHandle::~AacDecoderHandle()
{
    NeAACDecClose(handle_);
}

long AacDecoderHandle::init(unsigned char* data, int length, unsigned long* sampleRate, unsigned char* channels)
{
    return NeAACDecInit(handle_, data, static_cast<unsigned long>(length > 0 ? length : 0), sampleRate, channels);
}

void* AacDecoderHandle::decode(NeAACDecFrameInfo* frame, unsigned char* data, int length)
{
    return NeAACDecDecode(handle_, frame, data, static_cast<unsigned long>(length > 0 ? length : 0));
}
