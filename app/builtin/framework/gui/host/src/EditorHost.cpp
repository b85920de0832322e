#include "builtin/gui/EditorHost.h"


namespace {

// The editor opcodes hold JUCE's message lock, unless they already run on the
// message thread or there is no message manager to lock against.
std::unique_ptr<juce::MessageManagerLock> LockMessageThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (!manager || manager->isThisTheMessageThread())
        return nullptr;
    return std::make_unique<juce::MessageManagerLock>();
}

} // namespace

EditorCompWrapper::EditorCompWrapper(BuiltinEditorHost& host, juce::AudioProcessorEditor* editor) : host_(host)
{
    setOpaque(true);
    editor->setOpaque(true);
    setBounds(editor->getBounds());
    editor->setTopLeftPosition(0, 0);
    addAndMakeVisible(editor);
    if (!juce::String(juce::PluginHostType().getHostDescription()).containsIgnoreCase("rm-host"))
        addMouseListener(this, true);
}

EditorCompWrapper::~EditorCompWrapper()
{
    removeMouseListener(this);
    for (int i = getNumChildComponents(); --i >= 0;)
        delete getChildComponent(i);
}

juce::AudioProcessorEditor* EditorCompWrapper::GetEditor() const
{
    return dynamic_cast<juce::AudioProcessorEditor*>(getChildComponent(0));
}

void EditorCompWrapper::resized()
{
    if (auto* editor = getChildComponent(0))
        editor->setBounds(getLocalBounds());
}

void EditorCompWrapper::childBoundsChanged(juce::Component* child)
{
    if (host_.IsInSizeWindow() || !child)
        return;
    child->setTopLeftPosition(0, 0);
    host_.ResizeHostWindow(child->getWidth(), child->getHeight());
    setSize(child->getWidth(), child->getHeight());
}

void EditorCompWrapper::broughtToFront()
{
    if (isCurrentlyBlockedByAnotherModalComponent())
        return;
    auto* peer = getPeer();
    if (!peer)
        return;
    const auto window = reinterpret_cast<NativeWindowTree::Window>(peer->getNativeHandle());
    if (const auto frame = FindMDIClientParent(host_.Windows(), window))
        host_.Windows().RaiseToTop(frame);
}

void EditorCompWrapper::handleCommandMessage(int command)
{
    if (command == 0)
        grabKeyboardFocus();
}

void EditorCompWrapper::handleAsyncUpdate()
{
    host_.HostIdle();
}

BuiltinEditorHost::BuiltinEditorHost(juce::AudioProcessor& processor, AEffect& effect, HostCallback host)
    : processor_(processor), effect_(effect), host_(std::move(host))
{
}

NativeWindowTree& BuiltinEditorHost::Windows()
{
    if (!windows_)
        windows_ = CreateX11WindowTree();
    return *windows_;
}

BuiltinEditorHost::~BuiltinEditorHost()
{
    stopTimer();
    DeleteEditor(false);
}

void BuiltinEditorHost::CreateEditor()
{
    if (shutDown_)
        return;
    if (!wrapper_) {
        if (auto* editor = processor_.createEditorIfNeeded()) {
            effect_.flags |= effFlagsHasEditor;
            editor->setOpaque(true);
            editor->setVisible(true);
            wrapper_ = std::make_unique<EditorCompWrapper>(*this, editor);
        } else {
            effect_.flags &= ~effFlagsHasEditor;
        }
    }
    shouldDeleteEditor_ = false;
}

void BuiltinEditorHost::DeleteEditor(bool deferIfModal)
{
    juce::PopupMenu::dismissAllActiveMenus();
    recursionGuard_ = true;
    if (wrapper_) {
        if (auto* modal = juce::Component::getCurrentlyModalComponent()) {
            modal->exitModalState(0);
            if (deferIfModal) {
                shouldDeleteEditor_ = true;
                recursionGuard_ = false;
                return;
            }
        }
        if (auto* editor = wrapper_->GetEditor())
            processor_.editorBeingDeleted(editor);
        wrapper_.reset();
    }
    recursionGuard_ = false;
}

intptr_t BuiltinEditorHost::GetRect(void* ptr)
{
    const auto lock = LockMessageThread();
    CreateEditor();
    if (!wrapper_)
        return 0;
    size_.top = 0;
    size_.left = 0;
    size_.bottom = static_cast<int16_t>(wrapper_->getHeight());
    size_.right = static_cast<int16_t>(wrapper_->getWidth());
    if (ptr)
        *static_cast<ERect**>(ptr) = &size_;
    return reinterpret_cast<intptr_t>(&size_);
}

intptr_t BuiltinEditorHost::Open(void* parent)
{
    const auto lock = LockMessageThread();
    startTimer(250);
    DeleteEditor(true);
    CreateEditor();
    if (!wrapper_)
        return 0;
    wrapper_->setOpaque(true);
    wrapper_->setVisible(false);
    wrapper_->addToDesktop(0, parent);
    hostWindow_ = reinterpret_cast<NativeWindowTree::Window>(parent);
    wrapper_->setVisible(true);
    return 1;
}

intptr_t BuiltinEditorHost::Close()
{
    const auto lock = LockMessageThread();
    DeleteEditor(true);
    return 0;
}

intptr_t BuiltinEditorHost::Idle()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread() || recursionGuard_)
        return 0;
    recursionGuard_ = true;
    if (hostRunsJuce_) {
        if (auto* peer = wrapper_ ? wrapper_->getPeer() : nullptr)
            peer->performAnyPendingRepaintsNow();
    } else {
        juce::Timer::callPendingTimersSynchronously();
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer(i))
                peer->performAnyPendingRepaintsNow();
    }
    recursionGuard_ = false;
    return 0;
}

void BuiltinEditorHost::HostIdle()
{
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    if (!juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || recursionGuard_ || now - lastIdle_ <= 20 ||
        !wrapper_)
        return;
    lastIdle_ = now;
    recursionGuard_ = true;
    host_(audioMasterIdle, 0, 0, nullptr, 0.0f);
    recursionGuard_ = false;
}

void BuiltinEditorHost::timerCallback()
{
    if (shouldDeleteEditor_) {
        shouldDeleteEditor_ = false;
        DeleteEditor(true);
    }
    if (timerStep_ && !recursionGuard_)
        timerStep_();
    HostIdle();
}

void BuiltinEditorHost::ResizeHostWindow(int width, int height)
{
    if (!wrapper_)
        return;
    char sizeWindow[] = "sizeWindow";
    bool sized = false;
    if (host_(audioMasterCanDo, 0, 0, sizeWindow, 0.0f) == 1) {
        inSizeWindow_ = true;
        sized = host_(audioMasterSizeWindow, width, height, nullptr, 0.0f) != 0;
        inSizeWindow_ = false;
    }
    if (!sized)
        if (auto* peer = wrapper_->getPeer())
            ResizeWindowChain(Windows(), reinterpret_cast<NativeWindowTree::Window>(peer->getNativeHandle()), width,
                              height);
    if (auto* peer = wrapper_->getPeer())
        peer->handleMovedOrResized();
    wrapper_->repaint();
}
