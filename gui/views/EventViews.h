// The scrolling event displays of the click and gate modules. The audio thread posts events (time in seconds of
// processed audio, type, value in dB) into rings; the views drain them through the data channel, keep the last four
// seconds and draw them against a time axis that ends at "now". The newest event of each read is taken to have
// happened at the moment of the read; a jump of the audio clock clears the display. Message thread only.
#pragma once

#include "dsp/fx/FxEventQueue.h"
#include "gui/ModuleEditors.h"
#include "gui/display/TsAxis.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class EventView : public juce::Component, public juce::Timer
{
public:
    static constexpr double keepSeconds = 4.0;
    static constexpr double jumpSeconds = 0.25;
    static constexpr int readChunk = 200;

    ~EventView() override;

    /// The events' age in seconds: 0 is now, negative the past.
    double ageOf (const FxEvent&, int store) const;
    int getEventCount() const;
    const std::vector<FxEvent>& getStore (int i) const { return stores[static_cast<std::size_t> (i)]; }
    const TsAxis& timeAxis() const { return time; }
    const TsAxis& levelAxis (int lane) const { return levels[lane]; }
    void setTimerPeriod (int msec) { startTimer (msec); }
    void resized() override {}
    void timerCallback() override;

    /// One poll at the given wall time (seconds).
    void tick (double wallNow);

    /// What one poll does with the events it read for a store, at the poll's wall time.
    void absorb (int store, const FxEvent*, int count);
    void setNow (double wallNow) { now = wallNow; }

    /// Drops what is older than four seconds.
    void flush();

protected:
    EventView (TsProcessor*, const char* tag, int request, int numStores);

    /// N seconds from the preference: 1 -> 2, 2 -> 4, else 1.
    void setTimeSpan (int pref, int width);
    float xOf (double age, const juce::Rectangle<int>& lane) const;
    /// A value drawn beside the events, from the parameters; a poll that sees it change repaints.
    virtual float drawnSetting() const { return 0.0f; }
    float yOf (float dB, int lane, const juce::Rectangle<int>& r) const;

    TsProcessor* processor;
    TsAxis time;
    TsAxis levels[2];

private:
    struct Sync
    {
        float newestEventTime = 0.0f;
        double wallTime = 0.0;
        bool synced = false;
    };

    void readStore (int store);

    const char* tag;
    const int request;
    std::vector<std::vector<FxEvent>> stores;
    std::vector<Sync> sync;
    double now = 0.0;
    int shownCount = 0;
    float shownSetting = 0.0f;
    int numRead = 0, numFlushed = 0, maxStored = 0;
    int offsetCount = 0;
    double offsetMin = 0.0, offsetMax = 0.0, offsetSum = 0.0, offsetFirst = 0.0, diffSum = 0.0, diffSquares = 0.0;
    FxEvent chunk[readChunk];
    std::vector<FxEvent> incoming;
};

class RestClickView : public EventView
{
public:
    explicit RestClickView (RestClickEditor&);

    void setArea (juce::Rectangle<int> lane0, juce::Rectangle<int> lane1);
    void updateHorizAxis();
    void updateVertAxis();
    void paint (juce::Graphics&) override;

private:
    RestClickEditor& editor;
    juce::Rectangle<int> lanes[2];
};

class RestGateView : public EventView
{
public:
    explicit RestGateView (RestGateEditor&);

    void setArea (juce::Rectangle<int>);
    void updateHorizAxis();
    void updateVertAxis();
    void paint (juce::Graphics&) override;

private:
    float drawnSetting() const override;
    int thresholdParam() const;

    RestGateEditor& editor;
    juce::Rectangle<int> area;
};
