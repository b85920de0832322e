#include "editor/MixerSettingsFile.h"

#include "document/AutomationPlayer.h"
#include "editor/WaveEditorModel.h"

#include <cstdio>
#include <memory>
#include <string>

void LoadMixerSettingsFile(WaveEditorModel& model, const char* sourcePath)
{
    model.mixerStatePending = true;
    model.SetMixerBlob(nullptr, 0);
    if (!sourcePath)
        return;
    const std::string path = std::string(sourcePath) + ".ses";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return;
    // The file's own size bounds everything read from it.
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::vector<unsigned char> blob;
    AutomationEditGuard guard(&model.Automation());
    if (ParseMixerSettings(bytes.data(), bytes.size(), &blob, &model.Automation()) != MixerSettingsRead::NotSettings)
        model.SetMixerBlob(blob.data(), static_cast<int>(blob.size()));
}
