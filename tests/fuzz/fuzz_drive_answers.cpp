// Reads arbitrary bytes as each kind of drive answer: sense data, MODE SENSE
// data, READ DISC INFORMATION and READ TOC CD-Text, then turns the packs into
// the lead-in's R-W symbols.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CdTextStream.h"
#include "DriveAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> answer(data, data + size);
    const int returned = static_cast<int>(size);
    vxcdr::ReadSense(answer.data(), returned);
    const int offset = vxcdr::ModePageOffset(answer.data(), returned);
    if (offset != 0 && offset + 2 > returned)
        __builtin_trap();
    int leadIn = 0;
    vxcdr::ReadBlankDisc(answer.data(), returned, leadIn);
    const int packBytes = vxcdr::CdTextPackBytes(answer.data(), returned);
    if (packBytes > 0 && packBytes > returned - 4)
        __builtin_trap();
    vxcdr::CdTextStream stream;
    stream.SetPacks(packBytes > 0 ? answer.data() + 4 : nullptr, packBytes);
    for (int i = 0; i < 8 && !stream.Empty(); ++i)
        stream.NextBlock();
    return 0;
}
