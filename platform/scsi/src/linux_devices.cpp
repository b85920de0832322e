// CD drives of Linux: the sr block devices, driven with SG_IO.
#include "scsi/ScsiDevice.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace scsi {

namespace {

class SgIoDevice : public ScsiDevice {
public:
    explicit SgIoDevice(int fd) : fd_(fd) {}
    ~SgIoDevice() override { ::close(fd_); }
    SgIoDevice(const SgIoDevice&) = delete;
    SgIoDevice& operator=(const SgIoDevice&) = delete;

    bool Send(PassThroughRecord& record) override {
        PassThroughDirect& header = record.header;
        sg_io_hdr_t io{};
        io.interface_id = 'S';
        io.dxfer_direction = header.dataIn == kTransferIn    ? SG_DXFER_FROM_DEV
                             : header.dataIn == kTransferOut ? SG_DXFER_TO_DEV
                                                             : SG_DXFER_NONE;
        if (header.dataTransferLength == 0)
            io.dxfer_direction = SG_DXFER_NONE;
        io.cmd_len = header.cdbLength;
        io.cmdp = header.cdb;
        io.dxfer_len = header.dataTransferLength;
        io.dxferp = header.dataBuffer;
        io.mx_sb_len = header.senseInfoLength;
        io.sbp = record.SenseBuffer();
        io.timeout = std::min<std::uint32_t>(header.timeOutValue, 4000000u) * 1000u;
        int result;
        do
            result = ::ioctl(fd_, SG_IO, &io);
        while (result < 0 && errno == EINTR);
        if (result < 0)
            return false;
        header.scsiStatus = io.status;
        if (io.resid > 0 && static_cast<std::uint32_t>(io.resid) <= header.dataTransferLength)
            header.dataTransferLength -= static_cast<std::uint32_t>(io.resid);
        if (io.status == 0 && (io.host_status != 0 || (io.driver_status & 0x0F) != 0))
            header.scsiStatus = 0xFF; // the transport failed: no GOOD status to report
        return true;
    }

private:
    int fd_;
};

class LinuxDeviceSource : public DeviceSource {
public:
    std::vector<std::string> Drives() override {
        std::vector<std::string> roots;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/sys/block", error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("sr", 0) == 0)
                roots.push_back("/dev/" + name);
        }
        std::sort(roots.begin(), roots.end());
        if (roots.size() > 26)
            roots.resize(26);
        return roots;
    }

    std::unique_ptr<ScsiDevice> Open(const std::string& root) override {
        const int fd = ::open(root.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        return std::make_unique<SgIoDevice>(fd);
    }
};

} // namespace

std::shared_ptr<DeviceSource> MakeLinuxDeviceSource() { return std::make_shared<LinuxDeviceSource>(); }

} // namespace scsi
