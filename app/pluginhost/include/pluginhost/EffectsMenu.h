// The Effects menu: one item per effect of the plug-in list (id 38000 + its
// index, up to 42998), filed in sub-menus by group, sorted without case.
#pragma once

#include "winui/afxwin.h"

#include <array>
#include <memory>

constexpr UINT kFirstEffectCommand = 38000;
constexpr UINT kLastEffectCommand = 42999;
// Entries past this index have no command id of the range.
constexpr int kLastEffectIndex = 4998;

class CVSTFXMenu : public CMenu {
public:
    CVSTFXMenu() = default;
    ~CVSTFXMenu() override;

    BOOL Build();
    void Rebuild();
    int SubMenuCount() const { return subMenuCount_; }

private:
    void Fill();
    CMenu* NewSubMenu();

    std::array<std::unique_ptr<CMenu>, 256> subMenus_;
    int subMenuCount_ = 0;
};

// Where menu text a goes among the items of menu: before the first greater
// text, without case; at the end when none is.
UINT SortedPosition(CMenu& menu, const char* text);
