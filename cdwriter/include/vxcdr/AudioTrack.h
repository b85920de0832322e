// One track of a burn or a rip: the audio file (or output name), whether it
// is included, the pause before it and its length on the disc.
#pragma once

#include <cstdint>

#define VXCDR_API __attribute__((visibility("default")))

class VXCDR_API CVxCDR_AudioTrack {
public:
    static constexpr int kPathSize = 260;
    static constexpr unsigned short kDefaultPreGap = 2000;

    CVxCDR_AudioTrack();
    CVxCDR_AudioTrack(const char* path, unsigned short preGap);
    CVxCDR_AudioTrack(const CVxCDR_AudioTrack&) = default;
    CVxCDR_AudioTrack& operator=(const CVxCDR_AudioTrack&) = default;
    virtual ~CVxCDR_AudioTrack();

    void Initialize();
    void SetAudioFilePath(const char* path);
    void GetAudioFilePath(char* buffer, int size) const;
    const char* AudioFilePath() const { return path_; }
    void SetPreGap(unsigned short preGap) { preGap_ = preGap; }
    unsigned short GetPreGap() const { return preGap_; }
    void SetData(std::uint64_t data) { data_ = data; }
    std::uint64_t GetData() const { return data_; }
    void SetTrackLength(unsigned char minutes, unsigned char seconds, unsigned char frames);
    void GetTrackLength(unsigned char& minutes, unsigned char& seconds, unsigned char& frames) const;
    int IsInit() const { return path_[0] == '\0' ? 1 : 0; }

private:
    char path_[kPathSize];
    std::uint64_t data_;
    unsigned short preGap_;
    unsigned char minutes_ = 0;
    unsigned char seconds_ = 0;
    unsigned char frames_ = 0;
};
