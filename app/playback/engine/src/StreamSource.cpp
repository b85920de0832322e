#include "StreamSource.h"

#include "document/CompressedWaveReaders.h"
#include "document/FileKinds.h"

#include "MediaDecode/MediaDecode.h"
#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(u[0]) | static_cast<std::uint32_t>(u[1]) << 8 |
           static_cast<std::uint32_t>(u[2]) << 16 | static_cast<std::uint32_t>(u[3]) << 24;
}

bool IsAacKind(const char* path)
{
    const AudioFileKind kind = wvGetAudioFileKind(path, 0);
    return kind == AUDIOFILE_3GP || kind == AUDIOFILE_3G2 || kind == AUDIOFILE_AAC;
}

} // namespace

StreamSource::StreamSource() = default;

StreamSource::~StreamSource()
{
    Close();
}

bool StreamSource::Open(const char* path, bool movie, WAVEFORMATEX* format)
{
    Close();
    path_ = path ? path : "";
    movie_ = movie;
    if (path_.empty() || !Reopen())
        return false;
    if (format)
        *format = format_;
    return true;
}

bool StreamSource::Reopen()
{
    const std::string path = path_;
    const bool movie = movie_;
    Close();
    path_ = path;
    movie_ = movie;
    WAVEFORMATEX format{};
    DWORD blockBytes = 0;
    if (movie_ || IsAacKind(path_.c_str())) {
        int chunk = 0;
        aac_ = init_3gpp(path_.c_str(), &format, &chunk);
        if (!aac_)
            return false;
        decoder_ = Decoder::Aac;
        blockBytes = static_cast<DWORD>(std::max(chunk, 0));
        // The stream opens with the header of a wave file.
        headerPending_ = true;
    } else {
        const int kind = DetectEditorFileKind(path_.c_str(), nullptr);
        if (kind == EDFILE_MSADPCM || kind == EDFILE_IMAADPCM || kind == EDFILE_MULAW || kind == EDFILE_ALAW) {
            acm_ = std::make_unique<AcmWaveReader>();
            if (!acm_->Open(path_.c_str(), &format, &blockBytes))
                return false;
            decoder_ = Decoder::Acm;
        } else if (kind == EDFILE_G721 || kind == EDFILE_G726) {
            g72x_ = std::make_unique<G72xWaveReader>();
            if (!g72x_->Open(path_.c_str(), &format, &blockBytes))
                return false;
            decoder_ = Decoder::G72x;
        } else {
            return false;
        }
    }
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    if (format.nBlockAlign == 0 || blockBytes == 0) {
        Close();
        return false;
    }
    format_ = format;
    decoded_.assign(blockBytes + 32, 0);
    return true;
}

void StreamSource::Close()
{
    acm_.reset();
    g72x_.reset();
    if (aac_)
        exit_3gp(aac_);
    aac_ = nullptr;
    decoder_ = Decoder::None;
    decoded_.clear();
    fill_ = read_ = 0;
    headerPending_ = false;
    position_ = 0;
}

void StreamSource::SkipWaveHeader()
{
    headerPending_ = false;
    if (fill_ < 12 || std::memcmp(decoded_.data(), "RIFF", 4) != 0)
        return;
    int at = 12;
    while (at + 8 <= fill_) {
        const std::uint32_t size = Le32(decoded_.data() + at + 4);
        if (std::memcmp(decoded_.data() + at, "data", 4) == 0) {
            read_ = at + 8;
            return;
        }
        at += 8 + static_cast<int>(std::min<std::uint32_t>(size + (size & 1), static_cast<std::uint32_t>(fill_)));
    }
    read_ = fill_;
}

bool StreamSource::Refill()
{
    std::int64_t got = 0;
    switch (decoder_) {
    case Decoder::Acm:
        got = acm_->Read(decoded_.data());
        break;
    case Decoder::G72x:
        got = g72x_->Read(decoded_.data());
        break;
    case Decoder::Aac:
        got = decode_3gpp(aac_, decoded_.data());
        break;
    case Decoder::None:
        break;
    }
    fill_ = static_cast<int>(std::clamp<std::int64_t>(got, 0, static_cast<std::int64_t>(decoded_.size())));
    read_ = 0;
    if (headerPending_ && fill_ > 0)
        SkipWaveHeader();
    return fill_ > 0;
}

int StreamSource::Read(char* destination, int bytes)
{
    const int align = format_.nBlockAlign;
    if (decoder_ == Decoder::None || align == 0)
        return 0;
    bytes -= bytes % align;
    int done = 0;
    while (done < bytes) {
        if (read_ >= fill_ && !Refill())
            break;
        const int n = std::min(bytes - done, fill_ - read_);
        if (destination)
            std::memcpy(destination + done, decoded_.data() + read_, static_cast<std::size_t>(n));
        read_ += n;
        done += n;
    }
    // A decoder that ends inside a frame leaves the part frame out.
    done -= done % align;
    position_ += done / align;
    return done;
}

bool StreamSource::SeekTo(std::int64_t frame)
{
    if (decoder_ == Decoder::None)
        return false;
    if (frame < position_ && !Reopen())
        return false;
    while (position_ < frame) {
        const std::int64_t left = (frame - position_) * format_.nBlockAlign;
        const int chunk = static_cast<int>(std::min<std::int64_t>(left, 1 << 20));
        if (Read(nullptr, chunk) <= 0)
            return false;
    }
    return true;
}
