// The preferences dialog: one labelled row for each preference the processor offers (gui/dialogs/Dialogs.h),
// with OK and Cancel. OK hands the rows back with the values chosen; nothing is stored here.
#include "gui/ModalOwner.h"
#include "gui/dialogs/DialogWindows.h"
#include "gui/dialogs/Dialogs.h"

namespace
{
const juce::Colour panelColour (0xff323e44);
constexpr int panelWidth = 400;

class TsPrefsComponent : public juce::Component, public juce::Button::Listener
{
public:
    TsPrefsComponent (PrefRows r) : rows (std::move (r))
    {
        juce::Array<juce::PropertyComponent*> props;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const PrefRow& row = rows[i];
            values.push_back (std::make_unique<juce::Value> (juce::var (row.value)));
            if (row.kind == PrefRow::Kind::OnOff)
            {
                props.add (new juce::BooleanPropertyComponent (*values.back(), row.label, {}));
                continue;
            }
            juce::StringArray texts;
            juce::Array<juce::var> vals;
            for (std::size_t k = 0; k < row.texts.size() && k < row.values.size(); ++k)
            {
                texts.add (juce::String::fromUTF8 (row.texts[k].c_str()));
                vals.add (row.values[k]);
            }
            props.add (new juce::ChoicePropertyComponent (*values.back(), row.label, texts, vals));
        }
        panel.addProperties (props);
        addAndMakeVisible (panel);
        ok.setComponentID ("okButton");
        cancel.setComponentID ("cancelButton");
        addAndMakeVisible (ok);
        addAndMakeVisible (cancel);
        ok.addListener (this);
        cancel.addListener (this);

        const int h = panel.getTotalContentHeight();
        panel.setBounds (0, 1, panelWidth, h);
        ok.setBounds (296, h + 12, 80, 24);
        cancel.setBounds (24, h + 12, 80, 24);
        setSize (panelWidth, h + 48);
    }

    /// The rows with the values chosen.
    PrefRows result() const
    {
        PrefRows out = rows;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            const juce::var v = values[i]->getValue();
            out[i].value = out[i].kind == PrefRow::Kind::OnOff ? (static_cast<bool> (v) ? 1 : 0) : static_cast<int> (v);
        }
        return out;
    }

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override {}

    void buttonClicked (juce::Button* b) override
    {
        if (auto* w = getTopLevelComponent())
            w->exitModalState (b == &ok ? 1 : 0);
    }

private:
    PrefRows rows;
    std::vector<std::unique_ptr<juce::Value>> values;
    juce::PropertyPanel panel;
    juce::TextButton ok { "OK" }, cancel { "Cancel" };
};
} // namespace

void runPreferencesDialog (ModalOwner& modals, PrefRows rows, std::function<void (const PrefRows&)> onOk)
{
    auto* content = new TsPrefsComponent (std::move (rows));
    auto window = std::make_unique<TsDialogWindow> ("Preferences", content, false);
    modals.showDialog (std::move (window),
                       [content, onOk = std::move (onOk)] (int result)
                       {
                           if (result == 1 && onOk)
                               onOk (content->result());
                       });
}

void runFailureMessage (ModalOwner& modals, const std::string& message)
{
    modals.showMessage ("Purlane", juce::String::fromUTF8 (message.c_str()));
}
