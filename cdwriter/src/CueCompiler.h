// Compiles cue text into the track table that the cue sheet is built from.
#pragma once

#include <cstdint>
#include <string>

namespace vxcdr {

struct CueTrack {
    int index01 = -1;  // frames from the start of the program area
    int index00 = -1;  // -1 without a pre-gap
    int length = 0;
    int preGap = 0;
    int type = 0;      // 0 audio, 1 data
};

class CueCompiler {
public:
    static constexpr int kMaxTracks = 99;

    // False with ErrorText() set when a line is refused.
    bool Parse(const std::string& text, std::uint64_t totalBytes);

    int TrackCount() const { return trackCount_; }
    const CueTrack& Track(int number) const { return tracks_[number - 1]; } // 1-based
    int ProgramEnd() const { return tracks_[trackCount_].index01; }
    int DataTrackMode() const { return dataTrackMode_; }
    const std::string& ImagePath() const { return imagePath_; }
    const std::string& ErrorText() const { return error_; }

private:
    bool ParseLine(const std::string& line);
    bool ParseTrack(const std::string& line, const char* arguments);
    bool ParseIndex(const std::string& line, const char* arguments);
    bool ParseFile(const std::string& line, const char* arguments);
    bool Fail(int messageId, const std::string& argument);

    CueTrack tracks_[kMaxTracks + 1];
    int trackCount_ = 0;
    int dataTrackMode_ = 1;
    std::uint64_t totalBytes_ = 0;
    std::string imagePath_;
    std::string error_;
};

} // namespace vxcdr
