// The write side of the MMC command set: write parameters, cue sheet,
// buffered writes from two alternating aligned buffers, cache flush, disc and
// drive queries, tray.
#pragma once

#include "AlignedBuffer.h"
#include "Aspi.h"
#include "CueSheet.h"

#include <cstdint>
#include <vector>

namespace vxcdr {

enum WriteMode { kSessionAtOnce = 0, kRaw16 = 1, kRaw96 = 2, kRaw96Packed = 3 };

class CMMCWriter {
public:
    static constexpr int kMaxSectorsPerWrite = 27;
    static constexpr int kLeadInEnd = 450000;

    explicit CMMCWriter(CAspi& driver);
    CMMCWriter(const CMMCWriter&) = delete;
    CMMCWriter& operator=(const CMMCWriter&) = delete;

    int SetWriteParameters(int mode, bool bufe, bool testWrite, int sectors);
    // Sets page 05h to raw writing with the given data block type and size;
    // on success the writer is set up as SetWriteParameters does.
    int ProbeRawMode(int mode, int sectors);
    int QueueSector(const std::uint8_t* sector, int lba);
    // Writes the queued run, then queues blocks of the new size (session-at-once
    // takes its lead-in CD-Text in 96-byte blocks).
    int ChangeBlockSize(int size);
    int WriteBlocks(const std::uint8_t* buffer, int lba, int count);
    int Flush();
    int TestUnitReady();
    int SendCueSheet(const std::vector<CueSheetEntry>& sheet);
    int PerformPowerCalibration();
    int PreventRemoval(bool prevent);
    int RezeroUnit();
    int StartStopUnit(int value);
    int IsCdRecorder();
    int GetBufferSizeKB();
    int ReadBlankDiscInfo();
    int ReadTrackInformation();

    int LeadInStart() const { return leadInStart_; }
    int LeadInLength() const { return leadInLength_; }
    int BlockSize() const { return blockSize_; }
    int Mode() const { return mode_; }
    int SectorsPerWrite() const { return sectorsPerWrite_; }
    int LastSenseKey() const { return senseKey_; }
    int LastAsc() const { return asc_; }
    int LastAscq() const { return ascq_; }

private:
    int Simple(std::uint8_t opcode, int cdbLength, std::uint8_t byte1 = 0, std::uint8_t byte4 = 0);
    int Run(scsi::ScsiRequest& request, bool retry = false);
    void StoreSense(const scsi::ScsiRequest& request);
    int SelectPage05(int writeType, int blockType, std::uint8_t flags);
    void StartRun(int mode, int blockSize, int sectors);
    std::uint8_t* Current() { return buffers_[current_].data(); }

    CAspi& driver_;
    int leadInStart_ = 0;
    int leadInLength_ = 0;
    AlignedBuffer buffers_[2];
    int current_ = 0;
    int sectorsPerWrite_ = 10;
    int buffered_ = 0;
    int blockSize_ = 2352;
    int firstLba_ = 0;
    bool firstWrite_ = true;
    int mode_ = kSessionAtOnce;
    int senseKey_ = 0, asc_ = 0, ascq_ = 0;
};

} // namespace vxcdr
