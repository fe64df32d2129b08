/*
 * Tests how a slider turns positions and set values into a value between its limits, and when it
 * tells its listener. The fixture registers pictures by name and size, then puts one slider with
 * the range 0 to 100 in a running scene. Each test attaches its own listener where it needs one
 * and compares the values collected in heard.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/WidgetTestFixture.h"
#include "engine/Layer.h"
#include "engine/Slider.h"
#include "engine/TouchDispatcher.h"

using engine::Point;
using engine::Size;
using engine::Slider;

namespace {
class SliderTest : public WidgetTestFixture
{
protected:
    void SetUp() override
    {
        WidgetTestFixture::SetUp();
        registerPicture("ui/track.png", Size(200, 20));
        registerPicture("ui/progress.png", Size(200, 20));
        registerPicture("ui/thumb.png", Size(30, 30));
        slider = Slider::create("ui/track.png", "ui/progress.png", "ui/thumb.png");
        ASSERT_NE(nullptr, slider);
        slider->setMinimumValue(0);
        slider->setMaximumValue(100);
        slider->setPosition(Point(300, 300)); // track from x 200 to 400
        slider->setTouchPriority(-130);
        layer = engine::Layer::create();
        layer->addChild(slider);
        startSceneWith(layer);
    }

    engine::Layer* layer = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};
} // namespace

TEST_F(SliderTest, EverySetTellsTheListenerOnceOneExists)
{
    slider->setValue(40); // no listener yet
    slider->onValueChanged = [this](Slider* s) { heard.push_back(s->value()); };
    // Setting 40 again is still reported, so the listener hears 40 and then 100, the clamped 250.
    // The thumb then stands at 200, the right end of the 200-point track.
    slider->setValue(40); // the same value still counts
    slider->setValue(250); // clamped
    EXPECT_EQ((std::vector<float> { 40, 100 }), heard);
    EXPECT_FLOAT_EQ(200, slider->thumbX());
}

TEST_F(SliderTest, TouchesOnTheTrackMoveTheValueAndAreSwallowed)
{
    slider->onValueChanged = [this](Slider* s) { heard.push_back(s->value()); };
    EXPECT_EQ(-130, engine::TouchDispatcher::shared().priorityOf(slider));
    // The value follows x along the track from 200 to 400: 250 gives (250 - 200) / 200 * 100 = 25,
    // and 350 gives 75.
    EXPECT_TRUE(touchDown(1, Point(250, 300)).claimedBy(slider));
    touchMove(1, Point(450, 320)); // past the end: clamped
    touchUp(1, Point(350, 500)); // the x counts, wherever the y is
    EXPECT_EQ((std::vector<float> { 25, 100, 75 }), heard);

    EXPECT_FALSE(tap(Point(250, 340)).claimed()) << "above the track";
    layer->setVisible(false);
    EXPECT_FALSE(tap(Point(250, 300)).claimed()) << "hidden with its layer";
    // Neither unclaimed tap has reached the listener, so the count stays at the three values of
    // the first touch.
    EXPECT_EQ(3u, heard.size());
}

TEST_F(SliderTest, AMissingPictureGivesNoSlider)
{
    // One missing picture of the three is enough to get no slider.
    markPictureMissing("ui/gone.png");
    EXPECT_EQ(nullptr, Slider::create("ui/track.png", "ui/gone.png", "ui/thumb.png"));
}
