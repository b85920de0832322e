#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Id3v2Frames.h"
#include "VxDSD/DsdRecords.h"
#include "VxWaveCore/DSDRenderer.h"

namespace {

struct TextFrame {
    unsigned long id;
    const char* text;
};

}  // namespace

int CDSDRenderer::id3tag_write_v2(HFILE_D file, void* tagRecord)
{
    const auto* tag = static_cast<const DSD_TAG*>(tagRecord);
    if (tag == nullptr)
        return 0;
    const std::string year = tag->year != 0 ? std::to_string(tag->year) : std::string();
    const TextFrame texts[] = {
        {0x54495432, tag->title},   {0x54504531, tag->artist},   {0x54414C42, tag->album},
        {0x54594552, year.c_str()}, {0x434F4D4D, tag->comment},  {0x5452434B, tag->track},
        {0x54434F4E, tag->genre},   {0x54434F4D, tag->composer}, {0x54434F50, tag->copyright},
    };
    std::int64_t total = 10;
    for (const TextFrame& frame : texts) {
        const int length = id3v2::SJIStoUTF8Len(frame.text);
        if (length != 0)
            total += (frame.id == 0x434F4D4D ? 15 : 11) + length;
    }
    const auto pictureAt = [&](int i) -> const DSD_PICTURE* {
        const DSD_PICTURE* p = tag->pictures != nullptr ? tag->pictures[i] : nullptr;
        return p != nullptr && p->dataSize > 0 && p->data != nullptr ? p : nullptr;
    };
    for (int i = 0; i < tag->pictureCount; ++i)
        if (const DSD_PICTURE* p = pictureAt(i))
            total += 14 + id3v2::SJIStoUTF8Len(p->mimeType) + id3v2::SJIStoUTF8Len(p->description) + p->dataSize;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<std::size_t>(total + 1024)]());
    if (!buffer)
        return -1;
    unsigned char* out = buffer.get();
    std::memcpy(out, "ID3\x03\x00\x00", 6);
    const std::int64_t body = total - 10;
    for (int i = 0; i < 4; ++i)
        out[6 + i] = static_cast<unsigned char>((body >> (7 * (3 - i))) & 0x7F);
    out += 10;
    for (const TextFrame& frame : texts)
        out = id3v2::set_frame(out, frame.id, frame.text, static_cast<std::uint64_t>(id3v2::SJIStoUTF8Len(frame.text)));
    for (int i = 0; i < tag->pictureCount; ++i)
        if (const DSD_PICTURE* p = pictureAt(i)) {
            const int bodyLessOne = id3v2::SJIStoUTF8Len(p->mimeType) + id3v2::SJIStoUTF8Len(p->description) + p->dataSize + 3;
            out = id3v2::set_frame_picture(out, 0x41504943, bodyLessOne, p->mimeType, p->pictureType, p->description, p->data,
                                           p->dataSize);
        }
    std::memset(out, 0, static_cast<std::size_t>(buffer.get() + total - out));
    if (mmioWrite_D(file, buffer.get(), total) != total)
        return -1;
    return static_cast<int>(total);
}
