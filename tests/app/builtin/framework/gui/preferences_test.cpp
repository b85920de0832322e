// The shared GUI preferences and the host layer's popup menu: the file's
// place and format, a hold time chosen in one effect reaching every open
// GUI, the About screen and its way back, and results after a GUI is gone.
#include "TestEffect.h"
#include "builtin/gui/GuiPreferences.h"

#include <gtest/gtest.h>

using namespace testeffect;

namespace {

void RunMessages(int ms = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

struct Preferences : testing::Test {
    Preferences()
    {
        processor.setPlayConfigDetails(2, 2, 44100.0, 512);
        GetSharedGuiPreferences().clear();
        GetSharedGuiPreferences().saveIfNeeded();
        RunMessages();
    }
    ~Preferences() override
    {
        for (auto& editor : editors)
            processor.editorBeingDeleted(editor.get());
        editors.clear();
    }
    TestGUI& Open()
    {
        editors.push_back(std::make_unique<TestEditor>(processor));
        return editors.back()->Gui();
    }
    juce::MouseEvent Click(juce::Component& c, int x, int y)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), juce::Point<float>(x, y), {}, 0, 0,
                                0, 0, 0, &c, &c, now, juce::Point<float>(x, y), now, 1, false);
    }

    TestProcessor processor;
    std::vector<std::unique_ptr<TestEditor>> editors;
};

TEST_F(Preferences, LiveInTheDocumentsFolderAsXML)
{
    const juce::File file = Soup::KavlenPaths::GetPath(3);
    EXPECT_EQ(file.getFileName(), "KavlenPlugins.xml");
    EXPECT_EQ(file.getParentDirectory().getFileName(), "Preferences");
    EXPECT_EQ(file.getParentDirectory().getParentDirectory().getFileName(), "Kavlen");
    EXPECT_EQ(file.getParentDirectory().getParentDirectory().getParentDirectory(),
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
    EXPECT_EQ(GetSharedGuiPreferences().getFile(), file);

    SetGuiPreference("ClipLightHoldTimeMs", 5000);
    SetGuiPreference("", 1);
    RunMessages(100);
    const auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "PROPERTIES");
    const auto* value = xml->getChildByAttribute("name", "ClipLightHoldTimeMs");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getStringAttribute("val"), "5000");
    EXPECT_EQ(xml->getNumChildElements(), 1);

    // Another reader of the file (another process) sees the same value.
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile other(file, options);
    EXPECT_EQ(other.getIntValue("ClipLightHoldTimeMs", 0), 5000);
    EXPECT_DOUBLE_EQ(GetGuiPreferenceDouble("Missing", 2.5), 2.5);
    EXPECT_FALSE(GetGuiPreferenceBool("IsReverbWetDryLocked"));
}

TEST_F(Preferences, WithoutAFileClipLightsHoldUntilClicked)
{
    TestGUI& gui = Open();
    EXPECT_EQ(gui.holdTime, kHoldForever);
    EXPECT_EQ(gui.meters.GetClipLight(0)->Ballistics().holdTime, kHoldForever);
}

TEST_F(Preferences, AStoredNegativeHoldCountsAsUntilClicked)
{
    SetGuiPreference("ClipLightHoldTimeMs", -5);
    TestGUI& gui = Open();
    EXPECT_EQ(gui.holdTime, kHoldForever);
}

TEST_F(Preferences, AChoiceInOneEffectReachesEveryOpenGUI)
{
    TestGUI& first = Open();
    TestGUI& second = Open();
    first.PopupMenuResult(kMenuHoldTwoSeconds, 0);
    RunMessages();
    EXPECT_EQ(GetGuiPreferenceInt("ClipLightHoldTimeMs", 0), 2000);
    EXPECT_EQ(first.holdTime, 2000);
    EXPECT_EQ(second.holdTime, 2000);
    EXPECT_EQ(second.meters.GetClipLight(1)->Ballistics().holdTime, 2000);
    second.PopupMenuResult(kMenuHoldFiveSeconds, 0);
    RunMessages();
    EXPECT_EQ(first.holdTime, 5000);
    first.PopupMenuResult(kMenuHoldUntilClicked, 0);
    RunMessages();
    EXPECT_EQ(second.holdTime, kHoldForever);
}

TEST_F(Preferences, OtherResultsGoToTheEffectAndEmptyTheMenu)
{
    TestGUI& gui = Open();
    gui.PopupMenuResult(0, 0);
    gui.PopupMenuResult(12, 0);
    EXPECT_EQ(gui.extraResults, (std::vector<int>{0, 12}));
    EXPECT_FALSE(gui.IsMenuOpen());
}

TEST_F(Preferences, AboutHidesTheControlsUntilTheNextClick)
{
    TestGUI& gui = Open();
    const int controls = gui.getNumChildComponents();
    ASSERT_EQ(controls, 4);
    gui.PopupMenuResult(kMenuAbout, 0);
    EXPECT_TRUE(gui.IsShowingAbout());
    EXPECT_EQ(gui.getNumChildComponents(), 0);
    const auto about = gui.createComponentSnapshot(gui.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(about.getPixelAt(160, 90).getARGB(), 0xffe0e0e0u) << "the logo in the middle";
    EXPECT_EQ(about.getPixelAt(5, 5).getARGB(), kBackground);

    gui.mouseDown(Click(gui, 20, 20));
    EXPECT_FALSE(gui.IsShowingAbout());
    EXPECT_EQ(gui.getNumChildComponents(), controls);
    EXPECT_FALSE(gui.IsMenuOpen()) << "the click that ends About opens no menu";
    EXPECT_EQ(gui.GetControlsForParameter(0).size(), 3) << "controls are bound once";
}

TEST_F(Preferences, AClickOutsideTheHotAreaDoesNothing)
{
    TestGUI& gui = Open();
    gui.mouseDown(Click(gui, 9, 15));
    gui.mouseDown(Click(gui, 78, 15));
    gui.mouseDown(Click(gui, 20, 31));
    EXPECT_FALSE(gui.IsMenuOpen());
}

struct RecordingTarget : CPopupMenuCallbackListener {
    explicit RecordingTarget(std::vector<int>& log, int id) : log_(log), id_(id) {}
    void PopupMenuResult(int result, int) override { log_.push_back(id_ * 100 + result); }
    std::vector<int>& log_;
    int id_;
};

TEST(PopupMenuCallback, TellsTargetsNewestFirstAndForgetsRemovedOnes)
{
    std::vector<int> log;
    RecordingTarget a(log, 1), b(log, 2), c(log, 3);
    CPopupMenuCallback callback(&a);
    callback.AddTarget(&b);
    callback.AddTarget(&a);
    callback.AddTarget(&c);
    callback.RemoveTarget(&b);
    callback.modalStateFinished(4);
    EXPECT_EQ(log, (std::vector<int>{304, 104}));
}

// On a display: the menu itself, opened by a click in the hot area.
TEST_F(Preferences, OnScreenMenuTicksTheStoredHoldTimeAndDismissingEmptiesIt)
{
    TestGUI& gui = Open();
    auto& editor = *editors.back();
    editor.addToDesktop(0);
    editor.setVisible(true);
    SetGuiPreference("ClipLightHoldTimeMs", 2000);
    gui.mouseDown(Click(gui, 20, 20));
    ASSERT_TRUE(gui.IsMenuOpen());
    std::vector<std::pair<juce::String, bool>> items;
    juce::String about;
    for (juce::PopupMenu::MenuItemIterator it(gui.GetPopupMenu()); it.next();) {
        const auto& item = it.getItem();
        if (item.subMenu)
            for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
                items.emplace_back(sub.getItem().text, sub.getItem().isTicked);
        if (item.itemID == kMenuAbout)
            about = item.text;
    }
    EXPECT_EQ(items, (std::vector<std::pair<juce::String, bool>>{
                         {"Until Clicked", false}, {"2 Seconds", true}, {"5 Seconds", false}}));
    EXPECT_EQ(about, "About Kavlen Test");
    RunMessages();
    juce::PopupMenu::dismissAllActiveMenus();
    RunMessages(200);
    EXPECT_EQ(gui.extraResults, std::vector<int>{0});
    EXPECT_FALSE(gui.IsMenuOpen());
    editor.removeFromDesktop();
}

TEST_F(Preferences, OnScreenClosingTheEditorWithItsMenuOpenSendsTheResultNowhere)
{
    TestGUI& gui = Open();
    editors.back()->addToDesktop(0);
    editors.back()->setVisible(true);
    gui.mouseDown(Click(gui, 20, 20));
    ASSERT_TRUE(gui.IsMenuOpen());
    RunMessages();
    processor.editorBeingDeleted(editors.back().get());
    editors.clear();
    juce::PopupMenu::dismissAllActiveMenus();
    RunMessages(200);
    SUCCEED() << "no result reached the deleted GUI";
}

} // namespace
