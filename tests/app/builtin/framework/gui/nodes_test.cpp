// Interactive nodes: circular hit tests, the nearest node with ties to the
// later one, hover order, press bringing a node to the front, drag steps
// keeping the grab offset, and the nodes drawn into the display's image.
#include "RenderOnce.h"
#include "builtin/gui/Display2D.h"
#include "builtin/gui/InteractiveGraphicalComponent.h"

#include <gtest/gtest.h>

namespace {

struct Recorder : InteractiveNodeListener {
    void NodeMoved(InteractiveNodeBase* node, juce::Point<int> centre) override
    {
        moves.push_back(centre);
        // The listener moves the node; the layer never does.
        node->setCentrePosition(centre);
    }
    void NodeDragStarted(InteractiveNodeBase*) override { events.push_back("start"); }
    void NodeDragEnded(InteractiveNodeBase*) override { events.push_back("end"); }
    void NodeHoverChanged(InteractiveNodeBase* node, bool entered) override
    {
        events.push_back((entered ? "enter " : "leave ") + node->getName().toStdString());
    }
    void NodeDoubleClicked(InteractiveNodeBase*) override { events.push_back("double"); }
    std::vector<juce::Point<int>> moves;
    std::vector<std::string> events;
};

juce::MouseEvent At(juce::Component& c, int x, int y)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> p(static_cast<float>(x), static_cast<float>(y));
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0, 0, 0, 0, 0, &c, &c, now, p,
                            now, 1, false);
}

struct Nodes : testing::Test {
    Nodes()
    {
        layer.setSize(300, 200);
        a.setName("a");
        b.setName("b");
        a.setTopLeftPosition(50, 50);
        b.setTopLeftPosition(90, 50);
        layer.addChildComponent(a);
        layer.addChildComponent(b);
        layer.AddListener(&recorder);
        layer.AddListener(&recorder);
    }
    InteractiveGraphicalComponent layer;
    InteractiveNodeBase a, b;
    Recorder recorder;
};

TEST_F(Nodes, HitOnlyInsideTheCircle)
{
    EXPECT_TRUE(a.hitTest(25, 25));
    EXPECT_TRUE(a.hitTest(1, 25));
    EXPECT_FALSE(a.hitTest(3, 3)) << "a corner of the square misses";
    EXPECT_EQ(layer.NodeAt({53, 53}), nullptr);
    EXPECT_EQ(layer.NodeAt({75, 75}), &a);
}

TEST_F(Nodes, TheNearestNodeWinsAndTiesGoToTheLaterOne)
{
    EXPECT_EQ(layer.NumNodes(), 2);
    EXPECT_EQ(layer.NodeAt({94, 75}), &a) << "nearer to a's centre (75, 75) than to b's (115, 75)";
    EXPECT_EQ(layer.NodeAt({95, 75}), &b) << "equally far: the later node";
    EXPECT_EQ(layer.GetNode(5), nullptr);
}

TEST_F(Nodes, HoverLeavesTheFirstBeforeEnteringTheSecond)
{
    layer.mouseEnter(At(layer, 60, 75));
    EXPECT_TRUE(a.IsGraphHovered());
    EXPECT_TRUE(a.IsPointerOver());
    layer.mouseMove(At(layer, 130, 75));
    EXPECT_FALSE(a.IsPointerOver());
    layer.mouseExit(At(layer, 299, 199));
    EXPECT_FALSE(b.IsGraphHovered());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
}

TEST_F(Nodes, PressBringsTheNodeToTheFrontSoItWinsLaterTies)
{
    layer.mouseEnter(At(layer, 60, 75));
    layer.mouseDown(At(layer, 60, 75));
    EXPECT_TRUE(a.IsPressed());
    EXPECT_EQ(layer.GetNode(1), &a);
    EXPECT_TRUE(layer.IsDragging());
    layer.mouseUp(At(layer, 60, 75));
    EXPECT_FALSE(layer.IsDragging());
    EXPECT_EQ(layer.NodeAt({95, 75}), &a);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter a", "start", "end"}));
}

TEST_F(Nodes, DragStepsKeepTheGrabOffsetAndSkipAStillPointer)
{
    layer.mouseEnter(At(layer, 70, 80));
    layer.mouseDown(At(layer, 70, 80));
    layer.DragStep({70, 80});
    EXPECT_TRUE(recorder.moves.empty()) << "a still pointer moves nothing";
    layer.DragStep({100, 120});
    ASSERT_EQ(recorder.moves.size(), 1u);
    EXPECT_EQ(recorder.moves[0], juce::Point<int>(105, 115)) << "centre (75, 75) kept 5 right and 5 up of the pointer";
    layer.DragStep({100, 120});
    EXPECT_EQ(recorder.moves.size(), 1u);
    layer.mouseUp(At(layer, 400, 400));
    EXPECT_EQ(recorder.events.back(), "end") << "released outside the layer still ends the drag";
    layer.DragStep({10, 10});
    EXPECT_EQ(recorder.moves.size(), 1u);
}

TEST_F(Nodes, RemovingTheCurrentNodeForgetsIt)
{
    layer.mouseEnter(At(layer, 60, 75));
    ASSERT_EQ(layer.CurrentNode(), &a);
    layer.removeChildComponent(&a);
    EXPECT_EQ(layer.CurrentNode(), nullptr);
    EXPECT_EQ(layer.NumNodes(), 1);
}

TEST_F(Nodes, AreDrawnIntoTheDisplaysImageThoughHidden)
{
    Display2D display(0, 100, 0, 100, 60000);
    display.setSize(300, 200);
    layer.SetSuspended(false);
    display.AddLayer(&layer);
    a.setColour(InteractiveNodeBase::kDotColourId, juce::Colours::red);
    bool kept = false;
    const auto image = RenderOnce(display, &kept);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(a.isVisible());
    const auto dot = image.getPixelAt(75, 75);
    EXPECT_GT(dot.getRed(), 100) << "the centre dot at half alpha over the faint disc";
    EXPECT_LT(dot.getGreen(), 20);
    const auto disc = image.getPixelAt(60, 75);
    EXPECT_GT(disc.getBrightness(), 0.05f) << "the faint disc";
    EXPECT_LT(disc.getBrightness(), 0.2f);
    EXPECT_EQ(image.getPixelAt(52, 52).getARGB(), 0xff000000u) << "outside the circle";
    display.Stop();
    display.RemoveLayer(&layer);
}

} // namespace
