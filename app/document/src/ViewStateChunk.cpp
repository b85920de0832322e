#include "document/ViewStateChunk.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "ChunkText.h"

namespace {

std::string PrintInt64(std::int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

// "%f" without trailing zeros, and without the point when nothing follows it.
std::string PrintTrimmed(double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace

void CQVTWaveEditorProperty::BuildChunk()
{
    data_.clear();
    // The layout written is always that of version 1.00.
    chunktext::AppendItem(data_, "Version", "1.00");
    chunktext::AppendItem(data_, "SamplePerDot", PrintTrimmed(framesPerPixel));
    chunktext::AppendItem(data_, "StartSample", PrintInt64(startSample));
    chunktext::AppendItem(data_, "CursorSample", PrintInt64(cursorSample));
    if (tempo != 0) {
        chunktext::AppendItem(data_, "BeatInfoBeat", std::to_string(static_cast<int>(beats)));
        chunktext::AppendItem(data_, "BeatInfoBPM", std::to_string(static_cast<int>(tempo)));
        chunktext::AppendItem(data_, "BeatInfoStartSample", PrintInt64(beatStartSample));
    }
}

void CQVTWaveEditorProperty::SetData(const void* bytes, int size)
{
    if (!bytes || size <= 0)
        return;
    const auto* first = static_cast<const unsigned char*>(bytes);
    data_.assign(first, first + size);
}

std::string CQVTWaveEditorProperty::GetValue(const char* key) const
{
    return chunktext::FindValue(data_, key);
}

void CQVTWaveEditorProperty::Parse()
{
    if (data_.empty())
        return;
    std::string value;
    if (!(value = GetValue("Version")).empty())
        version = std::strtod(value.c_str(), nullptr);
    if (!(value = GetValue("SamplePerDot")).empty())
        framesPerPixel = std::strtod(value.c_str(), nullptr);
    // "StartSample=" is found in its own item, written before the beat items.
    if (!(value = GetValue("StartSample")).empty())
        startSample = std::strtoll(value.c_str(), nullptr, 10);
    if (!(value = GetValue("CursorSample")).empty())
        cursorSample = std::strtoll(value.c_str(), nullptr, 10);
    if (!(value = GetValue("MarkCursor")).empty()) {
        const char* cursor = value.c_str();
        for (std::int64_t& mark : markCursors) {
            char* end = nullptr;
            mark = std::strtoll(cursor, &end, 10);
            cursor = end;
            while (*cursor && *cursor != ',')
                ++cursor;
            if (*cursor == ',')
                ++cursor;
        }
    }
    if (!(value = GetValue("BeatInfoBeat")).empty())
        beats = static_cast<std::uint8_t>(std::strtol(value.c_str(), nullptr, 10));
    if (!(value = GetValue("BeatInfoBPM")).empty())
        tempo = static_cast<std::uint16_t>(std::strtol(value.c_str(), nullptr, 10));
    if (!(value = GetValue("BeatInfoStartSample")).empty())
        beatStartSample = std::strtoll(value.c_str(), nullptr, 10);
}

bool ReadPropertyChunk(const char* path, CQVTWaveEditorProperty* property)
{
    std::vector<unsigned char> body;
    if (!property || !chunktext::ReadFirstChunk(path, mmioFOURCC('q', 'w', 'e', 'p'), body))
        return false;
    property->SetData(body.data(), static_cast<int>(body.size()));
    property->Parse();
    return true;
}
