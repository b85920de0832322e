#include "Mpg123Reader.h"

#include "VxMP3/Mp3Decoder.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Stream {
    std::unique_ptr<vxmp3::Mpg123Reader> reader;
    std::size_t blockAlign = 0;
    // Decoded bytes not yet handed out (a partial frame or a short buffer).
    std::vector<unsigned char> pending;
    bool done = false;
    std::uint64_t framesOut = 0;
};

std::mutex streamLock;
Stream stream;

}  // namespace

int MP3StreamDecode_Start(const char* source, int& rate, int& channels, std::uint64_t& frames)
{
    std::lock_guard lock(streamLock);
    vxmp3::ClearLastError();
    if (stream.reader) {
        vxmp3::SetLastError("A decode stream is already open.");
        return 0;
    }
    auto reader = std::make_unique<vxmp3::Mpg123Reader>();
    if (!reader->Open(source)) {
        vxmp3::SetLastError(reader->Error());
        return 0;
    }
    rate = reader->Rate();
    channels = reader->Channels();
    frames = reader->FrameCount();
    stream = Stream{};
    stream.blockAlign = static_cast<std::size_t>(channels) * 2;
    stream.reader = std::move(reader);
    return 1;
}

int MP3StreamDecode(void* buffer, int size, int& finished)
{
    std::lock_guard lock(streamLock);
    finished = 0;
    if (!stream.reader || !buffer || size < 0) {
        vxmp3::SetLastError("No decode stream is open.");
        return -1;
    }
    const std::size_t want = static_cast<std::size_t>(size) / stream.blockAlign * stream.blockAlign;
    if (want == 0 && size > 0) {
        vxmp3::SetLastError("The buffer is smaller than one frame.");
        return -1;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t given = 0;
    while (given < want) {
        if (!stream.pending.empty()) {
            const std::size_t n = std::min(want - given, stream.pending.size());
            std::memcpy(out + given, stream.pending.data(), n);
            stream.pending.erase(stream.pending.begin(), stream.pending.begin() + static_cast<std::ptrdiff_t>(n));
            given += n;
            continue;
        }
        if (stream.done)
            break;
        std::size_t done = 0;
        // Decode straight into the caller's buffer; only a tail that does not
        // fill a frame boundary waits in pending.
        const int rc = stream.reader->Read(out + given, want - given, done);
        if (rc != MPG123_OK && rc != MPG123_DONE) {
            vxmp3::SetLastError(stream.reader->Error());
            return -1;
        }
        given += done;
        if (rc == MPG123_DONE)
            stream.done = true;
    }
    // mpg123 hands out whole frames, but keep the promise for odd buffers.
    const std::size_t whole = given / stream.blockAlign * stream.blockAlign;
    if (whole != given) {
        stream.pending.insert(stream.pending.begin(), out + whole, out + given);
        given = whole;
    }
    stream.framesOut += given / stream.blockAlign;
    if (stream.done && stream.pending.empty())
        finished = 1;
    return static_cast<int>(given);
}

int MP3StreamDecode_End(std::uint64_t& frames)
{
    std::lock_guard lock(streamLock);
    frames = stream.framesOut;
    const bool wasOpen = stream.reader != nullptr;
    stream = Stream{};
    return wasOpen ? 1 : 0;
}
