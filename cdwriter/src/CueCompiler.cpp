#include "CueCompiler.h"

#include "MessageTable.h"
#include "Msf.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace vxcdr {

namespace {
constexpr std::size_t kMaxLine = 511;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The keyword at the start of rest (any case) followed by a blank or the end.
const char* AfterKeyword(const char* rest, const char* keyword) {
    const std::size_t length = std::strlen(keyword);
    if (strncasecmp(rest, keyword, length) != 0)
        return nullptr;
    const char next = rest[length];
    if (next != '\0' && next != ' ' && next != '\t')
        return nullptr;
    rest += length;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    return rest;
}

bool ParseNumber(const char*& text, int& value) {
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        if (value > 1000000)
            return false;
        value = value * 10 + (*text++ - '0');
    }
    while (*text == ' ' || *text == '\t')
        ++text;
    return true;
}

bool TwoDigits(const char* text, int& value) {
    if (!std::isdigit(static_cast<unsigned char>(text[0])) || !std::isdigit(static_cast<unsigned char>(text[1])))
        return false;
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return true;
}
} // namespace

bool CueCompiler::Fail(int messageId, const std::string& argument) {
    error_ = FormatMessage(messageId, argument.c_str());
    return false;
}

bool CueCompiler::Parse(const std::string& text, std::uint64_t totalBytes) {
    for (auto& track : tracks_)
        track = CueTrack{};
    trackCount_ = 0;
    dataTrackMode_ = 1;
    imagePath_.clear();
    error_.clear();
    totalBytes_ = totalBytes;

    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && IsBlank(text[position]))
            ++position;
        if (position >= text.size())
            break;
        std::size_t end = position;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r' && end - position < kMaxLine)
            ++end;
        if (!ParseLine(text.substr(position, end - position)))
            return false;
        position = end;
    }

    tracks_[trackCount_].index01 = static_cast<int>(totalBytes_ / kSectorBytes);
    for (int t = 1; t <= trackCount_; ++t) {
        CueTrack& track = tracks_[t - 1];
        if (track.index01 < 0) {
            error_ = FormatMessage(20231, t);
            return false;
        }
        const CueTrack& next = tracks_[t];
        track.length = (next.index00 >= 0 ? next.index00 : next.index01) - track.index01;
        track.preGap = track.index00 >= 0 ? track.index01 - track.index00 : 0;
        // Times that run backwards would give negative lengths on the disc.
        if (track.length < 0 || track.preGap < 0) {
            char name[32];
            std::snprintf(name, sizeof name, "TRACK %02d", t);
            return Fail(20224, name);
        }
    }
    return true;
}

bool CueCompiler::ParseLine(const std::string& line) {
    const char* text = line.c_str();
    if (const char* arguments = AfterKeyword(text, "TRACK"))
        return ParseTrack(line, arguments);
    if (const char* arguments = AfterKeyword(text, "INDEX"))
        return ParseIndex(line, arguments);
    if (const char* arguments = AfterKeyword(text, "FILE"))
        return ParseFile(line, arguments);
    return Fail(20230, line);
}

bool CueCompiler::ParseTrack(const std::string& line, const char* arguments) {
    int number = 0;
    if (!ParseNumber(arguments, number) || number != trackCount_ + 1 || number > kMaxTracks)
        return Fail(20222, line);
    CueTrack& track = tracks_[number - 1];
    if (AfterKeyword(arguments, "AUDIO")) {
        track.type = 0;
    } else if (AfterKeyword(arguments, "MODE1/2352")) {
        track.type = 1;
        dataTrackMode_ = 1;
    } else if (AfterKeyword(arguments, "MODE2/2352")) {
        track.type = 1;
        dataTrackMode_ = 2;
    } else {
        return Fail(20223, line);
    }
    trackCount_ = number;
    return true;
}

bool CueCompiler::ParseIndex(const std::string& line, const char* arguments) {
    if (trackCount_ == 0)
        return Fail(20224, line);
    int number = 0;
    if (!ParseNumber(arguments, number))
        return Fail(20224, line);
    if (number != 0 && number != 1)
        return Fail(20225, line);
    int minutes = 0, seconds = 0, frames = 0;
    if (std::strlen(arguments) < 8 || !TwoDigits(arguments, minutes) || !TwoDigits(arguments + 3, seconds) ||
        !TwoDigits(arguments + 6, frames))
        return Fail(20224, line);
    CueTrack& track = tracks_[trackCount_ - 1];
    (number == 0 ? track.index00 : track.index01) = MsfToFrames(minutes, seconds, frames);
    return true;
}

bool CueCompiler::ParseFile(const std::string& line, const char* arguments) {
    const char* open = std::strchr(arguments, '"');
    if (open == nullptr)
        return Fail(20226, line);
    const char* close = std::strchr(open + 1, '"');
    if (close == nullptr)
        return Fail(20227, line);
    const char* rest = close + 1;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    if (!AfterKeyword(rest, "BINARY"))
        return Fail(20228, line);
    imagePath_.assign(open + 1, close);
    if (totalBytes_ == 0) {
        std::FILE* image = std::fopen(imagePath_.c_str(), "rb");
        if (image == nullptr)
            return Fail(20229, imagePath_);
        std::fseek(image, 0, SEEK_END);
        const long size = std::ftell(image);
        std::fclose(image);
        totalBytes_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    }
    return true;
}

} // namespace vxcdr
