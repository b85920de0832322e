#include "BatchMediaOutput.h"

#include "BatchPcmFiles.h"
#include "dialogs/EncoderSettings.h"
#include "MediaDecode/MediaDecode.h"
#include "VxWaveCore/MovieAudioStream.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "VxWaveCore/WindowsMediaWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using batchpcm::PcmFormat;
using batchpcm::ToPcm;
using batchpcm::WritePcmFile;

namespace {

// The channels of the step's profile; 0 when it names none.
int WmaProfileChannels(const BatchOutput& output)
{
    if (!output.wmaProfileText.empty()) {
        const auto at = output.wmaProfileText.find("nChannels=\"");
        return at == std::string::npos ? 0 : std::atoi(output.wmaProfileText.c_str() + at + 11);
    }
    void* profiles = vdGetWmvProfileBegin();
    if (!profiles)
        return 0;
    int channels = 0;
    // The audio format is told only with a rate condition, and only for a
    // profile that matches the video condition too.
    for (int withVideo = 0; channels == 0 && withVideo < 2; ++withVideo) {
        QVTPROFILECONDITIONSTRUCT conditions{};
        conditions.bWithVideo = withVideo;
        conditions.bWithAudio = 1;
        conditions.dwMinRate = 1;
        char name[256] = {};
        GUID id{};
        if (vdSetWmvProfileVersion(profiles, output.wmaProfileVersion) == 1 &&
            vdGetWmvProfileGetName(profiles, &conditions, static_cast<int>(output.wmaProfileIndex), name, sizeof name,
                                   &id) == 1)
            channels = conditions.wfxAudio.nChannels;
    }
    vdGetWmvProfileEnd(profiles);
    return channels;
}

} // namespace

// The converter library encodes from a wave file: a 16-bit work file beside
// the output, removed afterwards.
bool WriteAacFile(const std::string& path, const BatchAudio& audio, BatchOutputKind kind, const std::string& text,
                  std::string* error)
{
    AacSetting setting{};
    if (!ParseAacSetting(text.empty() ? "128kbps 44100Hz STEREO" : text, &setting)) {
        *error = "the AAC setting \"" + text + "\" is not one the encoder takes";
        return false;
    }
    // The converter's mode: AAC sound in an MP4, 3GP or 3GP2 container.
    const int mode = kind == BatchOutputKind::aac ? 4 : kind == BatchOutputKind::threeGp2 ? 8 : 0;
    // Rate and channels as the format step changes them, so that a mixed-down
    // file keeps the level the other formats give it.
    BatchAudio encoded = audio;
    const std::uint32_t rate = setting.rate ? static_cast<std::uint32_t>(setting.rate) : audio.rate;
    const int channels = setting.channels ? setting.channels : audio.channels;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!ChangeBatchFormat(encoded, rate, 16, channels, folder, error))
        return false;
    const std::string work = path + ".pcm.wav";
    int result = -1;
    if (WritePcmFile(work, encoded, 16, QVTAMFIO_WAVE, 0, 0))
        result = conv_3gpp(work.c_str(), path.c_str(), 176, 144, 64000, mode, encoded.channels,
                           static_cast<int>(encoded.rate), setting.kilobitsPerSecond * 1000, nullptr, nullptr);
    ::unlink(work.c_str());
    if (result == 0)
        return true;
    ::unlink(path.c_str());
    return false;
}

// The Windows Media writer takes 16-bit blocks and converts them to the
// profile's rate itself; a mix-down is done here, at the level the other
// formats give it.
bool WriteWmaFile(const std::string& path, const BatchAudio& source, const BatchOutput& output, std::string* error)
{
    BatchAudio audio = source;
    const int channels = WmaProfileChannels(output);
    if (channels == 1 && audio.channels != 1 &&
        !ChangeBatchFormat(audio, audio.rate, 16, 1, std::filesystem::path(path).parent_path().string(), error))
        return false;
    QVTMASTERINGINFO settings{};
    settings.wfx = PcmFormat(audio.channels, audio.rate, 16);
    settings.dwProfileVersion = output.wmaProfileVersion;
    settings.dwProfileIndex = output.wmaProfileIndex;
    // The profile text is plain ASCII XML.
    const std::u16string text(output.wmaProfileText.begin(), output.wmaProfileText.end());
    settings.pszProfileText = text.empty() ? nullptr : text.c_str();
    std::vector<unsigned char> pcm = ToPcm(audio.samples, 16);
    CQVTDirectXMovieManager writer;
    std::string target = path;
    bool written = writer.Create(target.data(), &settings) == 1;
    constexpr int kBlockFrames = 8192;
    const int frameBytes = settings.wfx.nBlockAlign;
    for (std::int64_t at = 0; written && at < audio.Frames(); at += kBlockFrames) {
        const int frames = static_cast<int>(std::min<std::int64_t>(kBlockFrames, audio.Frames() - at));
        written = writer.SetFrameAudio(0, reinterpret_cast<char*>(pcm.data() + at * frameBytes), frames, 0) == 1;
    }
    written = writer.CreateClose() == 1 && written;
    if (!written)
        ::unlink(path.c_str());
    return written;
}
