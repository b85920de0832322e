// The comment header is the second of a Vorbis stream's three header
// packets; the headers are paged again around the new one, and every later
// page of the stream is copied with its sequence number moved by the change
// in header pages.
#include "VxOggVorbis/VxOggVorbis.h"

#include "VxOutside/FileReplacement.h"
#include "VxOutside/VorbisComments.h"

#include <ogg/ogg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void PutLe32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint32_t Le32(const unsigned char* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The vendor text of a comment header; false when the packet is none.
bool VendorOf(const Bytes& packet, std::string* vendor)
{
    if (packet.size() < 11 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
        return false;
    const std::uint32_t length = Le32(packet.data() + 7);
    if (length > packet.size() - 11)
        return false;
    vendor->assign(reinterpret_cast<const char*>(packet.data() + 11), length);
    return true;
}

Bytes CommentHeader(const std::string& vendor, const std::vector<std::string>& lines)
{
    Bytes out = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe32(out, static_cast<std::uint32_t>(vendor.size()));
    out.insert(out.end(), vendor.begin(), vendor.end());
    PutLe32(out, static_cast<std::uint32_t>(lines.size()));
    for (const std::string& line : lines) {
        PutLe32(out, static_cast<std::uint32_t>(line.size()));
        out.insert(out.end(), line.begin(), line.end());
    }
    out.push_back(1); // framing bit
    return out;
}

bool WritePage(std::FILE* out, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) ==
               static_cast<std::size_t>(page.body_len);
}

class OggRewriter {
public:
    OggRewriter(std::FILE* in, std::vector<std::string> lines) : in_(in), lines_(std::move(lines))
    {
        ogg_sync_init(&sync_);
    }
    ~OggRewriter()
    {
        ogg_sync_clear(&sync_);
        if (streamOpen_)
            ogg_stream_clear(&stream_);
    }
    OggRewriter(const OggRewriter&) = delete;
    OggRewriter& operator=(const OggRewriter&) = delete;

    bool Run(std::FILE* out)
    {
        return ReadHeaders() && WriteHeaders(out) && CopyRest(out);
    }

private:
    bool NextPage(ogg_page* page)
    {
        for (;;) {
            const int got = ogg_sync_pageout(&sync_, page);
            if (got == 1)
                return true;
            if (got < 0)
                return false; // damaged data: better to change nothing
            char* buffer = ogg_sync_buffer(&sync_, 1 << 16);
            const std::size_t read = std::fread(buffer, 1, 1 << 16, in_);
            if (read == 0)
                return false;
            ogg_sync_wrote(&sync_, static_cast<long>(read));
        }
    }

    bool ReadHeaders()
    {
        ogg_page page;
        while (headers_.size() < 3) {
            if (!NextPage(&page))
                return false;
            if (!streamOpen_) {
                if (!ogg_page_bos(&page))
                    return false;
                serial_ = ogg_page_serialno(&page);
                ogg_stream_init(&stream_, serial_);
                streamOpen_ = true;
            } else if (ogg_page_serialno(&page) != serial_) {
                return false; // headers of several streams interleaved
            }
            ++oldHeaderPages_;
            if (ogg_stream_pagein(&stream_, &page) != 0)
                return false;
            ogg_packet packet;
            int got = 0;
            while (headers_.size() < 3 && (got = ogg_stream_packetout(&stream_, &packet)) == 1)
                headers_.emplace_back(packet.packet, packet.packet + packet.bytes);
            if (got < 0)
                return false;
        }
        // Audio must begin on a page of its own, or it would be paged anew.
        ogg_packet extra;
        const int lastLacing = page.header[26] ? page.header[27 + page.header[26] - 1] : 0;
        return ogg_stream_packetpeek(&stream_, &extra) == 0 && lastLacing != 255;
    }

    bool WriteHeaders(std::FILE* out)
    {
        std::string vendor;
        if (!VendorOf(headers_[1], &vendor))
            return false;
        headers_[1] = CommentHeader(vendor, lines_);
        ogg_stream_state paging;
        ogg_stream_init(&paging, serial_);
        bool ok = true;
        for (std::size_t i = 0; i < 3 && ok; ++i) {
            ogg_packet packet{};
            packet.packet = headers_[i].data();
            packet.bytes = static_cast<long>(headers_[i].size());
            packet.b_o_s = i == 0;
            packet.packetno = static_cast<ogg_int64_t>(i);
            ok = ogg_stream_packetin(&paging, &packet) == 0;
            ogg_page page;
            // The identification header sits alone on the first page.
            while (ok && (i == 0 || i == 2) && ogg_stream_flush(&paging, &page) != 0) {
                ok = WritePage(out, page);
                ++newHeaderPages_;
            }
        }
        ogg_stream_clear(&paging);
        return ok;
    }

    bool CopyRest(std::FILE* out)
    {
        const long shift = newHeaderPages_ - oldHeaderPages_;
        ogg_page page;
        for (;;) {
            const int got = ogg_sync_pageout(&sync_, &page);
            if (got < 0)
                return false;
            if (got == 0) {
                char* buffer = ogg_sync_buffer(&sync_, 1 << 16);
                const std::size_t read = std::fread(buffer, 1, 1 << 16, in_);
                if (read == 0)
                    return !std::ferror(in_) && sync_.fill == sync_.returned;
                ogg_sync_wrote(&sync_, static_cast<long>(read));
                continue;
            }
            if (ogg_page_serialno(&page) == serial_ && shift != 0) {
                const std::uint32_t number = Le32(page.header + 18) + static_cast<std::uint32_t>(shift);
                for (int i = 0; i < 4; ++i)
                    page.header[18 + i] = static_cast<unsigned char>(number >> (8 * i));
                ogg_page_checksum_set(&page);
            }
            if (!WritePage(out, page))
                return false;
        }
    }

    std::FILE* in_;
    std::vector<std::string> lines_;
    ogg_sync_state sync_;
    ogg_stream_state stream_{};
    bool streamOpen_ = false;
    int serial_ = 0;
    std::vector<Bytes> headers_;
    long oldHeaderPages_ = 0;
    long newHeaderPages_ = 0;
};

}  // namespace

int PutOggComment(const char* path, const OggVorbisComment* comment)
{
    if (!path || !comment || !IsOggVorbis(path, nullptr))
        return 0;
    const char* const named[6] = {comment->title, comment->artist, comment->album,
                                  comment->track, comment->date, comment->genre};
    std::vector<std::string> lines = vxoutside::JoinVorbisComments(named, comment->comments, comment->count);
    std::FILE* in = std::fopen(path, "rb");
    if (!in)
        return 0;
    OggRewriter rewriter(in, std::move(lines));
    const bool done = vxoutside::ReplaceFileContents(path, [&](std::FILE* out) { return rewriter.Run(out); });
    std::fclose(in);
    return done ? 1 : 0;
}
