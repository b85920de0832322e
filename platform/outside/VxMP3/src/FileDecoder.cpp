#include "Mpg123Reader.h"

#include "VxMP3/Mp3Decoder.h"
#include "VxOutside/PcmWaveFile.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kReadBytes = 64 * 1024;

// Set for the decodes of the calling thread, like the library's error text.
thread_local MP3ProgressFunc progressCallback = nullptr;
thread_local void* progressContext = nullptr;

int Fail(const std::string& text)
{
    vxmp3::SetLastError(text);
    return 0;
}

}  // namespace

void SetMP3Encode_ProgressCallbackFunc(MP3ProgressFunc callback, void* context)
{
    progressCallback = callback;
    progressContext = context;
}

int MP3Decode(const char* source, const char* target, int* status)
{
    vxmp3::ClearLastError();
    if (!target || !*target)
        return Fail("No target file was given.");
    vxmp3::Mpg123Reader reader;
    if (!reader.Open(source))
        return Fail(reader.Error());
    vxoutside::PcmWaveFile wave;
    if (!wave.Create(target, reader.Channels(), reader.Rate(), 16))
        return Fail(std::string("The target file cannot be created: ") + std::strerror(wave.Error()));

    const std::uint64_t total = reader.FrameEstimate();
    const std::size_t blockAlign = static_cast<std::size_t>(reader.Channels()) * 2;
    std::vector<unsigned char> buffer(kReadBytes);
    std::uint64_t frames = 0;
    int shownPercent = -1;
    for (;;) {
        std::size_t done = 0;
        const int rc = reader.Read(buffer.data(), buffer.size(), done);
        if (rc != MPG123_OK && rc != MPG123_DONE)
            return Fail(reader.Error());
        if (!wave.Write(buffer.data(), done))
            return Fail(std::string("Writing the target file failed: ") + std::strerror(wave.Error()));
        frames += done / blockAlign;
        if (rc == MPG123_DONE)
            break;
        if (progressCallback) {
            int percent = total ? static_cast<int>(frames * 100 / total) : reader.InputPercent();
            percent = percent > 99 ? 99 : percent;
            if (percent != shownPercent) {
                shownPercent = percent;
                if (progressCallback(percent, progressContext) == 0) {
                    if (status)
                        *status = 1;
                    return Fail("The decode was stopped.");
                }
            }
        }
    }
    if (frames == 0)
        return Fail("The file holds no MP3 audio.");
    if (!wave.Finish())
        return Fail(std::string("Writing the target file failed: ") + std::strerror(wave.Error()));
    if (progressCallback)
        progressCallback(100, progressContext);
    return 1;
}
