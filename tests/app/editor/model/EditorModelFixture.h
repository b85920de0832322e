// An editor's document side over engine-written sources in a work folder,
// opened as the open flow leaves it: one "Open" record on the undo stack.
#pragma once

#include "DocumentFixture.h"
#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "shell/WorkFolder.h"

#include "winui/WinApp.h"

#include <cstring>
#include <string>

class EditorModelFixture : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (dir.path() + "/").c_str(), MAX_PATH - 1);
        ASSERT_EQ(AppWorkFolder().Set(folder), 0u);
        GetEditorClipboard().Clear();
    }
    void TearDown() override
    {
        GetEditorClipboard().Clear();
        DocumentFixture::TearDown();
    }

    // A stereo (or mono) document over one whole source file.
    void Open(WaveEditorModel& model, int file, std::int64_t frames, WORD channels = 2)
    {
        const std::string path = MakeSource(file, frames, channels);
        model.Document().Reset(path.c_str(), 44100, 16, channels);
        ASSERT_TRUE(model.Document().AppendFileRange(path.c_str(), frames, 44100, 0, frames, 16,
                                                     channels == 2 ? 2 : 0, true, nullptr));
        model.PushUndo(IDS_UNDO_OPEN);
    }

    static std::vector<std::int64_t> MarkerPositions(const WaveEditorModel& model)
    {
        std::vector<std::int64_t> out;
        for (int i = 0; i < model.Markers().GetCount(); ++i)
            out.push_back(model.Markers().At(i)->position);
        return out;
    }

    static std::string TopText(const WaveEditorModel& model)
    {
        char text[256];
        model.Undo().GetUndoText(0, text, sizeof text);
        return text;
    }

    WaveEditorModel model;
};
