// DSF, DSDIFF and WSD files into PCM work files through the DSD codec
// library.
#pragma once

#include "document/MediaServices.h"

#include "win32/types.h"
#include "winui/WinUser.h"

#include <cstdint>
#include <string>

struct ImportDsdServices {
    int (*dsdToPcm)(LPCSTR source, HFILE_D file, DsdProgressFunc progress, void* context, int rate, int bits,
                    std::int64_t* clipped);
};
// The DSD codec library's converter.
const ImportDsdServices& DefaultImportDsdServices();

// Decodes into a new work name (".qrw" with layout64, else ".wav") when
// makeName is set, else into the path workPath brings in; PCM of the file's
// channels and the given rate and bits, in the own 64-bit layout with
// layout64. Progress under a wait dialog captioned captionId (-1: 20420)
// with an owner, else in the status-bar pane. 1 done; 0 failed (the error
// shown in a message box) or cancelled (status 1, no message). A failed or
// cancelled conversion leaves no file behind. A file modulated beyond what
// PCM full scale holds is converted clipped, and a message box says how many
// samples were clipped.
int DsdToPcmFile(const char* source, std::string& workPath, bool layout64, int* status, HWND owner, int channels,
                 int rate, int bits, int captionId, bool makeName,
                 const ImportDsdServices& services = DefaultImportDsdServices());
