// A slider thumb riding over a level meter (the gate threshold). Its value is a proportion 0..1, 1 at the top of a
// vertical slider; dragging follows the mouse one to one, a tenth as fast with Shift, Ctrl or the right button,
// and a change of those keys restarts the drag where it is. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsImageStrip;
class TsProcessor;

class TsMeterSlider : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void valueChanged (TsMeterSlider*) = 0;
        virtual void dragStarted (TsMeterSlider*) {}
        virtual void dragEnded (TsMeterSlider*) {}
    };

    TsMeterSlider (TsProcessor&, int paramIndex, bool horizontal = false);

    /// Clamped; listeners are not told.
    void setValue (float proportion);
    float getValue() const { return inverted ? 1.0f - value : value; }
    bool isInverted() const { return inverted; }
    void setThumbStrip (const TsImageStrip*);
    const TsImageStrip* getThumbStrip() const { return thumb; }
    int getParamIndex() const { return paramIndex; }
    void addListener (Listener*);
    void removeListener (Listener* l) { listeners.removeAllInstancesOf (l); }
    void setInteractive (bool on) { interactive = on; }

    juce::Rectangle<int> thumbBounds() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int travel() const;
    void updateThumb();
    template <typename F>
    void call (F f)
    {
        for (int i = listeners.size(); --i >= 0;)
            f (listeners[i]);
    }

    TsProcessor& processor;
    const int paramIndex;
    const bool horizontal;
    bool interactive = true;
    bool inverted = true;
    float opacity = 1.0f;
    float value = 0.0f; // stored inverted
    const TsImageStrip* thumb = nullptr;
    int thumbW = 0, thumbH = 0;
    int thumbPos = 0;
    bool dragging = false, dragFine = false;
    juce::Point<float> dragStart;
    float dragStartValue = 0.0f;
    bool doubleClickResets = false;
    float defaultValue = 0.0f;
    juce::Array<Listener*> listeners;
};
