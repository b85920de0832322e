#include "CueSheet.h"

#include "CueCompiler.h"
#include "Msf.h"

namespace vxcdr {

namespace {
CueSheetEntry MakeEntry(std::uint8_t ctlAdr, std::uint8_t tno, std::uint8_t index, std::uint8_t form, int frames) {
    CueSheetEntry entry{ctlAdr, tno, index, form, 0, 0, 0, 0};
    FramesToMsf(frames, entry.data() + 5, true);
    return entry;
}
} // namespace

int EntryFrames(const CueSheetEntry& entry) {
    return MsfToFrames(FromBcd(entry[5]), FromBcd(entry[6]), FromBcd(entry[7]));
}

std::vector<CueSheetEntry> BuildCueSheet(const CueCompiler& compiled, int leadInStart) {
    std::vector<CueSheetEntry> sheet;
    const bool firstIsData = compiled.TrackCount() > 0 && compiled.Track(1).type == 1;
    const std::uint8_t firstCtl = firstIsData ? 0x41 : 0x01;
    sheet.push_back(MakeEntry(firstCtl, 0x00, 0x00, firstIsData ? 0x14 : 0x01, leadInStart));
    sheet.push_back(MakeEntry(firstCtl, 0x01, 0x00, firstIsData ? 0x10 : 0x00, 0));
    for (int t = 1; t <= compiled.TrackCount(); ++t) {
        const CueTrack& track = compiled.Track(t);
        const std::uint8_t ctl = track.type == 1 ? 0x41 : 0x01;
        const std::uint8_t form = track.type == 1 ? 0x10 : 0x00;
        if (track.index00 >= 0)
            sheet.push_back(MakeEntry(ctl, ToBcd(t), 0x00, form, track.index00 + 150));
        sheet.push_back(MakeEntry(ctl, ToBcd(t), 0x01, form, track.index01 + 150));
    }
    sheet.push_back(MakeEntry(0x01, 0xAA, 0x01, 0x01, compiled.ProgramEnd() + 150));
    return sheet;
}

} // namespace vxcdr
