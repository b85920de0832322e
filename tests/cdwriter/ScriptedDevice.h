// A device that answers each opcode with set bytes and keeps what it was
// sent, to look at the pass-through records and CDBs byte by byte.
#pragma once

#include "scsi/ScsiDevice.h"

#include <cstring>
#include <map>
#include <vector>

namespace cdtest {

struct SentCommand {
    scsi::PassThroughDirect header;
    std::vector<std::uint8_t> cdb;
    std::vector<std::uint8_t> dataOut;
    bool alignedBuffer;
};

struct ScriptedAnswer {
    std::uint8_t status = 0;
    std::vector<std::uint8_t> data;  // returned for data in
    std::vector<std::uint8_t> sense;
};

class ScriptedDevice : public scsi::ScsiDevice {
public:
    bool Send(scsi::PassThroughRecord& record) override {
        scsi::PassThroughDirect& header = record.header;
        auto* buffer = static_cast<std::uint8_t*>(header.dataBuffer);
        SentCommand sent{header, std::vector<std::uint8_t>(header.cdb, header.cdb + header.cdbLength), {},
                         (reinterpret_cast<std::uintptr_t>(buffer) & 15) == 0};
        if (header.dataIn == scsi::kTransferOut && buffer != nullptr)
            sent.dataOut.assign(buffer, buffer + header.dataTransferLength);
        sent_.push_back(sent);
        const auto found = answers_.find(header.cdb[0]);
        const ScriptedAnswer answer = found != answers_.end() ? found->second : ScriptedAnswer{};
        header.scsiStatus = answer.status;
        if (header.dataIn == scsi::kTransferIn) {
            const std::size_t size = std::min<std::size_t>(answer.data.size(), header.dataTransferLength);
            if (size > 0)
                std::memcpy(buffer, answer.data.data(), size);
            header.dataTransferLength = static_cast<std::uint32_t>(size);
        }
        std::memset(record.SenseBuffer(), 0, header.senseInfoLength);
        if (!answer.sense.empty())
            std::memcpy(record.SenseBuffer(), answer.sense.data(),
                        std::min<std::size_t>(answer.sense.size(), header.senseInfoLength));
        return true;
    }

    std::map<std::uint8_t, ScriptedAnswer> answers_;
    std::vector<SentCommand> sent_;
};

// Offers one scripted device as "/dev/scripted"; the test keeps a pointer to it.
class ScriptedSource : public scsi::DeviceSource {
public:
    std::vector<std::string> Drives() override { return {"/dev/scripted"}; }
    std::unique_ptr<scsi::ScsiDevice> Open(const std::string&) override {
        auto device = std::make_unique<Forward>(this);
        return device;
    }
    ScriptedDevice device;

private:
    struct Forward : scsi::ScsiDevice {
        explicit Forward(ScriptedSource* source) : source_(source) {}
        bool Send(scsi::PassThroughRecord& record) override { return source_->device.Send(record); }
        ScriptedSource* source_;
    };
};

} // namespace cdtest
