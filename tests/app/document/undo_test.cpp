#include "DocumentFixture.h"
#include "document/EditClipboard.h"
#include "document/WaveUndo.h"
#include "resource_document.h"
#include "winui/Resources.h"

namespace {

constexpr unsigned kStepText = 59001;
constexpr unsigned kMenuText = 59002;
constexpr unsigned kPlainText = 59003;
constexpr unsigned kDoubledText = 59004;

void RegisterTestTexts()
{
    static const winui::res::StringEntry strings[] = {
        {kStepText, "Step %d"},
        {kMenuText, "Edit menu\nCut %d frames"},
        {kPlainText, "Whole text %s"},
        {kDoubledText, "First\n\nSecond"},
    };
    static winui::res::Entry entries[4];
    for (int i = 0; i < 4; ++i)
        entries[i] = {6, strings[i].id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), &strings[i], 1};
    winui::res::RegisterResources(entries, 4);
}

int g_refreshes = 0;

class UndoTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        RegisterTestTexts();
        path = MakeSource(1, 500);
        ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 500, 44100, 0, 500, 16, 2, true, nullptr));
        markers.Add(40, "m", MARK_DIVISION, 0, "", "", nullptr);
    }

    std::string Text(int index, bool redo = false)
    {
        char text[300];
        const int n = redo ? stack.GetRedoText(index, text, sizeof text) : stack.GetUndoText(index, text, sizeof text);
        EXPECT_EQ(n, static_cast<int>(std::strlen(text)));
        return text;
    }

    std::string path;
    WaveDocument doc{"d.wav", 0, 44100, 16, 2};
    MarkInfoAry markers;
    WaveUndoStack stack;
};

TEST_F(UndoTest, StackKeepsTheNewest255Records)
{
    for (int i = 0; i < 256; ++i)
        PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, kStepText, i);
    EXPECT_EQ(stack.GetUndoCount(), 255);
    EXPECT_EQ(Text(0), "Step 255");
    EXPECT_EQ(Text(254), "Step 1");
    EXPECT_EQ(Text(255), "");
    EXPECT_EQ(Refs(path), 2) << "the records share the document's segments";
    doc.Reset("d.wav", 44100, 16, 2);
    EXPECT_EQ(Refs(path), 2) << "the records keep the sources referenced";
    stack.Clear();
    EXPECT_EQ(Refs(path), -1) << "the last release takes the entry";
}

TEST_F(UndoTest, AnEditAfterASnapshotLeavesTheSnapshotIntact)
{
    // Enough pieces for several chunks, so an edit rebuilds some and shares the rest.
    doc.Reset("d.wav", 44100, 16, 2);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 500, 44100, i, i + 1 + i % 3, 16, 2, true, nullptr));
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_OPEN);
    const Channels before = Render(doc);
    const int refs = Refs(path);
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_CUT);
    EditClipboard clip;
    ASSERT_TRUE(clip.Cut(doc, nullptr, false, 100, 150, 2));
    ASSERT_TRUE(clip.Paste(doc, nullptr, false, 250, 2));
    ASSERT_TRUE(doc.InsertSilence(7, 3, DOC_CHANNEL_LEFT, false));
    ASSERT_TRUE(doc.DeleteRange(7, 10, DOC_CHANNEL_LEFT, false, true));
    const Channels edited = Render(doc);
    EXPECT_NE(edited, before);

    std::int64_t s = -1, e = -1;
    DWORD c = 3;
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Render(doc), before);
    EXPECT_EQ(SegmentCount(doc, 0), 300);
    RedoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Render(doc), edited);
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0);
    stack.Clear();
    clip.Clear();
    EXPECT_EQ(Render(doc), before);
    EXPECT_EQ(Refs(path), refs) << "the rebuilt pieces gave their references back";
}

TEST_F(UndoTest, DescriptionsComeFromTheStringTable)
{
    struct Case {
        unsigned id;
        const char* expected;
    } cases[] = {
        {kMenuText, "Cut 7 frames"},
        {kPlainText, "Whole text x"},
        {kDoubledText, "First\n\nSecond"},
        {IDS_UNDO_INSERT_SILENCE, "Insert Silence"},
        {0, "Error"},
    };
    for (const Case& c : cases) {
        if (c.id == kPlainText)
            PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, c.id, "x");
        else
            PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, c.id, 7);
        EXPECT_EQ(Text(0), c.expected) << c.id;
    }
    char tiny[4];
    EXPECT_EQ(stack.GetUndoText(2, tiny, sizeof tiny), 3);
    EXPECT_STREQ(tiny, "Fir");
}

TEST_F(UndoTest, UndoThenRedoRestoresEverything)
{
    SetUndoHistoryRefresh([] { ++g_refreshes; });
    g_refreshes = 0;
    const unsigned char openBlob[] = {1, 2, 3};
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, openBlob, 3, nullptr, IDS_UNDO_OPEN);
    EXPECT_FALSE(stack.CanUndo()) << "only the base record";
    const Channels opened = Render(doc);

    const unsigned char cutBlob[] = {9, 9};
    PushUndoRecord(&stack, &doc, &markers, 10, 60, 1, cutBlob, 2, nullptr, IDS_UNDO_CUT);
    EXPECT_EQ(g_refreshes, 2);
    EditClipboard clip;
    ASSERT_TRUE(clip.Cut(doc, nullptr, false, 10, 60, 0));
    markers.DeleteRange(10, 59);
    const Channels edited = Render(doc);
    ASSERT_TRUE(stack.CanUndo());

    std::int64_t start = 10, end = 60;
    DWORD channels = 1;
    const unsigned char currentBlob[] = {5, 5, 5, 5};
    const void* blob = nullptr;
    int blobSize = 0;
    UndoStep(&stack, &doc, &markers, &start, &end, &channels, currentBlob, 4, &blob, &blobSize, nullptr, 0);
    EXPECT_EQ(stack.GetUndoCount(), 1);
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_TRUE(stack.CanRedo());
    EXPECT_EQ(Text(0, true), "Cut");
    EXPECT_EQ(Render(doc), opened);
    EXPECT_EQ(markers.GetCount(), 1);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 60);
    EXPECT_EQ(channels, 1u);
    ASSERT_EQ(blobSize, 2);
    EXPECT_EQ(static_cast<const unsigned char*>(blob)[0], 9);

    start = end = -1;
    channels = 3;
    RedoStep(&stack, &doc, &markers, &start, &end, &channels, blob, blobSize, &blob, &blobSize, nullptr, 0);
    EXPECT_EQ(Render(doc), edited);
    EXPECT_EQ(markers.GetCount(), 0);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(channels, 1u);
    ASSERT_EQ(blobSize, 4) << "the blob current before the undo";
    EXPECT_EQ(static_cast<const unsigned char*>(blob)[3], 5);
    EXPECT_EQ(stack.GetUndoCount(), 2);
    EXPECT_FALSE(stack.CanRedo());
    SetUndoHistoryRefresh(nullptr);
}

TEST_F(UndoTest, ExtraStepsStopAtAnEmptyStackAndNewPushClearsRedo)
{
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_OPEN);
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_ERASE);
    std::int64_t s = -1, e = -1;
    DWORD c = 3;
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(stack.GetUndoCount(), 0);
    EXPECT_EQ(stack.GetRedoCount(), 2);
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(stack.GetRedoCount(), 2) << "an empty stack does nothing";
    RedoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0);
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_PASTE);
    EXPECT_EQ(stack.GetRedoCount(), 0);
    EXPECT_EQ(stack.GetUndoCount(), 2);
}

TEST_F(UndoTest, TheSavedStateIsFoundAgainOnlyWhileTheHistoryLeadsBackToIt)
{
    std::int64_t s = -1, e = -1;
    DWORD c = 3;
    auto push = [&] { PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, nullptr, IDS_UNDO_ERASE); };
    auto undo = [&] { UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0); };
    auto redo = [&] { RedoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, nullptr, 0); };
    push(); // the base record of an open
    EXPECT_TRUE(stack.AtSavedState());
    push();
    push();
    EXPECT_FALSE(stack.AtSavedState());
    stack.MarkSaved(); // saved with three records
    EXPECT_TRUE(stack.AtSavedState());
    undo();
    EXPECT_FALSE(stack.AtSavedState());
    redo();
    EXPECT_TRUE(stack.AtSavedState());
    // An edit below the saved state drops the way back to it.
    undo();
    push();
    EXPECT_FALSE(stack.AtSavedState());
    undo();
    EXPECT_FALSE(stack.AtSavedState());
    redo();
    EXPECT_FALSE(stack.AtSavedState());

    // A full stack drops its oldest record, which moves the saved state down.
    stack.Clear();
    push();
    EXPECT_TRUE(stack.AtSavedState());
    for (int i = 1; i < kMaxUndoRecords; ++i)
        push();
    stack.MarkSaved();
    push(); // 255 records still, the saved one now second from the top
    undo();
    EXPECT_TRUE(stack.AtSavedState());
}

} // namespace
