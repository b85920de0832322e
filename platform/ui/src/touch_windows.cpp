// Touch windows and the batches they are sent: each batch lives under its
// handle until the window closes it or its WM_TOUCH returns.
#include "WindowRecord.h"

#include "winui/WinTouch.h"
#include "winui/WinUser.h"

#include <map>
#include <mutex>

using namespace winui::detail;

namespace {

struct Batches {
    std::mutex lock;
    std::map<ULONG_PTR, std::vector<TOUCHINPUT>> open;
    ULONG_PTR next = 1;
};

Batches& TheBatches()
{
    static auto* batches = new Batches;
    return *batches;
}

ULONG_PTR Key(HTOUCHINPUT handle)
{
    return reinterpret_cast<ULONG_PTR>(handle);
}

RecordPtr LiveRecord(HWND hwnd)
{
    RecordPtr record = FindWindowRecord(hwnd);
    return record && !record->destroying.load() ? record : nullptr;
}

} // namespace

BOOL RegisterTouchWindow(HWND hwnd, ULONG ulFlags)
{
    RecordPtr record = LiveRecord(hwnd);
    if (!record)
        return FALSE;
    record->touchRegistered = true;
    record->touchFlags = ulFlags;
    return TRUE;
}

BOOL UnregisterTouchWindow(HWND hwnd)
{
    RecordPtr record = FindWindowRecord(hwnd);
    if (!record)
        return FALSE;
    record->touchRegistered = false;
    record->touchFlags = 0;
    return TRUE;
}

BOOL IsTouchWindow(HWND hwnd, ULONG* pulFlags)
{
    RecordPtr record = LiveRecord(hwnd);
    const bool registered = record && record->touchRegistered;
    if (pulFlags)
        *pulFlags = registered ? record->touchFlags : 0;
    return registered ? TRUE : FALSE;
}

BOOL GetTouchInputInfo(HTOUCHINPUT hTouchInput, UINT cInputs, PTOUCHINPUT pInputs, int cbSize)
{
    if (cbSize != static_cast<int>(sizeof(TOUCHINPUT)) || (!pInputs && cInputs > 0))
        return FALSE;
    Batches& batches = TheBatches();
    const std::lock_guard<std::mutex> guard(batches.lock);
    const auto it = batches.open.find(Key(hTouchInput));
    if (it == batches.open.end())
        return FALSE;
    const std::vector<TOUCHINPUT>& records = it->second;
    for (UINT i = 0; i < cInputs && i < records.size(); ++i)
        pInputs[i] = records[i];
    return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT hTouchInput)
{
    Batches& batches = TheBatches();
    const std::lock_guard<std::mutex> guard(batches.lock);
    return batches.open.erase(Key(hTouchInput)) != 0 ? TRUE : FALSE;
}

namespace winui {

BOOL SendTouchInputs(HWND hwnd, UINT count, const TOUCHINPUT* inputs)
{
    if (!inputs || count == 0 || count > 0xFFFF || !IsTouchWindow(hwnd, nullptr))
        return FALSE;
    Batches& batches = TheBatches();
    ULONG_PTR key = 0;
    {
        const std::lock_guard<std::mutex> guard(batches.lock);
        key = batches.next++;
        batches.open.emplace(key, std::vector<TOUCHINPUT>(inputs, inputs + count));
    }
    ::SendMessage(hwnd, WM_TOUCH, MAKEWPARAM(count, 0), static_cast<LPARAM>(key));
    CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(key));
    return TRUE;
}

} // namespace winui
