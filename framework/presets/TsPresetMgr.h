// The presets of one section, a run of host parameters: its factory and user presets under one index (factory
// first), the current one, and the name shown for it, which ends in "*" while the values match no preset.
// The values themselves and the preset file belong to the TsPluginPresetMgr it is added to. Message thread only.
#pragma once

#include "framework/presets/PresetRecord.h"

#include <cstdio>
#include <optional>

struct FactoryPreset;
struct TsProductInfo;
class TsPluginPresetMgr;

class TsPresetMgr
{
public:
    /// `plugName` is static text; `first` is a host index.
    TsPresetMgr (const char* plugName, int version, const FactoryPreset* table, int factoryCount, int first, int count);

    /// The main section: all of a product's parameters.
    explicit TsPresetMgr (const TsProductInfo&);

    ~TsPresetMgr();

    TsPresetMgr (const TsPresetMgr&) = delete;
    TsPresetMgr& operator= (const TsPresetMgr&) = delete;

    void SetPluginPresetMgr (TsPluginPresetMgr* owner) { pluginPresetMgr = owner; }
    const char* GetPlugName() const { return plugName; }
    int GetFirst() const { return first; }
    int GetCount() const { return count; }
    bool IsMainSection() const;

    // Choosing and applying

    /// -1 when there are no presets at all.
    int ClampIndex (int index) const;
    const PresetRecord* GetPreset (int index) const;
    const float* GetPresetValues (int index) const;
    int GetCurIndex() const { return curIndex; }
    void SelectPreset (int index);
    void NextPreset();
    void PrevPreset();

    /// Sets the section's parameters to the current preset's values, as one undoable edit.
    void PutCurPreset();

    // The shown name and the modified mark

    void SetCurPresetName (const std::string&);
    void ClearCurPresetName() { SetCurPresetName ({}); }
    const std::string& GetCurPresetName() const;
    bool IsModified() const { return modified; }
    void MarkIfInRange (int hostIndex);

    /// Derives name and mark from the values, if one of them has changed since the last time.
    void RecheckModified();

    /// The same, unconditionally.
    void Recheck();

    // The user's presets. What returns a bool writes the preset file and says whether it was written.

    bool CanSaveCurPreset() const;
    bool SaveCurPreset();

    /// A new user preset of the section's values, made current. The name is made fit for the file first (an
    /// empty one adds nothing).
    bool SaveAsUserPreset (const std::string& name);

    /// The name as this section would store it.
    std::string FitName (const std::string& name) const;

    /// Lets the user rename, delete and reorder the user presets; OK stores and saves them.
    void RunPresetMgrWindow();

    void AddUserPreset (PresetRecord, bool makeCurrent);

    /// Gives a record read from a file all of the section's values: what it lacks comes from the first factory
    /// preset. Its name is shortened where the longer count leaves it too little room in the header.
    void CompleteRecord (PresetRecord&) const;

    const PresetList& GetUserList() const { return user; }
    PresetList CopyUserPresets() const { return user; }
    void ReplaceUserPresets (PresetList);
    void ClearUserPresets() { user.clear(); }
    void ClearFactoryPresets() { factory.clear(); }
    int GetNumUserPresets() const { return static_cast<int> (user.size()); }
    int GetNumFactoryPresets() const { return static_cast<int> (factory.size()); }
    std::vector<std::string> GetFactoryPresetNames() const;
    std::vector<std::string> GetUserPresetNames() const;

    /// Writes the user presets in the text format. False when a write failed.
    bool WriteUserPresets (std::FILE*) const;

private:
    int numPresets() const { return GetNumFactoryPresets() + GetNumUserPresets(); }
    std::optional<int> FindMatchingPreset (int start) const;
    bool PresetMatches (const PresetRecord&) const;
    void lowerCurIndexToList();
    void takeValuesFromBank (PresetRecord&) const;

    const char* const plugName;
    const int version;
    const int first, count;
    int curIndex = 0;
    PresetList factory, user;
    TsPluginPresetMgr* pluginPresetMgr = nullptr;
    std::string displayName;
    bool needsRecheck = false;
    bool modified = false;
};
