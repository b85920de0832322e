#include "SubcodeGenerator.h"

#include "Msf.h"

#include <cstring>

namespace vxcdr {

namespace {
// A signed frame count as BCD minutes, seconds, frames; negative ones wrap at 100:00:00.
void WriteTime(int frames, std::uint8_t* out) {
    if (frames < 0)
        frames += CSubcodeGenerator::kLeadInEnd;
    FramesToMsf(frames, out, true);
}

TocEntry MakeTocEntry(std::uint8_t adrControl, std::uint8_t point, const std::uint8_t* pTime) {
    TocEntry entry{};
    entry[0] = 1;
    entry[1] = adrControl;
    entry[3] = point;
    entry[8] = pTime[0];
    entry[9] = pTime[1];
    entry[10] = pTime[2];
    return entry;
}
} // namespace

std::vector<TocEntry> BuildLeadInToc(const std::vector<CueSheetEntry>& sheet) {
    std::vector<TocEntry> toc;
    int lastTrack = 0;
    std::uint8_t firstControl = 0;
    const CueSheetEntry* leadOut = nullptr;
    for (const auto& entry : sheet) {
        if (entry[1] == 0xAA) {
            leadOut = &entry;
            continue;
        }
        if (entry[2] != 1 || entry[1] == 0)
            continue;
        const int number = FromBcd(entry[1]);
        if (number < 1 || number > 99)
            continue;
        const std::uint8_t control = entry[0] >> 4;
        if (number == 1)
            firstControl = control;
        if (static_cast<int>(toc.size()) < number)
            toc.resize(static_cast<std::size_t>(number));
        toc[static_cast<std::size_t>(number - 1)] =
            MakeTocEntry(static_cast<std::uint8_t>(0x10 | control), entry[1], entry.data() + 5);
        lastTrack = number > lastTrack ? number : lastTrack;
    }
    toc.resize(static_cast<std::size_t>(lastTrack));
    const std::uint8_t adrControl = static_cast<std::uint8_t>(0x10 | firstControl);
    const std::uint8_t first[3] = {0x01, 0x00, 0x00};
    const std::uint8_t last[3] = {ToBcd(lastTrack), 0x00, 0x00};
    const std::uint8_t zero[3] = {0, 0, 0};
    toc.push_back(MakeTocEntry(adrControl, 0xA0, first));
    toc.push_back(MakeTocEntry(adrControl, 0xA1, last));
    toc.push_back(MakeTocEntry(adrControl, 0xA2, leadOut != nullptr ? leadOut->data() + 5 : zero));
    return toc;
}

void CSubcodeGenerator::Start(const std::vector<CueSheetEntry>& sheet, int leadInStart) {
    sheet_ = sheet;
    cursor_ = 0;
    absolute_ = leadInStart - kLeadInEnd;
    relative_ = 0;
    toc_ = BuildLeadInToc(sheet_);
    tocCursor_ = 0;
    tocRepeat_ = 0;
    pPending_ = 0;
}

void CSubcodeGenerator::Advance() {
    if (cursor_ + 1 >= sheet_.size() || sheet_[cursor_][1] == 0xAA || absolute_ < 0)
        return;
    if (EntryFrames(sheet_[cursor_ + 1]) > absolute_)
        return;
    ++cursor_;
    relative_ = 0;
    const CueSheetEntry& entry = sheet_[cursor_];
    if (entry[1] != 0 && entry[2] == 0 && cursor_ + 1 < sheet_.size())
        relative_ = EntryFrames(sheet_[cursor_ + 1]) - EntryFrames(entry);
}

void CSubcodeGenerator::DescribeLeadIn(std::uint8_t* q) {
    if (!toc_.empty()) {
        const TocEntry& entry = toc_[tocCursor_];
        q[0] = static_cast<std::uint8_t>((entry[1] << 4) | (entry[1] >> 4));
        q[2] = entry[3];
        q[7] = entry[8];
        q[8] = entry[9];
        q[9] = entry[10];
        if (++tocRepeat_ == 3) {
            tocRepeat_ = 0;
            tocCursor_ = (tocCursor_ + 1) % toc_.size();
        }
    }
    WriteTime(absolute_ + kLeadInEnd, q + 3);
    ++absolute_;
    ++relative_;
}

void CSubcodeGenerator::DescribeProgram(std::uint8_t* q) {
    const CueSheetEntry& entry = sheet_[cursor_];
    q[0] = entry[0];
    q[1] = entry[1];
    q[2] = entry[2];
    WriteTime(relative_, q + 3);
    WriteTime(absolute_, q + 7);
    if (pPending_ > 0) {
        q[15] = 0x80;
        --pPending_;
    }
    if (entry[2] == 0)
        pPending_ = 1;
    ++absolute_;
    if (entry[2] == 0 && entry[1] != 0xAA)
        --relative_;
    else
        ++relative_;
}

int CSubcodeGenerator::NextFrame(std::uint8_t* qRecord) {
    std::memset(qRecord, 0, 16);
    if (sheet_.empty()) {
        ++absolute_;
    } else {
        Advance();
        if (sheet_[cursor_][1] == 0)
            DescribeLeadIn(qRecord);
        else
            DescribeProgram(qRecord);
    }
    QSubcodeCrc(qRecord, crc_);
    return absolute_ - 1;
}

void BuildRawSubcode(const std::uint8_t* qRecord, std::uint8_t* raw) {
    const std::uint8_t p = qRecord[15] == 0x80 ? 0x80 : 0x00;
    for (int byte = 0; byte < 12; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            raw[byte * 8 + bit] = static_cast<std::uint8_t>(p | (((qRecord[byte] >> (7 - bit)) & 1) << 6));
}

} // namespace vxcdr
