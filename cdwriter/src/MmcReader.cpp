#include "MmcReader.h"

#include "AlignedBuffer.h"
#include "DriveAnswers.h"
#include "Msf.h"
#include "Requests.h"

#include <algorithm>
#include <cstring>

namespace vxcdr {

using namespace scsi;

namespace {

const char* const kVariantNames[kReadVariantCount] = {
    "READ D8", "MMC READ CDDA LBA", "MMC READ CDDA MSF", "MMC LBA", "MMC MSF", "MMC LBA(RAW)",
    "MMC MSF(RAW)", "READ(10)", "READ D4(10)", "READ D4(12)", "READ D5"};

void PutMsfRange(std::uint8_t* cdb, int frames) {
    FramesToMsf(frames, cdb + 3, false);
    FramesToMsf(frames + 1, cdb + 6, false);
}

// Builds the CDB of a read variant; false for an index outside 0..10.
bool BuildReadCdb(int variant, int frames, ScsiRequest& request) {
    const int lba = frames - 150;
    std::uint8_t* cdb = request.cdb;
    request.cdbLength = 12;
    switch (variant) {
    case 0:
        cdb[0] = 0xD8;
        PutBe24(cdb + 3, static_cast<std::uint32_t>(lba));
        cdb[9] = 1;
        return true;
    case 1:
    case 3:
    case 5:
        cdb[0] = 0xBE;
        cdb[1] = variant == 1 ? 0x04 : 0x00;
        PutBe32(cdb + 2, static_cast<std::uint32_t>(lba));
        PutBe24(cdb + 6, 1);
        cdb[9] = variant == 5 ? 0xF8 : 0x10;
        return true;
    case 2:
    case 4:
    case 6:
        cdb[0] = 0xB9;
        cdb[1] = variant == 2 ? 0x04 : 0x00;
        PutMsfRange(cdb, frames);
        cdb[9] = variant == 6 ? 0xF8 : 0x10;
        return true;
    case 7:
        cdb[0] = 0x28;
        PutBe32(cdb + 2, static_cast<std::uint32_t>(lba));
        PutBe16(cdb + 7, 1);
        return true;
    case 8:
    case 9:
    case 10:
        cdb[0] = variant == 10 ? 0xD5 : 0xD4;
        request.cdbLength = 10;
        PutBe24(cdb + 3, static_cast<std::uint32_t>(lba));
        cdb[variant == 8 ? 8 : 9] = 1;
        return true;
    default:
        return false;
    }
}

} // namespace

const char* ReadVariantName(int index) { return index >= 0 && index < kReadVariantCount ? kVariantNames[index] : ""; }

std::uint16_t SpeedValue(int factor) {
    if (factor == 255)
        return 0xFFFF;
    return static_cast<std::uint16_t>(factor * 176400 / 1000);
}

void CMMCReader::StoreSense(const ScsiRequest& request) {
    status_ = request.status;
    const SenseFields sense = ReadSense(request.sense, sizeof request.sense);
    senseKey_ = sense.key;
    asc_ = sense.asc;
    ascq_ = sense.ascq;
}

int CMMCReader::ReadFullToc(TableOfContents& toc) {
    std::memset(toc.buffer, 0, sizeof toc.buffer);
    AlignedBuffer data(TableOfContents::kBufferSize);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), TableOfContents::kBufferSize, 10, 0x43);
    request.cdb[1] = 0x02;
    request.cdb[2] = 0x02;
    PutBe16(request.cdb + 7, TableOfContents::kBufferSize);
    driver_.ExecuteCommand(request);
    status_ = request.status;
    if (request.status != 1)
        return 0;
    std::memcpy(toc.buffer, data.data(), sizeof toc.buffer);
    return toc.ParseFullToc(toc.buffer, sizeof toc.buffer) ? 1 : 0;
}

int CMMCReader::ReadCdText(std::vector<std::uint8_t>* out) {
    constexpr std::uint32_t kLength = 5000;
    AlignedBuffer data(kLength);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), kLength, 10, 0x43);
    request.cdb[2] = 0x05;
    PutBe16(request.cdb + 7, kLength);
    driver_.ExecuteCommand(request);
    if (request.status != 1) {
        StoreSense(request);
        return 0;
    }
    const int packBytes = CdTextPackBytes(data.data(), static_cast<int>(kLength));
    if (packBytes <= 0)
        return 0;
    if (out != nullptr)
        out->assign(data.data() + 4, data.data() + 4 + packBytes);
    return packBytes;
}

int CMMCReader::ReadCddaSector(int variant, int absoluteFrame, std::uint8_t* out) {
    ScsiRequest request{};
    if (!BuildReadCdb(variant, absoluteFrame, request))
        return 0;
    request.flags = kDataIn;
    request.bufferLength = kSectorBytes;
    request.buffer = out;
    driver_.ExecuteCommand(request);
    if (request.status != 1) {
        if (variant != 6)
            StoreSense(request);
        return 0;
    }
    return 1;
}

int CMMCReader::ReadRawSector(int absoluteFrame, std::uint8_t* out) {
    ScsiRequest request{};
    BuildReadCdb(6, absoluteFrame, request);
    request.flags = kDataIn;
    request.bufferLength = kSectorBytes;
    request.buffer = out;
    driver_.ExecuteCommand(request);
    return request.status == 1 ? 1 : 0;
}

void CMMCReader::SetCdSpeed(int readFactor, int writeFactor) {
    ScsiRequest request = MakeRequest(kDataIn, nullptr, 0, 12, 0xBB);
    PutBe16(request.cdb + 2, SpeedValue(readFactor));
    PutBe16(request.cdb + 4, SpeedValue(writeFactor));
    driver_.ExecuteCommand(request);
}

int CMMCReader::ResetReadMode() {
    std::uint8_t list[256] = {};
    const int offset = driver_.ModeSense10(list, sizeof list, 2, 0x01);
    if (offset == 0)
        return 0;
    const int pageLength = list[offset + 1];
    if (offset + 2 + pageLength > static_cast<int>(sizeof list))
        return 0;
    list[offset + 2] = 0;
    int result;
    int sentLength;
    if (offset == 8) {
        std::uint8_t built[256 + 8] = {};
        built[7] = 8;
        PutBe24(built + 13, 0x000800);
        std::memcpy(built + 16, list + 8, static_cast<std::size_t>(pageLength + 2));
        result = driver_.ModeSelect10(built, 16 + pageLength + 2);
        sentLength = 8 + pageLength + 2;
    } else {
        PutBe16(list + 14, 0x0800);
        sentLength = std::min(static_cast<int>(Be16(list)) + 2, static_cast<int>(sizeof list));
        result = driver_.ModeSelect10(list, sentLength);
    }
    if (result == 0)
        result = driver_.ModeSelect10(list, sentLength);
    return result;
}

} // namespace vxcdr
