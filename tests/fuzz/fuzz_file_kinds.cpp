// File-kind detection, the size gates and the header diagnosis on arbitrary file contents, under
// the extensions whose tests call the outside libraries.
#include "FuzzInputFile.h"
#include "document/FileKinds.h"
#include "document/HeaderProblem.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string& AliasFolder()
{
    static std::string folder;
    return folder;
}

// libFuzzer ends its runs through exit(), so this leaves no folder behind.
void RemoveAliases();

const std::vector<std::string>& Aliases()
{
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        const char* base = std::getenv("TMPDIR");
        std::string dir = std::string(base && *base ? base : "/tmp") + "/fuzz-kinds-XXXXXX";
        if (!mkdtemp(dir.data()))
            std::abort();
        AliasFolder() = dir;
        for (const char* ext : {".wav", ".mp3", ".ogg", ".aac", ".dsf", ".raw"}) {
            out.push_back(dir + "/input" + ext);
            if (symlink(InputFile().Hold(nullptr, 0), out.back().c_str()) != 0)
                std::abort();
        }
        return out;
    }();
    // Registered after the list is made, so it runs before the list goes.
    static const bool removedAtExit = std::atexit(RemoveAliases) == 0;
    (void)removedAtExit;
    return paths;
}

void RemoveAliases()
{
    for (const std::string& path : Aliases())
        unlink(path.c_str());
    rmdir(AliasFolder().c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string>& paths = Aliases();
    InputFile().Hold(data, size);
    const std::string& path = paths[size ? data[size - 1] % paths.size() : 0];
    char ext[16];
    const int editor = DetectEditorFileKind(path.c_str(), ext);
    const int exact = DetectAudioFileKindExact(path.c_str(), ext);
    if (editor < EDFILE_RAW || editor > EDFILE_RF64 || exact < EDFILE_RAW || exact > EDFILE_RF64)
        std::abort();
    EstimatePcmBytes(path.c_str(), editor);
    FitsClassicWaveLimit(path.c_str(), editor);
    CheckFileSizeForOpen(path.c_str(), exact);
    FindHeaderProblem(path.c_str());
    return 0;
}
