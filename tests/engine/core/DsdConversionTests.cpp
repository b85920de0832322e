#include "VxWaveCore/DSDRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "DsdFixtures.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

namespace {

using dsdfixture::Pattern;
using dsdfixture::Write;

bool Exists(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr)
        std::fclose(f);
    return f != nullptr;
}

// The renderer hands back the pattern for every byte of both channels.
void ExpectPattern(const std::string& path, std::int64_t bytesPerChannel)
{
    CDSDRenderer reader(3);
    ASSERT_EQ(reader.OpenAndSeek(path.c_str(), 0, 0), 1) << path;
    std::vector<unsigned char> left(1024), right(4096);
    std::int64_t at = 0;
    while (const long got = reader.Read(left.data(), 1024, 0, 1, 1)) {
        reader.Read(right.data(), 1024, 1, 1, 1);
        for (long k = 0; k < got; ++k) {
            ASSERT_EQ(left[static_cast<std::size_t>(k)], Pattern(0, at + k)) << path << " byte " << at + k;
            ASSERT_EQ(right[static_cast<std::size_t>(k)], Pattern(1, at + k)) << path << " byte " << at + k;
        }
        at += got;
        reader.ReadDSFBuffer();
        reader.ReadDIFFBuffer();
    }
    EXPECT_EQ(at, bytesPerChannel) << path;
}

DSD_INFO InfoOf(const std::string& path)
{
    DSD_INFO info{};
    EXPECT_EQ(DSDInfo(path.c_str(), &info), 0);
    return info;
}

std::vector<int> g_progress;
int Record(int percent)
{
    g_progress.push_back(percent);
    return 1;
}
int CancelAtOnce(int) { return 0; }

constexpr std::int64_t kBytes = 3 * 4096 + 1088;  // three whole pieces and a rest

TEST(DsdConversion, EveryRouteKeepsEverySoundByte)
{
    TempDir dir;
    const std::string diff = Write(dir, "src.dff", dsdfixture::Diff(2, kBytes));
    const std::string wsd = Write(dir, "src.wsd", dsdfixture::Wsd(2, kBytes));
    dsdfixture::DsfShape shape;
    shape.bytesPerChannel = kBytes;
    const std::string dsf = Write(dir, "src.dsf", dsdfixture::Dsf(shape));

    struct Route {
        const char* name;
        int (CDSDRenderer::*save)(const char*, const char*, void*, void*);
        std::string source;
    };
    const Route routes[] = {
        {"diff-to-dsf.dsf", &CDSDRenderer::SaveDSFFromDIFFOrWSD, diff}, {"wsd-to-dsf.dsf", &CDSDRenderer::SaveDSFFromDIFFOrWSD, wsd},
        {"dsf-to-dsf.dsf", &CDSDRenderer::SaveDSFFromDSF, dsf},         {"dsf-to-diff.dff", &CDSDRenderer::SaveDIFFFromDSF, dsf},
        {"dsf-to-wsd.wsd", &CDSDRenderer::SaveWSDFromDSF, dsf},         {"diff-to-diff.dff", &CDSDRenderer::SaveDIFFFromDIFF, diff},
        {"wsd-to-diff.dff", &CDSDRenderer::SaveDIFFFromWSD, wsd},       {"diff-to-wsd.wsd", &CDSDRenderer::SaveWSDFromDIFF, diff},
        {"wsd-to-wsd.wsd", &CDSDRenderer::SaveWSDFromWSD, wsd},
    };
    for (const Route& route : routes) {
        DSD_INFO info = InfoOf(route.source);
        const std::string out = dir.file(route.name);
        CDSDRenderer renderer(1);
        ASSERT_EQ((renderer.*route.save)(route.source.c_str(), out.c_str(), &info, nullptr), 1) << route.name;
        const DSD_INFO written = InfoOf(out);
        EXPECT_EQ(written.channels, 2) << route.name;
        EXPECT_EQ(written.sampleCount, 8 * kBytes) << route.name;
        EXPECT_EQ(written.sampleRate, 2822400) << route.name;
        ExpectPattern(out, kBytes);
    }
}

TEST(DsdConversion, DsfFromInterleavedPadsTheLastGroupAndReportsProgress)
{
    TempDir dir;
    const std::string diff = Write(dir, "src.dff", dsdfixture::Diff(2, kBytes));
    DSD_INFO info = InfoOf(diff);
    const std::string out = dir.file("out.dsf");
    CDSDRenderer renderer(1);
    g_progress.clear();
    SetDSDSaveProgressCallbackFunc(&Record);
    ASSERT_EQ(renderer.SaveDSFFromDIFFOrWSD(diff.c_str(), out.c_str(), &info, nullptr), 1);
    SetDSDSaveProgressCallbackFunc(nullptr);
    EXPECT_EQ(g_progress, (std::vector<int>{0, 33, 66, 100}));
    const std::vector<unsigned char> bytes = ReadAllBytes(out);
    ASSERT_EQ(bytes.size(), 92u + 8192 * 4);
    std::uint64_t dataSize = 0;
    for (int i = 7; i >= 0; --i)
        dataSize = (dataSize << 8) | bytes[84 + static_cast<std::size_t>(i)];
    EXPECT_EQ(dataSize, 12u + 8192 * 4);
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t k = 1088; k < 4096; ++k)
            ASSERT_EQ(bytes[92 + 3 * 8192 + c * 4096 + k], 0x69);
}

TEST(DsdConversion, DsfToDsfAppendsTheTagAndPointsAtIt)
{
    TempDir dir;
    const std::string dsf = Write(dir, "src.dsf", dsdfixture::Dsf({}));
    DSD_INFO info = InfoOf(dsf);
    DSD_TAG tag;
    std::strcpy(tag.title, "New title");
    const std::string out = dir.file("tagged.dsf");
    CDSDRenderer renderer(1);
    ASSERT_EQ(renderer.SaveDSFFromDSF(dsf.c_str(), out.c_str(), &info, &tag), 1);
    const std::vector<unsigned char> bytes = ReadAllBytes(out);
    std::uint64_t pointer = 0, fileSize = 0;
    for (int i = 7; i >= 0; --i) {
        pointer = (pointer << 8) | bytes[20 + static_cast<std::size_t>(i)];
        fileSize = (fileSize << 8) | bytes[12 + static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(pointer, 92u + 5 * 8192);
    EXPECT_EQ(fileSize, bytes.size());
    DSD_TAG back;
    ASSERT_EQ(DSDTag(out.c_str(), &back), 0);
    EXPECT_STREQ(back.title, "New title");
    ExpectPattern(out, 5 * 4096 - 1000);
}

TEST(DsdConversion, CancellationAndFailuresLeaveNoDestination)
{
    TempDir dir;
    const std::string diff = Write(dir, "src.dff", dsdfixture::Diff(2, kBytes));
    DSD_INFO info = InfoOf(diff);
    const std::string out = dir.file("out.dsf");
    CDSDRenderer renderer(1);
    SetDSDSaveProgressCallbackFunc(&CancelAtOnce);
    EXPECT_EQ(renderer.SaveDSFFromDIFFOrWSD(diff.c_str(), out.c_str(), &info, nullptr), 0);
    SetDSDSaveProgressCallbackFunc(nullptr);
    EXPECT_FALSE(Exists(out));

    // A source shorter than its header says is a failure, not garbage.
    std::vector<unsigned char> truncated = dsdfixture::Diff(2, kBytes);
    truncated.resize(truncated.size() - 5000);
    const std::string shortSource = Write(dir, "short.dff", truncated);
    EXPECT_EQ(renderer.SaveWSDFromDIFF(shortSource.c_str(), out.c_str(), &info, nullptr), 0);
    EXPECT_FALSE(Exists(out));

    // The wrong kind of source and a missing one create nothing.
    EXPECT_EQ(renderer.SaveDIFFFromDSF(diff.c_str(), out.c_str(), &info, nullptr), 0);
    EXPECT_EQ(renderer.SaveDIFFFromDIFF(dir.file("absent").c_str(), out.c_str(), &info, nullptr), 0);
    EXPECT_FALSE(Exists(out));
}

TEST(DsdConversion, NewRendererClearsTheProgressFunction)
{
    TempDir dir;
    const std::string diff = Write(dir, "src.dff", dsdfixture::Diff(2, kBytes));
    DSD_INFO info = InfoOf(diff);
    SetDSDSaveProgressCallbackFunc(&CancelAtOnce);
    CDSDRenderer renderer(1);
    EXPECT_EQ(renderer.SaveDIFFFromDIFF(diff.c_str(), dir.file("out.dff").c_str(), &info, nullptr), 1);
}

}  // namespace
