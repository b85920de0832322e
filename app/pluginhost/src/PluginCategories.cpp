#include "pluginhost/PluginCategories.h"

#include "vst2/aeffect.h"

#include <cctype>

const char* const PluginCategoryNames[kPluginCategoryCount] = {
    "Analyzer",   "Dynamics", "Mastering", "Spatial",    "Room",   "Surround", "Restoration", "Offline",
    "Generator",  "Distortion", "EQ",      "Filter",     "Modulation", "PitchShift", "Tools", "Reverb",
    "Delay",      "Bass",     "Vocal",     "Guitar",     "Panner", "Drum",     "Sampler",     "Synth",
    "Bass",       "Guitar",   "Piano",     "Organ",      "Sax",    "Other"};

namespace {

struct Keyword {
    const char* text;
    const char* group;
};

// In test order; the first found in the upper-case name decides.
const Keyword kInstrumentKeywords[] = {
    {"DRUM", "Drum"},   {"SAMPLER", "Sampler"}, {"BASS", "Bass"},       {"GUITAR", "Guitar"},
    {"PIANO", "Piano"}, {"ORGAN", "Organ"},     {"SAX", "Sax"},         {"VXSYNTH_M", ""},
    {"HYPER CANVAS", ""},
};

const Keyword kEffectKeywords[] = {
    {"COMP", "Dynamics"},        {"MAXIMIZ", "Dynamics"},    {"GAIN", "Dynamics"},        {"VOL", "Dynamics"},
    {"LIMITER", "Dynamics"},     {"EXPAND", "Dynamics"},     {"GATE", "Dynamics"},        {"EQ", "EQ"},
    {"REV", "Reverb"},           {"VERB", "Reverb"},         {"DELAY", "Delay"},          {"FLANGER", "Modulation"},
    {"CHORUS", "Modulation"},    {"DIMENSION", "Modulation"}, {"MODULATION", "Modulation"}, {"PHASE", "Modulation"},
    {"VOCODER", "Modulation"},   {"SIBILANCECUT", "Filter"}, {"FILTER", "Filter"},        {"DISTORTION", "Distortion"},
    {"VOCAL", "Vocal"},          {"BASS", "Bass"},           {"PITCH", "PitchShift"},     {"GUITAR", "Guitar"},
    {"GTR", "Guitar"},           {"RESTORAT", "Restoration"}, {"CRACK", "Restoration"},   {"NOISE", "Restoration"},
    {"HUM", "Restoration"},      {"PAN", "Panner"},          {"SORROUND", "Surround"},    {"METER", "Analyzer"},
    {"MASTER", "Mastering"},     {"SPECIAL", "Spatial"},     {"OFFLINE", "Offline"},      {"TOOL", "Tools"},
};

template <std::size_t N>
std::string ByKeyword(const std::string& name, const Keyword (&keywords)[N])
{
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Keyword& keyword : keywords)
        if (upper.find(keyword.text) != std::string::npos)
            return keyword.group;
    return "Other";
}

} // namespace

std::string Vst2CategoryGroup(int32_t vstCategory, const std::string& name)
{
    switch (vstCategory) {
    case kPlugCategSynth:
        return ByKeyword(name, kInstrumentKeywords);
    case kPlugCategAnalysis:
        return "Analyzer";
    case kPlugCategMastering:
        return "Mastering";
    case kPlugCategSpacializer:
        return "Spatial";
    case kPlugCategRoomFx:
        return "Room";
    case kPlugSurroundFx:
        return "Surround";
    case kPlugCategRestoration:
        return "Restoration";
    case kPlugCategOfflineProcess:
        return "Offline";
    case kPlugCategGenerator:
        return "Generator";
    default:
        return ByKeyword(name, kEffectKeywords);
    }
}
