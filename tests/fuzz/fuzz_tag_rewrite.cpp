// The ID3v2 and Ogg Vorbis comment writers read the file they rewrite: the
// first input byte chooses the writer (even ID3v2, odd Ogg), the rest is
// the file. A writer either replaces the file whole or leaves it as it was.
#include "VxMP3/Id3Tag.h"
#include "VxOggVorbis/VxOggVorbis.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A real folder: the writers put their new file beside the old one.
const std::string& InputPath()
{
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fuzz-tags-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/input";
    }();
    return path;
}

std::vector<std::uint8_t> ReadBack(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(f);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string& path = InputPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, out) != size - 1)
        std::abort();
    std::fclose(out);
    char title[] = "Fuzzed title", line[] = "MOOD=calm";
    int written = 0;
    if (data[0] % 2 == 0) {
        MP3_ID3TagV2 tag;
        tag.set_title(title);
        tag.set_comment("A comment");
        tag.set_year(2024);
        written = PutID3TagV2(path.c_str(), tag);
    } else {
        char* lines[] = {line};
        OggVorbisComment comment{};
        comment.title = title;
        comment.count = 1;
        comment.comments = lines;
        written = PutOggComment(path.c_str(), &comment);
    }
    const std::vector<std::uint8_t> after = ReadBack(path);
    if (!written && (after.size() != size - 1 || (size > 1 && std::memcmp(after.data(), data + 1, size - 1) != 0)))
        std::abort(); // a refused write changed the file
    return 0;
}
