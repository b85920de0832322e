// A target file system that fills up during a render: the render ends with
// its error, leaves no partial target and changes nothing of the document.
// The process's file-size limit stands in for the full disk.
#include "FileSizeLimit.h"
#include "PlaybackFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(PlaybackTest, AFullDiskEndsTheRenderWithItsErrorAndLeavesNoPartialTarget)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(200000, 0, 0));
    const std::string before = Contents(Path("a.wav"));
    auto document = DocumentOf(Path("a.wav"), 200000);
    for (const char* name : {"full.wav", "full.mp3", "full.rf6"}) {
        const WAVEFORMATEX format = Pcm(2, 44100, 16);
        int result = 0;
        {
            FileSizeLimit limit(16 * 1024);
            result = controller.RenderDocument(Path(name).c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204,
                                               204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
        }
        EXPECT_EQ(result, kOperationWriteFailed) << name;
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
        EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    }
    EXPECT_EQ(Contents(Path("a.wav")), before);
    EXPECT_EQ(document->GetLength(), 200000);
    // With room again the same render succeeds.
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    EXPECT_EQ(controller.RenderDocument(Path("ok.wav").c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              kOperationStarted);
    EXPECT_EQ(Soxi("-s", Path("ok.wav")), "200000");
}
