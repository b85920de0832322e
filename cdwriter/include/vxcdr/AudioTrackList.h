// The fixed list of 99 track records; its items are the leading records
// whose path is not empty.
#pragma once

#include "vxcdr/AudioTrack.h"

class VXCDR_API CVxCDR_AudioTrackList {
public:
    static constexpr int kCapacity = 99;

    CVxCDR_AudioTrackList() = default;
    CVxCDR_AudioTrackList(const CVxCDR_AudioTrackList&) = default;
    CVxCDR_AudioTrackList& operator=(const CVxCDR_AudioTrackList&) = default;
    virtual ~CVxCDR_AudioTrackList();

    void Initialize();
    int DeleteAllItems();
    int GetItemCount() const;
    int AddItem(const CVxCDR_AudioTrack* track);
    int AddItem(const char* path, unsigned short preGap);
    int InsertItem(int index, const CVxCDR_AudioTrack* track);
    int InsertItem(int index, const char* path, unsigned short preGap);
    int DeleteItem(int index);
    int GetItem(int index, CVxCDR_AudioTrack* out) const;
    int GetItemFilePath(int index, char* out) const;
    int SetItemFilePath(int index, const char* path);
    int SetItemPreGap(int index, unsigned short preGap);
    unsigned short GetItemPreGap(int index) const;
    int SetItemData(int index, std::uint64_t data);
    std::uint64_t GetItemData(int index) const;
    int SetItemLength(int index, unsigned char minutes, unsigned char seconds, unsigned char frames);

    const CVxCDR_AudioTrack& Record(int index) const { return tracks_[index]; }

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < GetItemCount(); }

    CVxCDR_AudioTrack tracks_[kCapacity];
};
