#include "BurnEngine.h"

#include "Msf.h"

#include <cstring>

namespace vxcdr {

void CBurnEngine::BuildCueSheet(int leadInStart) {
    cueSheet_ = vxcdr::BuildCueSheet(compiler_, leadInStart);
    subcode_.Start(cueSheet_, leadInStart);
    dataDisc_ = (cueSheet_.front()[0] >> 4) != 0;
    dataTrackMode_ = compiler_.DataTrackMode();
    cdText_.Rewind();
}

void CBurnEngine::FillDataSector(int absolute) {
    // Frames before the program area carry their time past 100:00:00 wrapped back.
    const int time = absolute < 0 ? absolute + CSubcodeGenerator::kLeadInEnd : absolute;
    if (dataTrackMode_ == 2)
        CCheckSector::BuildMode2(sector_, time);
    else
        check_.BuildMode1(sector_, time);
}

int CBurnEngine::QueueFrame(int absolute, bool dataTrack) {
    if (dataTrack && writeMode_ != kSessionAtOnce)
        scrambler_.Apply(sector_);
    if (writeMode_ == kRaw16) {
        std::memcpy(sector_ + kSectorBytes, q_, 16);
    } else if (writeMode_ == kRaw96 || writeMode_ == kRaw96Packed) {
        BuildRawSubcode(q_, sector_ + kSectorBytes);
        // CD-Text goes as packed symbols, which the drive interleaves and
        // protects itself; raw P-W would need both done here, so it carries none.
        if (leadIn_ && writeMode_ == kRaw96Packed && !cdText_.Empty()) {
            const std::uint8_t* symbols = cdText_.NextBlock();
            for (int i = 0; i < kSubcodeBytes; ++i)
                sector_[kSectorBytes + i] |= symbols[i];
        }
    }
    return writer_.QueueSector(sector_, absolute - 150);
}

int CBurnEngine::WriteAudioFrame(const std::uint8_t* block) {
    const int absolute = subcode_.NextFrame(q_);
    std::memcpy(sector_, block, kSectorBytes);
    return QueueFrame(absolute, (q_[0] >> 4) != 0);
}

int CBurnEngine::WriteLeadInFrame() {
    const int absolute = subcode_.NextFrame(q_);
    if (writeMode_ == kSessionAtOnce)
        return 1;
    std::memset(sector_, 0, kSectorBytes);
    if (dataDisc_)
        FillDataSector(absolute);
    return QueueFrame(absolute, dataDisc_);
}

int CBurnEngine::WriteSilentFrame() {
    const int absolute = subcode_.NextFrame(q_);
    const bool dataTrack = (q_[0] >> 4) != 0;
    std::memset(sector_, 0, kSectorBytes);
    if (dataTrack && writeMode_ != kSessionAtOnce)
        FillDataSector(absolute);
    return QueueFrame(absolute, dataTrack);
}

} // namespace vxcdr
