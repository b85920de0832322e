#include "vxcdr/AudioTrack.h"

#include "TextCopy.h"

CVxCDR_AudioTrack::CVxCDR_AudioTrack() : path_{}, data_(0), preGap_(kDefaultPreGap) {}

CVxCDR_AudioTrack::CVxCDR_AudioTrack(const char* path, unsigned short preGap) : path_{}, data_(1), preGap_(preGap) {
    vxcdr::CopyText(path_, sizeof path_, path);
}

CVxCDR_AudioTrack::~CVxCDR_AudioTrack() = default;

void CVxCDR_AudioTrack::Initialize() {
    path_[0] = '\0';
    data_ = 0;
    preGap_ = kDefaultPreGap;
}

void CVxCDR_AudioTrack::SetAudioFilePath(const char* path) {
    vxcdr::CopyText(path_, sizeof path_, path);
    data_ = 1;
}

void CVxCDR_AudioTrack::GetAudioFilePath(char* buffer, int size) const {
    if (buffer != nullptr && size > 0)
        vxcdr::CopyText(buffer, static_cast<std::size_t>(size), path_);
}

void CVxCDR_AudioTrack::SetTrackLength(unsigned char minutes, unsigned char seconds, unsigned char frames) {
    minutes_ = minutes;
    seconds_ = seconds;
    frames_ = frames;
}

void CVxCDR_AudioTrack::GetTrackLength(unsigned char& minutes, unsigned char& seconds, unsigned char& frames) const {
    minutes = minutes_;
    seconds = seconds_;
    frames = frames_;
}
