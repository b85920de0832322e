#include "VxWaveCore/MovieImport.h"

#include "ImportOutput.h"
#include "VxWaveCore/WmvSyncReader.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

unsigned Transfer(CWmvSyncReaderHost& host, QVTAUDIOMULTIFORMATFILEIOSTRUCT& file, const WAVEFORMATEX& target,
                  int* status, AUDIOSNIPETPROGRESSFUNC progress, long& lastRead)
{
    std::vector<char> block;
    try {
        block.resize(target.nAvgBytesPerSec);
    } catch (const std::bad_alloc&) {
        return WMAIMPORT_NO_MEMORY;
    }
    AUDIOSNIPETPROGRESSSTRUCT record{};
    record.llTotalTime = host.Reader()->GetDuration() / 10000;
    int cancel = 0;
    int length = 0;
    if (!host.ReadBlock(block.data(), &length, &lastRead))
        return WMAIMPORT_READ_FAILED;
    for (;;) {
        if (length > 0 && wvWriteMultiFile(&file, block.data(), length) != length)
            return WMAIMPORT_WRITE_FAILED;
        record.llBytesDone += length;
        record.llTimeDone = record.llBytesDone * 1000 / target.nAvgBytesPerSec;
        if (progress)
            progress(&record, cancel);
        if (cancel) {
            if (status)
                *status = cancel;
            return WMAIMPORT_DONE;
        }
        if (host.IsEnd())
            return WMAIMPORT_DONE;
        if (!host.ReadBlock(block.data(), &length, &lastRead))
            return WMAIMPORT_READ_FAILED;
    }
}

}  // namespace

int CreateWaveFileFromWmaFile(const char* outputPath, const WAVEFORMATEX* target, char* inputPath, int* status,
                              AUDIOSNIPETPROGRESSFUNC progress, unsigned* kind, long* lastRead)
{
    unsigned outcome = WMAIMPORT_DONE;
    long readCode = 0;
    CWmvSyncReaderHost host;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT file;
    if (!outputPath || !target || target->nAvgBytesPerSec == 0 ||
        host.Open(inputPath, target, target->nAvgBytesPerSec, 0) != 0) {
        outcome = WMAIMPORT_CANNOT_OPEN;
    } else if (!CreateImportOutput(file, outputPath, *target)) {
        outcome = WMAIMPORT_CANNOT_CREATE;
    } else {
        outcome = Transfer(host, file, *target, status, progress, readCode);
    }
    // A header that cannot be completed leaves the file unusable.
    if (!wvCloseMultiFile(&file, nullptr, 0, nullptr, 0, nullptr) && outcome == WMAIMPORT_DONE)
        outcome = WMAIMPORT_WRITE_FAILED;
    if (kind)
        *kind = outcome;
    if (lastRead)
        *lastRead = readCode;
    host.Destroy();
    return outcome == WMAIMPORT_DONE ? 1 : 0;
}
