#include "midi/SongContainer.h"

#include "midi/Snapshots.h"

#include <cstring>

SongContainer::SongContainer(bool perTrackRecords) : TrackContainers(1), perTrackRecords_(perTrackRecords)
{
    ResetSong();
    ResetTrackCursors();
}

SongContainer::~SongContainer() = default;

void SongContainer::SetPartDefaults(int p)
{
    partNames_[p].clear();
    portChannel_[p] = static_cast<uint8_t>(p < 256 ? std::min(p / 16, 15) * 16 + p % 16 : p % 16);
    tableA_[p] = p == 0 || p == 2 || p == 3 ? 1 : (p == 1 ? 2 : 0);
    tableB_[p] = p % 16 == 9 ? 127 : 0;
    tableC_[p] = static_cast<uint8_t>(p % 6 + 10 - ((p / 6) % 2 == 1 ? 8 : 0));
}

void SongContainer::ResetSong()
{
    songText.clear();
    for (int p = 0; p < SongTracks::kParts; ++p)
        SetPartDefaults(p);
    for (int p = 0; p < 256; ++p)
        SetPartTypeByte(p, p == 9 ? 6 : 1, true);
    const char* names[] = {"Melo1", "Bass1", "Ac1", "Ac2", "Obli1"};
    for (int p = 0; p < 5; ++p)
        partNames_[p] = names[p];
    partNames_[9] = "Drum1";
    Bump(kCounterReset);
    signedSetting_ = -18;
    songKind_ = 4;

    auto tempo = OpenTrackCursor(SongTracks::kTempo);
    tempo->SetIndex(0);
    if (tempo->count() > 1)
        tempo->DeleteWithData(nullptr, tempo->count() - 1);
    tempo->SeekTick(0);
    const SongEventRecord record = MakeSongEventTempo(0, 12000);
    tempo->InsertAtTick(&record, 1, false);

    const uint8_t bytes[6] = {64, 59, 55, 50, 45, 40};
    std::memcpy(songBytes_.data(), bytes, 6);
    for (Counter c : {kCounterDefault, kCounterDefault2, kCounterDefault3, kCounterDefault4, kCounterSettings,
                      kCounterSongBytes, kCounterSigned})
        Bump(c);
    userExclusive_.assign(kUserExclusiveEntries, {});
    snapshots().Clear();
    int kind, value, value2, value3;
    GetCurrentPosition(&kind, &value, &value2, &value3);
    SetCurrentPosition(kind, value, -1, 0);
    ClearSelection(false);
    AddName(1, 0, 0, "");
}

const std::string& SongContainer::PartName(int part) const
{
    static const std::string none;
    return part >= 0 && part < SongTracks::kParts ? partNames_[part] : none;
}

void SongContainer::SetPartName(int part, const std::string& name)
{
    if (part < 0 || part >= SongTracks::kParts)
        return;
    const std::string text = name.substr(0, 31);
    if (partNames_[part] == text)
        return;
    partNames_[part] = text;
    Bump(kCounterParts);
    NotifyPartChange(0x40000, part);
    MarkModified();
}

void SongContainer::SetPortChannel(int part, uint8_t value)
{
    if (part < 0 || part >= SongTracks::kParts || portChannel_[part] == value)
        return;
    portChannel_[part] = value;
    Bump(kCounterParts);
    MarkModified();
}

void SongContainer::SetPartTypeByte(int part, uint8_t value, bool notify)
{
    if (part < 0 || part >= 256 || partType_[part] == value)
        return;
    partType_[part] = value;
    Bump(kCounterParts);
    if (notify)
        NotifyPartChange(4096, part);
    MarkModified();
}

void SongContainer::SetSongByte(int index, uint8_t value)
{
    if (index < 0 || index >= 6 || songBytes_[index] == value)
        return;
    songBytes_[index] = value;
    Bump(kCounterSongBytes);
    MarkModified();
}

void SongContainer::SetUserExclusive(int entry, const std::vector<uint8_t>& bytes)
{
    if (entry >= 0 && entry < kUserExclusiveEntries)
        userExclusive_[entry] = bytes;
}

std::vector<uint8_t> SongContainer::ReadUserExclusive(int entry) const
{
    std::vector<uint8_t> out;
    if (entry < 0 || entry >= kUserExclusiveEntries)
        return out;
    unsigned sum = 0;
    for (uint8_t byte : userExclusive_[entry]) {
        if (byte == 0xFE) {
            sum = 0;
        } else if (byte == 0xFF) {
            out.push_back(static_cast<uint8_t>((0u - sum) & 0x7F));
        } else {
            out.push_back(byte);
            sum += byte;
        }
    }
    return out;
}

std::vector<uint8_t> ReadExclusiveData(const TrackContainers& container, uint16_t item)
{
    int length = 0;
    const uint8_t* data = container.pool(kPoolExclusive).Find(item, &length);
    if (!data || length < 56)
        return {};
    const int bytes = std::min<int>(data[22] | data[23] << 8, length - 56);
    return std::vector<uint8_t>(data + 56, data + 56 + bytes);
}
