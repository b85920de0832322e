// The editor's command table: every command its menu shows, and every
// command only keys and windows send, reaches a handler; the Process
// menu's items are enabled by their rules.
#include "ProcessFixture.h"

#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "winui/Resources.h"

#include <set>

namespace {

// Items whose command does nothing yet or by design: the region split waits
// for its own dialog, the recent-file entry is the list's placeholder.
const std::set<UINT> kWithoutAction = {IDM_FILE_SAVE_SPLIT, IDM_FILE_RECENT};

// Commands without a menu item that keys, tool bars and the cross-fade window send.
const UINT kItemless[] = {IDM_EDIT_CUT_CROSSFADE, IDM_EDIT_PASTE_CROSSFADE, IDM_MARKER_ADD_BOTH_ENDS,
                          IDM_MARKER_ADD_REGION,  IDM_PLAY_GO_END_KEY,      IDM_PLAY_STEP_RIGHT,
                          IDM_PLAY_STEP_LEFT,     IDM_PLAY_STOP_KEY,        IDM_MARKER_ADD_BUTTON};

std::vector<UINT> MenuCommands(LANGID language)
{
    std::vector<UINT> ids;
    const winui::res::Entry* menu = winui::res::FindResource(4, IDR_WAVE_EDITOR, language);
    if (!menu)
        return ids;
    const auto* items = static_cast<const winui::res::MenuItem*>(menu->data);
    for (std::size_t i = 0; i < menu->count; ++i)
        if (!(items[i].flags & (MF_POPUP | MF_SEPARATOR)) && items[i].id != 0)
            ids.push_back(items[i].id);
    return ids;
}

TEST_F(ProcessTest, EveryCommandWithAnActionHasAHandler)
{
    CQVTWaveEditFrame* editor = StartWith(std::vector<std::int16_t>(2 * 1000, 100), 2);
    ASSERT_NE(editor, nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        std::vector<UINT> ids = MenuCommands(language);
        ASSERT_GT(ids.size(), 80u) << "the menu of language " << language;
        ids.insert(ids.end(), std::begin(kItemless), std::end(kItemless));
        for (UINT id : ids) {
            if (kWithoutAction.count(id))
                continue;
            AFX_CMDHANDLERINFO info{};
            // The main frame routes to the active editor first, as a menu command goes.
            if (frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info))
                continue;
            // Without a handler the item must be one its own rule keeps grey,
            // not one left grey only because nothing answers it.
            CTestCmdUI state;
            state.m_nID = id;
            const BOOL ruled = frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
            EXPECT_TRUE(ruled && !state.m_bEnabled) << "command " << id << " has no handler";
        }
    }
}

TEST_F(ProcessTest, TheProcessMenuFollowsTheSelection)
{
    CQVTWaveEditFrame* editor = StartWith(std::vector<std::int16_t>(2 * 1000, 100), 2);
    ASSERT_NE(editor, nullptr);
    auto enabled = [editor](UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(editor, TRUE);
        return state.m_bEnabled != FALSE;
    };
    struct Case {
        UINT id;
        bool withSelection, withoutSelection;
    } cases[] = {{IDM_PROCESS_GAIN, true, false},          {IDM_PROCESS_NORMALIZE, true, false},
                 {IDM_PROCESS_FADE_IN, true, false},       {IDM_PROCESS_FADE_OUT, true, false},
                 {IDM_PROCESS_REVERSE, true, false},       {IDM_PROCESS_REVERSE_PHASE, true, false},
                 {IDM_PROCESS_EXCHANGE_CHANNELS, true, false}, {IDM_PROCESS_SILENCE, false, true},
                 {IDM_PROCESS_DC_OFFSET, true, true},      {IDM_PROCESS_CHANGE_FORMAT, true, true},
                 {IDM_EDIT_ZERO_INWARD, true, false},      {IDM_EDIT_CUT_CROSSFADE, true, false},
                 {IDM_PLAY_SCRUB, true, true},             {IDM_PLAY_PAUSE, true, true}};
    editor->SetSelection(100, 500);
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.withSelection) << c.id << " with a selection";
    editor->Model().ClearSelection();
    for (const Case& c : cases)
        EXPECT_EQ(enabled(c.id), c.withoutSelection) << c.id << " without a selection";
}

} // namespace
