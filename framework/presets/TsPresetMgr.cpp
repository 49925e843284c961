/*
 * Chooses, applies, recognises and saves the presets of one section. Choosing moves the current
 * index and sends that preset's values to the plug-in's manager as one edit group; the other way
 * round, a changed value only sets a flag, and a later recheck compares the active bank with the
 * lists to find the name and the modified mark. Saving copies the section's slice of the bank into
 * a user record and has the manager write the shared file. Until a manager is set, nothing can be
 * applied, matched or saved.
 */
#include "framework/presets/TsPresetMgr.h"

#include "dsp/FxUIParam.h"
#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetText.h"
#include "framework/presets/TsPluginPresetMgr.h"
#include "platform/TsLog.h"

#include <cmath>

namespace
{
constexpr const char* logTag = "TsPresetMgr";
// Half a thousandth of a parameter's range still counts as equal, two thousandths do not.
constexpr float matchTolerance = 0.001f; // normalised
constexpr std::size_t maxShownName = 255;

std::size_t at (int index)
{
    return static_cast<std::size_t> (index);
}

/// How a section shows a change of the preset `name`.
std::string modifiedName (const std::string& name)
{
    // The cut comes after the star is added, so a name of 254 characters still shows it.
    return (name + "*").substr (0, maxShownName);
}
} // namespace

TsPresetMgr::TsPresetMgr (const char* plugName, int version, const FactoryPreset* table, int factoryCount, int first,
                          int count)
    : plugName (plugName), version (version), first (first), count (count)
{
    for (int i = 0; i < factoryCount; ++i)
    {
        factory.push_back (PresetRecordCreate (table[i].name, plugName, version, count));
        PresetRecordSetValues (table[i].values, factory.back());
    }
}

TsPresetMgr::TsPresetMgr (const TsProductInfo& product)
    : TsPresetMgr (product.name, product.version(), product.presets, product.presetCount, 0, product.valueCount)
{
}

TsPresetMgr::~TsPresetMgr()
{
    TS_LOG_INFO (logTag, "~TsPresetMgr");
}

// False until a manager is set, so code that has seen true here may use pluginPresetMgr without a
// check of its own.
bool TsPresetMgr::IsMainSection() const
{
    return pluginPresetMgr != nullptr && pluginPresetMgr->isMainSection (this);
}

// Choosing and applying

int TsPresetMgr::ClampIndex (int index) const
{
    // With 10 factory and 3 user presets, 20 becomes 12 and -4 becomes 0.
    return index < 0 ? 0 : std::min (index, numPresets() - 1);
}

// The pointer leads into the section's own lists, so it must not be kept across a change of them.
const PresetRecord* TsPresetMgr::GetPreset (int index) const
{
    const int i = ClampIndex (index);
    if (i >= 0 && i < GetNumFactoryPresets())
        return &factory[at (i)];
    // User presets follow the factory ones: with 10 factory presets, index 12 is user[2].
    if (i >= GetNumFactoryPresets() && i - GetNumFactoryPresets() < GetNumUserPresets())
        return &user[at (i - GetNumFactoryPresets())];
    // Reached only when both lists are empty, so callers must be ready for null.
    return factory.empty() ? nullptr : &factory.front();
}

const float* TsPresetMgr::GetPresetValues (int index) const
{
    const PresetRecord* preset = GetPreset (index);
    return preset != nullptr ? preset->values.data() : nullptr;
}

void TsPresetMgr::SelectPreset (int index)
{
    curIndex = ClampIndex (index);
    PutCurPreset();
}

void TsPresetMgr::NextPreset()
{
    // Wraps round: with 13 presets, 12 is followed by 0, and PrevPreset goes from 0 back to 12.
    curIndex = curIndex + 1 >= numPresets() ? 0 : curIndex + 1;
    PutCurPreset();
}

void TsPresetMgr::PrevPreset()
{
    curIndex = curIndex - 1 < 0 ? numPresets() - 1 : curIndex - 1;
    PutCurPreset();
}

void TsPresetMgr::PutCurPreset()
{
    const PresetRecord* preset = GetPreset (curIndex);
    if (preset == nullptr)
        return;
    const PresetRecord applied = *preset; // the lists may change while the values go out
    TS_LOG_INFO (logTag, "PutCurPreset %d (%s)", curIndex, applied.name.c_str());

    if (pluginPresetMgr != nullptr)
    {
        // beginEdit keeps the bank for Undo, so it has to come before the first value; the latency
        // is reported once, after the last.
        pluginPresetMgr->beginEdit();
        for (int k = 0; k < count && k < applied.numparam(); ++k)
            pluginPresetMgr->setParam (first + k, applied.values[at (k)], false);
        pluginPresetMgr->endEdit();
        pluginPresetMgr->reportLatency();
    }

    SetCurPresetName (applied.name);
    modified = false;
    // The values just sent may have marked this section. With the mark cleared, the next
    // RecheckModified returns at once and the chosen name stands.
    needsRecheck = false;

    if (pluginPresetMgr != nullptr)
    {
        // The whole-plug-in preset also moved the modules' parameters, so their names and marks
        // have to be derived again.
        if (IsMainSection() && pluginPresetMgr->hasModuleSections())
            pluginPresetMgr->RecheckAllSections();
        pluginPresetMgr->getEditor().presetApplied (IsMainSection());
    }
}

// The shown name and the modified mark

void TsPresetMgr::SetCurPresetName (const std::string& name)
{
    displayName = name;
    // The main section's name is kept in the active bank as well, so that it changes with the
    // bank; GetCurPresetName reads it from there.
    if (IsMainSection())
        pluginPresetMgr->GetBank().name = name;
}

const std::string& TsPresetMgr::GetCurPresetName() const
{
    return IsMainSection() ? pluginPresetMgr->GetBankName() : displayName;
}

void TsPresetMgr::MarkIfInRange (int hostIndex)
{
    // The end is exclusive: first 20 and count 5 take host indices 20 to 24.
    if (hostIndex >= first && hostIndex < first + count)
        needsRecheck = true;
}

void TsPresetMgr::RecheckModified()
{
    if (!needsRecheck)
        return;
    needsRecheck = false;

    // The search starts at the current preset so that, among presets with equal values, the
    // current one stays chosen. If only presets before it match, the second search, from 0, finds
    // them: with index 4 current and the values of preset 2, the first finds nothing and the
    // second gives 2.
    std::optional<int> match = FindMatchingPreset (curIndex);
    if (!match)
        match = FindMatchingPreset (0);
    if (match)
    {
        modified = false;
        curIndex = *match;
        SetCurPresetName (GetPreset (curIndex)->name);
        return;
    }

    modified = true;
    // A section whose name a whole-plug-in recall cleared keeps it empty: it is a change of no preset of its own,
    // and an empty name offers no Save that could write those values over the preset it last showed.
    const std::string base = IsMainSection() ? pluginPresetMgr->GetBankName() : displayName;
    // The star is added once: "Lead" becomes "Lead*" and stays so on further changes. curIndex is
    // left alone, so the preset that was changed can still be saved over.
    if (!base.empty() && base.back() != '*')
        SetCurPresetName (modifiedName (base));
}

void TsPresetMgr::Recheck()
{
    // The lists may have shrunk or been filled since the index was set.
    curIndex = ClampIndex (curIndex);
    needsRecheck = true;
    RecheckModified();
}

std::optional<int> TsPresetMgr::FindMatchingPreset (int start) const
{
    if (pluginPresetMgr == nullptr)
        return std::nullopt;
    const int factoryCount = GetNumFactoryPresets();
    for (int i = std::max (start, 0); i < factoryCount; ++i)
        if (PresetMatches (factory[at (i)]))
            return i;
    // `start` counts through both lists: with 10 factory presets, 12 starts at user[2], and 3
    // starts at user[0] after the factory presets from 3 on.
    for (int j = std::max (0, start - factoryCount); j < GetNumUserPresets(); ++j)
        if (PresetMatches (user[at (j)]))
            return factoryCount + j;
    return std::nullopt;
}

bool TsPresetMgr::PresetMatches (const PresetRecord& preset) const
{
    const PresetRecord& bank = pluginPresetMgr->GetBank();
    TsProcessor& processor = pluginPresetMgr->getProcessor();
    for (int k = 0; k < count; ++k)
    {
        const int i = first + k;
        // A record or bank too short for the section never matches, and is not read past its end.
        if (k >= preset.numparam() || i >= bank.numparam())
            return false;
        const FxUIParam* record = processor.getParamRecord (i);
        const float ours = bank.values[at (i)], theirs = preset.values[at (k)];
        // Compared on the normalised scale, so that one tolerance suits parameters of different
        // ranges; without a parameter record the plain values are compared.
        const float difference =
            record != nullptr ? record->Normalise (ours) - record->Normalise (theirs) : ours - theirs;
        // Written as a negated "within tolerance" so that a difference that is not a number counts
        // as no match.
        if (!(std::fabs (difference) <= matchTolerance))
            return false;
    }
    return true;
}

// The user's presets

bool TsPresetMgr::CanSaveCurPreset() const
{
    // Factory presets are never saved over, nor is anything while the shown name has been cleared.
    if (curIndex < GetNumFactoryPresets() || curIndex >= numPresets() || displayName.empty())
        return false;
    // Only over the user preset that is shown, as it is or as its change: a bank switch can leave the index at the
    // user preset the other bank made current while this bank shows a change of another.
    const std::string& shown = GetCurPresetName();
    const std::string& name = GetPreset (curIndex)->name;
    return shown == name || shown == modifiedName (name);
}

bool TsPresetMgr::SaveCurPreset()
{
    if (!CanSaveCurPreset() || pluginPresetMgr == nullptr)
        return false;

    PresetRecord& current = user[at (curIndex - GetNumFactoryPresets())];
    // takeValuesFromBank writes by index and does not grow the record, so a short one must be
    // lengthened first.
    if (current.numparam() < count)
        current.values.resize (at (count));
    takeValuesFromBank (current);

    modified = false;
    SetCurPresetName (current.name);
    needsRecheck = false;
    // False means the file was not written; the preset in the list has its new values all the
    // same.
    return pluginPresetMgr->SaveUserPresets();
}

// `preset` must already hold `count` values. Bank values are found by host index, preset values
// from 0: with first 20, bank value 22 goes to preset value 2.
void TsPresetMgr::takeValuesFromBank (PresetRecord& preset) const
{
    const PresetRecord& bank = pluginPresetMgr->GetBank();
    for (int k = 0; k < count && first + k < bank.numparam(); ++k)
        preset.values[at (k)] = bank.values[at (first + k)];
}

std::string TsPresetMgr::FitName (const std::string& name) const
{
    return PresetNameFit (name, plugName, version, count);
}

bool TsPresetMgr::SaveAsUserPreset (const std::string& name)
{
    const std::string fit = FitName (name);
    if (fit.empty() || pluginPresetMgr == nullptr)
        return false;

    PresetRecord preset = PresetRecordCreate (fit, plugName, version, count);
    takeValuesFromBank (preset);
    // Always appended, so saving under a name already in the list gives a second preset of that
    // name.
    AddUserPreset (std::move (preset), true);
    return pluginPresetMgr->SaveUserPresets();
}

void TsPresetMgr::RunPresetMgrWindow()
{
    if (pluginPresetMgr == nullptr)
        return;
    // The window works on a copy, so the list stays as it is until the callback brings the edited
    // one. The callback uses this section, which must still exist then.
    pluginPresetMgr->getEditor().runPresetMgrWindow (CopyUserPresets(),
                                                     [this] (PresetList edited)
                                                     {
                                                         for (PresetRecord& preset : edited)
                                                             preset.name = FitName (preset.name);
                                                         ReplaceUserPresets (std::move (edited));
                                                         pluginPresetMgr->SaveUserPresets();
                                                         // After reordering, deleting or renaming, the old
                                                         // index may mean another preset, so the current one
                                                         // is found again by its values.
                                                         Recheck();
                                                     });
}

void TsPresetMgr::AddUserPreset (PresetRecord preset, bool makeCurrent)
{
    user.push_back (std::move (preset));
    if (makeCurrent)
    {
        // The new preset is last in the user list and so has the highest index of all.
        curIndex = numPresets() - 1;
        SetCurPresetName (user.back().name);
        modified = false;
    }
}

void TsPresetMgr::CompleteRecord (PresetRecord& preset) const
{
    const std::size_t have = preset.values.size();
    if (have >= at (count))
        return;
    preset.values.resize (at (count));
    // A record with 3 values in a section of 5 keeps its own three and gets values 3 and 4 from
    // the first factory preset, or 0 if there is none. Longer records are left as they are.
    for (std::size_t k = have; k < at (count); ++k)
        preset.values[k] = factory.empty() ? 0.0f : factory.front().values[k];
    // The longer count takes room from the name in the record's header line, which must still read back.
    preset.name = PresetNameFit (preset.name, preset.plug, preset.version, preset.numparam());
}

void TsPresetMgr::ReplaceUserPresets (PresetList presets)
{
    user = std::move (presets);
    lowerCurIndexToList();
}

void TsPresetMgr::lowerCurIndexToList()
{
    // Only lowers: when 13 presets become 11, index 12 becomes 10, and with none left it becomes
    // -1. The shown name and mark wait for the next recheck.
    curIndex = std::min (curIndex, numPresets() - 1);
}

std::vector<std::string> TsPresetMgr::GetFactoryPresetNames() const
{
    std::vector<std::string> names;
    for (const PresetRecord& preset : factory)
        names.push_back (preset.name);
    return names;
}

std::vector<std::string> TsPresetMgr::GetUserPresetNames() const
{
    std::vector<std::string> names;
    for (const PresetRecord& preset : user)
        names.push_back (preset.name);
    return names;
}

// Stops at the first failed write, so after false the file may hold only some of the presets.
bool TsPresetMgr::WriteUserPresets (std::FILE* file) const
{
    for (const PresetRecord& preset : user)
        if (!PresetTextWrite (file, preset))
            return false;
    return true;
}
