// Native windows in a client area: an X11 window of our own placed over the
// window's client view, following its size and place.
#include "winui/NativeHost.h"

#include "NativeErrors.h"
#include "Session.h"
#include "WindowRecord.h"
#include "WindowView.h"


#include <map>
#include <memory>

namespace {

// A plain X11 window of our own over the component, a child of its peer's
// window, following the component's place; plug-ins make theirs inside it.
class NativeHostComponent : public juce::Component, private juce::ComponentMovementWatcher {
public:
    NativeHostComponent() : juce::ComponentMovementWatcher(this), host_(winui::detail::CreateHostWindow()) {}
    ~NativeHostComponent() override { winui::detail::DestroyHostWindow(host_); }
    unsigned long Host() const { return host_; }

private:
    void Place()
    {
        juce::ComponentPeer* peer = getPeer();
        if (peer == nullptr || !isShowing()) {
            winui::detail::ParkHostWindow(host_);
            return;
        }
        const juce::Point<int> at = peer->getComponent().getLocalPoint(this, juce::Point<int>());
        winui::detail::PlaceHostWindow(host_, reinterpret_cast<unsigned long>(peer->getNativeHandle()), at.x, at.y,
                                       getWidth(), getHeight());
    }
    void componentMovedOrResized(bool, bool) override { Place(); }
    void componentPeerChanged() override { Place(); }
    void componentVisibilityChanged() override { Place(); }
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    unsigned long host_;
};

class HostedArea : private juce::ComponentListener {
public:
    explicit HostedArea(juce::Component& client) : client_(&client)
    {
        client.addAndMakeVisible(host_);
        host_.setBounds(client.getLocalBounds());
        client.addComponentListener(this);
    }
    ~HostedArea() override
    {
        if (client_ != nullptr) {
            client_->removeComponentListener(this);
            client_->removeChildComponent(&host_);
        }
    }
    unsigned long Host() const { return host_.Host(); }

private:
    void componentMovedOrResized(juce::Component& c, bool, bool) override { host_.setBounds(c.getLocalBounds()); }

    juce::Component::SafePointer<juce::Component> client_;
    NativeHostComponent host_;
};

// Windows are made and destroyed on the UI thread only.
std::map<HWND, std::unique_ptr<HostedArea>>& Areas()
{
    static auto* areas = new std::map<HWND, std::unique_ptr<HostedArea>>;
    return *areas;
}

juce::Component* ClientOf(HWND hwnd)
{
    winui::detail::RecordPtr w = winui::detail::FindWindowRecord(hwnd);
    if (!w || !w->view)
        return nullptr;
    return &w->view->Client();
}

} // namespace

namespace winui {

unsigned long AttachNativeHost(HWND hwnd)
{
    if (detail::Headless())
        return 0;
    juce::Component* client = ClientOf(hwnd);
    if (client == nullptr || Areas().count(hwnd) != 0)
        return 0;
    InstallLenientXErrorHandler();
    auto area = std::make_unique<HostedArea>(*client);
    const unsigned long id = area->Host();
    if (id == 0)
        return 0;
    Areas()[hwnd] = std::move(area);
    return id;
}

bool EmbedForeignWindow(HWND hwnd, unsigned long windowId)
{
    if (detail::Headless() || windowId == 0)
        return false;
    unsigned long host = 0;
    const auto found = Areas().find(hwnd);
    if (found != Areas().end())
        host = found->second->Host();
    else
        host = AttachNativeHost(hwnd);
    if (host == 0)
        return false;
    detail::ReparentIntoHost(windowId, host);
    return true;
}

void DetachNativeHost(HWND hwnd)
{
    Areas().erase(hwnd);
}

unsigned long HostedNativeWindow(HWND hwnd)
{
    const auto found = Areas().find(hwnd);
    if (found == Areas().end())
        return 0;
    return detail::FirstChildWindow(found->second->Host());
}

void InstallLenientXErrorHandler()
{
    detail::InstallLenientXErrors();
}

} // namespace winui
