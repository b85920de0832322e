// The percent display of waiting renders: it hears the title, the total and
// the positions, and the user's cancel ends the render without a target.
#include "PlaybackFixture.h"

#include "playback/OperationProgressDisplay.h"
#include "playback/WorkDriveSpace.h"

#include <filesystem>

namespace {

class RecordingDisplay : public OperationProgressDisplay {
public:
    explicit RecordingDisplay(int cancelAfter) : cancelAfter_(cancelAfter) {}

    void Begin(int title, std::int64_t frames) override
    {
        titleId = title;
        total = frames;
    }
    bool Update(std::int64_t position) override
    {
        positions.push_back(position);
        return static_cast<int>(positions.size()) < cancelAfter_;
    }
    void End() override { ++ends; }

    int titleId = 0;
    std::int64_t total = -1;
    std::vector<std::int64_t> positions;
    int ends = 0;

private:
    int cancelAfter_;
};

class ProgressTest : public PlaybackTest {
protected:
    void TearDown() override
    {
        SetOperationProgressDisplay(nullptr);
        SetWorkDriveFreeBytesFunction(nullptr);
    }

    // Silence costs nothing to hold and takes its time to render.
    static std::unique_ptr<WaveDocument> SilentDocument(std::int64_t frames)
    {
        auto document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
        for (int channel = 0; channel < 2; ++channel)
            document->ReplaceList(channel,
                                  new WaveSegment("", frames, 44100, 0, frames, 16, 1, 0, nullptr, false, nullptr));
        document->SetLength(frames);
        return document;
    }

    WAVEOPERATIONREQUESTSTRUCT Request(WaveDocument* document, const std::string& target, const WAVEFORMATEX& format)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document;
        request.targetFile = target.c_str();
        request.format = &format;
        request.deviceIndex = kNoDevice;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 1;
        request.waitUntilDone = 1;
        request.showProgress = 1;
        request.levels = PackLevels(150, 150);
        return request;
    }
};

} // namespace

TEST_F(ProgressTest, AWaitingRenderShowsItsTitleAndTotalAndEndsTheDisplay)
{
    auto document = SilentDocument(30000);
    RecordingDisplay display(1000);
    SetOperationProgressDisplay(&display);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    const std::string target = Path("short.wav");
    WAVEOPERATIONREQUESTSTRUCT request = Request(document.get(), target, format);
    request.rangeStart = 1000;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    // Title 0 is the default "Processing...", written back into the request.
    EXPECT_EQ(request.progressTitleId, kDefaultProgressTitleId);
    EXPECT_EQ(display.titleId, kDefaultProgressTitleId);
    EXPECT_EQ(display.total, 29000);
    EXPECT_EQ(display.ends, 1);

    // Without showProgress the display stays shut.
    request.showProgress = 0;
    request.progressTitleId = 20999;
    display.titleId = 0;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    EXPECT_EQ(request.progressTitleId, 20999);
    EXPECT_EQ(display.titleId, 0);
    EXPECT_EQ(display.ends, 1);
}

TEST_F(ProgressTest, TheUsersCancelEndsTheRenderAndRemovesItsTarget)
{
    // About 7 minutes of silence into a small target format.
    auto document = SilentDocument(20000000);
    SetWorkDriveFreeBytesFunction([]() -> std::int64_t { return std::int64_t{1} << 50; });
    RecordingDisplay display(1);
    SetOperationProgressDisplay(&display);
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const std::string target = Path("cancelled.wav");
    WAVEOPERATIONREQUESTSTRUCT request = Request(document.get(), target, format);
    EXPECT_EQ(controller.StartOutputOperation(&request), kOperationCancelled);
    EXPECT_EQ(display.positions.size(), 1u);
    EXPECT_EQ(display.ends, 1);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
}
