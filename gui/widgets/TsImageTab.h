// Image widgets without a parameter: a tab strip, one cell of a film strip, the clickable background panel.
// Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TsEditor;
class TsImageStrip;

class TsImageTab : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tabChanged (TsImageTab*) = 0;
    };

    TsImageTab() = default;

    /// Clamped to the tabs; with `notify` every listener hears of it, also when the tab stays.
    void setTab (int index, bool notify);
    int getTab() const { return current; }
    void setImageStrip (const TsImageStrip* s) { strip = s; }
    void setTabCount (int n) { count = n; }
    void setVertical (bool on) { vertical = on; }
    void addListener (Listener*);
    void removeListener (Listener* l) { listeners.removeAllInstancesOf (l); }

    int tabAt (juce::Point<int>) const;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool vertical = false;
    const TsImageStrip* strip = nullptr;
    int count = 4;
    int current = 0;
    juce::Array<Listener*> listeners;
};

class TsImageStripComponent : public juce::Component
{
public:
    void setImageStrip (const TsImageStrip* s);
    const TsImageStrip* getImageStrip() const { return strip; }
    void setFrame (int f);
    int getFrame() const { return frame; }
    void paint (juce::Graphics&) override;

private:
    const TsImageStrip* strip = nullptr;
    int frame = 0;
};

/// A click on the panel ends text entry.
class TsBackgroundImageComponent : public juce::ImageComponent
{
public:
    explicit TsBackgroundImageComponent (TsEditor&);
    void mouseDown (const juce::MouseEvent&) override;

private:
    TsEditor& owner;
};
