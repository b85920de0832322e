#include "shellui/ImportedWaveFinish.h"

#include "document/DocumentChunks.h"
#include "resource_shell_dialogs.h"

#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "winui/Resources.h"

#include <cstring>
#include <vector>

namespace {

// An INFO item: the text with its NUL, the NUL counted in the size.
ChunkImage InfoItem(FOURCC id, const char* text)
{
    ChunkImage item;
    item.id = id;
    item.bytes.assign(text, text + std::strlen(text) + 1);
    return item;
}

// What the old chunks behind the samples left past the new end goes.
bool CutToLength(LPCSTR path, std::int64_t length)
{
    const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool done = GetFileSizeEx(file, &size) != FALSE;
    if (done && size.QuadPart != length) {
        LARGE_INTEGER end{};
        end.QuadPart = length;
        done = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    }
    return CloseHandle(file) && done;
}

} // namespace

int FinishImportedWaveFile(LPCSTR path, LPCSTR title, LPCSTR artist)
{
    if (!path)
        return 0;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    MMCKINFO_D container, data;
    const HFILE_D file = wvOpenFileAndSeek_D(path, 0, &format, &frames, nullptr, MMIO_READWRITE, &container, &data,
                                             nullptr, nullptr);
    if (!file)
        return 0;
    const DWORD mode = static_cast<DWORD>(file >> 32);
    const std::int64_t dataEnd =
        static_cast<std::int64_t>(data.ulDataOffset(mode)) + static_cast<std::int64_t>(format.nBlockAlign) * frames;
    mmioSeek_D(file, dataEnd, SEEK_SET_MMIO);
    // Both sizes are rewritten on closing: the data chunk's and the
    // container's, which now ends after the new chunks.
    data.dwFlags(mode, data.dwFlags(mode) | MMIO_DIRTY);
    container.dwFlags(mode, container.dwFlags(mode) | MMIO_DIRTY);

    std::vector<ChunkImage> info;
    const std::string product = winui::LoadResourceString(IDS_PRODUCT_TITLE);
    info.push_back(InfoItem(mmioFOURCC('I', 'S', 'F', 'T'), product.c_str()));
    if (title)
        info.push_back(InfoItem(mmioFOURCC('I', 'N', 'A', 'M'), title));
    if (artist)
        info.push_back(InfoItem(mmioFOURCC('I', 'A', 'R', 'T'), artist));

    CQVTWaveEditorProperty view;
    view.framesPerPixel = 256;
    const MarkInfoAry noMarkers;
    std::vector<ChunkImage> extras = BuildPrivateChunks(view, noMarkers, mode != 0, 2);

    std::vector<QVTFILECHUNKINFO> infoEntries, extraEntries;
    for (ChunkImage& item : info)
        infoEntries.push_back(item.Entry());
    for (ChunkImage& chunk : extras)
        extraEntries.push_back(chunk.Entry());

    // No path: a failed close leaves the imported samples in place rather
    // than deleting the file.
    std::int64_t length = 0;
    if (!wvClose_D(nullptr, file, &container, &data, 0, infoEntries.data(), static_cast<int>(infoEntries.size()),
                   extraEntries.data(), static_cast<int>(extraEntries.size()), nullptr, &length))
        return 0;
    return CutToLength(path, length) ? 1 : 0;
}
