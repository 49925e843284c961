/*
 * Shows the hum analyser's spectrum behind the module's computed transfer curve and lets two
 * handles drag the band-limit frequencies. The timer checks the format, reads a new spectrum into
 * the buffers and repaints, or drops the spectrum once it is stale. The transfer curve is computed
 * lazily: changes only set a mark, and the next transferCurve call, normally from paint, does the
 * work. A drag writes the parameter inside a gesture that mouseDown opens and mouseUp or the
 * destructor closes.
 */
#include "gui/views/RestHumView.h"

#include "dsp/toolbox/FilterBank.h"
#include "framework/TsParameter.h"
#include "framework/TsProcessor.h"

namespace
{
const juce::Colour spectrumLine (173, 216, 230), spectrumFill (0, 0, 255), transferColour (149, 255, 156);
constexpr double staleSeconds = 0.5;
// Half the side of the grab box, in pixels: a handle at x = 100 is hit from 95 to 104.
constexpr int grabHalf = 5;

// The hum block as the view numbers it from the module's switch.
namespace Hum
{
enum : int
{
    Module = 0,
    Enable = 2,
    Freq,
    Harmonics,
    Width
};
}

bool on (float v)
{
    return v != 0.0f;
}
} // namespace

RestHumView::RestHumView (RestHumEditor& e) : editor (e), processor (e.getProcessor())
{
    handleStrips[0].load (skinFile ("Tessoric_displayhandle_HP.png"), 1, 2);
    handleStrips[1].load (skinFile ("Tessoric_displayhandle_LP.png"), 1, 2);
    startTimer (editor.getMeterUpdateMsec());
}

RestHumView::~RestHumView()
{
    stopTimer();
    // A view destroyed in the middle of a drag gets no mouseUp, so the open gesture is ended here.
    if (dragging && processor != nullptr)
        processor->endParamGestures();
}

// True for 0, 2 to 5 and 9 to 12; 1 and 6 to 8 leave the curve as it is.
bool RestHumView::isTransferParam (int i)
{
    return i >= 0 && i <= 12 && i != 1 && (i < 6 || i > 8);
}

// The plot must be stored before buildTransfer and checkFormat, which size their arrays by its
// width. Clearing the buffers makes checkFormat build them anew if a format is available.
void RestHumView::setDisplayArea (juce::Rectangle<int> r)
{
    plot = r;
    transferAxis.set (-24.0f, 24.0f, false, r.getHeight());
    spectrumAxis.set (-120.0f, 0.0f, false, r.getHeight());
    freqAxis.set (20.0f, 20000.0f, true, r.getWidth());
    buildTransfer (processor != nullptr ? processor->getSampleRate() : 0.0f);
    buffers.clear();
    checkFormat();
}

void RestHumView::buildTransfer (float rate)
{
    transferRate = rate;
    points = FreqRespCreatePoints ({ transferRate, 20.0f, 20000.0f, plot.getWidth() });
    gains.assign (static_cast<std::size_t> (juce::jmax (0, plot.getWidth())), 1.0f);
    // The curve needs two columns, since paint extends it from the last two values. Until then
    // paint draws nothing and the mark stays set.
    ready = plot.getWidth() > 1;
    recompute = true;
}

void RestHumView::markForRecomputation()
{
    recompute = true;
    repaint();
}

void RestHumView::checkFormat()
{
    SpectDataInfo info;
    if (processor != nullptr && processor->getEffectHost() != nullptr)
        editor.readSpectrumInfo (info);
    // With no usable format the buffers are emptied, which also keeps timerCallback from reading;
    // the rate check below is then not reached.
    if (info.fftSize <= 0 || info.channels <= 0)
    {
        buffers.clear();
        return;
    }
    const float rate = processor->getSampleRate();
    if (!buffers.matches (info, rate, plot.getWidth()))
    {
        buffers.build (info, rate, plot.getWidth(), 1);
        // The rebuilt buffers hold no spectrum yet, so the old one must not count as fresh.
        fresh = false;
    }
    // A re-created effect may run at another rate: the transfer curve follows it.
    if (ready && rate > 0.0f && rate != transferRate)
    {
        buildTransfer (rate);
        repaint();
    }
}

void RestHumView::timerCallback()
{
    // Comes before the read so that the bin pointers handed over fit the current format.
    checkFormat();
    if (buffers.isReady() && editor.readSpectrum (buffers.binPointers (0), buffers.channels(), buffers.bins()))
    {
        buffers.map (0);
        fresh = true;
        freshStamp = nowSeconds();
        repaint();
    }
    else if (fresh && nowSeconds() - freshStamp > staleSeconds)
    {
        fresh = false;
        repaint();
    }
}

// Multiplies the power responses of the active filters, column by column, and converts the product
// to dB in place. The array therefore has to restart from ones each time, and a switched-off
// module gives a flat 0 dB line.
void RestHumView::computeTransfer()
{
    recompute = false;
    const int n = static_cast<int> (gains.size());
    FillOnes (gains.data(), n);
    if (processor != nullptr && on (processor->getParamPlain (editor.getParamIndex (Hum::Module))) &&
        transferRate > 0.0f)
    {
        const FreqRespAxis axis { transferRate, 20.0f, 20000.0f, n };
        if (on (processor->getParamPlain (editor.getParamIndex (Hum::Enable))))
        {
            const float f = processor->getParamPlain (editor.getParamIndex (Hum::Freq));
            const float width = processor->getParamPlain (editor.getParamIndex (Hum::Width));
            const int harmonics = static_cast<int> (processor->getParamPlain (editor.getParamIndex (Hum::Harmonics)));
            // One notch per multiple of the base frequency, starting with the base itself: 50 Hz
            // and 3 harmonics give notches at 50, 100 and 150 Hz.
            for (int k = 1; k <= harmonics; ++k)
                NotchMulFreqResp ({ transferRate, static_cast<float> (k) * f, width, 0.0f, 1.0f }, axis, points,
                                  gains.data());
        }
        if (on (processor->getParamPlain (enableParam (1))))
            FilterBankMulRespLowpass (processor->getParamPlain (freqParam (1)), transferRate, points, gains.data(), n);
        if (on (processor->getParamPlain (enableParam (0))))
            FilterBankMulRespHighpass (processor->getParamPlain (freqParam (0)), transferRate, points, gains.data(), n);
    }
    PowerToDbArray (gains.data(), n);
}

const std::vector<float>& RestHumView::transferCurve()
{
    // However many changes were marked since the last call, they cost one computation.
    if (recompute && ready)
        computeTransfer();
    return gains;
}

RestHumView::Handle RestHumView::handle (int which) const
{
    if (processor == nullptr)
        return { false, 0, 0 };
    const bool visible = on (processor->getParamPlain (enableParam (which)));
    // Position comes straight from the normalized parameter value, the inverse of what mouseDrag
    // does: 0.25 on a plot 400 pixels wide gives x = 100.
    const int x = roundHalfAway (static_cast<double> (plot.getWidth()) * processor->getParamNorm (freqParam (which)));
    return { visible, x, plot.getHeight() / 2 };
}

void RestHumView::paint (juce::Graphics& g)
{
    if (!ready)
        return;
    const float x0 = static_cast<float> (plot.getX()), top = static_cast<float> (plot.getY());
    const float h = static_cast<float> (plot.getHeight()), bottom = top + h;

    // Both tests are needed, because checkFormat can empty the buffers while fresh is still set.
    if (fresh && buffers.isReady())
    {
        const int n = buffers.points();
        const float* dB = buffers.display (0, 0);
        juce::Path fill, line;
        fill.startNewSubPath (x0, bottom);
        for (int i = 0; i < n; ++i)
        {
            const float y = bottom - h * spectrumAxis.valueToNorm (dB[i]);
            fill.lineTo (x0 + static_cast<float> (i), y);
            if (i == 0)
                line.startNewSubPath (x0, y);
            else if (i <= n - 2)
                line.lineTo (x0 + static_cast<float> (i), y);
        }
        // Closes the area along the bottom edge; the line above it is a separate path, so the
        // sides and base are not stroked.
        fill.lineTo (x0 + static_cast<float> (n), bottom);
        fill.closeSubPath();
        g.setColour (spectrumFill.withAlpha (0.5f));
        g.fillPath (fill);
        g.setColour (spectrumLine);
        g.strokePath (line, juce::PathStrokeType (1.0f));
    }

    const auto& curve = transferCurve();
    const int n = static_cast<int> (curve.size());
    if (n >= 2)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (plot);
        auto yOf = [&] (int i)
        { return top + (1.0f - transferAxis.valueToNorm (curve[static_cast<std::size_t> (i)])) * h; };
        juce::Path path;
        path.startNewSubPath (x0, yOf (0));
        for (int i = 0; i < n; ++i)
            path.lineTo (x0 + static_cast<float> (i), yOf (i));
        // Extends the curve by one column with its last slope, so that it reaches the right edge:
        // y values 80 and 84 continue to 88. The clip region cuts off whatever leaves the plot.
        path.lineTo (x0 + static_cast<float> (n), yOf (n - 1) + (yOf (n - 1) - yOf (n - 2)));
        g.setColour (transferColour.withAlpha (editor.getTransPlot() ? 0.5f : 1.0f));
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    for (int which = 0; which < 2; ++which)
    {
        const Handle hd = handle (which);
        if (hd.visible)
            handleStrips[which].drawFrameCentred (g, 0, { plot.getX() + hd.x, plot.getY() + hd.y });
    }
}

void RestHumView::mouseDown (const juce::MouseEvent& e)
{
    if (processor == nullptr)
        return;
    // The first hit wins, so where the handles overlap the high-pass one is taken.
    for (int which = 0; which < 2; ++which)
    {
        const Handle hd = handle (which);
        const juce::Rectangle<int> box (plot.getX() + hd.x - grabHalf, plot.getY() + hd.y - grabHalf, 2 * grabHalf,
                                        2 * grabHalf);
        if (hd.visible && box.contains (e.getPosition()))
        {
            processor->addGestureParam (freqParam (which));
            processor->beginParamGestures();
            dragging = true;
            dragged = which;
            // Remembers where in the handle the press fell, so it does not jump to the pointer:
            // pressed at 103 on a handle at 100, a move to 153 puts it at 150.
            offsetX = e.x - (plot.getX() + hd.x);
            return;
        }
    }
}

void RestHumView::mouseDrag (const juce::MouseEvent& e)
{
    if (!dragging || plot.getWidth() <= 0)
        return;
    // Clamping holds the handle at the plot's edge when the pointer goes beyond it.
    const float n = juce::jlimit (
        0.0f, 1.0f, static_cast<float> (e.x - offsetX - plot.getX()) / static_cast<float> (plot.getWidth()));
    processor->setParamNormEdited (freqParam (dragged), n);
    markForRecomputation();
}

void RestHumView::mouseUp (const juce::MouseEvent&)
{
    // Only a press that hit a handle opened a gesture, so other releases must not end one.
    if (!dragging)
        return;
    dragging = false;
    processor->endParamGestures();
}
