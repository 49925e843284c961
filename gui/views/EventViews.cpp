/*
 * Polls the event rings of the click and gate modules on a timer and draws the events as scrolling
 * level lines, marker bars and a gain reduction curve. A tick fixes one wall time in now, drains
 * the stores through readStore and absorb, drops old events in flush and then decides on a
 * repaint. Event ages come from ageOf, which joins the audio clock to the wall clock through the
 * pair of times that absorb records per store. The two derived views supply lanes and axes, and
 * their paint only reads the stores.
 */
#include "gui/views/EventViews.h"

#include "dsp/DataChannel.h"
#include "framework/TsProcessor.h"
#include "platform/TsLog.h"

#include <cmath>

namespace
{
const juce::Colour levelColour (149, 255, 156), clickColour (255, 0, 0), crackleColour (255, 255, 0),
    onsetColour (150, 150, 150), reductionColour (0, 120, 255), thresholdColour (255, 255, 0);
constexpr float lineWidth = 1.5f;

// A null processor gets the default of 50 ms. The clamp bounds the stored preference: 5 becomes 20
// and 2000 becomes 500.
int meterMsec (TsProcessor* p)
{
    return juce::jlimit (20, 500, p != nullptr ? p->getIntPref ("MeterUpdateMsec", 50) : 50);
}
} // namespace

EventView::EventView (TsProcessor* p, const char* t, int r, int numStores)
    : processor (p), tag (t), request (r), stores (static_cast<std::size_t> (numStores)),
      sync (static_cast<std::size_t> (numStores))
{
    startTimer (meterMsec (p));
}

EventView::~EventView()
{
    stopTimer();
    const double avg = offsetCount > 0 ? offsetSum / offsetCount : 0.0;
    // Variance from running sums of d, the difference to the first offset: offsets 7 and 9 give d
    // = 0 and 2, so (4 - 2 * 2 / 2) / 2 = 1. Rounding can push the result slightly below zero,
    // hence the max before the square root.
    const double var = offsetCount > 0 ? (diffSquares - diffSum * diffSum / offsetCount) / offsetCount : 0.0;
    TS_LOG_INFO (tag, "numEventsRead %d numEventsFlushed %d maxEventsStored %d", numRead, numFlushed, maxStored);
    TS_LOG_INFO (tag, "time offset stats: count %d min %g max %g avg %g std %g", offsetCount, offsetMin, offsetMax, avg,
                 std::sqrt (std::max (0.0, var)));
}

// The wall time since the last read is taken off the event's distance to the newest one, so events
// go on ageing between reads. With newest 12.0 read at wall time 100.0, an event at 11.5 has the
// age -0.5 - 0.2 = -0.7 when now is 100.2.
double EventView::ageOf (const FxEvent& e, int store) const
{
    const Sync& s = sync[static_cast<std::size_t> (store)];
    return static_cast<double> (e.time - s.newestEventTime) + s.wallTime - now;
}

int EventView::getEventCount() const
{
    int n = 0;
    for (const auto& s : stores)
        n += static_cast<int> (s.size());
    return n;
}

void EventView::timerCallback()
{
    tick (nowSeconds());
}

// now must be set first, since absorb stores it as the sync time and flush measures ages against
// it. Flushing before the count lets a store that has just run empty trigger its last repaint.
void EventView::tick (double wallNow)
{
    now = wallNow;
    for (int s = 0; s < static_cast<int> (stores.size()); ++s)
        readStore (s);
    flush();
    // Events scroll, so they are drawn at every poll; an emptied store or a moved setting once more, since nothing
    // else would draw them while the host sends no events.
    const int count = getEventCount();
    const float setting = drawnSetting();
    const bool changed = count > 0 || count != shownCount || !(setting == shownSetting);
    shownCount = count;
    shownSetting = setting;
    if (changed && isShowing())
        repaint();
}

void EventView::readStore (int s)
{
    if (processor == nullptr || processor->getEffectHost() == nullptr)
        return;
    incoming.clear();
    // A full chunk means more events may be waiting, so reading goes on until a short one: 450
    // events arrive as 200, 200 and 50, and exactly 200 need a second, empty read.
    for (;;)
    {
        int count = readChunk;
        processor->dispatch (request, s, 0, chunk, &count);
        // The clamp keeps the copied range inside chunk whatever count comes back; a negative
        // count adds nothing and also ends the loop.
        incoming.insert (incoming.end(), chunk, chunk + juce::jlimit (0, readChunk, count));
        if (count != readChunk)
            break;
    }
    absorb (s, incoming.data(), static_cast<int> (incoming.size()));
}

void EventView::absorb (int s, const FxEvent* events, int count)
{
    auto& store = stores[static_cast<std::size_t> (s)];
    Sync& sy = sync[static_cast<std::size_t> (s)];
    numRead += count;
    // An empty read leaves the sync pair alone, so the stored events keep scrolling by wall time.
    if (count <= 0)
        return;

    // Wall time passed since the last read, less the audio time passed up to the first new event.
    // 0.05 s against 0.04 s gives 0.01 and keeps the store; an audio clock that restarts at zero
    // makes the second term negative, the jump large, and the old events are dropped.
    const double jump = (now - sy.wallTime) - static_cast<double> (events[0].time - sy.newestEventTime);
    if (jump > jumpSeconds)
    {
        if (stores.size() == 1)
            TS_LOG_INFO (tag, "resetting events, time jump %.3f sec", jump);
        else
            TS_LOG_INFO (tag, "resetting events on chan %d, time jump %.3f sec", s, jump);
        store.clear();
    }
    // The search starts from this read and not from the previous newest time, so the sync can
    // follow a clock that went backwards.
    float largest = events[0].time;
    for (int i = 0; i < count; ++i)
    {
        const FxEvent& e = events[i];
        // A reset drops everything before it, including earlier events of the same read, and is
        // not stored itself. Its time still counts towards the newest.
        if (e.type == EventType::Reset)
            store.clear();
        else
            store.push_back (e);
        largest = std::max (largest, e.time);
    }

    sy.newestEventTime = largest;
    sy.wallTime = now;
    sy.synced = true;
    const double offset = now - static_cast<double> (largest);
    // The first offset seeds the minimum and maximum, which would otherwise include their initial
    // 0, and is the reference for the difference sums.
    if (offsetCount == 0)
    {
        offsetFirst = offset;
        offsetMin = offsetMax = offset;
    }
    offsetMin = std::min (offsetMin, offset);
    offsetMax = std::max (offsetMax, offset);
    offsetSum += offset;
    diffSum += offset - offsetFirst;
    diffSquares += (offset - offsetFirst) * (offset - offsetFirst);
    ++offsetCount;
    maxStored = std::max (maxStored, getEventCount());
}

// Counts the expired events at the front and erases them in one go. The scan stops at the first
// event young enough, so it relies on stores being in time order; an event exactly four seconds
// old stays.
void EventView::flush()
{
    for (int s = 0; s < static_cast<int> (stores.size()); ++s)
    {
        auto& store = stores[static_cast<std::size_t> (s)];
        std::size_t n = 0;
        while (n < store.size() && ageOf (store[n], s) < -keepSeconds)
            ++n;
        store.erase (store.begin(), store.begin() + static_cast<std::ptrdiff_t> (n));
        numFlushed += static_cast<int> (n);
    }
}

void EventView::setTimeSpan (int pref, int width)
{
    const float span = pref == 1 ? 2.0f : pref == 2 ? 4.0f : 1.0f;
    time.set (-span, 0.0f, false, width);
}

float EventView::xOf (double age, const juce::Rectangle<int>& r) const
{
    return static_cast<float> (r.getX()) +
           time.valueToNorm (static_cast<float> (age)) * static_cast<float> (r.getWidth());
}

float EventView::yOf (float dB, int lane, const juce::Rectangle<int>& r) const
{
    // Screen y grows downwards, so the normalized level is inverted: the axis maximum lands on the
    // top edge of the lane.
    return static_cast<float> (r.getY()) + (1.0f - levels[lane].valueToNorm (dB)) * static_cast<float> (r.getHeight());
}

RestClickView::RestClickView (RestClickEditor& e)
    : EventView (e.getProcessor(), "RestClickView", Request::ClickEvents, 2), editor (e)
{
}

// The lanes are stored first because both axis updates take their pixel sizes from them. Lane 0
// sets the width of the time axis that the two lanes share.
void RestClickView::setArea (juce::Rectangle<int> l0, juce::Rectangle<int> l1)
{
    lanes[0] = l0;
    lanes[1] = l1;
    updateHorizAxis();
    updateVertAxis();
}

void RestClickView::updateHorizAxis()
{
    setTimeSpan (editor.getHorizAxis(), lanes[0].getWidth());
    repaint();
}

void RestClickView::updateVertAxis()
{
    const float floor = editor.getVertAxis() == 0 ? -40.0f : -80.0f;
    for (int k = 0; k < 2; ++k)
        levels[k].set (floor, 0.0f, false, lanes[k].getHeight());
    repaint();
}

void RestClickView::paint (juce::Graphics& g)
{
    for (int k = 0; k < 2; ++k)
    {
        const auto& r = lanes[k];
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (r);
        bool havePoint = false;
        juce::Point<float> last;
        // Store order matters here: a click or crackle bar hangs from the latest level point
        // before it, so last has to be current when the bar is reached.
        for (const FxEvent& e : getStore (k))
        {
            const double t = ageOf (e, k);
            if (t < time.getMin())
                continue;
            const float x = xOf (t, r);
            // Bars sit on whole pixel columns, while the level line keeps its fractional x.
            const int xBar = r.getX() + roundHalfAway (static_cast<double> (time.valueToNorm (static_cast<float> (t))) *
                                                       time.getSize());
            switch (e.type)
            {
                case EventType::Level:
                {
                    const juce::Point<float> p (x, yOf (e.value, k, r));
                    if (havePoint)
                    {
                        g.setColour (levelColour);
                        g.drawLine ({ last, p }, lineWidth);
                    }
                    last = p;
                    havePoint = true;
                    break;
                }
                case EventType::Click:
                case EventType::Crackle:
                {
                    const int top = roundHalfAway (last.y);
                    // Without a visible level point there is no height to start from, and a level
                    // at the lane's bottom leaves no bar to fill.
                    if (!havePoint || top >= r.getBottom())
                        break;
                    g.setColour (e.type == EventType::Click ? clickColour : crackleColour);
                    g.fillRect (xBar, top, 1, r.getBottom() - top);
                    break;
                }
                case EventType::Onset:
                    g.setColour (onsetColour);
                    g.fillRect (xBar, r.getY(), 1, r.getHeight());
                    break;
                default: break;
            }
        }
    }
}

RestGateView::RestGateView (RestGateEditor& e)
    : EventView (e.getProcessor(), "RestGateView", Request::GateEvents, 1), editor (e)
{
}

void RestGateView::setArea (juce::Rectangle<int> r)
{
    area = r;
    updateHorizAxis();
    updateVertAxis();
}

void RestGateView::updateHorizAxis()
{
    setTimeSpan (editor.getHorizAxis(), area.getWidth());
    repaint();
}

void RestGateView::updateVertAxis()
{
    const int v = editor.getVertAxis();
    levels[0].set (v == 0 ? -24.0f : v == 2 ? -96.0f : -48.0f, 0.0f, false, area.getHeight());
    repaint();
}

int RestGateView::thresholdParam() const
{
    return editor.getFirstParamIndex() + 2;
}

// Reports the threshold to tick, so that the line follows the parameter even while no events
// arrive.
float RestGateView::drawnSetting() const
{
    return processor != nullptr ? processor->getParamPlain (thresholdParam()) : 0.0f;
}

// Collects both curves in one pass over the store and strokes them afterwards, the threshold line
// last and so on top. Level, gain reduction and threshold share the one dB axis.
void RestGateView::paint (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (area);
    juce::Path level, reduction;
    bool haveLevel = false, haveReduction = false;
    for (const FxEvent& e : getStore (0))
    {
        const double t = ageOf (e, 0);
        if (t < time.getMin())
            continue;
        const juce::Point<float> p (xOf (t, area), yOf (e.value, 0, area));
        if (e.type == EventType::Level)
        {
            // The first visible point opens the path and the later ones extend it; each curve has
            // its own flag because the two event types are interleaved in the store.
            haveLevel ? level.lineTo (p) : level.startNewSubPath (p);
            haveLevel = true;
        }
        else if (e.type == EventType::GainReduction)
        {
            haveReduction ? reduction.lineTo (p) : reduction.startNewSubPath (p);
            haveReduction = true;
        }
    }
    g.setColour (levelColour);
    g.strokePath (level, juce::PathStrokeType (lineWidth));
    g.setColour (reductionColour);
    g.strokePath (reduction, juce::PathStrokeType (lineWidth));

    if (processor != nullptr)
    {
        const float y = yOf (processor->getParamPlain (thresholdParam()), 0, area);
        g.setColour (thresholdColour);
        g.drawLine (static_cast<float> (area.getX()), y, static_cast<float> (area.getRight()), y, lineWidth);
    }
}
