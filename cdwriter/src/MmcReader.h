// The read side of the MMC command set: table of contents, CD-Text, sector
// reads in eleven variants, read speed and the read-mode reset.
#pragma once

#include "Aspi.h"
#include "TableOfContents.h"

#include <cstdint>
#include <vector>

namespace vxcdr {

constexpr int kReadVariantCount = 11;
const char* ReadVariantName(int index);
// Speed factor to the kB/s of SET CD SPEED; 255 means the drive's maximum.
std::uint16_t SpeedValue(int factor);

class CMMCReader {
public:
    explicit CMMCReader(CAspi& driver) : driver_(driver) {}
    virtual ~CMMCReader() = default;
    CMMCReader(const CMMCReader&) = delete;
    CMMCReader& operator=(const CMMCReader&) = delete;

    int ReadFullToc(TableOfContents& toc);
    // The pack bytes; copies them into out when given. 0 on failure.
    int ReadCdText(std::vector<std::uint8_t>* out);
    int ReadCddaSector(int variant, int absoluteFrame, std::uint8_t* out);
    int ReadRawSector(int absoluteFrame, std::uint8_t* out);
    void SetCdSpeed(int readFactor, int writeFactor);
    int ResetReadMode();

    int LastStatus() const { return status_; }
    int LastSenseKey() const { return senseKey_; }
    int LastAsc() const { return asc_; }
    int LastAscq() const { return ascq_; }

private:
    void StoreSense(const scsi::ScsiRequest& request);

    CAspi& driver_;
    int status_ = 0, senseKey_ = 0, asc_ = 0, ascq_ = 0;
};

} // namespace vxcdr
