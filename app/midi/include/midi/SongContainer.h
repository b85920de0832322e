// The song: a container with the per-part settings, names and routing, the
// song texts and the user-exclusive table; reset to the default song.
#pragma once

#include "midi/TrackContainers.h"

#include <array>
#include <string>
#include <vector>

class SongContainer : public TrackContainers {
public:
    static constexpr int kUserExclusiveEntries = 999;

    explicit SongContainer(bool perTrackRecords);
    ~SongContainer() override;

    void ResetSong();
    int GetContainerKind() const override { return songKind_; }
    void MarkModified() override { SetModifiedFlag(true); }

    const std::string& PartName(int part) const;
    void SetPartName(int part, const std::string& name);
    // (port x 16) + channel.
    uint8_t PortChannel(int part) const { return part >= 0 && part < SongTracks::kParts ? portChannel_[part] : 0; }
    void SetPortChannel(int part, uint8_t value);
    const std::array<uint8_t, SongTracks::kParts>& portChannelTable() const { return portChannel_; }
    uint8_t PartTypeByte(int part) const { return part >= 0 && part < 256 ? partType_[part] : 0; }
    void SetPartTypeByte(int part, uint8_t value, bool notify);
    uint8_t TableA(int part) const { return tableA_[part]; }
    uint8_t TableB(int part) const { return tableB_[part]; }
    uint8_t TableC(int part) const { return tableC_[part]; }
    uint8_t SongByte(int index) const { return songBytes_[index]; }
    void SetSongByte(int index, uint8_t value);
    int16_t signedSetting() const { return signedSetting_; }
    bool perTrackRecords() const { return perTrackRecords_; }

    // A 16-bit state value the editor windows set to 0 on deactivation.
    uint16_t state = 0;

    // The song's title text, emptied by the reset.
    std::string songText;

    // User-exclusive messages: stored bytes, where 0xFE opens a checksum range
    // and 0xFF stands for its checksum.
    void SetUserExclusive(int entry, const std::vector<uint8_t>& bytes);
    // The message bytes of an entry with its checksums filled in; empty for an empty entry.
    std::vector<uint8_t> ReadUserExclusive(int entry) const;


private:
    void SetPartDefaults(int part);

    bool perTrackRecords_;
    std::array<std::string, SongTracks::kParts> partNames_;
    std::array<uint8_t, SongTracks::kParts> portChannel_{};
    std::array<uint8_t, SongTracks::kParts> tableA_{}, tableB_{}, tableC_{};
    std::array<uint8_t, 256> partType_{};
    std::array<uint8_t, 6> songBytes_{};
    int16_t signedSetting_ = 0;
    int songKind_ = 4;
    std::vector<std::vector<uint8_t>> userExclusive_;
};

// Reads the exclusive-data item of the container (length at byte 22, bytes from 56); empty when absent.
std::vector<uint8_t> ReadExclusiveData(const TrackContainers& container, uint16_t item);
