#include "vxcdr/AudioTrackList.h"

#include "TextCopy.h"

CVxCDR_AudioTrackList::~CVxCDR_AudioTrackList() = default;

void CVxCDR_AudioTrackList::Initialize() {
    for (auto& track : tracks_)
        track.Initialize();
}

int CVxCDR_AudioTrackList::DeleteAllItems() {
    Initialize();
    return 1;
}

int CVxCDR_AudioTrackList::GetItemCount() const {
    int count = 0;
    while (count < kCapacity && !tracks_[count].IsInit())
        ++count;
    return count;
}

int CVxCDR_AudioTrackList::AddItem(const CVxCDR_AudioTrack* track) {
    const int count = GetItemCount();
    if (count >= kCapacity || track == nullptr)
        return -1;
    tracks_[count] = *track;
    return count;
}

int CVxCDR_AudioTrackList::AddItem(const char* path, unsigned short preGap) {
    const CVxCDR_AudioTrack track(path, preGap);
    return AddItem(&track);
}

int CVxCDR_AudioTrackList::InsertItem(int index, const CVxCDR_AudioTrack* track) {
    if (index < 0)
        return 0;
    const int count = GetItemCount();
    if (count >= kCapacity || track == nullptr)
        return -1;
    if (index >= count)
        return AddItem(track);
    for (int i = count; i > index; --i)
        tracks_[i] = tracks_[i - 1];
    tracks_[index] = *track;
    return index;
}

int CVxCDR_AudioTrackList::InsertItem(int index, const char* path, unsigned short preGap) {
    const CVxCDR_AudioTrack track(path, preGap);
    return InsertItem(index, &track);
}

int CVxCDR_AudioTrackList::DeleteItem(int index) {
    if (!IsValidIndex(index))
        return 0;
    const int count = GetItemCount();
    for (int i = index; i + 1 < count; ++i)
        tracks_[i] = tracks_[i + 1];
    tracks_[count - 1].Initialize();
    return 1;
}

int CVxCDR_AudioTrackList::GetItem(int index, CVxCDR_AudioTrack* out) const {
    if (!IsValidIndex(index) || out == nullptr)
        return 0;
    *out = tracks_[index];
    return 1;
}

int CVxCDR_AudioTrackList::GetItemFilePath(int index, char* out) const {
    if (!IsValidIndex(index) || out == nullptr)
        return 0;
    tracks_[index].GetAudioFilePath(out, CVxCDR_AudioTrack::kPathSize);
    return 1;
}

int CVxCDR_AudioTrackList::SetItemFilePath(int index, const char* path) {
    if (!IsValidIndex(index))
        return 0;
    tracks_[index].SetAudioFilePath(path);
    return 1;
}

int CVxCDR_AudioTrackList::SetItemPreGap(int index, unsigned short preGap) {
    if (!IsValidIndex(index))
        return 0;
    tracks_[index].SetPreGap(preGap);
    return 1;
}

unsigned short CVxCDR_AudioTrackList::GetItemPreGap(int index) const {
    return IsValidIndex(index) ? tracks_[index].GetPreGap() : 255;
}

int CVxCDR_AudioTrackList::SetItemData(int index, std::uint64_t data) {
    if (!IsValidIndex(index))
        return 0;
    tracks_[index].SetData(data);
    return 1;
}

std::uint64_t CVxCDR_AudioTrackList::GetItemData(int index) const {
    return IsValidIndex(index) ? tracks_[index].GetData() : 0;
}

int CVxCDR_AudioTrackList::SetItemLength(int index, unsigned char minutes, unsigned char seconds, unsigned char frames) {
    if (!IsValidIndex(index))
        return 0;
    tracks_[index].SetTrackLength(minutes, seconds, frames);
    return 1;
}
