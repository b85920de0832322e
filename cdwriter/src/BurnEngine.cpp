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
    // Session-at-once: the lead-in's sub-channel form tells the drive that
    // the host sends the CD-Text as packed R-W, 96 bytes a lead-in frame.
    if (LeadInCarriesCdText())
        cueSheet_.front()[3] |= 0x40;
}

bool CBurnEngine::CarriesCdText(int mode) { return mode != kRaw16; }

bool CBurnEngine::LeadInCarriesCdText() const {
    return HasCdText() && CarriesCdText(writeMode_);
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
        // The lead-in's CD-Text packs carry their own CRC and are written in
        // stream order, the same bytes for raw and packed P-W.
        if (leadIn_ && !cdText_.Empty()) {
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
    if (writeMode_ == kSessionAtOnce) {
        if (!LeadInCarriesCdText())
            return 1;
        return writer_.QueueSector(cdText_.NextBlock(), absolute - 150);
    }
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
