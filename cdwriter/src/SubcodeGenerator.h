// Q subchannel of every frame from the lead-in to the lead-out, driven by the
// cue sheet; the lead-in repeats the table of contents, three frames an entry.
#pragma once

#include "CueSheet.h"
#include "QSubcodeCrc.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vxcdr {

using TocEntry = std::array<std::uint8_t, 16>; // READ TOC descriptor layout

std::vector<TocEntry> BuildLeadInToc(const std::vector<CueSheetEntry>& sheet);

class CSubcodeGenerator {
public:
    static constexpr int kLeadInEnd = 450000; // 100:00:00, the frame after the lead-in

    void Start(const std::vector<CueSheetEntry>& sheet, int leadInStart);
    // Fills the 16-byte Q record of the next frame; returns its absolute frame.
    int NextFrame(std::uint8_t* qRecord);
    const std::vector<TocEntry>& LeadInToc() const { return toc_; }

private:
    void Advance();
    void DescribeLeadIn(std::uint8_t* q);
    void DescribeProgram(std::uint8_t* q);

    std::vector<CueSheetEntry> sheet_;
    std::size_t cursor_ = 0;
    int absolute_ = 0;
    int relative_ = 0;
    std::vector<TocEntry> toc_;
    std::size_t tocCursor_ = 0;
    int tocRepeat_ = 0;
    int pPending_ = 0;
    Crc16Table crc_;
};

// Expands a Q record to the 96 raw P-W bytes (P in bit 7, Q in bit 6); the
// caller ORs R-W symbols into the low six bits.
void BuildRawSubcode(const std::uint8_t* qRecord, std::uint8_t* raw);

} // namespace vxcdr
