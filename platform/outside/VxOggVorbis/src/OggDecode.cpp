#include "OggFile.h"

#include "VxOggVorbis/VxOggVorbis.h"
#include "VxOutside/PcmWaveFile.h"

#include <vector>

namespace {

constexpr int kReadBytes = 64 * 1024;

thread_local OggProgressFunc progressCallback = nullptr;

}  // namespace

void SetOggProgressCallbackFunc(OggProgressFunc callback)
{
    progressCallback = callback;
}

int OggDecode(const char* source, const char* target, int* status)
{
    if (!target || !*target)
        return 0;
    vxogg::OggFile file;
    if (!file.Open(source))
        return 0;
    OggVorbis_File* vf = file.Get();
    const vorbis_info* vi = ov_info(vf, -1);
    if (!vi || vi->channels < 1 || vi->rate < 1)
        return 0;
    const int channels = vi->channels;
    const long rate = vi->rate;
    vxoutside::PcmWaveFile wave;
    if (!wave.Create(target, channels, static_cast<int>(rate), 16))
        return 0;

    const ogg_int64_t total = ov_pcm_total(vf, -1);
    std::vector<char> buffer(kReadBytes);
    std::uint64_t frames = 0;
    int shownPercent = -1;
    for (;;) {
        int section = 0;
        long got = 0;
        // Fill the buffer before writing: one read gives at most one packet.
        int filled = 0;
        while (filled < kReadBytes) {
            got = ov_read(vf, buffer.data() + filled, kReadBytes - filled, 0, 2, 1, &section);
            if (got == OV_HOLE)
                continue;  // a gap in the data: vorbisfile resumes behind it
            if (got <= 0)
                break;
            const vorbis_info* now = ov_info(vf, section);
            if (!now || now->channels != channels || now->rate != rate)
                return 0;  // a chained stream of another format
            filled += static_cast<int>(got);
        }
        if (got < 0)
            return 0;
        if (!wave.Write(buffer.data(), static_cast<std::size_t>(filled)))
            return 0;
        frames += static_cast<std::uint64_t>(filled) / (2u * static_cast<unsigned>(channels));
        if (got == 0)
            break;
        if (progressCallback && total > 0) {
            int percent = static_cast<int>(frames * 100 / static_cast<std::uint64_t>(total));
            percent = percent > 99 ? 99 : percent;
            if (percent != shownPercent) {
                shownPercent = percent;
                if (progressCallback(percent) != 0) {
                    if (status)
                        *status = 1;
                    return 0;
                }
            }
        }
    }
    if (frames == 0 || !wave.Finish())
        return 0;
    if (progressCallback)
        progressCallback(100);
    return 1;
}
