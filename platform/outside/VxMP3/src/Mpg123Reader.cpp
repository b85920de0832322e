#include "Mpg123Reader.h"

#include "VxMP3/Mp3Decoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

namespace vxmp3 {
namespace {

// Garbage in front of the first frame that the decoder may skip; more than
// this and the file is not taken for MP3.
constexpr long kResyncLimit = 4096;

thread_local std::string lastError;
thread_local bool hasLastError = false;

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

void SetLastError(const std::string& text)
{
    lastError = text;
    hasLastError = true;
}

void ClearLastError()
{
    lastError.clear();
    hasLastError = false;
}

Mpg123Reader::~Mpg123Reader()
{
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

bool Mpg123Reader::Open(const char* path)
{
    InitLibrary();
    struct stat st{};
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "The file cannot be opened.";
        return false;
    }
    fileBytes_ = st.st_size;
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) {
        error_ = mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(handle_, MPG123_RESYNC_LIMIT, kResyncLimit, 0);
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open(handle_, path) != MPG123_OK) {
        error_ = mpg123_strerror(handle_);
        return false;
    }
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate_, &channels_, &encoding) != MPG123_OK) {
        error_ = "The file holds no MP3 audio.";
        return false;
    }
    mpg123_frameinfo2 frame{};
    if (mpg123_info2(handle_, &frame) != MPG123_OK || frame.layer != 3) {
        error_ = "The file holds no MP3 audio.";
        return false;
    }
    return true;
}

std::uint64_t Mpg123Reader::FrameEstimate() const
{
    const off_t length = mpg123_length(handle_);
    return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

std::uint64_t Mpg123Reader::FrameCount()
{
    mpg123_scan(handle_);
    return FrameEstimate();
}

int Mpg123Reader::InputPercent() const
{
    if (fileBytes_ <= 0)
        return 0;
    const off_t at = mpg123_tell_stream(handle_);
    if (at <= 0)
        return 0;
    return static_cast<int>(std::min<std::int64_t>(100, static_cast<std::int64_t>(at) * 100 / fileBytes_));
}

int Mpg123Reader::Read(unsigned char* buffer, std::size_t size, std::size_t& done)
{
    done = 0;
    const int rc = mpg123_read(handle_, buffer, size, &done);
    if (rc == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        mpg123_getformat(handle_, &rate, &channels, &encoding);
        if (rate != rate_ || channels != channels_) {
            error_ = "The sampling format changes inside the stream.";
            return MPG123_ERR;
        }
        return MPG123_OK;
    }
    if (rc != MPG123_OK && rc != MPG123_DONE)
        error_ = mpg123_strerror(handle_);
    return rc;
}

}  // namespace vxmp3

const char* GetMP3LastError()
{
    return vxmp3::hasLastError ? vxmp3::lastError.c_str() : nullptr;
}
