// A user-space MMC CD recorder behind the device seam: it answers the
// commands a burn and a rip send, records every written sector with its
// subcode into a disc image, and builds the table of contents and CD-Text of
// the finished disc from the lead-in it was given (raw modes) or from the cue
// sheet (session-at-once). Failures can be injected.
#pragma once

#include "scsi/ScsiDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scsiemu {

struct DiscTrack {
    int number = 0;
    int control = 0;   // 4 for a data track
    int start = 0;     // absolute frame of index 1
    int session = 1;
};

struct WrittenFrame {
    std::vector<std::uint8_t> main;  // 2352 bytes
    std::array<std::uint8_t, 16> q{}; // decoded Q (10 data bytes, CRC) when the host sent subcode
    bool hasQ = false;
    bool qCrcGood = false;
    std::array<std::uint8_t, 96> rw{}; // the R-W symbols, as sent (low six bits)
};

struct RecorderOptions {
    std::string vendor = "EMULATED";
    std::string product = "MMC RECORDER";
    std::string revision = "1.00";
    bool refusesRaw = false;        // MODE SELECT of write type 3 fails
    bool refusesPw = false;         // raw writing only with P-Q (RAW+16)
    bool changeableBufe = true;     // BUFE in the changeable mask of page 05h
    bool writer = true;             // page 2Ah shows CD-R writing
    int bufferKb = 2048;
    int leadInStart = 97 * 4500 + 26 * 75 + 66;
};

class EmulatedRecorder : public scsi::ScsiDevice {
public:
    explicit EmulatedRecorder(RecorderOptions options = {});

    bool Send(scsi::PassThroughRecord& record) override;

    // A recorded audio disc: one track per sample buffer (2352-byte frames,
    // the last one padded), 2-second pre-gaps; optional CD-Text packs.
    void LoadAudioDisc(const std::vector<std::vector<std::uint8_t>>& tracks,
                       const std::vector<std::uint8_t>& cdTextPacks = {});
    // A recorded disc from a table: tracks and the lead-out; frames default to zeros.
    void LoadDisc(const std::vector<DiscTrack>& tracks, int leadOut);
    void SetFrame(int absolute, const std::vector<std::uint8_t>& main);
    void RemoveDisc() { hasDisc_ = false; }

    // Failures on request.
    void FailWritesFrom(int lba) { failWriteLba_ = lba; }
    void RaiseUnitAttention() { unitAttention_ = true; }
    void SetNotReady(bool on) { notReady_ = on; }
    void MakeUnreadable(int absolute) { unreadable_.insert(absolute); }
    void RefuseReadOpcode(std::uint8_t opcode) { refusedReads_.insert(opcode); }
    void RefuseCommand(std::uint8_t opcode) { refusedCommands_.insert(opcode); }

    // What happened.
    bool Finalised() const { return finalised_; }
    const std::map<int, WrittenFrame>& Frames() const { return frames_; }
    const std::vector<DiscTrack>& Tracks() const { return tracks_; }
    int LeadOut() const { return leadOut_; }
    const std::vector<std::uint8_t>& CdTextPacks() const { return cdText_; }
    const std::vector<std::vector<std::uint8_t>>& Commands() const { return commands_; }
    int WriteType() const { return page05_[2] & 0x0F; }
    int DataBlockType() const { return page05_[4] & 0x0F; }
    bool TestWrite() const { return (page05_[2] & 0x10) != 0; }
    bool Bufe() const { return (page05_[2] & 0x40) != 0; }
    const std::vector<std::uint8_t>& CueSheet() const { return cueSheet_; }
    bool TrayOpen() const { return trayOpen_; }
    bool MediumLocked() const { return locked_; }
    int ReadSpeed() const { return readSpeed_; }
    int WriteSpeed() const { return writeSpeed_; }

private:
    struct Answer;
    void Check(Answer& answer, int key, int asc, int ascq);
    void Execute(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer);
    void Inquiry(std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ModeSense(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ModeSelect(const std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ReadDiscInformation(std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ReadTrackInformation(std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ReadToc(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer);
    void ReadSector(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer);
    void Write(const std::uint8_t* cdb, const std::uint8_t* data, std::uint32_t length, Answer& answer);
    void SendCueSheet(const std::uint8_t* data, std::uint32_t length, Answer& answer);
    void Finalise();
    void FinaliseFromLeadIn();
    void FinaliseFromCueSheet();
    int BlockSize(int lba) const;
    // Session-at-once with the lead-in's sub-channel form "R-W from the host".
    bool HostSendsLeadInText() const;
    void DecodeCdText(const std::vector<const WrittenFrame*>& leadIn);
    const DiscTrack* TrackAt(int absolute) const;

    RecorderOptions options_;
    bool hasDisc_ = true;
    bool blank_ = true;
    bool finalised_ = false;
    std::array<std::uint8_t, 52> page05_{};
    std::array<std::uint8_t, 12> page01_{};
    std::vector<std::uint8_t> cueSheet_;
    std::map<int, WrittenFrame> frames_; // by absolute frame (LBA + 150)
    std::vector<DiscTrack> tracks_;
    int leadOut_ = 0;
    std::vector<std::uint8_t> cdText_;
    std::vector<std::vector<std::uint8_t>> commands_;
    int failWriteLba_ = 0x7FFFFFFF;
    bool unitAttention_ = false;
    bool notReady_ = false;
    bool trayOpen_ = false;
    bool locked_ = false;
    int readSpeed_ = 0;
    int writeSpeed_ = 0;
    std::set<int> unreadable_;
    std::set<std::uint8_t> refusedReads_;
    std::set<std::uint8_t> refusedCommands_;
};

// A device source offering emulated recorders as "/dev/emu0", "/dev/emu1", ...
class EmulatedDeviceSource : public scsi::DeviceSource {
public:
    explicit EmulatedDeviceSource(std::vector<std::shared_ptr<EmulatedRecorder>> recorders)
        : recorders_(std::move(recorders)) {}
    std::vector<std::string> Drives() override;
    std::unique_ptr<scsi::ScsiDevice> Open(const std::string& root) override;
    int OpenCount() const { return opens_; }

private:
    std::vector<std::shared_ptr<EmulatedRecorder>> recorders_;
    int opens_ = 0;
};

} // namespace scsiemu
