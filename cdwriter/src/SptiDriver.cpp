#include "SptiDriver.h"

#include "Requests.h"
#include "win32/threads.h"

#include <cstring>

namespace vxcdr {

using namespace scsi;

namespace {
std::function<void(unsigned)>& DefaultSleeper() {
    static std::function<void(unsigned)> sleeper = [](unsigned ms) { Sleep(ms); };
    return sleeper;
}
} // namespace

void CSptiDriver::SetDefaultSleeper(std::function<void(unsigned)> sleeper) {
    DefaultSleeper() = sleeper ? std::move(sleeper) : [](unsigned ms) { Sleep(ms); };
}

CSptiDriver::CSptiDriver() : sleep_(DefaultSleeper()) {}

CSptiDriver::~CSptiDriver() = default;

void CSptiDriver::EnumerateDrives() {
    roots_ = CurrentDeviceSource()->Drives();
    if (roots_.size() > kMaxDrives)
        roots_.resize(kMaxDrives);
    SelectDrive(0);
}

void CSptiDriver::SelectDrive(int index) {
    const int count = GetDriveCount();
    if (index >= count)
        index = count - 1;
    if (index == selected_ || index < 0)
        return;
    device_.reset();
    selected_ = index;
    device_ = CurrentDeviceSource()->Open(roots_[static_cast<std::size_t>(index)]);
}

void CSptiDriver::ResetRequest() {
    record_ = PassThroughRecord{};
    record_.header.dataIn = kTransferNone;
}

void CSptiDriver::ClearStatus() { record_.header.scsiStatus = kStatusGood; }

int CSptiDriver::Send(ScsiRequest& request) {
    record_ = PassThroughRecord{};
    PassThroughDirect& header = record_.header;
    header.length = sizeof(PassThroughDirect);
    header.cdbLength = request.cdbLength;
    header.senseInfoLength = sizeof record_.sense;
    header.dataIn = request.flags == kDataIn ? kTransferIn : request.flags == kDataOut ? kTransferOut : kTransferNone;
    header.dataTransferLength = request.bufferLength;
    header.timeOutValue = 65535;
    header.senseInfoOffset = offsetof(PassThroughRecord, sense);
    std::memcpy(header.cdb, request.cdb, sizeof header.cdb);

    auto* callerBuffer = static_cast<std::uint8_t*>(request.buffer);
    const bool bounced = request.bufferLength > 0 && (reinterpret_cast<std::uintptr_t>(callerBuffer) & 15) != 0;
    if (bounced) {
        if (bounce_.size() < request.bufferLength)
            bounce_.Resize(request.bufferLength);
        if (request.flags == kDataOut)
            std::memcpy(bounce_.data(), callerBuffer, request.bufferLength);
        header.dataBuffer = bounce_.data();
    } else {
        header.dataBuffer = callerBuffer;
    }

    const bool sent = device_ != nullptr && device_->Send(record_);
    if (sent && header.scsiStatus == kStatusGood)
        request.status = 1;
    if (request.flags == kDataIn && request.bufferLength > 0 && callerBuffer != nullptr) {
        // Bytes the drive did not return read as zero.
        const std::uint32_t moved = sent ? std::min(header.dataTransferLength, request.bufferLength) : 0;
        auto* source = static_cast<std::uint8_t*>(header.dataBuffer);
        if (bounced && moved > 0)
            std::memcpy(callerBuffer, source, moved);
        std::memset(callerBuffer + moved, 0, request.bufferLength - moved);
    }
    std::memcpy(request.sense, record_.sense, sizeof request.sense);
    return sent ? 1 : 0;
}

int CSptiDriver::ExecuteCommand(ScsiRequest& request) { return Send(request); }

int CSptiDriver::ExecuteWithRetry(ScsiRequest& request) {
    // Each call starts without a wait: a failed sequence does not delay the next command.
    waitMs_ = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (waitMs_ >= 1 && waitMs_ <= kLongestWaitMs)
            sleep_(waitMs_);
        request.status = 0;
        if (!Send(request))
            return 0;
        const std::uint8_t status = record_.header.scsiStatus;
        if (status == kStatusGood) {
            request.status = 1;
            waitMs_ = 0;
            return 1;
        }
        if (status != kStatusCheckCondition)
            return 0;
        waitMs_ = waitMs_ == 0 ? 100 : waitMs_ * 2;
        if (waitMs_ > kLongestWaitMs)
            return 0;
    }
    return 0;
}

void CSptiDriver::InquireDrive(std::string& vendor, std::string& product, std::string& revision, std::string& root) {
    vendor.clear();
    product.clear();
    revision.clear();
    root = selected_ >= 0 ? roots_[static_cast<std::size_t>(selected_)] : std::string();
    AlignedBuffer data(100);
    ScsiRequest request = MakeRequest(kDataIn, data.data(), 100, 6, 0x12);
    request.cdb[4] = 100;
    ExecuteCommand(request);
    if (request.status != 1)
        return;
    auto field = [&](int from, int to) {
        std::string text(reinterpret_cast<const char*>(data.data()) + from, static_cast<std::size_t>(to - from));
        text = text.substr(0, text.find('\0'));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    vendor = field(8, 16);
    product = field(16, 32);
    revision = field(32, 36);
}

} // namespace vxcdr
