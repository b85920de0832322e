#include "shellui/FileInfoLog.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/ResourceText.h"

#include "resource_audio_open.h"
#include "resource_shell_dialogs.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_path;
bool g_enabled = false;
int g_depth = 0;
std::chrono::steady_clock::time_point g_started, g_entered;
long long g_totalMilliseconds = 0;

const std::string kDoubleRule(99, '=');
const std::string kSingleRule(99, '-');

// Every log call counts towards the logging time once, however nested.
class Timed {
public:
    Timed()
    {
        if (g_depth++ == 0)
            g_entered = std::chrono::steady_clock::now();
    }
    ~Timed()
    {
        if (--g_depth == 0)
            g_totalMilliseconds +=
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_entered)
                    .count();
    }
};

void WriteText(const std::string& text)
{
    if (!g_enabled || g_path.empty())
        return;
    FILE* f = std::fopen(g_path.c_str(), "r+b"); // it must exist
    if (!f)
        return;
    std::fseek(f, 0, SEEK_END);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

std::string ProgramPath()
{
    std::error_code e;
    const fs::path self = fs::read_symlink("/proc/self/exe", e);
    return e ? std::string() : self.string();
}

void WriteStampLine(const std::string& path, const std::string& shown)
{
    WriteText("\r\n");
    WriteFileStampToInfoLog(path);
    WriteFileInfoLog(" %s", shown.c_str());
}

// The program and the libraries beside it.
void LogProgramFolderFiles()
{
    const std::string program = ProgramPath();
    if (program.empty())
        return;
    WriteStampLine(program, fs::path(program).filename().string());
    std::error_code e;
    for (fs::directory_iterator it(fs::path(program).parent_path(), e), end; !e && it != end; it.increment(e)) {
        const fs::path& file = it->path();
        if (file.extension() == ".so" && file != fs::path(program))
            WriteStampLine(file.string(), file.filename().string());
    }
}

// The system libraries whose versions matter to reading and playing audio.
void LogLibraries(const std::vector<std::string>& libraries)
{
    static const char* const kPrefixes[] = {"libc.so", "libstdc++", "libasound", "libjack", "libavformat"};
    for (const std::string& path : libraries) {
        const std::string name = fs::path(path).filename().string();
        for (const char* prefix : kPrefixes)
            if (strncasecmp(name.c_str(), prefix, std::strlen(prefix)) == 0) {
                WriteStampLine(path, path);
                break;
            }
    }
}

// Only the settings the open dialog and its preview read: the file may hold
// values that are nobody's business in a log file.
bool IsLoggedSetting(const std::string& section, const std::string& line)
{
    if (section == "WAVESAMPLESPERSEC" || section == "WAVEBITSPERSAMPLE" || section == "WAVECHANNELS" ||
        section == "OPEN_DLG")
        return true;
    return section == "Settings" && (line.rfind("WavOutputDevice", 0) == 0 || line.rfind("WavInputDevice", 0) == 0);
}

void LogSettings(const std::string& path)
{
    std::ifstream in(path);
    std::string line, section;
    bool sectionWritten = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            sectionWritten = false;
            continue;
        }
        if (!IsLoggedSetting(section, line))
            continue;
        if (!sectionWritten) {
            WriteText("[" + section + "]\r\n");
            sectionWritten = true;
        }
        WriteText(line + "\r\n");
    }
}

} // namespace

const std::string& FileInfoLogPath()
{
    return g_path;
}

void WriteFileInfoLog(const char* format, ...)
{
    Timed timed;
    char text[1008];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    WriteText(text);
}

void WriteFileStampToInfoLog(const std::string& path)
{
    Timed timed;
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0)
        return;
    std::tm local{};
    localtime_r(&file.st_mtime, &local);
    WriteFileInfoLog("%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
    // Shared libraries carry no version fields of their own.
    WriteText(std::string(25, ' '));
}

void StartFileInfoLog()
{
    if (!g_path.empty())
        return;
    Timed timed;
    g_enabled = true;
    g_started = std::chrono::steady_clock::now();
    const std::vector<std::string> libraries = LoadedLibraries();
    const std::string settings = GetAppDataFilePath(kSettingsFileName);
    const fs::path folder = fs::path(settings).parent_path();
    for (int n = 1; n <= 10000000 && g_path.empty(); ++n) {
        const fs::path candidate = folder / ("fileinfo" + std::to_string(n) + ".log");
        std::error_code e;
        if (fs::exists(candidate, e))
            continue;
        FILE* f = std::fopen(candidate.c_str(), "wb");
        if (!f)
            return;
        std::fclose(f);
        g_path = candidate.string();
    }
    if (g_path.empty())
        return;
    WriteText(kDoubleRule);
    WriteFileInfoLog("\r\n%s Version %s",
                     (LoadResourceText(IDS_PRODUCT_TITLE) + " " + LoadResourceText(IDS_64BIT)).c_str(),
                     LoadResourceText(IDS_PROGRAM_VERSION).c_str());
    WriteText("\r\n" + kSingleRule);
    LogProgramFolderFiles();
    WriteText("\r\n" + kSingleRule);
    utsname system{};
    uname(&system);
    WriteFileInfoLog("\r\n%-12s %s", system.sysname, sizeof(void*) == 8 ? "64bit" : "32bit");
    WriteFileInfoLog("\r\nRelease      %s", system.release);
    WriteFileInfoLog("\r\nMachine      %s", system.machine);
    const double bytes = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    WriteFileInfoLog("\r\nTotalPhys    %.3fGB", bytes / (1024.0 * 1024.0 * 1024.0));
    if (!libraries.empty()) {
        WriteText("\r\n" + kSingleRule);
        LogLibraries(libraries);
    }
    WriteText("\r\n" + kDoubleRule + "\r\n" + settings + "\r\n" + kSingleRule + "\r\n");
    LogSettings(settings);
    WriteText("\r\n" + kDoubleRule);
}

void EndFileInfoLog()
{
    Timed timed;
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_started).count();
    WriteText("\r\n" + kSingleRule);
    WriteFileInfoLog("\r\nLog  ProcessTime %lldms", g_totalMilliseconds);
    WriteFileInfoLog("\r\nInit ProcessTime %lldms", static_cast<long long>(sinceStart));
    WriteText("\r\n" + kDoubleRule);
}

void DeleteFileInfoLog()
{
    if (g_path.empty())
        return;
    std::remove(g_path.c_str());
    g_path.clear();
}
