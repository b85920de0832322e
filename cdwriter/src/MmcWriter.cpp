#include "MmcWriter.h"

#include "DriveAnswers.h"
#include "Msf.h"
#include "Requests.h"

#include <algorithm>
#include <cstring>

namespace vxcdr {

using namespace scsi;

namespace {
constexpr int kPageSize = 256;
constexpr int kBufferBytes = CMMCWriter::kMaxSectorsPerWrite * 2448;

bool ChangeableBufe(CAspi& driver) {
    std::uint8_t list[kPageSize] = {};
    const int offset = driver.ModeSense10(list, kPageSize, 1, 0x05);
    return offset != 0 && (list[offset + 2] & 0x40) != 0;
}
} // namespace

CMMCWriter::CMMCWriter(CAspi& driver) : driver_(driver) {
    buffers_[0].Resize(kBufferBytes);
    buffers_[1].Resize(kBufferBytes);
}

void CMMCWriter::StoreSense(const ScsiRequest& request) {
    const SenseFields sense = ReadSense(request.sense, sizeof request.sense);
    senseKey_ = sense.key;
    asc_ = sense.asc;
    ascq_ = sense.ascq;
}

int CMMCWriter::Run(ScsiRequest& request, bool retry) {
    if (retry)
        driver_.ExecuteWithRetry(request);
    else
        driver_.ExecuteCommand(request);
    if (request.status != 1) {
        StoreSense(request);
        return 0;
    }
    return 1;
}

int CMMCWriter::Simple(std::uint8_t opcode, int cdbLength, std::uint8_t byte1, std::uint8_t byte4) {
    ScsiRequest request = MakeRequest(0, nullptr, 0, static_cast<std::uint8_t>(cdbLength), opcode);
    request.cdb[1] = byte1;
    request.cdb[4] = byte4;
    return Run(request);
}

int CMMCWriter::SelectPage05(int writeType, int blockType, std::uint8_t flags) {
    std::uint8_t list[kPageSize] = {};
    if (driver_.ModeSense10(list, kPageSize, 1, 0x05) == 0)
        return 0;
    const int offset = driver_.ModeSense10(list, kPageSize, 2, 0x05);
    if (offset == 0)
        return 0;
    const int pageLength = list[offset + 1];
    // The page must lie inside what the drive returned and hold the fields set here.
    if (offset + 56 > kPageSize || pageLength < 0x0E || offset + pageLength + 2 > static_cast<int>(Be16(list)) + 2)
        return 0;
    std::memset(list + offset + 2, 0, 54);
    list[offset + 2] = static_cast<std::uint8_t>(flags | writeType);
    list[offset + 4] = static_cast<std::uint8_t>(blockType);
    return driver_.ModeSelect10(list, offset + pageLength + 2);
}

void CMMCWriter::StartRun(int mode, int blockSize, int sectors) {
    buffered_ = 0;
    firstLba_ = 0;
    firstWrite_ = true;
    mode_ = mode;
    blockSize_ = blockSize;
    sectorsPerWrite_ = std::clamp(sectors, 1, kMaxSectorsPerWrite);
    current_ = 0;
}

int CMMCWriter::SetWriteParameters(int mode, bool bufe, bool testWrite, int sectors) {
    int writeType, blockType, blockSize;
    switch (mode) {
    case kRaw96: writeType = 3; blockType = 3; blockSize = 2448; break;
    case kRaw96Packed: writeType = 3; blockType = 2; blockSize = 2448; break;
    case kRaw16: writeType = 3; blockType = 1; blockSize = 2368; break;
    case kSessionAtOnce: writeType = 2; blockType = 8; blockSize = 2352; break;
    default: return 0;
    }
    if (bufe && !ChangeableBufe(driver_))
        bufe = false;
    const std::uint8_t flags = static_cast<std::uint8_t>((testWrite ? 0x10 : 0) | (bufe ? 0x40 : 0));
    if (!SelectPage05(writeType, blockType, flags))
        return 0;
    StartRun(mode, blockSize, sectors);
    return 1;
}

int CMMCWriter::ProbeRawMode(int mode, int sectors) {
    const int blockType = mode == kRaw16 ? 1 : 2;
    if (!SelectPage05(3, blockType, 0))
        return 0;
    StartRun(mode, mode == kRaw16 ? 2368 : 2448, sectors);
    return 1;
}

int CMMCWriter::QueueSector(const std::uint8_t* sector, int lba) {
    if (buffered_ == 0)
        firstLba_ = lba;
    std::memcpy(Current() + static_cast<std::size_t>(buffered_) * static_cast<std::size_t>(blockSize_), sector,
                static_cast<std::size_t>(blockSize_));
    if (++buffered_ < sectorsPerWrite_)
        return 1;
    const int result = WriteBlocks(Current(), firstLba_, buffered_);
    buffered_ = 0;
    current_ ^= 1;
    return result;
}

int CMMCWriter::ChangeBlockSize(int size) {
    int result = 1;
    if (buffered_ > 0) {
        result = WriteBlocks(Current(), firstLba_, buffered_);
        buffered_ = 0;
        current_ ^= 1;
    }
    blockSize_ = size;
    return result;
}

int CMMCWriter::WriteBlocks(const std::uint8_t* buffer, int lba, int count) {
    if (count == 0)
        return 1;
    if (firstWrite_) {
        driver_.ResetRequest();
        firstWrite_ = false;
    }
    ScsiRequest request = MakeRequest(kDataOut, const_cast<std::uint8_t*>(buffer),
                                      static_cast<std::uint32_t>(count * blockSize_), 10, 0x2A);
    PutBe32(request.cdb + 2, static_cast<std::uint32_t>(lba));
    PutBe16(request.cdb + 7, static_cast<std::uint32_t>(count));
    return Run(request, true);
}

int CMMCWriter::Flush() {
    if (buffered_ > 0) {
        WriteBlocks(Current(), firstLba_, buffered_);
        buffered_ = 0;
        current_ ^= 1;
    }
    driver_.ClearStatus();
    return Simple(0x35, 10);
}

int CMMCWriter::TestUnitReady() {
    ScsiRequest request{};
    request.cdbLength = 6;
    if (!driver_.ExecuteCommand(request)) {
        StoreSense(request);
        return 1;
    }
    const int key = ReadSense(request.sense, sizeof request.sense).key;
    if (request.status != 1 && (key == 2 || key == 6))
        return 2;
    if (request.status != 1) {
        StoreSense(request);
        return 1;
    }
    return 0;
}

int CMMCWriter::SendCueSheet(const std::vector<CueSheetEntry>& sheet) {
    const std::size_t count = std::min<std::size_t>(sheet.size(), 250);
    AlignedBuffer data(count * 8);
    for (std::size_t i = 0; i < count; ++i) {
        CueSheetEntry entry = sheet[i];
        if (i == 0) {
            std::fill(entry.begin() + 4, entry.end(), 0);
        } else {
            if (entry[1] != 0xAA)
                entry[1] = static_cast<std::uint8_t>(FromBcd(entry[1]));
            for (int b = 5; b < 8; ++b)
                entry[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(FromBcd(entry[static_cast<std::size_t>(b)]));
        }
        std::memcpy(data.data() + i * 8, entry.data(), 8);
    }
    ScsiRequest request = MakeRequest(kDataOut, data.data(), static_cast<std::uint32_t>(count * 8), 10, 0x5D);
    PutBe24(request.cdb + 6, static_cast<std::uint32_t>(count * 8));
    return Run(request);
}

int CMMCWriter::PerformPowerCalibration() { return Simple(0x54, 10, 0x01); }
int CMMCWriter::PreventRemoval(bool prevent) { return Simple(0x1E, 6, 0, prevent ? 1 : 0); }
int CMMCWriter::RezeroUnit() { return Simple(0x01, 6); }
int CMMCWriter::StartStopUnit(int value) { return Simple(0x1B, 6, 0, static_cast<std::uint8_t>(value)); }

int CMMCWriter::IsCdRecorder() {
    std::uint8_t list[kPageSize] = {};
    const int offset = driver_.ModeSense10(list, kPageSize, 0, 0x2A);
    return offset != 0 && offset + 4 <= kPageSize && (list[offset + 3] & 0x03) != 0 ? 1 : 0;
}

int CMMCWriter::GetBufferSizeKB() {
    std::uint8_t list[kPageSize] = {};
    const int offset = driver_.ModeSense10(list, kPageSize, 0, 0x2A);
    const int returned = static_cast<int>(Be16(list)) + 2;
    if (offset == 0 || offset + 14 > std::min(returned, kPageSize))
        return 0;
    return static_cast<int>(Be16(list + offset + 12));
}

int CMMCWriter::ReadBlankDiscInfo() {
    leadInStart_ = 0;
    leadInLength_ = 0;
    AlignedBuffer data(256);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), 256, 10, 0x51);
    PutBe16(request.cdb + 7, 255);
    if (!Run(request))
        return 0;
    int start = 0;
    if (!ReadBlankDisc(data.data(), 256, start)) {
        senseKey_ = asc_ = ascq_ = 0;
        return 0;
    }
    leadInStart_ = start;
    leadInLength_ = kLeadInEnd - start;
    return 1;
}

int CMMCWriter::ReadTrackInformation() {
    AlignedBuffer data(36);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), 36, 10, 0x52);
    request.cdb[1] = 0x01;
    request.cdb[5] = 0xFF;
    request.cdb[8] = 28;
    return Run(request);
}

} // namespace vxcdr
