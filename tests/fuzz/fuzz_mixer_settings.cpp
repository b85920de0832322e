// The ".ses" reader and the automation stream loader on arbitrary bytes: no
// length may reach past the input, and no lane may hold more points than
// 16-byte records fit in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/Automation.h"
#include "editor/MixerSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> blob;
    CAutomationTrack track;
    const MixerSettingsRead read = ParseMixerSettings(data, size, &blob, &track);
    if (read == MixerSettingsRead::NotSettings && !blob.empty())
        std::abort();
    if (blob.size() > size)
        std::abort();
    const auto limit = static_cast<int>(size / 16);
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (track.GetPointCount(lane) > limit)
            std::abort();
        AutomationCursor cursor;
        cursor.Init(lane, &track);
        cursor.ValueAt(0);
        cursor.ValueAt(1 << 20);
    }
    // The stream loader alone, on the whole input.
    CAutomationTrack direct;
    direct.LoadStream(data, size);
    track.SelectRange(0, 1 << 20, 3);
    track.MoveSelected(5, 0.1f, false, true);
    return 0;
}
