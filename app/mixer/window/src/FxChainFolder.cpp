#include "mixerwindow/FxChainFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string PrepareFxChainFolder(const std::string& documents)
{
    const std::string folder = documents + "/Quorlen8";
    std::error_code error;
    fs::create_directory(folder, error);
    return folder;
}

std::vector<std::string> ListFxChainNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".fxc") == 0 && !it->is_directory(error))
            names.push_back(file.substr(0, file.size() - 4));
    }
    std::stable_sort(names.begin(), names.end(), LessNoCase);
    return names;
}

bool IsSafeChainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FxChainFilePath(const std::string& folder, const std::string& name)
{
    return folder + "/" + name + ".fxc";
}

FxChainFileResult ReadFxChainFile(const std::string& path, ParsedFxChain* out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return FxChainFileResult::CannotOpen;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    switch (ParseFxChainFileBytes(bytes, out)) {
    case FxChainReadResult::Ok:
        return FxChainFileResult::Ok;
    case FxChainReadResult::NotCompatible:
        return FxChainFileResult::NotCompatible;
    default:
        return FxChainFileResult::Malformed;
    }
}

FxChainFileResult WriteFxChainFile(const std::string& path, const FxChainSlots& slots)
{
    const std::vector<std::uint8_t> bytes = WriteFxChainFileBytes(slots);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return FxChainFileResult::WriteFailed;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file ? FxChainFileResult::Ok : FxChainFileResult::WriteFailed;
}
