// A vorbisfile stream opened on a path, closed with the object.
#pragma once

#include <vorbis/vorbisfile.h>

namespace vxogg {

class OggFile {
public:
    OggFile() = default;
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;
    ~OggFile()
    {
        if (open_)
            ov_clear(&vf_);
    }

    bool Open(const char* path) { return path && (open_ = ov_fopen(path, &vf_) == 0); }
    OggVorbis_File* Get() { return &vf_; }

private:
    OggVorbis_File vf_{};
    bool open_ = false;
};

}  // namespace vxogg
