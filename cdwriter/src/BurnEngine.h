// The burn engine's state: the compiled cue text, the cue sheet, the subcode
// generator and the frame writers that build each sector with its subcode.
#pragma once

#include "CdTextStream.h"
#include "CheckSector.h"
#include "CueCompiler.h"
#include "CueSheet.h"
#include "MmcWriter.h"
#include "Scrambler.h"
#include "SubcodeGenerator.h"

#include <string>
#include <vector>

namespace vxcdr {

class CBurnEngine {
public:
    explicit CBurnEngine(CAspi& driver) : writer_(driver) {}

    bool ParseCueText(const std::string& text, std::uint64_t totalBytes) { return compiler_.Parse(text, totalBytes); }
    void BuildCueSheet(int leadInStart);
    void SetCdTextPacks(const unsigned char* packs, int size) { cdText_.SetPacks(packs, size); }
    bool HasCdText() const { return !cdText_.Empty(); }
    // RAW+16 has no R-W sub-channel to carry CD-Text in.
    static bool CarriesCdText(int mode);
    // Whether this burn's lead-in (in its write mode) gets the CD-Text; the
    // cue sheet must be built first.
    bool LeadInCarriesCdText() const;

    int WriteAudioFrame(const std::uint8_t* block);
    int WriteLeadInFrame();
    int WriteSilentFrame();

    void SetLeadIn(bool on) { leadIn_ = on; }
    void SetWriteMode(int mode) { writeMode_ = mode; }
    int WriteMode() const { return writeMode_; }

    CMMCWriter& Writer() { return writer_; }
    const CueCompiler& Compiler() const { return compiler_; }
    const std::vector<CueSheetEntry>& CueSheet() const { return cueSheet_; }
    std::string& StatusText() { return statusText_; }

private:
    // Queues the sector buffer with the subcode the write mode wants.
    int QueueFrame(int absolute, bool dataTrack);
    void FillDataSector(int absolute);

    CueCompiler compiler_;
    std::vector<CueSheetEntry> cueSheet_;
    std::string statusText_;
    CMMCWriter writer_;
    CSubcodeGenerator subcode_;
    int writeMode_ = kSessionAtOnce;
    int dataTrackMode_ = 1;
    std::uint8_t sector_[2352 + 96] = {};
    std::uint8_t q_[16] = {};
    bool dataDisc_ = false;
    bool leadIn_ = false;
    CdTextStream cdText_;
    Scrambler scrambler_;
    CCheckSector check_;
};

} // namespace vxcdr
