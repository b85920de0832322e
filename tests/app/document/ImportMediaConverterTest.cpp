// The Windows Media, movie and AAC converters over stand-in decoders: the
// choice of decoder and layout, progress, cancel, a full drive, damaged data.
#include "document/ImportConverters.h"
#include "document/ImportMediaConverters.h"

#include "ImportFixtures.h"
#include "winui/Session.h"

#include <memory>

namespace {

// What the stand-in decoders are told to do and what they were asked.
struct Decoders {
    bool infoOk = true;
    bool fits = true;
    int wmaResult = 1;
    int wmaStep = 0;
    int movieResult = 1;
    int statusToSet = 0;  // a decoder's own status (3: damaged data)
    int progressCalls = 3;
    int aacResult = 0;
    std::uint64_t freeBytes = 1u << 30;
    std::vector<std::string> calls;
    WAVEFORMATEX format{};
};
Decoders decoders;

int Info(WAVEFORMATEX* format, std::int64_t* frames, int*, LPCSTR)
{
    if (!decoders.infoOk)
        return 0;
    *format = WAVEFORMATEX{0x161, 2, 44100, 16000, 2230, 16, 0};
    *frames = 44100;
    return 1;
}

int Fits(LPCSTR, int kind)
{
    EXPECT_EQ(kind, 10);
    return decoders.fits;
}

// Writes something, reports progress and stops when the callback says so.
int RunDecode(const char* name, LPCSTR target, const WAVEFORMATEX* format, int* status, MovieProgressFunc progress,
              int result)
{
    decoders.calls.push_back(name);
    decoders.format = *format;
    WriteAllBytes(target, std::vector<unsigned char>(64, 1));
    for (int i = 0; i < decoders.progressCalls; ++i) {
        int s = 0;
        progress(MovieDecodeProgress{i * 1000, i * 10, 100}, s);
        *status = s;
        if (s)
            return 0;
    }
    *status = decoders.statusToSet;
    return decoders.statusToSet ? 0 : result;
}

int Wma(LPCSTR target, const WAVEFORMATEX* format, LPCSTR, int* status, MovieProgressFunc progress, int* step, int*)
{
    *step = decoders.wmaStep;
    return RunDecode("wma", target, format, status, progress, decoders.wmaResult);
}

int Movie(LPCSTR target, const WAVEFORMATEX* format, LPCSTR, int* status, MovieProgressFunc progress)
{
    return RunDecode("movie", target, format, status, progress, decoders.movieResult);
}

int Aac(LPCSTR, LPCSTR target, int channels, int rate, PercentProgressFunc progress, void* context)
{
    EXPECT_EQ(channels, 0);
    EXPECT_EQ(rate, 0);
    WriteAllBytes(target, std::vector<unsigned char>(64, 2));
    for (int percent : {0, 50, 100}) {
        if (!progress(percent, context))
            return 0;
    }
    return decoders.aacResult;
}

std::uint64_t FreeBytes()
{
    return decoders.freeBytes;
}

const ImportMediaServices kStandIns = {&Info, &Fits, &Wma, &Movie, &Aac, &FreeBytes};

class MediaConverters : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        decoders = Decoders{};
    }
};

TEST_F(MediaConverters, SourceWithoutReadableFormatFailsBeforeDecoding)
{
    decoders.infoOk = false;
    std::string workPath;
    int status = 5;
    EXPECT_EQ(DecodeMovieOrWmaFile("song.wma", workPath, &status, Owner(), kStandIns), 0);
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_TRUE(decoders.calls.empty());
    EXPECT_TRUE(WorkFolderEmpty());
    EXPECT_TRUE(displays.r.dialogCaptions.empty());
    // The real services know no movie format yet.
    EXPECT_EQ(DecodeMovieOrWmaFile("song.wma", workPath, &status, Owner()), 0);
}

TEST_F(MediaConverters, DecoderAndLayoutFollowTheSource)
{
    const struct {
        const char* source;
        bool fits;
        int wmaResult;
        int wmaStep;
        std::vector<std::string> calls;
        const char* extension;
        int result;
    } cases[] = {
        {"a.wma", true, 1, 0, {"wma"}, ".tmp.wav", 1},
        {"a.asf", false, 1, 0, {"wma"}, ".tmp.qrw", 1},
        {"a.wma", true, 0, 4, {"wma", "movie"}, ".tmp.wav", 1},
        {"a.wma", true, 0, 2, {"wma"}, "", 0},
        {"a.WMV", true, 1, 0, {"movie"}, ".tmp.wav", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " step " + std::to_string(c.wmaStep));
        decoders = Decoders{};
        decoders.fits = c.fits;
        decoders.wmaResult = c.wmaResult;
        decoders.wmaStep = c.wmaStep;
        std::string workPath;
        int status = 0;
        EXPECT_EQ(DecodeMovieOrWmaFile(c.source, workPath, &status, nullptr, kStandIns) != 0, c.result != 0);
        EXPECT_EQ(decoders.calls, c.calls);
        EXPECT_EQ(decoders.format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(decoders.format.nBlockAlign, 4);
        if (c.result) {
            EXPECT_EQ(workPath.substr(workPath.size() - 8), c.extension);
            EXPECT_TRUE(std::filesystem::exists(workPath));
            std::filesystem::remove(workPath);
        }
        EXPECT_TRUE(WorkFolderEmpty());
    }
    EXPECT_TRUE(displays.r.timed.empty()) << "no dialog without an owner";
}

TEST_F(MediaConverters, ProgressCancelFullDriveAndDamagedData)
{
    std::string workPath;
    int status = 0;
    ASSERT_NE(DecodeMovieOrWmaFile("a.wma", workPath, &status, Owner(), kStandIns), 0);
    EXPECT_EQ(displays.r.timed.size(), 3u);
    EXPECT_EQ(displays.r.timed.back(), (std::array<std::int64_t, 3>{2000, 20, 100}));
    std::filesystem::remove(workPath);

    displays.r.cancelAtProgressCall = 5;
    EXPECT_EQ(DecodeMovieOrWmaFile("a.wma", workPath, &status, Owner(), kStandIns), 0);
    EXPECT_EQ(status, kImportStatusCancelled);
    EXPECT_TRUE(WorkFolderEmpty());

    displays.r.cancelAtProgressCall = -1;
    decoders.freeBytes = 0;
    EXPECT_EQ(DecodeMovieOrWmaFile("a.wma", workPath, &status, Owner(), kStandIns), 0);
    EXPECT_EQ(status, kImportStatusNone) << "a full drive ends as an ordinary failure";
    EXPECT_TRUE(WorkFolderEmpty());

    decoders.freeBytes = 1u << 30;
    decoders.statusToSet = kImportStatusDamaged;
    EXPECT_EQ(DecodeMovieOrWmaFile("a.wma", workPath, &status, Owner(), kStandIns), 0);
    EXPECT_EQ(status, kImportStatusDamaged);
    EXPECT_TRUE(std::filesystem::exists(workPath)) << "what was written stays for the caller";
}

TEST_F(MediaConverters, AacResultsAreTheReverseOfTheOthers)
{
    auto boxes = std::make_unique<MessageBoxes>();
    const struct {
        int aacResult;
        int cancelAt;
        int result;
        int status;
        const char* error;
    } cases[] = {
        {0, 1000, 0, 0, ""},
        {-1, 1000, 1, 1, "This is an undecodable AAC file.\nThis product only supports AAC-LC format."},
        {7, 1000, 1, 1, "Decoding failed."},
        {0, 50, 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aacResult);
        decoders.aacResult = c.aacResult;
        displays.r.cancelAtPercent = c.cancelAt;
        boxes->texts.clear();
        std::string workPath, error;
        int status = 0;
        EXPECT_EQ(Decode3gpFile("a.m4a", workPath, &status, Owner(), true, error, kStandIns), c.result);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(boxes->texts.size(), *c.error ? 1u : 0u);
        if (c.result == 0) {
            EXPECT_TRUE(std::filesystem::remove(workPath));
        }
        EXPECT_TRUE(WorkFolderEmpty());
    }
}

TEST_F(MediaConverters, AacAndMp4FilesDecodeThroughTheMediaDecoder)
{
    for (const std::string name : {"a.m4a", "a.aac", "a.3gp"}) {
        SCOPED_TRACE(name);
        const std::string source = media.file(name);
        const std::string format = name == "a.aac" ? " -f adts" : "";
        ASSERT_EQ(std::system(("ffmpeg -nostdin -y -v error -f lavfi -i sine=f=1000:d=1 -ac 2 -c:a aac" + format + " '" +
                               source + "'")
                                  .c_str()),
                  0);
        std::string workPath, error;
        int status = 0;
        ASSERT_EQ(Decode3gpFile(source.c_str(), workPath, &status, nullptr, false, error), 0);
        EXPECT_EQ(status, kImportStatusNone);
        const auto wav = ReadAllBytes(workPath);
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(wav[22], 2);
        EXPECT_EQ(wav[24] | wav[25] << 8, 44100);
        // About a second of stereo 16-bit samples, whatever the priming.
        EXPECT_NEAR(static_cast<double>(wav.size() - 44) / 4, 44100, 2048 + 1024);
        EXPECT_TRUE(std::filesystem::remove(workPath));
    }
    std::string workPath, error;
    int status = 0;
    WriteAllBytes(media.file("text.m4a"), {'n', 'o'});
    EXPECT_EQ(Decode3gpFile(media.file("text.m4a").c_str(), workPath, &status, nullptr, false, error), 1);
    EXPECT_EQ(error, "Decoding failed.");
    EXPECT_TRUE(WorkFolderEmpty());
}

}  // namespace
