// The preset model of one open editor: the A/B banks, of which the active one mirrors the parameters (plain values
// by host index), one undo snapshot for each, and the user's preset file, which all instances share.
// The editor creates it after its sections, adds them (the whole plug-in first), calls ReloadUserPresets, and
// SnapshotBanks once the bank has the processor's values; it deletes it before the sections. Message thread only.
#pragma once

#include "framework/EditorIFace.h"
#include "framework/presets/ParamEditIFace.h"
#include "framework/presets/TsPresetMgr.h"

#include <juce_events/juce_events.h>

#include <array>

class TsPluginPresetMgr final : public juce::ChangeListener, public ParamEditIFace
{
public:
    explicit TsPluginPresetMgr (EditorIFace&);
    ~TsPluginPresetMgr() override;

    EditorIFace& getEditor() const { return editor; }
    TsProcessor& getProcessor() const { return processor; }
    const TsProductInfo& getProductInfo() const;

    void beginEdit() override;
    void setParam (int hostIndex, float plainValue, bool quiet) override;
    void endEdit() override { editing = false; }
    bool isEditing() const override { return editing; }

    // Banks

    static constexpr int bankA = 0, bankB = 1;

    int GetActiveBank() const { return static_cast<int> (activeBank); }
    PresetRecord& GetBank() { return banks[activeBank]; }
    const std::string& GetBankName() const { return banks[activeBank].name; }
    void SelectBankA();
    void SelectBankB();
    void ToggleBank();
    void CopyBank();
    void Undo();
    void SnapshotBanks() { undo = banks; }
    void PutCurBank();
    void SetBypass (bool bypass);
    void SetParam (int hostIndex, float plainValue);

    // Sections

    void AddSection (TsPresetMgr*);
    TsPresetMgr* GetSection (int index) const;
    int GetNumSections() const { return static_cast<int> (sections.size()); }
    bool hasModuleSections() const { return sections.size() > 1; }
    bool isMainSection (const TsPresetMgr* section) const { return section == GetSection (0); }
    void RecheckSections();
    void RecheckAllSections();
    void ClearModuleSectionNames();

    // The main section's presets

    bool isModified() const { return mainSection().IsModified(); }
    bool canSaveCurPreset() const { return mainSection().CanSaveCurPreset(); }
    bool SaveCurPreset() { return mainSection().SaveCurPreset(); }
    bool SaveBankAs (const std::string& name) { return mainSection().SaveAsUserPreset (name); }
    void NextPreset() { mainSection().NextPreset(); }
    void PrevPreset() { mainSection().PrevPreset(); }
    void SelectPreset (int index) { mainSection().SelectPreset (index); }
    std::vector<std::string> GetUserPresetNames() const { return mainSection().GetUserPresetNames(); }
    std::vector<std::string> GetFactoryPresetNames() const { return mainSection().GetFactoryPresetNames(); }

    // Files, by UTF-8 path

    /// Writes all user presets. A failure is logged and shown to the user, and leaves an existing file as it was.
    bool WritePresetFile (const std::string& path);

    /// Adds the file's presets to the user lists. False unless it was read to its end.
    bool ReadPresetFile (const std::string& path);

    /// Writes the user's file and has the other instances reload it.
    bool SaveUserPresets();

    void ReloadUserPresets();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    TsPresetMgr& mainSection() const { return *sections.front(); }

    EditorIFace& editor;
    TsProcessor& processor;
    std::vector<TsPresetMgr*> sections;
    std::size_t activeBank = bankA;
    std::array<PresetRecord, 2> banks, undo;
    bool editing = false;
};
