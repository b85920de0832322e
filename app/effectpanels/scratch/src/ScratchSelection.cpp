#include "effectpanels/ScratchSelection.h"

#include "document/WaveDocument.h"
#include "document/WorkFileNames.h"
#include "effectpanels/ScratchSamples.h"
#include "playback/WaveOperationController.h"
#include "shell/WorkFolder.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/MultiFormatWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Create, read and write, exclusive, buffered.
constexpr DWORD kCreateFlags = 0x11012;

std::string FreshWorkFile()
{
    char name[MAX_PATH] = {};
    if (MakeWorkTempFileName(name, 0) == 0xFFFFFFFFu)
        return {};
    return name;
}

std::string WorkFolderPath()
{
    char folder[MAX_PATH] = {};
    AppWorkFolder().Get(folder, sizeof folder);
    return folder;
}

} // namespace

ScratchSelection::ScratchSelection(CWaveOperationController& controller, WaveDocument& document,
                                   std::int64_t start, std::int64_t end)
    : controller_(controller), document_(document), start_(start), end_(end), work_(&FreshWorkFile)
{
}

int ScratchSelection::MessageOf(Result result)
{
    switch (result) {
    case Result::TooShort:
        return 21187;
    case Result::NoRoom:
        return 21325;
    case Result::NoTempFile:
        return 21369;
    case Result::NoMemory:
        return 21370;
    case Result::CannotWrite:
        return 21314;
    default:
        return 0;
    }
}

void ScratchSelection::TakeBlock(void* user, const float* samples, int frames)
{
    auto* self = static_cast<ScratchSelection*>(user);
    const int channels = self->work_.Channels();
    const int stride = self->document_.GetChannels();
    for (int j = 0; j < frames; ++j) {
        const std::int64_t n = self->stored_ + j;
        if (n >= self->frames_)
            break;
        for (int c = 0; c < channels; ++c)
            self->work_.SetInput(c, n, ScratchInputSample(samples[static_cast<std::size_t>(j) * stride + c]));
    }
    self->stored_ += frames;
}

ScratchSelection::Result ScratchSelection::Compute(const ScratchSettings& settings, ScratchProgress* progress,
                                                   std::int64_t frames)
{
    const std::int64_t length = Length();
    if (length < static_cast<std::int64_t>(document_.GetRate()) * kMinimumSeconds)
        return Result::TooShort;
    if (!FolderHasRoom(WorkFolderPath(), ScratchWork::SpaceNeeded(length)))
        return Result::NoRoom;
    frames_ = frames < 0 || frames > length ? length : frames;
    work_.Configure(frames_);
    const auto failed = [this](MappedFloats::Result r) {
        work_.ReleaseAll();
        return r == MappedFloats::Result::CannotMap ? Result::NoMemory : Result::NoTempFile;
    };
    if (const MappedFloats::Result r = work_.AllocateChannels(document_.GetChannels() >= 2 ? 2 : 1);
        r != MappedFloats::Result::Ok)
        return failed(r);
    stored_ = 0;
    controller_.RenderThroughCallback(&TakeBlock, this, &document_, kBlockFrames, start_, start_ + frames_);
    if (const MappedFloats::Result r = work_.AllocateLevels(); r != MappedFloats::Result::Ok)
        return failed(r);
    const bool done = work_.Run(settings, progress);
    work_.ReleaseLevels();
    return done ? Result::Ok : Result::Cancelled;
}

ScratchSelection::Result ScratchSelection::WriteResult(const std::string& path)
{
    const int channels = document_.GetChannels();
    const int bits = document_.GetBits();
    const CQVTWAVEFORMATEX format(static_cast<WORD>(channels), document_.GetRate(), static_cast<WORD>(bits), 0);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    const int wide = frames_ > 2147483647 ? 1 : 0;
    if (!wvCreateEmptyMultiFile_D(&writer, path.c_str(), &format, kCreateFlags, TRUE, wide, 0, 0x10000, 0, FALSE, nullptr))
        return Result::CannotWrite;
    const int bytesPerSample = bits == 8 ? 1 : bits == 16 ? 2 : bits == 24 ? 3 : 4;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(kBlockFrames) * channels * bytesPerSample);
    bool ok = true;
    for (std::int64_t at = 0; at < frames_ && ok; at += kBlockFrames) {
        const int n = static_cast<int>(std::min<std::int64_t>(kBlockFrames, frames_ - at));
        std::uint8_t* out = block.data();
        for (int j = 0; j < n; ++j)
            for (int c = 0; c < channels; ++c)
                out += WriteScratchSample(work_.Output(c < work_.Channels() ? c : 0, at + j), bits, out);
        ok = wvWriteMultiFile(&writer, block.data(), static_cast<int>(out - block.data())) > 0;
    }
    const bool closed = wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0;
    if (!ok || !closed || wvGetMultiFileWriteError(&writer)) {
        std::remove(path.c_str());
        return Result::CannotWrite;
    }
    return Result::Ok;
}
