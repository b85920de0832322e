#include "pluginhost/ModuleFiles.h"

#include <cstdio>
#include <cstring>

bool IsModule32Bit(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char header[20] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header || std::memcmp(header, "\x7f" "ELF", 4) != 0)
        return false;
    constexpr unsigned char kClass32 = 1;
    constexpr unsigned char kLittleEndian = 1;
    constexpr unsigned kMachine386 = 3;
    const unsigned machine = header[5] == kLittleEndian ? header[18] | (header[19] << 8u) : (header[18] << 8u) | header[19];
    return header[4] == kClass32 && machine == kMachine386;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ModuleNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
