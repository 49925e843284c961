/*
 * Polls the gate's level and gain reduction into two holders that the bars read when they paint,
 * and carries threshold edits between a slider and the processor. Slider edits go to the processor
 * first and then to the editor; parameter changes come back through parameterChanged. Gestures
 * bracket a drag.
 */
#include "gui/meters/TsGateMeters.h"

#include "dsp/DataChannel.h"
#include "framework/TsProcessor.h"
#include "gui/TsPanelEditor.h"

namespace
{
const TsMeterSkin levelSkin { Layout::gateLevelMeterImage,
                              false,
                              false,
                              false,
                              Layout::gateLevelCurve,
                              static_cast<int> (std::size (Layout::gateLevelCurve)) };
const TsMeterSkin reductionSkin { Layout::gateReductionMeterImage,
                                  false,
                                  true,
                                  false,
                                  Layout::gateReductionCurve,
                                  static_cast<int> (std::size (Layout::gateReductionCurve)) };

} // namespace

// The bars keep references to the level and reduction holders, which the class therefore declares
// before them. Neither bar gets a peak holder.
TsGateMeters::TsGateMeters (TsPanelEditor& e, int thresholdParam, const TsImageStrip& thumb)
    : owner (e), levelBar (std::make_unique<TsMeterBar> (levelSkin, level, nullptr)),
      reductionBar (std::make_unique<TsMeterBar> (reductionSkin, reduction, nullptr)),
      slider (e.getProcessor(), thresholdParam)
{
    slider.setThumbStrip (&thumb);
    slider.addListener (this);
}

TsGateMeters::~TsGateMeters()
{
    slider.removeListener (this);
}

void TsGateMeters::addTo (juce::Component& parent)
{
    parent.addAndMakeVisible (*levelBar);
    parent.addAndMakeVisible (*reductionBar);
    parent.addAndMakeVisible (slider);
}

void TsGateMeters::setBounds (const Layout::Rect& l, const Layout::Rect& r, const Layout::Rect& s)
{
    levelBar->setBounds (toRect (l));
    reductionBar->setBounds (toRect (r));
    slider.setBounds (toRect (s));
}

void TsGateMeters::poll()
{
    TsProcessor& p = owner.getProcessor();
    if (p.getEffectHost() == nullptr)
        return;
    LevelPair levels, gains;
    p.dispatch (Request::GateLevels, 0, 0, &levels, nullptr);
    // An invalid reading is passed on as well, because that call is what lets the holder fall back
    // to its reset value once its 200 ms have run out.
    level.set (levels.second, levels.valid != 0);
    p.dispatch (Request::GateGains, 0, 0, &gains, nullptr);
    reduction.set (gains.second, gains.valid != 0);
    // takeChanged clears the flag, so unchanged readings cost no repaint.
    if (level.takeChanged())
        levelBar->repaint();
    if (reduction.takeChanged())
        reductionBar->repaint();
}

void TsGateMeters::parameterChanged (int i, float value)
{
    if (i == slider.getParamIndex())
        slider.setValue (value);
}

void TsGateMeters::valueChanged (TsMeterSlider* s)
{
    // The slider's value is already the parameter's, 1 at the top.
    owner.getProcessor().setParamNormEdited (s->getParamIndex(), s->getValue());
    owner.parameterChanged (s->getParamIndex());
}

void TsGateMeters::dragStarted (TsMeterSlider* s)
{
    // A negative index opens no gesture. Otherwise the parameter is added before the gestures
    // begin.
    if (s->getParamIndex() < 0)
        return;
    owner.getProcessor().addGestureParam (s->getParamIndex());
    owner.getProcessor().beginParamGestures();
}

void TsGateMeters::dragEnded (TsMeterSlider*)
{
    owner.getProcessor().endParamGestures();
}
