#include "Vst3Category.h"

#include <cctype>

namespace {

struct Rule {
    const char* contains;
    const char* name;
};

// First match wins, so "Instrument|Synth|Sampler" is a synth and
// "Fx|Delay|Reverb" a delay.
constexpr Rule kRules[] = {
    {"Fx|Analyzer", "Analyzer"},       {"Fx|Delay", "Delay"},
    {"Fx|Distortion", "Distortion"},   {"Fx|Dynamics", "Dynamics"},
    {"Fx|EQ", "EQ"},                   {"Fx|Filter", "Filter"},
    {"Fx|Spatial", "Spatial"},         {"Fx|Generator", "Generator"},
    {"Fx|Mastering", "Mastering"},     {"Fx|Modulation", "Modulation"},
    {"Fx|Pitch Shift", "PitchShift"},  {"Fx|Restoration", "Restoration"},
    {"Fx|Reverb", "Reverb"},           {"Fx|Surround", "Surround"},
    {"Fx|Tools", "Tools"},             {"Instrument|Drum", "Drum"},
    {"Instrument|Sampler", "Sampler"}, {"Instrument|Synth", "Synth"},
    {"Spatial", "Spatial"},            {"Analyzer", "Analyzer"},
    {"Surround", "Surround"},
};

constexpr int32_t kOfflineCategory = 9;

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

std::string NameOf(const std::string& subCategories)
{
    for (const Rule& rule : kRules)
        if (subCategories.find(rule.contains) != std::string::npos)
            return rule.name;
    const std::size_t bar = subCategories.find('|');
    if (bar != std::string::npos && bar >= 1)
        return subCategories.substr(bar + 1);
    return "Other";
}

} // namespace

Vst3Category Vst3CategoryOf(const std::string& subCategories)
{
    if (ContainsNoCase(subCategories, "OFFLINE"))
        return {"Offline", kOfflineCategory};
    return {NameOf(subCategories), 0};
}
