#include "document/AcidInfo.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ChunkText.h"

namespace {

constexpr double kTempoEpsilon = 2.220446049250313e-16; // 2^-52

std::uint32_t LE32(const unsigned char* in)
{
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

std::uint16_t LE16(const unsigned char* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

void PutLE32(unsigned char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutLE16(unsigned char* out, std::uint32_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

// Values computed from a file's fields may lie outside their storage.
template <typename Int>
Int Clamped(double value, double low, double high)
{
    if (!(value >= low))
        return static_cast<Int>(low);
    if (value > high)
        return static_cast<Int>(high);
    return static_cast<Int>(value);
}

} // namespace

ACID_WaveInfo::ACID_WaveInfo(const ACID_WaveInfo& other)
{
    *this = other;
}

ACID_WaveInfo& ACID_WaveInfo::operator=(const ACID_WaveInfo& other)
{
    if (this == &other)
        return *this;
    sampleRate = other.sampleRate;
    length = other.length;
    type_ = other.type_;
    rootValid_ = other.rootValid_;
    stretch_ = other.stretch_;
    rootNote_ = other.rootNote_;
    beats_ = other.beats_;
    downBeatOffset_ = other.downBeatOffset_;
    numerator_ = other.numerator_;
    denominator_ = other.denominator_;
    tempo_ = other.tempo_;
    chunk_ = other.chunk_ ? std::make_unique<std::array<unsigned char, 24>>(*other.chunk_) : nullptr;
    modified_ = other.modified_;
    return *this;
}

void ACID_WaveInfo::CopyRawChunk(const void* bytes, int size)
{
    if (!bytes || size != 24)
        return;
    chunk_ = std::make_unique<std::array<unsigned char, 24>>();
    std::memcpy(chunk_->data(), bytes, 24);
    modified_ = 0;
}

void ACID_WaveInfo::ParseRawChunk()
{
    if (sampleRate == 0xFFFFFFFFu || !chunk_)
        return;
    const unsigned char* body = chunk_->data();
    const std::uint32_t flags = LE32(body);
    rootValid_ = 0;
    stretch_ = 0;
    rootNote_ = LE16(body + 4);
    beats_ = static_cast<std::int32_t>(LE32(body + 12));
    numerator_ = LE16(body + 16);
    denominator_ = LE16(body + 18);
    float tempo = 0.0f;
    std::memcpy(&tempo, body + 20, sizeof tempo);
    tempo_ = tempo;

    type_ = (flags & 0x01) ? 1 : (flags & 0x08) ? 3 : 2;
    if (flags & 0x02)
        rootValid_ = 1;
    if (flags & 0x04)
        stretch_ = 1;
    if (type_ == 3) {
        // The value at 12 is then the down beat in microseconds.
        const double micros = static_cast<std::int32_t>(LE32(body + 12));
        downBeatOffset_ = (flags & 0x10) ? Clamped<int>(micros * sampleRate / 1000000.0 + 0.5, INT32_MIN, INT32_MAX)
                                         : 0;
    }
    if (type_ == 2)
        stretch_ = 1;
    if (type_ == 1) {
        rootValid_ = 0;
        stretch_ = 0;
    }
    if (type_ == 3 && !stretch_)
        rootValid_ = 0;
}

void ACID_WaveInfo::BuildChunk(void* buffer, int size, std::uint32_t rate) const
{
    if (!buffer || size < 24)
        return;
    auto* body = static_cast<unsigned char*>(buffer);
    std::memset(body, 0, 24);
    if (chunk_) {
        std::memcpy(body, chunk_->data(), 24);
        if (!modified_)
            return;
    }
    if (rate == 0xFFFFFFFFu)
        rate = sampleRate;
    body[0] = 0;
    switch (type_) {
    case 1:
        body[0] = 0x01;
        PutLE32(body + 12, static_cast<std::uint32_t>(beats_));
        break;
    case 2:
        body[0] = rootValid_ ? 0x02 : 0x00;
        PutLE32(body + 12, static_cast<std::uint32_t>(beats_));
        break;
    case 3: {
        body[0] = static_cast<unsigned char>((beats_ > 0 ? 0x1C : 0x0C) | (rootValid_ ? 0x02 : 0x00));
        const double micros = rate != 0 ? downBeatOffset_ * 1000000.0 / rate : 0.0;
        PutLE32(body + 12, static_cast<std::uint32_t>(Clamped<std::int32_t>(micros, INT32_MIN, INT32_MAX)));
        break;
    }
    default:
        break;
    }
    PutLE16(body + 4, rootNote_);
    PutLE16(body + 16, static_cast<std::uint32_t>(numerator_));
    PutLE16(body + 18, static_cast<std::uint32_t>(denominator_));
    const float tempo = static_cast<float>(tempo_);
    std::memcpy(body + 20, &tempo, sizeof tempo);
}

int ACID_WaveInfo::GetLoopInfo(std::uint8_t* meter, std::uint16_t* tempo, std::int64_t* offset) const
{
    if (!HasData())
        return 0;
    if (meter)
        *meter = static_cast<std::uint8_t>(((numerator_ - 1) << 4) + (denominator_ - 1));
    if (tempo)
        *tempo = Clamped<std::uint16_t>(tempo_ * 100.0 + 0.5, 0.0, 65535.0);
    if (offset)
        *offset = type_ == 3 ? downBeatOffset_ : 0;
    return 1;
}

void ACID_WaveInfo::SetFromBeatBar(std::uint8_t meter, std::uint16_t tempo, std::int64_t offset)
{
    if (type_ == 0) {
        SetType(3);
        // The beat bar hands the start as 32 bits.
        SetDownBeatOffset(static_cast<std::int32_t>(static_cast<std::uint32_t>(offset)));
    }
    SetNumerator((meter >> 4) + 1);
    SetDenominator((meter & 0x0F) + 1);
    SetTempo(tempo / 100.0);
}

void ACID_WaveInfo::SetType(int type)
{
    Change(type_, type);
}

void ACID_WaveInfo::SetBeats(int beats)
{
    Change(beats_, beats);
}

void ACID_WaveInfo::SetDownBeatOffset(int offset)
{
    Change(downBeatOffset_, offset);
}

void ACID_WaveInfo::SetNumerator(int numerator)
{
    Change(numerator_, numerator);
}

void ACID_WaveInfo::SetDenominator(int denominator)
{
    Change(denominator_, denominator);
}

void ACID_WaveInfo::SetRootNote(std::uint16_t note)
{
    Change(rootNote_, note);
    rootValid_ = note != 0 ? 1 : 0;
}

void ACID_WaveInfo::SetTempo(double tempo)
{
    if (std::fabs(tempo - tempo_) > kTempoEpsilon) {
        tempo_ = tempo;
        modified_ = 1;
    }
}

int ReadAcidChunk(const char* path, ACID_WaveInfo* info)
{
    std::vector<unsigned char> body;
    if (!info || !chunktext::ReadFirstChunk(path, mmioFOURCC('a', 'c', 'i', 'd'), body))
        return 0;
    info->CopyRawChunk(body.data(), static_cast<int>(body.size()));
    info->ParseRawChunk();
    return 1;
}
