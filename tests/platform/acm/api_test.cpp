// The ACM calls themselves: drivers, formats, stream set-up and misuse.
#include "AcmDecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::vector<std::string> DriverNames()
{
    std::vector<std::string> names;
    acmDriverEnum(
        [](HACMDRIVERID id, DWORD_PTR instance, DWORD) -> BOOL {
            ACMDRIVERDETAILSA details{};
            details.cbStruct = sizeof details;
            EXPECT_EQ(acmDriverDetailsA(id, &details, 0), MMSYSERR_NOERROR);
            reinterpret_cast<std::vector<std::string>*>(instance)->push_back(details.szShortName);
            return TRUE;
        },
        reinterpret_cast<DWORD_PTR>(&names), ACM_DRIVERENUMF_DISABLED);
    return names;
}

// An MS-ADPCM format with the seven standard coefficient pairs.
std::vector<unsigned char> MsAdpcmFormat(WORD channels, WORD blockAlign)
{
    std::vector<unsigned char> bytes(sizeof(WAVEFORMATEX) + 32, 0);
    auto* f = reinterpret_cast<WAVEFORMATEX*>(bytes.data());
    f->wFormatTag = WAVE_FORMAT_ADPCM;
    f->nChannels = channels;
    f->nSamplesPerSec = 22050;
    f->nBlockAlign = blockAlign;
    f->wBitsPerSample = 4;
    f->cbSize = 32;
    const int pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    unsigned char* extra = bytes.data() + sizeof(WAVEFORMATEX);
    extra[2] = 7;
    for (int i = 0; i < 7; ++i) {
        const auto c1 = static_cast<std::uint16_t>(pairs[i][0]), c2 = static_cast<std::uint16_t>(pairs[i][1]);
        extra[4 + 4 * i] = c1 & 0xFF;
        extra[5 + 4 * i] = c1 >> 8;
        extra[6 + 4 * i] = c2 & 0xFF;
        extra[7 + 4 * i] = c2 >> 8;
    }
    return bytes;
}

WAVEFORMATEX Simple(WORD tag, WORD channels, WORD blockAlign, WORD bits)
{
    WAVEFORMATEX f{};
    f.wFormatTag = tag;
    f.nChannels = channels;
    f.nSamplesPerSec = 8000;
    f.nBlockAlign = blockAlign;
    f.wBitsPerSample = bits;
    return f;
}

TEST(AcmDrivers, OfferTheThreeDecodersByShortName)
{
    const std::vector<std::string> names = DriverNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "MS-ADPCM"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Microsoft IMA ADPCM"), names.end());
    EXPECT_EQ(names.size(), 3u);
    DWORD largest = 0;
    EXPECT_EQ(acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &largest), MMSYSERR_NOERROR);
    EXPECT_EQ(largest, 50u);
    ACMDRIVERDETAILSA details{};
    details.cbStruct = sizeof details;
    EXPECT_EQ(acmDriverDetailsA(reinterpret_cast<HACMDRIVERID>(&details), &details, 0), MMSYSERR_INVALHANDLE);
}

TEST(AcmStreams, OpenOnlyFormatsThatCanBeDecoded)
{
    std::vector<unsigned char> ms = MsAdpcmFormat(2, 1024);
    auto* msFormat = reinterpret_cast<WAVEFORMATEX*>(ms.data());
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    ASSERT_EQ(acmFormatSuggest(nullptr, msFormat, &pcm, sizeof pcm, ACM_FORMATSUGGESTF_WFORMATTAG), 0u);
    EXPECT_EQ(pcm.nChannels, 2);
    EXPECT_EQ(pcm.nSamplesPerSec, 22050u);
    EXPECT_EQ(pcm.wBitsPerSample, 16);
    EXPECT_EQ(acmStreamOpen(nullptr, nullptr, msFormat, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_QUERY), 0u);

    struct Case {
        const char* what;
        WAVEFORMATEX source;
    };
    const Case refused[] = {
        {"IMA without room for a header", Simple(WAVE_FORMAT_DVI_ADPCM, 1, 4, 4)},
        {"IMA block not in 4-byte words", Simple(WAVE_FORMAT_DVI_ADPCM, 2, 258, 4)},
        {"3-bit IMA", Simple(WAVE_FORMAT_DVI_ADPCM, 1, 256, 3)},
        {"A-law of 16 bits", Simple(WAVE_FORMAT_ALAW, 1, 1, 16)},
        {"mu-law without channels", Simple(WAVE_FORMAT_MULAW, 0, 0, 8)},
        {"MS-ADPCM without coefficients", Simple(WAVE_FORMAT_ADPCM, 1, 256, 4)},
        {"PCM is nothing to decode", Simple(WAVE_FORMAT_PCM, 1, 2, 16)},
    };
    for (const Case& c : refused) {
        WAVEFORMATEX source = c.source;
        WAVEFORMATEX dest = Simple(WAVE_FORMAT_PCM, source.nChannels, source.nChannels * 2, 16);
        HACMSTREAM stream = nullptr;
        EXPECT_EQ(acmStreamOpen(&stream, nullptr, &source, &dest, nullptr, 0, 0, 0), ACMERR_NOTPOSSIBLE) << c.what;
        EXPECT_EQ(stream, nullptr) << c.what;
    }
    // The coefficient count must fit in the extra bytes.
    msFormat->cbSize = 20;
    EXPECT_EQ(acmStreamOpen(nullptr, nullptr, msFormat, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_QUERY),
              ACMERR_NOTPOSSIBLE);
    msFormat->cbSize = 32;
    // The destination must be 16-bit PCM of the same channels and rate.
    WAVEFORMATEX wrongRate = pcm;
    wrongRate.nSamplesPerSec = 44100;
    EXPECT_EQ(acmStreamOpen(nullptr, nullptr, msFormat, &wrongRate, nullptr, 0, 0, ACM_STREAMOPENF_QUERY),
              ACMERR_NOTPOSSIBLE);
}

TEST(AcmStreams, SizesInWholeBlocksAndRefuseMisuse)
{
    WAVEFORMATEX ima = Simple(WAVE_FORMAT_DVI_ADPCM, 2, 2048, 4);
    WAVEFORMATEX pcm = Simple(WAVE_FORMAT_PCM, 2, 4, 16);
    HACMSTREAM stream = nullptr;
    ASSERT_EQ(acmStreamOpen(&stream, nullptr, &ima, &pcm, nullptr, 0, 0, 0), 0u);
    const DWORD framesPerBlock = (2048 / 2 - 4) * 2 + 1;
    DWORD bytes = 0;
    EXPECT_EQ(acmStreamSize(stream, 1024, &bytes, ACM_STREAMSIZEF_SOURCE), 0u);
    EXPECT_EQ(bytes, framesPerBlock * 4); // a partial block needs a whole one
    EXPECT_EQ(acmStreamSize(stream, framesPerBlock * 4 * 3 + 5, &bytes, ACM_STREAMSIZEF_DESTINATION), 0u);
    EXPECT_EQ(bytes, 2048u * 3);
    EXPECT_EQ(acmStreamSize(stream, 100, &bytes, ACM_STREAMSIZEF_DESTINATION), ACMERR_NOTPOSSIBLE);

    std::vector<unsigned char> src(2048, 0), dst(framesPerBlock * 4);
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = src.data();
    header.cbSrcLength = 2048;
    header.pbDst = dst.data();
    header.cbDstLength = static_cast<DWORD>(dst.size());
    EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_UNPREPARED);
    ASSERT_EQ(acmStreamPrepareHeader(stream, &header, 0), 0u);
    header.cbSrcLength = 4096;
    EXPECT_EQ(acmStreamConvert(stream, &header, 0), MMSYSERR_INVALPARAM); // more than prepared
    header.cbSrcLength = 2048;
    ASSERT_EQ(acmStreamConvert(stream, &header, ACM_STREAMCONVERTF_BLOCKALIGN), 0u);
    EXPECT_EQ(header.cbSrcLengthUsed, 2048u);
    EXPECT_EQ(header.cbDstLengthUsed, framesPerBlock * 4);
    EXPECT_TRUE(header.fdwStatus & ACMSTREAMHEADER_STATUSF_DONE);
    // A step index past the table is damaged data.
    src[2] = 89;
    EXPECT_EQ(acmStreamConvert(stream, &header, 0), ACMERR_NOTPOSSIBLE);
    EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), 0u);
    EXPECT_EQ(acmStreamUnprepareHeader(stream, &header, 0), ACMERR_UNPREPARED);
    EXPECT_EQ(acmStreamClose(stream, 0), 0u);
    EXPECT_EQ(acmStreamClose(stream, 0), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(acmStreamSize(stream, 1024, &bytes, 0), MMSYSERR_INVALHANDLE);
}

TEST(AcmStreams, TheEndFlagLetsAPartialLastBlockThrough)
{
    // One MS-ADPCM mono block of 64 bytes, then 20 bytes of a second one.
    std::vector<unsigned char> fmt = MsAdpcmFormat(1, 64);
    std::vector<unsigned char> data(84, 0x31);
    for (std::size_t block : {0u, 64u}) {
        data[block] = 0;                            // predictor
        data[block + 1] = 16;                       // step
        data[block + 2] = 0;
        for (int i = 3; i < 7; ++i)
            data[block + i] = 0;                    // both start samples 0
    }
    const AcmDecodeResult aligned = AcmDecodeAll(fmt, std::vector<unsigned char>(data.begin(), data.begin() + 64), 64);
    ASSERT_EQ(aligned.error, 0u);
    EXPECT_EQ(aligned.pcm.size(), ((64 - 7) * 2 + 2) * 2u);
    const AcmDecodeResult withTail = AcmDecodeAll(fmt, data, 1000);
    ASSERT_EQ(withTail.error, 0u);
    EXPECT_EQ(withTail.pcm.size(), aligned.pcm.size() + ((20 - 7) * 2 + 2) * 2u);
    // A predictor index past the table fails the conversion.
    data[64] = 7;
    EXPECT_EQ(AcmDecodeAll(fmt, data, 1000).error, ACMERR_NOTPOSSIBLE);
}

TEST(AcmStreams, CodesThatKeepRaisingTheStepClampInsteadOfOverflowing)
{
    // Code 8 multiplies the step by three each time: a block of them drives
    // it far past what the arithmetic holds, from the largest start step.
    std::vector<unsigned char> fmt = MsAdpcmFormat(1, 256);
    std::vector<unsigned char> data(256, 0x88);
    data[0] = 0;
    data[1] = 0xFF;
    data[2] = 0x7F;
    for (int i = 3; i < 7; ++i)
        data[i] = 0;
    const AcmDecodeResult decoded = AcmDecodeAll(fmt, data, 256);
    ASSERT_EQ(decoded.error, 0u);
    ASSERT_EQ(decoded.pcm.size(), ((256 - 7) * 2 + 2) * 2u);
    // -8 steps each time: the output sits at the negative rail.
    const std::size_t last = decoded.pcm.size() - 2;
    EXPECT_EQ(static_cast<std::int16_t>(decoded.pcm[last] | decoded.pcm[last + 1] << 8), -32768);
}

} // namespace
