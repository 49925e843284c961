// A single-module product's processor as a host gets it, and optionally its editor (see EditorFixture), with the
// checks of its window of the table and its presets.
#pragma once

#include "dsp/FxUIParam.h"
#include "dsp/TsfxC.h"
#include "framework/TsParameter.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetImport.h"
#include "tests/support/EditorFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

template <typename Processor, typename Editor>
class ProductFixture : public EditorFixture<Processor, Editor>
{
public:
    using Base = EditorFixture<Processor, Editor>;
    using Base::plain;
    using Base::processor;

    /// The host sees records `first` onwards under these names, in order, and no record before them; the
    /// context carries the product's code.
    void expectWindow (const char* const* names, int count, int first, int productCode)
    {
        ASSERT_EQ (processor->getNumParams(), count);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ (processor->getParamName (i), names[i]) << i;
            EXPECT_EQ (processor->getParamRecord (i), processor->getEffectHost()->GetParam (i + first)) << i;
        }
        EXPECT_EQ (processor->getParamRecord (-1), nullptr) << "no host index reaches a record before the window";
        EXPECT_EQ (processor->getParamRecord (157 - first), nullptr);
        const auto* context = static_cast<const TsRestContext*> (processor->getEffectHost()->GetContext());
        EXPECT_EQ (context->productCode, productCode);
    }

    /// The host's bypass is not in the parameter list and inverts the module's switch, host index 0.
    void expectBypassInvertsTheModuleSwitch()
    {
        auto* bypass = processor->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        EXPECT_FALSE (processor->getParameters().contains (bypass));
        bypass->setValueNotifyingHost (1.0f);
        EXPECT_EQ (plain (0), 0.0f);
        bypass->setValueNotifyingHost (0.0f);
        EXPECT_EQ (plain (0), 1.0f);
    }

    /// The descriptor holds these presets, rows of a name and one value to a host parameter, and the first row is
    /// what the parameters start with and return to as defaults.
    template <typename Row, std::size_t numRows>
    void expectFactoryPresets (const Row (&rows)[numRows], const char* const* names)
    {
        const int count = theProductInfo.valueCount;
        ASSERT_EQ (theProductInfo.presetCount, static_cast<int> (numRows));
        EXPECT_EQ (theProductInfo.version(), 609);
        for (std::size_t p = 0; p < numRows; ++p)
        {
            EXPECT_STREQ (theProductInfo.presets[p].name, rows[p].name);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ (theProductInfo.presets[p].values[i], rows[p].values[i]) << rows[p].name << " " << i;
        }
        for (int i = 0; i < count; ++i)
        {
            EXPECT_FLOAT_EQ (plain (i), rows[0].values[i]) << names[i];
            auto* param = processor->getHostParam (i);
            EXPECT_FLOAT_EQ (param->getDefaultValue(), param->normalise (rows[0].values[i])) << names[i];
        }
    }

    /// Records outside the window keep the values of a container of their own.
    void expectRecordsOutsideTheWindowUntouched (int first, int count)
    {
        TsRestC fresh;
        auto context = fresh.NewContext();
        ASSERT_TRUE (fresh.CreateEffect (context));
        for (int r = 0; r < fresh.GetNumParams(); ++r)
        {
            if (r < first || r >= first + count)
            {
                EXPECT_EQ (processor->getEffectHost()->GetParam (r)->GetValue(), fresh.GetParam (r)->GetValue()) << r;
            }
        }
    }
};

inline PresetRecord presetRecord (const char* plug, std::vector<float> values)
{
    return { "Imported", plug, 500, std::move (values) };
}

/// The import row of this product for records of `plug`, applied; none when there is no row or it drops the record.
inline std::optional<PresetRecord> importInto (const TsProductInfo& product, const PresetRecord& source)
{
    const PresetImporter* row = PresetImporterFor (product.importers, product.importerCount, source.plug);
    if (row == nullptr)
        return std::nullopt;
    return row->convert (source);
}

inline std::vector<float> factoryValues (int preset)
{
    const FactoryPreset& p = theProductInfo.presets[preset];
    return { p.values, p.values + theProductInfo.valueCount };
}

/// A press of the first mouse button at `p` of `c`.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto t = juce::Time::getCurrentTime();
    return { source, p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, t, p, t, 1, false };
}

/// Whether there is a screen to open windows and menus on.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/// Presses the control, as the mouse does, and tells whether its popup menu opened as a child of the editor (and
/// so inside the host's window); the menu is dismissed again.
inline bool opensMenuInside (juce::Component& editor, juce::Component& control)
{
    const int before = editor.getNumChildComponents();
    control.mouseDown (mouseAt (control, control.getLocalBounds().getCentre().toFloat()));
    bool inside = false;
    for (int wait = 0; wait < 50 && !inside; ++wait)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        inside = editor.getNumChildComponents() > before;
    }
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    return inside;
}

/// Whether the knob shows its value while it is dragged.
inline bool showsValueWhileDragged (juce::Slider& knob)
{
    knob.mouseDown (mouseAt (knob, { 5.0f, 5.0f }));
    const bool shown = knob.getCurrentPopupDisplay() != nullptr;
    knob.mouseUp (mouseAt (knob, { 5.0f, 5.0f }));
    return shown;
}
