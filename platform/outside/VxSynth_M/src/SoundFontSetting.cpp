#include "SoundFontSetting.h"

#include <cstdlib>
#include <fluidsynth.h>
#include <fstream>

namespace {
std::string SettingsFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    else
        return "";
    return folder + "/Brannox/QuorlenAce64/VxSynth_M.ini";
}

std::string SettingValue(const std::string& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}
} // namespace

std::string ChooseSoundFont()
{
    const std::string chosen = SettingValue(SettingsFile(), "SoundFont");
    if (!chosen.empty())
        return fluid_is_soundfont(chosen.c_str()) ? chosen : "";
    for (const char* installed : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                  "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (fluid_is_soundfont(installed))
            return installed;
    return "";
}
