// The title and artist a new track takes from its file's tags.
#include "TempDir.h"

#include "cdmodel/CdSourceInfo.h"
#include "cdprepare/CdSourceTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put32(std::string& bytes, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Chunk(const char* id, const std::string& body)
{
    std::string chunk(id, 4);
    Put32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk += body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

// A second of silence at 44.1 kHz 16-bit stereo, with INFO items when given.
void WriteWave(const std::string& path, const std::string& title, const std::string& artist)
{
    std::string fmt;
    for (std::uint32_t v : {0x00020001u, 44100u, 176400u, 0x00100004u})
        Put32(fmt, v);
    std::string body = "WAVE" + Chunk("fmt ", fmt);
    if (!title.empty() || !artist.empty()) {
        std::string info = "INFO";
        if (!title.empty())
            info += Chunk("INAM", title + '\0');
        if (!artist.empty())
            info += Chunk("IART", artist + '\0');
        body += Chunk("LIST", info);
    }
    body += Chunk("data", std::string(176400, '\0'));
    std::ofstream(path, std::ios::binary) << Chunk("RIFF", body);
}

TEST(CdSourceTagsTest, WaveInfoId3AndMp4TagsNameTheTrack)
{
    TempDir dir;
    const std::string tagged = dir.path() + "/tagged.wav", plain = dir.path() + "/plain.wav";
    WriteWave(tagged, "Morning \xE6\x9C\x9D", "Ann");
    WriteWave(plain, "", "");
    const auto mp3 = [&](const std::string& name, const std::string& options) {
        const std::string out = dir.path() + "/" + name;
        const std::string line = "lame --quiet " + options + " '" + plain + "' '" + out + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
        return out;
    };
    const auto m4a = [&](const std::string& name, const std::string& options) {
        const std::string out = dir.path() + "/" + name;
        const std::string line =
            "ffmpeg -v error -y -i '" + plain + "' -c:a aac " + options + " '" + out + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
        return out;
    };
    struct Case {
        std::string path;
        CdSourceKind kind;
        const char* title;
        const char* artist;
    } cases[] = {
        {tagged, CdSourceKind::PcmWave, "Morning \xE6\x9C\x9D", "Ann"},
        {plain, CdSourceKind::PcmWave, "", ""},
        {mp3("v2.mp3", "--id3v2-only --tt 'Second Light' --ta Bo"), CdSourceKind::Mp3, "Second Light", "Bo"},
        {mp3("v1.mp3", "--id3v1-only --tt 'Old Tag' --ta Cy"), CdSourceKind::Mp3, "Old Tag", "Cy"},
        {mp3("none.mp3", ""), CdSourceKind::Mp3, "", ""},
        {m4a("tagged.m4a", "-metadata title='Night \xE5\xA4\x9C' -metadata artist=Di"), CdSourceKind::Mp4Aac,
         "Night \xE5\xA4\x9C", "Di"},
        {m4a("none.m4a", "-map_metadata -1"), CdSourceKind::Mp4Aac, "", ""},
        // Tags of a kind that has none here are not looked for.
        {tagged, CdSourceKind::Flac, "", ""},
    };
    for (const Case& c : cases) {
        const CdSourceTags tags = ReadCdSourceTags(c.path, c.kind);
        EXPECT_EQ(tags.title, c.title) << c.path;
        EXPECT_EQ(tags.artist, c.artist) << c.path;
    }
    EXPECT_EQ(DetectCdSourceKind(dir.path() + "/v2.mp3"), CdSourceKind::Mp3);
    EXPECT_EQ(DetectCdSourceKind(dir.path() + "/tagged.m4a"), CdSourceKind::Mp4Aac);
}

} // namespace
