// The channel mixer's floating frame: it holds the client window with the
// strips, the current FX chain (name, index in the chain list), the chain
// folder with its watcher and the chain popup; it hides on its close button.
#pragma once

#include "mixerwindow/FxChainWatcher.h"
#include "mixerwindow/MixerChild.h"
#include "shellui/PopupTreeWnd.h"
#include "shellui/FrameWindows.h"

#include <deque>
#include <string>

// Posted by the folder watcher.
constexpr UINT WM_QA_CHAIN_FOLDER_CHANGED = 0x800;
constexpr UINT kChainResetCommand = 100;
constexpr UINT kChainFirstCommand = 101;

class CQVTAudioChMixerFrame : public CQVTAudioChMixer60 {
public:
    CQVTAudioChMixerFrame() = default;
    ~CQVTAudioChMixerFrame() override;

    BOOL Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect) override;
    void ApplyChainData(const void* data, int length, DWORD rate) override;
    void Freeze() override { client_.Freeze(); }

    CQVTAudioChMixerChild90& Client() { return client_; }
    const std::string& GetChainName() const { return chainName_; }
    int GetChainIndex() const { return chainIndex_; }
    const std::deque<std::string>& ChainList() const { return chainList_; }
    const std::string& ChainFolder() const { return chainFolder_; }
    CPopupTreeWnd& ChainPopup() { return chainPopup_; }

    // The folder the chains are listed from and watched in.
    void SetChainFolder(const std::string& folder);
    void RebuildChainList();
    void ShowChainMenu(CPoint screen);
    void OnChainCommand(UINT command);
    void SelectPreviousChain();
    void SelectNextChain();
    // Writes the running chain under a name the user types.
    void SaveChainAs();
    // Saves the running chain as name (a safe name only); FALSE after a message.
    BOOL SaveChainNamed(const std::string& name);
    // The freeze button: the freeze dialog, then FreezeWith its choice.
    void RunFreeze();
    // Freezes the active document; volume and pan follow the read switch.
    void FreezeWith(bool applyEffects);

    static void IdleTask();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    int OnCreateFrame();
    // Loads the chain of that name; on failure reports it and keeps the old chain.
    BOOL LoadChainByName(const std::string& name, int index);
    void ResetChain();
    void RepaintMixer();

    CQVTAudioChMixerChild90 client_;
    std::string chainName_;
    int chainIndex_ = -1;
    std::deque<std::string> chainList_;
    std::string chainFolder_;
    CPopupTreeWnd chainPopup_;
    FxChainWatcher watcher_;
};

// Registers the mixer's maker with the main frame.
void RegisterMixerWindow();
