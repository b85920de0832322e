#include "ByteOrder.h"
#include "Id3v2Tag.h"
#include "TextCodePage.h"

#include <cstring>
#include <new>
#include <string>

namespace vxdsd {
namespace {

void AppendFrameHeader(std::vector<unsigned char>& out, const char* id, std::size_t bodySize)
{
    unsigned char header[10] = {};
    PutId(header, id);
    PutBE32(header + 4, static_cast<std::uint32_t>(bodySize));
    out.insert(out.end(), header, header + 10);
}

void AppendText(std::vector<unsigned char>& out, const char* text)
{
    char utf8[4 * DSD_TAG::TextSize];
    const std::size_t n = AnsiToUtf8(utf8, sizeof utf8 - 1, text);
    out.insert(out.end(), utf8, utf8 + n);
}

void AppendTextFrame(std::vector<unsigned char>& out, const char* id, const char* text)
{
    if (!*text)
        return;
    AppendFrameHeader(out, id, 1 + AnsiToUtf8Length(text));
    out.push_back(3);
    AppendText(out, text);
}

void AppendPictureFrame(std::vector<unsigned char>& out, const DSD_PICTURE& p)
{
    AppendFrameHeader(out, "APIC",
                      4 + AnsiToUtf8Length(p.mimeType) + AnsiToUtf8Length(p.description) +
                          static_cast<std::size_t>(p.dataSize));
    out.push_back(3);
    AppendText(out, p.mimeType);
    out.push_back(0);
    out.push_back(static_cast<unsigned char>(p.pictureType));
    AppendText(out, p.description);
    out.push_back(0);
    out.insert(out.end(), p.data, p.data + p.dataSize);
}

} // namespace

std::vector<unsigned char> BuildId3v2Tag(const DSD_TAG& tag)
{
    std::vector<unsigned char> out(10, 0);
    AppendTextFrame(out, "TIT2", tag.title);
    AppendTextFrame(out, "TPE1", tag.artist);
    AppendTextFrame(out, "TALB", tag.album);
    if (tag.year)
        AppendTextFrame(out, "TYER", std::to_string(tag.year).c_str());
    if (*tag.comment) {
        AppendFrameHeader(out, "COMM", 5 + AnsiToUtf8Length(tag.comment));
        out.insert(out.end(), {3, 'j', 'p', 'n', 0});
        AppendText(out, tag.comment);
    }
    AppendTextFrame(out, "TRCK", tag.track);
    AppendTextFrame(out, "TCON", tag.genre);
    AppendTextFrame(out, "TCOM", tag.composer);
    AppendTextFrame(out, "TCOP", tag.copyright);
    for (int i = 0; i < tag.pictureCount; ++i) {
        const DSD_PICTURE* p = tag.GetPicture(i);
        if (p && p->dataSize > 0 && p->data)
            AppendPictureFrame(out, *p);
    }
    const std::size_t size = out.size() - 10;
    const unsigned char header[10] = {'I',
                                      'D',
                                      '3',
                                      3,
                                      0,
                                      0,
                                      static_cast<unsigned char>(size >> 21 & 0x7F),
                                      static_cast<unsigned char>(size >> 14 & 0x7F),
                                      static_cast<unsigned char>(size >> 7 & 0x7F),
                                      static_cast<unsigned char>(size & 0x7F)};
    std::memcpy(out.data(), header, sizeof header);
    return out;
}

long WriteId3v2Tag(std::FILE* out, const DSD_TAG& tag)
{
    try {
        const std::vector<unsigned char> bytes = BuildId3v2Tag(tag);
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            return -1;
        return static_cast<long>(bytes.size());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

} // namespace vxdsd
