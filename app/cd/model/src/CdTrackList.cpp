#include "cdmodel/CdTrackList.h"

#include <cmath>
#include <cstdio>

namespace {

bool NeedsDecoding(CdSourceKind kind)
{
    return kind != CdSourceKind::PcmWave;
}

void DeleteFileIfAny(std::string& path)
{
    if (!path.empty())
        std::remove(path.c_str());
    path.clear();
}

} // namespace

bool CdFadeSettings::operator==(const CdFadeSettings& other) const
{
    constexpr double kEpsilon = 2.220446049250313e-16;
    return std::fabs(fadeOutRate - other.fadeOutRate) < kEpsilon &&
           std::fabs(fadeInRate - other.fadeInRate) < kEpsilon && fadeOutTimeMs == other.fadeOutTimeMs &&
           fadeInTimeMs == other.fadeInTimeMs && crossTimeMs == other.crossTimeMs &&
           fadeOutStartRate == other.fadeOutStartRate && fadeOutTargetRate == other.fadeOutTargetRate &&
           fadeInStartRate == other.fadeInStartRate && fadeInTargetRate == other.fadeInTargetRate;
}

CdTrackList& TheCdTrackList()
{
    static CdTrackList list;
    return list;
}

void CdTrackList::Clear()
{
    tracks_.clear();
    albumTitle_.clear();
    albumArtist_.clear();
    eanCode_.clear();
    maximise = 0;
    applyEffect = 0;
}

CdTrackNode* CdTrackList::NodeAt(int index)
{
    return At(index <= 0 ? 0 : index);
}

const CdTrackNode* CdTrackList::NodeAt(int index) const
{
    return At(index <= 0 ? 0 : index);
}

CdTrackNode* CdTrackList::Predecessor(const CdTrackNode* node)
{
    for (int i = 1; i < Count(); ++i)
        if (tracks_[i].get() == node)
            return tracks_[i - 1].get();
    return nullptr;
}

bool CdTrackList::IsCrossFaded(const CdTrackNode* node) const
{
    return node != nullptr && !tracks_.empty() && tracks_.front().get() != node && node->fades.crossTimeMs != 0;
}

bool CdTrackList::CrossFadedAt(int index) const
{
    return index > 0 && index < Count() && tracks_[index]->fades.crossTimeMs != 0;
}

bool CdTrackList::HasCrossTime(int index) const
{
    return index >= 0 && index < Count() && tracks_[index]->fades.crossTimeMs != 0;
}

int CdTrackList::CountCrossFaded() const
{
    int n = 0;
    for (int i = 1; i < Count(); ++i)
        n += CrossFadedAt(i) ? 1 : 0;
    return n;
}

int CdTrackList::TotalLength() const
{
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        total += tracks_[i]->totalTimeMs;
        if (i > 0)
            total += tracks_[i]->preGapMs - tracks_[i]->fades.crossTimeMs;
    }
    return total;
}

void CdTrackList::MarkWithPredecessor(int index)
{
    if (CdTrackNode* node = At(index))
        node->dirty = 1;
    if (CdTrackNode* before = At(index - 1))
        before->dirty = 1;
}

void CdTrackList::MarkIfCrossFaded(int index)
{
    if (CrossFadedAt(index))
        MarkWithPredecessor(index);
}

int CdTrackList::InsertFile(int index, const std::string& path, int totalTimeMs, CdSourceKind kind, bool isCdFormat)
{
    if (index < 0 || index > Count())
        return 0;
    auto node = std::make_unique<CdTrackNode>();
    node->sourcePath = path;
    node->totalTimeMs = totalTimeMs;
    node->preGapMs = defaultPreGapMs;
    if (NeedsDecoding(kind)) {
        node->decodeState = 1;
    } else {
        node->decodedPath = path;
        node->currentPath = path;
    }
    node->convertState = isCdFormat ? 0 : 1;
    MarkIfCrossFaded(index);
    tracks_.insert(tracks_.begin() + index, std::move(node));
    return 1;
}

int CdTrackList::InsertPart(int index, const std::string& sourcePath, const std::string& partPath, int divideNumber,
                            char divideFlag, int totalTimeMs)
{
    if (index < 0 || index > Count())
        return 0;
    auto node = std::make_unique<CdTrackNode>();
    node->sourcePath = sourcePath;
    node->decodedPath = partPath;
    node->currentPath = partPath;
    node->divideNumber = divideNumber;
    node->divideFlag = divideFlag;
    node->totalTimeMs = totalTimeMs;
    node->preGapMs = defaultPreGapMs;
    MarkIfCrossFaded(index);
    tracks_.insert(tracks_.begin() + index, std::move(node));
    return 1;
}

void CdTrackList::Append(std::unique_ptr<CdTrackNode> node)
{
    tracks_.push_back(std::move(node));
}

int CdTrackList::Remove(int index)
{
    CdTrackNode* node = At(index);
    if (node == nullptr)
        return 0;
    const bool removedCrossFaded = CrossFadedAt(index);
    const bool successorCrossFaded = CrossFadedAt(index + 1);
    if (removedCrossFaded != successorCrossFaded)
        if (CdTrackNode* before = At(index - 1))
            before->dirty = 1;
    if (successorCrossFaded)
        At(index + 1)->dirty = 1;
    if (index == 0 && HasCrossTime(1) && HasCrossTime(2))
        At(2)->dirty = 1;
    DeleteFileIfAny(node->crossFadePath);
    tracks_.erase(tracks_.begin() + index);
    return 1;
}

int CdTrackList::MoveByOne(int index, bool up)
{
    if (At(index) == nullptr)
        return 0;
    const int other = up ? index - 1 : index + 1;
    if (At(other) == nullptr)
        return 0;
    const auto markAround = [this](int at) {
        if (CrossFadedAt(at))
            MarkWithPredecessor(at);
        if (CrossFadedAt(at + 1)) {
            At(at)->dirty = 1;
            At(at + 1)->dirty = 1;
        }
    };
    markAround(index);
    std::swap(tracks_[index], tracks_[other]);
    markAround(other);
    return 1;
}

void CdTrackList::MakeFirst(int index)
{
    CdTrackNode* first = At(index);
    if (first == nullptr)
        return;
    if (first->fades.crossTimeMs != 0 && HasCrossTime(index + 1))
        At(index + 1)->dirty = 1;
    first->fades.crossTimeMs = 0;
    first->preGapMs = defaultPreGapMs;
}

int CdTrackList::MoveTo(int from, int to)
{
    if (At(from) == nullptr || to < 0 || to > Count() || to == from || to == from + 1)
        return 0;
    CdTrackNode* moved = At(from);
    CdTrackNode* oldBefore = At(from - 1);
    CdTrackNode* oldAfter = At(from + 1);
    CdTrackNode* destination = At(to);
    CdTrackNode* newBefore = At(to - 1);
    const bool movedX = CrossFadedAt(from);
    const bool oldAfterX = CrossFadedAt(from + 1);
    const bool destinationX = CrossFadedAt(to);
    const bool destinationNextX = CrossFadedAt(to + 1);
    const int movedCross = moved->fades.crossTimeMs;
    const int oldAfterCross = oldAfter != nullptr ? oldAfter->fades.crossTimeMs : 0;
    const int destinationCross = destination != nullptr ? destination->fades.crossTimeMs : 0;

    if (oldBefore != nullptr && (oldAfterX != movedX || oldAfterCross != movedCross))
        oldBefore->dirty = 1;
    if (newBefore != nullptr && (destinationX != movedX || destinationCross != movedCross))
        newBefore->dirty = 1;
    if (movedX || oldAfterX != destinationX)
        moved->dirty = 1;
    if (destinationX) {
        destination->dirty = 1;
        if (!moved->dirty && destinationNextX)
            At(to + 1)->dirty = 1;
    }
    if (oldAfterX)
        oldAfter->dirty = 1;

    auto owned = std::move(tracks_[from]);
    tracks_.erase(tracks_.begin() + from);
    const int at = to > from ? to - 1 : to;
    tracks_.insert(tracks_.begin() + at, std::move(owned));
    if (from == 0 || at == 0)
        MakeFirst(0);
    return 1;
}

namespace {
std::string Bounded(const std::string& text, std::size_t limit)
{
    return text.substr(0, limit);
}
} // namespace

int CdTrackList::SetTitle(int index, const std::string& text)
{
    if (index == Count())
        return 1;
    CdTrackNode* node = At(index);
    if (node == nullptr)
        return 0;
    node->title = Bounded(text, kTrackTextLimit);
    return 1;
}

int CdTrackList::SetArtist(int index, const std::string& text)
{
    if (index == Count())
        return 1;
    CdTrackNode* node = At(index);
    if (node == nullptr)
        return 0;
    node->artist = Bounded(text, kTrackTextLimit);
    return 1;
}

int CdTrackList::GetTitleArtist(int index, std::string* title, std::string* artist) const
{
    const CdTrackNode* node = At(index);
    title->clear();
    artist->clear();
    if (node == nullptr)
        return 0;
    *title = Bounded(node->title, kTrackTextLimit);
    *artist = Bounded(node->artist, kTrackTextLimit);
    return 1;
}

int CdTrackList::SetIsrc(int index, const std::string& text)
{
    if (index == Count())
        return 1;
    CdTrackNode* node = At(index);
    if (node == nullptr)
        return 0;
    node->isrc = Bounded(text, kIsrcLimit);
    return 1;
}

int CdTrackList::GetIsrc(int index, std::string* text) const
{
    const CdTrackNode* node = At(index);
    *text = node != nullptr ? node->isrc : std::string();
    return node != nullptr ? 1 : 0;
}

int CdTrackList::SetPreGap(int index, int ms)
{
    if (index == Count())
        return 1;
    CdTrackNode* node = At(index);
    if (node == nullptr)
        return 0;
    node->preGapMs = ms;
    MarkIfCrossFaded(index);
    return 1;
}

int CdTrackList::SetFades(int index, const CdFadeSettings& fades)
{
    CdTrackNode* node = At(index);
    if (index == 0 || node == nullptr)
        return 0;
    if (node->fades == fades)
        return 1;
    const bool crossChanged = node->fades.crossTimeMs != fades.crossTimeMs;
    node->fades = fades;
    node->preGapMs = 0;
    MarkWithPredecessor(index);
    if (crossChanged)
        for (int i = index + 1; CrossFadedAt(i); ++i)
            At(i)->dirty = 1;
    return 1;
}

int CdTrackList::GetFades(int index, CdFadeSettings* fades) const
{
    const CdTrackNode* node = At(index);
    *fades = node != nullptr ? node->fades : CdFadeSettings{};
    return node != nullptr ? 1 : 0;
}

int CdTrackList::GetCrossTime(int index, int* ms) const
{
    const CdTrackNode* node = At(index);
    *ms = node != nullptr ? node->fades.crossTimeMs : 0;
    return node != nullptr ? 1 : 0;
}

int CdTrackList::ClearCrossFade(int index)
{
    CdTrackNode* node = At(index);
    if (index == 0 || node == nullptr)
        return 0;
    node->fades.crossTimeMs = 0;
    MarkWithPredecessor(index);
    return 1;
}

int CdTrackList::GetTimes(int index, int* preGapMs, int* totalMs, int* crossMs) const
{
    const CdTrackNode* node = At(index);
    *preGapMs = node != nullptr ? node->preGapMs : 0;
    *totalMs = node != nullptr ? node->totalTimeMs : 0;
    *crossMs = node != nullptr ? node->fades.crossTimeMs : 0;
    return node != nullptr ? 1 : 0;
}

int CdTrackList::GetBurnInfo(int index, std::string* path, int* preGapMs, int* totalMs) const
{
    const CdTrackNode* node = At(index);
    if (node == nullptr) {
        path->clear();
        *preGapMs = *totalMs = 0;
        return 0;
    }
    *path = applyEffect == 1 ? node->effectPath : node->currentPath;
    *preGapMs = node->preGapMs;
    *totalMs = node->totalTimeMs;
    return 1;
}

void CdTrackList::SetBurnPath(CdTrackNode* node, const std::string& path)
{
    (applyEffect == 1 ? node->effectPath : node->currentPath) = path;
}

int CdTrackList::SetMaximise(int on)
{
    maximise = on;
    for (int i = 0; i < Count(); ++i) {
        CdTrackNode* node = At(i);
        if (!node->maximised)
            continue;
        node->currentPath = on ? node->maximisedPath : node->decodedPath;
        if (CrossFadedAt(i))
            node->dirty = 1;
        if (CrossFadedAt(i + 1)) {
            node->dirty = 1;
            At(i + 1)->dirty = 1;
        }
    }
    return 1;
}

void CdTrackList::ResetPrepared(CdTrackNode* node)
{
    DeleteFileIfAny(node->crossFadePath);
    node->currentPath = maximise == 1 && node->maximised ? node->maximisedPath : node->decodedPath;
}

void CdTrackList::DeleteEffectFiles()
{
    for (auto& node : tracks_)
        DeleteFileIfAny(node->effectPath);
}
