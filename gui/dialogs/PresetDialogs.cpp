// The Save As dialog, which asks for a preset name, and the preset manager window, in which the user renames,
// deletes and reorders a section's user presets. OK hands the result back; Cancel changes nothing.
#include "gui/ModalOwner.h"
#include "gui/dialogs/DialogWindows.h"
#include "gui/dialogs/Dialogs.h"

namespace
{
const juce::Colour panelColour (0xFF323E44);

class SaveAsPresetComponent : public juce::Component, public juce::TextEditor::Listener, public juce::Button::Listener
{
public:
    explicit SaveAsPresetComponent (const std::string& name)
    {
        label.setComponentID ("new label");
        label.setFont (juce::Font (15.0f, juce::Font::plain));
        label.setJustificationType (juce::Justification::centredLeft);
        // Light text: black would hardly show on the dark panel.
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (label);
        field.setComponentID ("presetName");
        field.setMultiLine (false);
        field.setReturnKeyStartsNewLine (false);
        field.setText (juce::String::fromUTF8 (name.c_str()), false);
        field.selectAll();
        field.addListener (this);
        addAndMakeVisible (field);
        cancel.setComponentID ("cancelButton");
        ok.setComponentID ("OK");
        for (auto* b : { &cancel, &ok })
        {
            b->addListener (this);
            addAndMakeVisible (*b);
        }
        label.setBounds (16, 16, 96, 24);
        field.setBounds (120, 16, 272, 24);
        cancel.setBounds (24, 64, 104, 24);
        ok.setBounds (288, 64, 104, 24);
        setSize (408, 104);
    }

    std::string name() const { return field.getText().toStdString(); }
    juce::TextEditor& getField() { return field; }

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override {}
    void visibilityChanged() override
    {
        if (isShowing())
            field.grabKeyboardFocus();
    }
    void textEditorReturnKeyPressed (juce::TextEditor&) override { finish (1); }
    // The field has the focus and keeps Escape from the window: it cancels here, as the close button does.
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { finish (0); }
    void buttonClicked (juce::Button* b) override { finish (b == &ok ? 1 : 0); }

private:
    void finish (int result)
    {
        if (auto* w = getTopLevelComponent())
            w->exitModalState (result);
    }

    juce::Label label { {}, "Preset Name:" };
    juce::TextEditor field;
    juce::TextButton cancel { "Cancel" }, ok { "OK" };
};

void runNameDialog (ModalOwner& modals, const char* title, const std::string& name,
                    std::function<void (const std::string&)> onOk)
{
    auto* content = new SaveAsPresetComponent (name);
    modals.showDialog (std::make_unique<TsDialogWindow> (title, content, false, false),
                       [content, onOk = std::move (onOk)] (int result)
                       {
                           if (result == 1 && onOk)
                               onOk (content->name());
                       });
}

class PresetMgrComponent : public juce::Component, public juce::Button::Listener, private juce::ListBoxModel
{
public:
    PresetMgrComponent (ModalOwner& m, PresetList p) : modals (m), presets (std::move (p))
    {
        list.setModel (this);
        list.setComponentID ("PresetListEditor");
        addAndMakeVisible (list);
        const char* ids[] = { "renameButton", "deleteButton", "upButton", "downButton", "cancelButton", "okButton" };
        for (int i = 0; i < 6; ++i)
        {
            buttons[i].setComponentID (ids[i]);
            buttons[i].addListener (this);
            addAndMakeVisible (buttons[i]);
        }
        list.setBounds (16 + 4, 16 + 4, 320 - 8, 288 - 8);
        const int xs[] = { 16, 96, 176, 256, 16, 256 };
        for (int i = 0; i < 6; ++i)
            buttons[i].setBounds (xs[i], i < 4 ? 320 : 368, 72, 24);
        setSize (352, 408);
    }

    const PresetList& result() const { return presets; }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (panelColour);
        g.setColour (juce::Colour (0xFF808080));
        g.drawRect (juce::Rectangle<int> (16, 16, 320, 288).expanded (1), 1);
    }
    void resized() override {}

    void buttonClicked (juce::Button* b) override
    {
        const int row = list.getSelectedRow();
        const int n = static_cast<int> (presets.size());
        if (b == &buttons[0])
            renameSelected();
        else if (b == &buttons[1])
            deleteSelected();
        else if (b == &buttons[2] && row >= 1 && row < n)
            move (row, row - 1);
        else if (b == &buttons[3] && row >= 0 && row < n - 1)
            move (row, row + 1);
        else if (b == &buttons[4] || b == &buttons[5])
            if (auto* w = getTopLevelComponent())
                w->exitModalState (b == &buttons[5] ? 1 : 0);
    }

private:
    int getNumRows() override { return static_cast<int> (presets.size()); }

    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        if (row < 0 || row >= getNumRows())
            return;
        auto& lf = getLookAndFeel();
        if (selected)
            g.fillAll (lf.findColour (juce::TextEditor::highlightColourId));
        g.setColour (lf.findColour (juce::TextEditor::textColourId));
        g.setFont (juce::Font (static_cast<float> (height) * 0.7f));
        g.drawText (juce::String::fromUTF8 (presets[static_cast<std::size_t> (row)].name.c_str()), 5, 0, width, height,
                    juce::Justification::centredLeft, true);
    }

    void listBoxItemDoubleClicked (int, const juce::MouseEvent&) override { renameSelected(); }
    void deleteKeyPressed (int) override { deleteSelected(); }

    void renameSelected()
    {
        const int row = list.getSelectedRow();
        if (row < 0 || row >= getNumRows())
            return;
        juce::Component::SafePointer<PresetMgrComponent> self (this);
        runNameDialog (modals, "Rename", presets[static_cast<std::size_t> (row)].name,
                       [self, row] (const std::string& name)
                       {
                           if (self == nullptr || row >= self->getNumRows())
                               return;
                           self->presets[static_cast<std::size_t> (row)].name = name;
                           self->list.repaint();
                       });
    }

    void deleteSelected()
    {
        const int row = list.getSelectedRow();
        if (row < 0 || row >= getNumRows())
            return;
        presets.erase (presets.begin() + row);
        list.updateContent();
        if (row >= getNumRows() && getNumRows() > 0)
            list.selectRow (getNumRows() - 1);
        list.repaint();
    }

    void move (int from, int to)
    {
        std::swap (presets[static_cast<std::size_t> (from)], presets[static_cast<std::size_t> (to)]);
        list.selectRow (to);
        list.repaint();
    }

    ModalOwner& modals;
    PresetList presets;
    juce::ListBox list;
    juce::TextButton buttons[6] = { juce::TextButton ("Rename"),  juce::TextButton ("Delete"),
                                    juce::TextButton ("Move Up"), juce::TextButton ("Move Dn"),
                                    juce::TextButton ("Cancel"),  juce::TextButton ("OK") };
};
} // namespace

void runSaveAsDialog (ModalOwner& modals, const std::string& name, std::function<void (const std::string&)> onOk)
{
    runNameDialog (modals, "Save As", name, std::move (onOk));
}

void runPresetMgrWindow (ModalOwner& modals, PresetList presets, std::function<void (PresetList)> onOk)
{
    auto* content = new PresetMgrComponent (modals, std::move (presets));
    auto window = std::make_unique<TsDialogWindow> ("Preset Manager", content, false);
    window->setBackgroundColour (juce::Colours::white);
    modals.showDialog (std::move (window),
                       [content, onOk = std::move (onOk)] (int result)
                       {
                           if (result == 1 && onOk)
                               onOk (content->result());
                       });
}
