#include "document/ImportDsdConverter.h"

#include "ImportWorkFile.h"
#include "SystemErrorText.h"
#include "document/ImportConverters.h"
#include "document/ImportProgress.h"
#include "resource_import.h"

#include "winui/Resources.h"

namespace {

// Create + write + allocated buffer.
constexpr DWORD kDsdOpenMode = MMIO_CREATE | MMIO_WRITE | MMIO_ALLOCBUF;
static_assert(kDsdOpenMode == 0x11001);
constexpr int kDsdCancelled = -1;
constexpr int kWriteFault = 29;

WAVEFORMATEX PcmFormat(int channels, int rate, int bits)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    f.cbSize = 0;
    return f;
}

// The container, "fmt " and an open "data" chunk.
bool BeginWave(HFILE_D file, bool layout64, const WAVEFORMATEX& format, MMCKINFO_D* container, MMCKINFO_D* data)
{
    const DWORD mode = layout64 ? 1 : 0;
    container->fccType(mode, mmioFOURCC('W', 'A', 'V', 'E'));
    if (mmioCreateChunk_D(file, container, MMIO_CREATERIFF) != 0)
        return false;
    MMCKINFO_D fmt;
    fmt.ckid(mode, mmioFOURCC('f', 'm', 't', ' '));
    if (mmioCreateChunk_D(file, &fmt, 0) != 0 || mmioWrite_D(file, &format, 18) != 18 ||
        mmioAscend_D(file, &fmt, 0) != 0)
        return false;
    data->ckid(mode, mmioFOURCC('d', 'a', 't', 'a'));
    return mmioCreateChunk_D(file, data, 0) == 0;
}

// The conversion keeps a clipped file, but not silently.
void ShowClipped(std::int64_t clipped)
{
    const std::string format = winui::LoadResourceString(IDS_IMPORT_DSD_CLIPPED);
    const std::string count = std::to_string(clipped);
    std::string text = format;
    if (const auto at = format.find("%s"); at != std::string::npos)
        text = format.substr(0, at) + count + format.substr(at + 2);
    importwork::ShowError(text);
}

void ShowDsdError(int code)
{
    std::string text = importwork::SystemErrorText(code);
    if (text.empty())
        text = winui::LoadResourceString(IDS_IMPORT_ERROR_OCCURRED);
    importwork::ShowError(text);
}

}  // namespace

const ImportDsdServices& DefaultImportDsdServices()
{
    static const ImportDsdServices services{DsdToPcmThroughHandle};
    return services;
}

int DsdToPcmFile(const char* source, std::string& workPath, bool layout64, int* status, HWND owner, int channels,
                 int rate, int bits, int captionId, bool makeName, const ImportDsdServices& services)
{
    const std::string path = makeName ? importwork::NewWorkPath(layout64 ? ".qrw" : ".wav") : workPath;
    if (!source || path.empty() || channels < 1 || rate <= 0 || bits <= 0 || bits % 8 != 0)
        return 0;
    if (status)
        *status = kImportStatusNone;
    const WAVEFORMATEX format = PcmFormat(channels, rate, bits);
    int result = 0;
    {
        // The caption is the wait dialog's; the status-bar pane keeps its own.
        const UINT caption = owner && captionId != -1 ? static_cast<UINT>(captionId) : IDS_IMPORT_DECODING;
        ImportProgressScope progress(owner, caption, true);
        const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, kDsdOpenMode, layout64 ? 1 : 0);
        if ((file & 0xFFFFFFFFu) == 0)
            return 0;
        MMCKINFO_D container;
        MMCKINFO_D data;
        if (BeginWave(file, layout64, format, &container, &data)) {
            std::int64_t clipped = 0;
            result = services.dsdToPcm(source, file, DecodeProgressCallback, nullptr, rate, bits, &clipped);
            if (result == 0) {
                if (mmioAscend_D(file, &data, 0) == 0 && mmioAscend_D(file, &container, 0) == 0) {
                    mmioClose_D(file, 0);
                    workPath = path;
                    if (clipped > 0)
                        ShowClipped(clipped);
                    return 1;
                }
                result = kWriteFault;
            }
        } else {
            result = kWriteFault;
        }
        mmioClose_D(file, 0);
    }
    workPath = path;
    importwork::RemoveWorkFile(path);
    if (result == kDsdCancelled) {
        if (status)
            *status = kImportStatusCancelled;
    } else if (result != 0) {
        ShowDsdError(result);
    }
    return 0;
}
