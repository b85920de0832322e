#include "AlsaDevices.h"

#include "AlsaFormat.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace mme {

namespace {

// The standard formats of the caps, in the order of their bits.
constexpr DWORD kStandardRates[] = {11025, 22050, 44100, 48000, 96000};

DWORD StandardFormats(snd_pcm_t* pcm)
{
    DWORD formats = 0;
    DWORD bit = 1;
    for (const DWORD rate : kStandardRates)
        for (const WORD bits : {WORD{8}, WORD{16}})
            for (const WORD channels : {WORD{1}, WORD{2}}) {
                SampleFormat format;
                format.bits = format.validBits = bits;
                format.channels = channels;
                format.rate = rate;
                format.blockAlign = static_cast<WORD>(channels * bits / 8);
                if (AlsaAccepts(pcm, format))
                    formats |= bit;
                bit <<= 1;
            }
    return formats;
}

void Probe(const std::string& pcmName, const std::string& displayName, bool output,
           std::vector<DeviceEntry>& devices)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, pcmName.c_str(), output ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE,
                     SND_PCM_NONBLOCK) < 0)
        return;
    DeviceEntry entry;
    entry.backend = Backend::Alsa;
    entry.name = displayName.substr(0, MAXPNAMELEN - 1);
    entry.pcm = pcmName;
    entry.formats = StandardFormats(pcm);
    entry.channels = 1;
    snd_pcm_hw_params_t* params = nullptr;
    if (snd_pcm_hw_params_malloc(&params) == 0) {
        unsigned maxChannels = 0;
        if (snd_pcm_hw_params_any(pcm, params) >= 0 && snd_pcm_hw_params_get_channels_max(params, &maxChannels) == 0 &&
            maxChannels >= 2)
            entry.channels = 2;
        snd_pcm_hw_params_free(params);
    }
    // The volume is applied to the samples, so every device has one.
    entry.support = output ? (WAVECAPS_VOLUME | WAVECAPS_LRVOLUME | WAVECAPS_SAMPLEACCURATE) : 0;
    snd_pcm_close(pcm);
    devices.push_back(std::move(entry));
}

void ProbeCard(int card, bool output, std::vector<DeviceEntry>& devices)
{
    snd_ctl_t* ctl = nullptr;
    if (snd_ctl_open(&ctl, ("hw:" + std::to_string(card)).c_str(), 0) < 0)
        return;
    snd_ctl_card_info_t* cardInfo = nullptr;
    snd_pcm_info_t* pcmInfo = nullptr;
    if (snd_ctl_card_info_malloc(&cardInfo) == 0 && snd_pcm_info_malloc(&pcmInfo) == 0 &&
        snd_ctl_card_info(ctl, cardInfo) == 0) {
        const std::string cardName = snd_ctl_card_info_get_name(cardInfo);
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
            snd_pcm_info_set_device(pcmInfo, static_cast<unsigned>(device));
            snd_pcm_info_set_subdevice(pcmInfo, 0);
            snd_pcm_info_set_stream(pcmInfo, output ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE);
            if (snd_ctl_pcm_info(ctl, pcmInfo) < 0)
                continue;
            const std::string pcmName = snd_pcm_info_get_name(pcmInfo);
            Probe("plughw:" + std::to_string(card) + "," + std::to_string(device), pcmName + " (" + cardName + ")",
                  output, devices);
        }
    }
    if (pcmInfo != nullptr)
        snd_pcm_info_free(pcmInfo);
    if (cardInfo != nullptr)
        snd_ctl_card_info_free(cardInfo);
    snd_ctl_close(ctl);
}

} // namespace

std::vector<DeviceEntry> EnumerateAlsaDevices(bool output)
{
    QuietAlsa();
    std::vector<DeviceEntry> devices;
    Probe("default", "Default Audio Device", output, devices);
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0)
        ProbeCard(card, output, devices);
    if (const char* extra = std::getenv("QA_ALSA_PCMS")) {
        std::string_view rest(extra);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string name(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (!name.empty())
                Probe(name, name + " (ALSA)", output, devices);
        }
    }
    return devices;
}

} // namespace mme
