#include "ChunkText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VxWaveCore/ChunkReaders.h"

namespace chunktext {

std::string FindValue(const std::vector<unsigned char>& data, const char* key)
{
    const std::string pattern = std::string(key) + "=";
    const auto found = std::search(data.begin(), data.end(), pattern.begin(), pattern.end());
    if (found == data.end())
        return std::string();
    const auto start = found + static_cast<std::ptrdiff_t>(pattern.size());
    const auto stop = std::find(start, data.end(), static_cast<unsigned char>(0));
    return std::string(start, stop);
}

void AppendItem(std::vector<unsigned char>& data, const char* key, const std::string& value)
{
    data.insert(data.end(), key, key + std::strlen(key));
    data.push_back('=');
    data.insert(data.end(), value.begin(), value.end());
    data.push_back(0);
}

bool ReadFirstChunk(const char* path, FOURCC id, std::vector<unsigned char>& body)
{
    CQVTWaveExtraInfo reader;
    if (!path || !reader.Open(path, id) || !reader.InitChunkInfo())
        return false;
    FOURCC found = 0;
    int size = 0;
    if (!reader.NextChunkInfo(&found, &size))
        return false;
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    if (error || static_cast<std::uintmax_t>(size) > fileSize)
        return false;
    body.assign(static_cast<std::size_t>(size), 0);
    QVTFILECHUNKINFO chunk{0, 0, body.data()};
    if (!reader.GetChunkInfo(&chunk)) {
        body.clear();
        return false;
    }
    return true;
}

} // namespace chunktext
