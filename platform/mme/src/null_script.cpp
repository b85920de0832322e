// The text form of the null device's script (NullDevice_Configure and the
// QA_NULL_AUDIO environment variable).
#include "NullConfig.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace mme {

namespace {

bool ParseNumber(std::string_view text, DWORD& value)
{
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(copy.c_str(), &end, 0);
    if (errno != 0 || end != copy.c_str() + copy.size() || parsed > 0xFFFFFFFFull)
        return false;
    value = static_cast<DWORD>(parsed);
    return true;
}

bool ParseWord(std::string_view text, WORD& value)
{
    DWORD wide = 0;
    if (!ParseNumber(text, wide) || wide > 0xFFFF)
        return false;
    value = static_cast<WORD>(wide);
    return true;
}

// Splits "what@in" into "what" and its directions.
bool SplitDirections(std::string_view& text, UINT& directions)
{
    directions = NULLDIR_BOTH;
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos)
        return true;
    const std::string_view which = text.substr(at + 1);
    text = text.substr(0, at);
    if (which == "in")
        directions = NULLDIR_INPUT;
    else if (which == "out")
        directions = NULLDIR_OUTPUT;
    else
        return false;
    return true;
}

bool ParseRefusal(std::string_view text, NullSettings& settings)
{
    NullRule rule{NULLDIR_BOTH, 0, 0, 0, 0, WAVERR_BADFORMAT};
    if (!SplitDirections(text, rule.directions))
        return false;
    const std::size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    const std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    bool ok = colon == std::string_view::npos;
    if (kind == "extensible" && ok)
        rule.tag = WAVE_FORMAT_EXTENSIBLE;
    else if (kind == "float" && ok)
        rule.tag = WAVE_FORMAT_IEEE_FLOAT;
    else if (kind == "pcm" && ok)
        rule.tag = WAVE_FORMAT_PCM;
    else if (kind == "tag")
        ok = ParseWord(value, rule.tag) && rule.tag != 0;
    else if (kind == "rate")
        ok = ParseNumber(value, rule.rate) && rule.rate != 0;
    else if (kind == "bits")
        ok = ParseWord(value, rule.bits) && rule.bits != 0;
    else if (kind == "channels")
        ok = ParseWord(value, rule.channels) && rule.channels != 0;
    else
        ok = false;
    if (!ok || settings.rules.size() >= NULLDEVICE_MAX_RULES)
        return false;
    settings.rules.push_back(rule);
    return true;
}

bool ParseItem(std::string_view key, std::string_view value, NullSettings& settings)
{
    if (key == "clock") {
        if (value == "realtime")
            settings.clock = NULLCLOCK_REALTIME;
        else if (value == "instant")
            settings.clock = NULLCLOCK_INSTANT;
        else if (value == "stepped")
            settings.clock = NULLCLOCK_STEPPED;
        else
            return false;
        return true;
    }
    if (key == "delay")
        return ParseNumber(value, settings.delayMs);
    if (key == "nodriver") {
        if (!SplitDirections(value, settings.noDriverDirections))
            return false;
        if (value == "open")
            settings.noDriver = NULLNODRIVER_OPEN;
        else if (value == "lost")
            settings.noDriver = NULLNODRIVER_LOST;
        else
            return false;
        return true;
    }
    if (key == "input") {
        if (value == "silence") {
            settings.signal = NULLSIGNAL_SILENCE;
            return true;
        }
        if (value.substr(0, 4) != "tone")
            return false;
        settings.signal = NULLSIGNAL_TONE;
        if (value.size() == 4)
            return true;
        return value[4] == ':' && ParseNumber(value.substr(5), settings.frequency) && settings.frequency != 0;
    }
    if (key == "refuse")
        return ParseRefusal(value, settings);
    return false;
}

} // namespace

bool ParseNullScript(const char* script, NullSettings& settings)
{
    if (script == nullptr)
        return false;
    NullSettings result = settings;
    std::string_view rest(script);
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(";,");
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos || !ParseItem(item.substr(0, equals), item.substr(equals + 1), result))
            return false;
    }
    settings = std::move(result);
    return true;
}

} // namespace mme
