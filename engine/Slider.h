#pragma once

#include <functional>
#include <string>

#include "engine/SwallowingTouchNode.h"

namespace engine {

// A horizontal slider: a track, a progress bar over it and a thumb. Its size is the track picture's.
//
// The value lies in [minimum, maximum]. Every value set, from code or from a touch, tells the
// value-changed listener when one is set (a listener added later hears only later sets). While the
// slider and all its ancestors are visible and it is enabled, it claims touches on its rectangle and
// swallows them; the value (and the thumb) follow the touch's x. Its handler is registered on enter
// at its touch priority and removed on exit.
class Slider : public SwallowingTouchNode
{
public:
    // Null when a picture is missing.
    static Slider* create(const std::string& track, const std::string& progress, const std::string& thumb);

    Slider();
    const char* kindName() const override { return "Slider"; }
    std::string debugDetails() const override;

    const std::string& trackPicture() const { return m_track; }
    const std::string& progressPicture() const { return m_progress; }
    const std::string& thumbPicture() const { return m_thumb; }

    void setMinimumValue(float value);
    float minimumValue() const { return m_min; }
    void setMaximumValue(float value);
    float maximumValue() const { return m_max; }
    // Clamped into [minimum, maximum]; tells the listener.
    void setValue(float value);
    float value() const { return m_value; }
    // The thumb's x in the slider's space (0 at the left end of the track).
    float thumbX() const;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // target->callback(sender); the target is not retained.
    void addValueChangedListener(Ref* target, SEL_CallFuncO callback);
    std::function<void(Slider* sender)> onValueChanged;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;

private:
    void followTouch(const Point& world);

    std::string m_track;
    std::string m_progress;
    std::string m_thumb;
    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_enabled = true;
    Ref* m_listenerTarget = nullptr;
    SEL_CallFuncO m_listener = nullptr;
};

} // namespace engine
