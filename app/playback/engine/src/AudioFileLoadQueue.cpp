#include "playback/AudioFileLoadQueue.h"

#include "playback/AudioFileMemoryCache.h"
#include "playback/FileUseRegistry.h"

#include "winui/WinUser.h"

#include <chrono>

CAudioFileLoadQueue::CAudioFileLoadQueue(CAudioFileMemoryCache* cache, CFileUseRegistry* registry)
    : cache_(cache), registry_(registry)
{
}

void CAudioFileLoadQueue::SetDirectMode(bool on)
{
    std::lock_guard<std::mutex> hold(lock_);
    direct_ = on;
}

int CAudioFileLoadQueue::PostRequest(HWND window, int type, LPCSTR path)
{
    const std::string name = path ? path : "";
    bool direct = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        direct = direct_;
    }
    const bool loadKind = type == kAddAndLoadFile || type == kAddThenLoadFile || type == kAddFileName;
    if (!direct && loadKind && !(cache_ && cache_->Lookup(name.c_str(), nullptr, nullptr, nullptr, nullptr)))
        return 1;
    if (registry_) {
        switch (type) {
        case kReleaseFileName:
            registry_->RemoveFile(name.c_str(), FALSE);
            break;
        case kAddAndLoadFile:
        case kAddFileName:
            registry_->AddFile(name.c_str(), FALSE);
            break;
        case kAddThenLoadFile:
            registry_->AddFile(name.c_str(), FALSE);
            type = kAddAndLoadFile;
            break;
        case kClearAllWatches:
            registry_->RemoveAllWatches();
            break;
        default:
            break;
        }
    }
    if (type == kRenameBackingFile) {
        std::lock_guard<std::mutex> hold(lock_);
        return requests_.empty() && cache_ ? cache_->RenameBackingFile(name.c_str()) : 0;
    }
    AudioFileLoadRequest request;
    request.window = window;
    request.type = type;
    request.windowGone = !window || !IsWindow(window) || type == kClearAllWatches;
    request.path = name;
    {
        std::lock_guard<std::mutex> hold(lock_);
        request.id = nextId_++;
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
    return 1;
}

bool CAudioFileLoadQueue::TakeRequest(AudioFileLoadRequest* request, int timeoutMs)
{
    std::unique_lock<std::mutex> hold(lock_);
    if (!wake_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return !requests_.empty(); }))
        return false;
    *request = std::move(requests_.front());
    requests_.pop_front();
    return true;
}

std::size_t CAudioFileLoadQueue::Pending() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return requests_.size();
}
