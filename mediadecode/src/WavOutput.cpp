#include "WavOutput.h"

#include <bit>
#include <cstring>

namespace {

void Put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::uint32_t Capped(std::uint64_t size)
{
    return size >= kWavSizeCap ? kWavSizeCap : static_cast<std::uint32_t>(size);
}

constexpr unsigned char kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool WriteToSink(const WavStreamSink& sink, const unsigned char* data, std::size_t length)
{
    return sink.write(data, static_cast<int>(length), sink.context) != -1;
}

}  // namespace

std::vector<unsigned char> BuildWavHeader(const WavOutput& output)
{
    const std::uint32_t bytes = (output.bitsPerSample + 7) / 8;
    const std::uint32_t data = Capped(std::uint64_t{bytes} * output.totalSamples);
    const bool extensible = output.channelMask != 0;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    Put32(out, Capped(std::uint64_t{data} + (extensible ? 60 : 36)));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, extensible ? 40 : 16);
    Put16(out, extensible ? 0xFFFE : 1);
    Put16(out, output.channels);
    Put32(out, output.sampleRate);
    Put32(out, output.sampleRate * bytes * output.channels);
    Put16(out, bytes * output.channels);
    Put16(out, output.bitsPerSample);
    if (extensible) {
        Put16(out, 22);
        Put16(out, output.bitsPerSample);
        Put32(out, output.channelMask);
        out.insert(out.end(), std::begin(kPcmSubFormat), std::end(kPcmSubFormat));
    }
    PutTag(out, "data");
    Put32(out, data);
    return out;
}

WavOutput* OpenWavOutput(const char* path, const WavStreamSink* sink, std::uint32_t sampleRate,
                         std::uint32_t channels, std::uint32_t channelMask)
{
    auto* output = new WavOutput;
    output->sampleRate = sampleRate;
    output->channels = channels;
    output->channelMask = channelMask;
    const auto header = BuildWavHeader(*output);
    if (sink != nullptr) {
        output->sink = *sink;
        WriteToSink(output->sink, header.data(), header.size());
        return output;
    }
    output->file = std::fopen(path, "wb");
    if (output->file == nullptr) {
        delete output;
        return nullptr;
    }
    std::fwrite(header.data(), 1, header.size(), output->file);
    return output;
}

int WriteWavSamples(WavOutput* output, const std::int16_t* samples, std::uint32_t count)
{
    output->totalSamples += count;
    std::vector<std::int16_t> reordered;
    const std::int16_t* source = samples;
    if (output->channels == 6 && output->channelMask != 0) {
        // Decoder order C L R Ls Rs LFE to WAV order L R C LFE Ls Rs.
        static constexpr int kFrom[6] = {1, 2, 0, 5, 3, 4};
        reordered.assign(samples, samples + count);
        for (std::uint32_t i = 0; i + 6 <= count; i += 6)
            for (int slot = 0; slot < 6; ++slot)
                reordered[i + slot] = samples[i + kFrom[slot]];
        source = reordered.data();
    }
    // Low byte first; on a little-endian machine the samples already are.
    std::vector<unsigned char> swapped;
    const auto* bytes = reinterpret_cast<const unsigned char*>(source);
    const std::size_t length = std::size_t{count} * 2;
    if constexpr (std::endian::native != std::endian::little) {
        swapped.resize(length);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto v = static_cast<std::uint16_t>(source[i]);
            swapped[2 * i] = static_cast<unsigned char>(v);
            swapped[2 * i + 1] = static_cast<unsigned char>(v >> 8);
        }
        bytes = swapped.data();
    }
    if (output->file == nullptr)
        return WriteToSink(output->sink, bytes, length) ? static_cast<int>(count) : 0;
    return std::fwrite(bytes, 1, length, output->file) == length ? 1 : 0;
}

void CloseWavOutput(WavOutput* output)
{
    if (output->file != nullptr) {
        const auto header = BuildWavHeader(*output);
        std::fseek(output->file, 0, SEEK_SET);
        std::fwrite(header.data(), 1, header.size(), output->file);
        std::fclose(output->file);
    }
    delete output;
}
