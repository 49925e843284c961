// The preset model of one open editor: the A/B banks, of which the active one mirrors the parameters (plain values
// by host index), one undo snapshot for each, and the user's preset file, which all instances of the product share.
// The editor creates it after its sections, adds them (the whole plug-in first) and calls ReloadUserPresets; it
// deletes it before the sections. While it lives it is the processor's edit interface and hears the other
// instances' saves. Message thread only.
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

    // The edit interface: every edit group (a user's edit, a drag, a preset recall) first keeps the active bank
    // as it was for Undo. A value that is not a number is ignored: the parameter keeps its value.

    void beginEdit() override;
    void setParam (int hostIndex, float plainValue, bool quiet) override;
    void endEdit() override { editing = false; }
    bool isEditing() const override { return editing; }

    // Banks. Applying one, Undo and the bypass take no undo snapshot, and tell the host of a changed latency.

    static constexpr int bankA = 0, bankB = 1;

    int GetActiveBank() const { return static_cast<int> (activeBank); }
    PresetRecord& GetBank() { return banks[activeBank]; }
    const PresetRecord& GetBank() const { return banks[activeBank]; }
    const std::string& GetBankName() const { return banks[activeBank].name; }
    const PresetRecord& GetUndo() const { return undo[activeBank]; }
    void SelectBankA();
    void SelectBankB();
    void ToggleBank();
    void CopyBank();
    void Undo();
    void SnapshotBanks() { undo = banks; }
    void PutCurBank();
    void SetBypass (bool bypass);
    void SetParam (int hostIndex, float plainValue);

    /// Has the processor tell the host when the delay has changed.
    void reportLatency();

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

    const std::string& getPresetsFile() const { return presetsFile; }

    /// Writes all user presets beside the file and then puts them in its place. A failure is logged and shown to
    /// the user, and leaves the file as it was. The first time the user's own file is replaced after it could not
    /// be read to its end, a copy of it is kept beside it.
    bool WritePresetFile (const std::string& path);

    /// Adds the file's presets, converted where the import table says so, to the user lists of their sections.
    /// False unless it was read to its end; the presets before an error are kept.
    bool ReadPresetFile (const std::string& path);

    /// Writes the user's file and, when it was written, has the other instances reload it.
    bool SaveUserPresets();

    /// The menu's Import and Export.
    bool ImportPresetFile (const std::string& path);
    bool ExportPresetFile (const std::string& path) { return WritePresetFile (path); }

    void ReloadUserPresets();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    TsPresetMgr& mainSection() const { return *sections.front(); }
    void applyBank();
    bool keepCopyOfUnreadFile();

    EditorIFace& editor;
    TsProcessor& processor;
    std::vector<TsPresetMgr*> sections;
    std::string presetsFile;
    std::size_t activeBank = bankA;
    std::array<PresetRecord, 2> banks, undo;
    bool editing = false;
    bool suppressOwnChange = false;
    bool userFileUnread = false; // the user's file holds what the lists may lack
};
