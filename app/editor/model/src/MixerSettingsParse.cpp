#include "editor/MixerSettingsFile.h"

#include "document/Automation.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMixerHeader2[] = "Quor len 6.0 MixerData 2.00";
constexpr char kMixerHeader1[] = "Quor len 6.0 MixerData 1.00";
constexpr char kAutomationHeader[] = "Quor len 6.0 AutomateData 1.00";
constexpr std::size_t kMixerHeaderBytes = sizeof kMixerHeader2 - 1;
constexpr std::size_t kAutomationHeaderBytes = sizeof kAutomationHeader - 1;

class ByteReader {
public:
    ByteReader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    std::size_t Remaining() const { return size_ - at_; }
    bool Matches(const char* text, std::size_t length)
    {
        if (Remaining() < length || std::memcmp(bytes_ + at_, text, length) != 0)
            return false;
        at_ += length;
        return true;
    }
    // A length that the rest of the file can hold, in 64-bit arithmetic.
    bool Length(std::uint64_t* out)
    {
        if (Remaining() < 4)
            return false;
        std::uint64_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        if (n > Remaining())
            return false;
        *out = n;
        return true;
    }
    const unsigned char* Take(std::uint64_t n)
    {
        const unsigned char* start = bytes_ + at_;
        at_ += static_cast<std::size_t>(n);
        return start;
    }

private:
    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

MixerSettingsRead ParseMixerSettings(const unsigned char* bytes, std::size_t size, std::vector<unsigned char>* blob,
                                     CAutomationTrack* track)
{
    if (!bytes)
        size = 0;
    ByteReader in(bytes, size);
    const bool version2 = in.Matches(kMixerHeader2, kMixerHeaderBytes);
    if (!version2 && !in.Matches(kMixerHeader1, kMixerHeaderBytes))
        return MixerSettingsRead::NotSettings;
    std::uint64_t n = 0;
    if (!in.Length(&n))
        return MixerSettingsRead::NotSettings;
    const unsigned char* state = in.Take(n);
    if (blob) {
        blob->resize(static_cast<std::size_t>(n) + 4);
        const auto length = static_cast<std::uint32_t>(n);
        std::memcpy(blob->data(), &length, 4);
        if (n)
            std::memcpy(blob->data() + 4, state, static_cast<std::size_t>(n));
    }
    if (!version2 || !in.Matches(kAutomationHeader, kAutomationHeaderBytes))
        return MixerSettingsRead::MixerOnly;
    std::uint64_t m = 0;
    if (!in.Length(&m))
        return MixerSettingsRead::MixerOnly;
    const unsigned char* stream = in.Take(m);
    if (track)
        track->LoadStream(stream, static_cast<std::size_t>(m));
    return MixerSettingsRead::WithAutomation;
}
