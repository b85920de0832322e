// Native windows in a client area: JUCE's XEmbed component placed over the
// window's client view, following its size.
#include "winui/NativeHost.h"

#include "NativeErrors.h"
#include "Session.h"
#include "WindowRecord.h"
#include "WindowView.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <map>
#include <memory>

namespace {

class HostedArea : private juce::ComponentListener {
public:
    HostedArea(juce::Component& client, std::unique_ptr<juce::XEmbedComponent> embed)
        : client_(&client), embed_(std::move(embed))
    {
        client.addAndMakeVisible(*embed_);
        embed_->setBounds(client.getLocalBounds());
        client.addComponentListener(this);
    }
    ~HostedArea() override
    {
        if (client_ != nullptr) {
            client_->removeComponentListener(this);
            client_->removeChildComponent(embed_.get());
        }
    }
    juce::XEmbedComponent& Embed() { return *embed_; }

private:
    void componentMovedOrResized(juce::Component& c, bool, bool) override { embed_->setBounds(c.getLocalBounds()); }

    juce::Component::SafePointer<juce::Component> client_;
    std::unique_ptr<juce::XEmbedComponent> embed_;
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
    auto embed = std::make_unique<juce::XEmbedComponent>(true, false);
    auto area = std::make_unique<HostedArea>(*client, std::move(embed));
    const unsigned long id = area->Embed().getHostWindowID();
    Areas()[hwnd] = std::move(area);
    return id;
}

bool EmbedForeignWindow(HWND hwnd, unsigned long windowId)
{
    if (detail::Headless() || windowId == 0)
        return false;
    juce::Component* client = ClientOf(hwnd);
    if (client == nullptr || Areas().count(hwnd) != 0)
        return false;
    InstallLenientXErrorHandler();
    auto embed = std::make_unique<juce::XEmbedComponent>(windowId, true, false);
    Areas()[hwnd] = std::make_unique<HostedArea>(*client, std::move(embed));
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
    return detail::FirstChildWindow(found->second->Embed().getHostWindowID());
}

void InstallLenientXErrorHandler()
{
    detail::InstallLenientXErrors();
}

} // namespace winui
