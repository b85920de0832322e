#include "media/WMProfileManager.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace mediaplatform {

namespace {

constexpr WORD kTagEncoder1 = 352;
constexpr WORD kTagEncoder2 = 353;
// Major types: the four-character codes "auds" and "vids" in the base GUID.
constexpr std::string_view kAudioMajor = "{73647561-0000-0010-8000-00AA00389B71}";
constexpr std::string_view kVideoMajor = "{73646976-0000-0010-8000-00AA00389B71}";

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of name="..." inside one element's text, or empty.
std::string_view Attribute(std::string_view element, std::string_view name)
{
    for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
        std::size_t p = at + name.size();
        while (p < element.size() && std::isspace(static_cast<unsigned char>(element[p])))
            ++p;
        if (!startsWord || p >= element.size() || element[p] != '=')
            continue;
        ++p;
        while (p < element.size() && std::isspace(static_cast<unsigned char>(element[p])))
            ++p;
        if (p >= element.size() || (element[p] != '"' && element[p] != '\''))
            return {};
        const std::size_t end = element.find(element[p], p + 1);
        return end == std::string_view::npos ? std::string_view{} : element.substr(p + 1, end - p - 1);
    }
    return {};
}

int Number(std::string_view text)
{
    return std::atoi(std::string(text).c_str());
}

}  // namespace

HRESULT WMProfileManager::SetSystemProfileVersion(DWORD version)
{
    if (!SystemProfiles(version, nullptr))
        return E_INVALIDARG;
    version_ = version;
    return S_OK;
}

HRESULT WMProfileManager::GetSystemProfileCount(DWORD* count) const
{
    if (!count)
        return E_INVALIDARG;
    std::size_t n = 0;
    SystemProfiles(version_, &n);
    *count = static_cast<DWORD>(n);
    return S_OK;
}

HRESULT WMProfileManager::LoadSystemProfile(DWORD index, WMProfile* profile) const
{
    std::size_t n = 0;
    const SystemProfile* list = SystemProfiles(version_, &n);
    if (!profile || !list || index >= n)
        return E_INVALIDARG;
    const SystemProfile& p = list[index];
    *profile = WMProfile{p.id, p.name, true, p.hasVideo != 0, false, EncoderOfVersion(version_),
                         p.channels, static_cast<int>(p.rate), static_cast<int>(p.bitRate)};
    return S_OK;
}

HRESULT WMProfileManager::LoadProfileByData(const char16_t* text, WMProfile* profile) const
{
    if (!text || !profile)
        return E_INVALIDARG;
    std::string narrow;
    for (const char16_t* c = text; *c; ++c)
        narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
    const std::string_view all = narrow;
    WMProfile result;
    result.name = std::string(Attribute(all.substr(0, all.find('>')), "name"));
    for (std::size_t at = all.find("<streamconfig"); at != std::string_view::npos;
         at = all.find("<streamconfig", at + 1)) {
        const std::size_t close = all.find("</streamconfig>", at);
        const std::string_view stream = all.substr(at, close == std::string_view::npos ? all.size() - at : close - at);
        const std::string_view major = Attribute(stream.substr(0, stream.find('>')), "majortype");
        if (SameText(major, kVideoMajor)) {
            result.hasVideo = true;
            continue;
        }
        if (!SameText(major, kAudioMajor)) {
            result.hasOther = true;
            continue;
        }
        const std::size_t wave = stream.find("<waveformatex");
        if (wave == std::string_view::npos)
            return E_FAIL;
        const std::string_view element = stream.substr(wave, stream.find('>', wave) - wave);
        const int tag = Number(Attribute(element, "wFormatTag"));
        result.encoder = tag == kTagEncoder1 ? 1 : tag == kTagEncoder2 ? 2 : 0;
        result.channels = Number(Attribute(element, "nChannels"));
        result.rate = Number(Attribute(element, "nSamplesPerSec"));
        result.bitRate = Number(Attribute(element, "nAvgBytesPerSec")) * 8;
        if (!result.encoder || result.channels < 1 || result.rate < 1 || result.bitRate < 1)
            return E_FAIL;
        result.hasAudio = true;
    }
    *profile = result;
    return S_OK;
}

bool WmaStreamFormat(int encoder, int channels, int rate, int bitRate, WAVEFORMATEX* format)
{
    const AVCodec* codec = avcodec_find_encoder(encoder == 1 ? AV_CODEC_ID_WMAV1 : AV_CODEC_ID_WMAV2);
    AVCodecContext* context = codec && format ? avcodec_alloc_context3(codec) : nullptr;
    if (!context)
        return false;
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->sample_rate = rate;
    context->bit_rate = bitRate;
    av_channel_layout_default(&context->ch_layout, channels);
    const bool opened = avcodec_open2(context, codec, nullptr) >= 0;
    if (opened) {
        *format = WAVEFORMATEX{};
        format->wFormatTag = encoder == 1 ? kTagEncoder1 : kTagEncoder2;
        format->nChannels = static_cast<WORD>(channels);
        format->nSamplesPerSec = static_cast<DWORD>(rate);
        format->nAvgBytesPerSec = static_cast<DWORD>(bitRate / 8);
        format->nBlockAlign = static_cast<WORD>(context->block_align);
        format->wBitsPerSample = 16;
    }
    avcodec_free_context(&context);
    return opened;
}

}  // namespace mediaplatform
