/*
 * Keeps two banks of parameter values for an open editor, each with one undo snapshot, and moves
 * the user presets between the preset file and the sections. Edits reported by the processor land
 * in the active bank, and switching banks or undoing sends a whole bank back through the editor to
 * the host. Presets read from a file are converted where an import row matches, then handed to the
 * section with their plug name. A save tells the other instances through the shared broadcaster,
 * and they reload the file.
 */
#include "framework/presets/TsPluginPresetMgr.h"

#include "framework/TsPaths.h"
#include "framework/TsProcessor.h"
#include "framework/TsProductInfo.h"
#include "framework/presets/PresetFile.h"
#include "framework/presets/PresetImport.h"
#include "framework/presets/PresetText.h"
#include "platform/Files.h"
#include "platform/TsLog.h"

#include <cmath>

namespace
{
constexpr const char* logTag = "TsPresetMgr";

PresetRecord factoryBank (const TsProductInfo& product)
{
    PresetRecord bank = PresetRecordCreate (product.hasFactoryPresets() ? product.presets[0].name : "", product.name,
                                            product.version(), product.valueCount);
    if (product.hasFactoryPresets())
        PresetRecordSetValues (product.presets[0].values, bank);
    return bank;
}
} // namespace

TsPluginPresetMgr::TsPluginPresetMgr (EditorIFace& editor)
    : editor (editor), processor (editor.getProcessor()),
      presetsFile (::getPresetsFile (TsProcessor::getProductInfo().name).getFullPathName().toStdString())
{
    // Both banks start as factory preset 0, or as zeros without factory presets; values beyond the
    // processor's parameter count keep that default in bank A.
    banks[bankA] = banks[bankB] = factoryBank (getProductInfo());

    // Bank A holds what the plug-in plays, so that an Undo before the first edit changes nothing.
    PresetRecord& current = banks[bankA];
    for (int i = 0; i < std::min (current.numparam(), processor.getNumParams()); ++i)
        current.values[std::size_t (i)] = processor.getParamPlain (i);
    SnapshotBanks();

    if (TsPresetChangeMgr* broadcaster = processor.getPresetChangeMgr())
        broadcaster->addChangeListener (this);
    // Edits are accepted from here on, when the banks already hold their values.
    processor.setParamEditIFace (this);
}

TsPluginPresetMgr::~TsPluginPresetMgr()
{
    if (TsPresetChangeMgr* broadcaster = processor.getPresetChangeMgr())
        broadcaster->removeChangeListener (this);
    // Another object may have registered itself since; its registration is left alone.
    if (processor.getParamEditIFace() == this)
        processor.setParamEditIFace (nullptr);
}

const TsProductInfo& TsPluginPresetMgr::getProductInfo() const
{
    return TsProcessor::getProductInfo();
}

// The edit interface

void TsPluginPresetMgr::beginEdit()
{
    editing = true;
    // One snapshot for the whole edit, taken before its first value changes, so that a single Undo
    // takes back all of it.
    undo[activeBank] = banks[activeBank];
}

void TsPluginPresetMgr::setParam (int hostIndex, float plainValue, bool quiet)
{
    PresetRecord& bank = GetBank();
    // Not a number differs from every value, itself included, so the comparison below would count
    // it as a change at each call.
    if (hostIndex < 0 || hostIndex >= bank.numparam() || std::isnan (plainValue))
        return;
    float& value = bank.values[std::size_t (hostIndex)];
    if (value != plainValue)
    {
        value = plainValue;
        for (TsPresetMgr* section : sections)
            section->MarkIfInRange (hostIndex);
    }
    // A quiet edit has still updated the bank above; just the call to the host is left out.
    if (!quiet)
        editor.setParamPlainNotifyingHost (hostIndex, plainValue);
}

// Banks

void TsPluginPresetMgr::SelectBankA()
{
    // Selecting the bank already in play does nothing, so its values are not sent to the host
    // again.
    if (activeBank == bankB)
    {
        activeBank = bankA;
        PutCurBank();
    }
}

void TsPluginPresetMgr::SelectBankB()
{
    if (activeBank == bankA)
    {
        activeBank = bankB;
        PutCurBank();
    }
}

void TsPluginPresetMgr::ToggleBank()
{
    activeBank = activeBank == bankA ? bankB : bankA;
    PutCurBank();
}

void TsPluginPresetMgr::CopyBank()
{
    banks[activeBank == bankA ? bankB : bankA] = banks[activeBank];
}

void TsPluginPresetMgr::Undo()
{
    TS_LOG_INFO (logTag, "Undo");
    // Swapping makes a second Undo a redo: with 0.5 in the bank and 0.2 in the snapshot, the first
    // call plays 0.2 and the next 0.5 again.
    std::swap (banks[activeBank], undo[activeBank]);
    PutCurBank();
}

void TsPluginPresetMgr::PutCurBank()
{
    const PresetRecord& bank = GetBank();
    for (int i = 0; i < bank.numparam(); ++i)
        editor.setParamPlainNotifyingHost (i, bank.values[std::size_t (i)]);
    // Reported once, after the last value is set, and not for each parameter.
    reportLatency();
    RecheckAllSections();
    editor.presetApplied (true);
}

void TsPluginPresetMgr::SetBypass (bool bypass)
{
    const int index = getProductInfo().bypassIndex;
    if (index < 0)
        return;
    // The parameter is a master switch, so its sense is inverted: bypass on writes 0, bypass off
    // writes 1.
    editor.setParamPlainNotifyingHost (index, bypass ? 0.0f : 1.0f);
    reportLatency();
}

void TsPluginPresetMgr::SetParam (int hostIndex, float plainValue)
{
    editor.setParamPlainNotifyingHost (hostIndex, plainValue);
}

void TsPluginPresetMgr::reportLatency()
{
    processor.UpdateLatency();
}

// Sections

void TsPluginPresetMgr::AddSection (TsPresetMgr* section)
{
    // The pointer is kept but not deleted by the destructor, so the section must live as long as
    // it can be reached from here. The order of adding matters: the first is section 0, whose
    // preset name ClearModuleSectionNames leaves alone.
    sections.push_back (section);
    section->SetPluginPresetMgr (this);
}

TsPresetMgr* TsPluginPresetMgr::GetSection (int index) const
{
    return index >= 0 && index < GetNumSections() ? sections[std::size_t (index)] : nullptr;
}

void TsPluginPresetMgr::RecheckSections()
{
    for (TsPresetMgr* section : sections)
        section->RecheckModified();
}

void TsPluginPresetMgr::ClearModuleSectionNames()
{
    for (std::size_t i = 1; i < sections.size(); ++i)
        sections[i]->ClearCurPresetName();
}

void TsPluginPresetMgr::RecheckAllSections()
{
    ClearModuleSectionNames();
    for (TsPresetMgr* section : sections)
        section->Recheck();
}

// Files

bool TsPluginPresetMgr::keepCopyOfUnreadFile()
{
    // With no file there is nothing to lose, and the save may go on.
    if (!FileExists (presetsFile))
        return true;
    const std::string copy = FileKeepCopy (presetsFile);
    if (copy.empty())
        return false;
    TS_LOG_ERROR (logTag, "kept the preset file %s as %s", presetsFile.c_str(), copy.c_str());
    return true;
}

bool TsPluginPresetMgr::WritePresetFile (const std::string& path)
{
    // Just the user's own preset file needs the copy; writing to another path leaves
    // userFileUnread as it is.
    const bool userFile = path == presetsFile;
    if (userFile && userFileUnread && !keepCopyOfUnreadFile())
    {
        TS_LOG_ERROR (logTag, "error keeping a copy of the preset file %s; it is not replaced", path.c_str());
        editor.showFailure ("The presets were not saved, because no copy of the earlier file \"" + path +
                            "\" could be kept beside it.");
        return false;
    }

    // The result is not looked at here: without the folder the write below fails and is reported.
    juce::File (juce::String::fromUTF8 (path.c_str())).getParentDirectory().createDirectory();
    const bool written = FileWriteReplacing (path,
                                             [this] (std::FILE* file)
                                             {
                                                 for (const TsPresetMgr* section : sections)
                                                     if (!section->WriteUserPresets (file))
                                                         return false;
                                                 return true;
                                             });
    if (!written)
    {
        TS_LOG_ERROR (logTag, "error writing preset file %s", path.c_str());
        editor.showFailure ("The presets could not be saved to \"" + path + "\".");
        return false;
    }
    // The file now holds what the sections hold, so later saves need no copy of it.
    if (userFile)
        userFileUnread = false;
    return true;
}

bool TsPluginPresetMgr::SaveUserPresets()
{
    if (!WritePresetFile (presetsFile))
        return false;
    if (TsPresetChangeMgr* broadcaster = processor.getPresetChangeMgr())
    {
        // The message comes back to this instance as well, later and asynchronously. The flag
        // makes that callback skip a reload of what was just written; it is set only when there is
        // a broadcaster, or it would have no message to wait for.
        suppressOwnChange = true;
        broadcaster->sendChangeMessage();
    }
    return true;
}

bool TsPluginPresetMgr::ReadPresetFile (const std::string& path)
{
    PresetList presets;
    bool complete = false;
    if (FileHandle file = FileOpen (path, "r"))
    {
        std::string error;
        complete = PresetTextRead (file.get(), presets, error);
        if (!complete)
            TS_LOG_ERROR (logTag, "error reading preset file %s:\n%s", path.c_str(), error.c_str());
    }

    const TsProductInfo& product = getProductInfo();
    for (PresetRecord& preset : presets)
    {
        const PresetImporter* row = PresetImporterFor (product.importers, product.importerCount, preset.plug);
        // A preset without an import row keeps its plug name and can still match a section below.
        if (row == nullptr)
            continue;
        if (std::optional<PresetRecord> converted = row->convert (preset))
        {
            preset = std::move (*converted);
            // The new plug name, version and count change the header's length: a plug name 4 bytes
            // longer leaves 4 bytes less for the preset's name.
            preset.name = PresetNameFit (preset.name, preset.plug, preset.version, preset.numparam());
        }
    }

    for (PresetRecord& preset : presets)
        for (TsPresetMgr* section : sections)
            if (preset.plug == section->GetPlugName())
            {
                section->CompleteRecord (preset);
                // The record is completed before it is moved away, and the break keeps the emptied
                // record from being compared with further sections.
                section->AddUserPreset (std::move (preset), false);
                break;
            }

    // Done after a partial read too, since the presets before the error have been added.
    RecheckAllSections();
    return complete;
}

bool TsPluginPresetMgr::ImportPresetFile (const std::string& path)
{
    const bool complete = ReadPresetFile (path);
    // Saving comes first in the condition, so that presets from a file that broke off are stored
    // as well; the result is true only when both steps succeeded.
    return SaveUserPresets() && complete;
}

void TsPluginPresetMgr::ReloadUserPresets()
{
    // Emptied before the read, so that the file's presets do not join those already in memory.
    for (TsPresetMgr* section : sections)
        section->ClearUserPresets();
    const bool complete = ReadPresetFile (presetsFile);
    // A missing file is not an unread one. The flag marks a file that exists but was not read to
    // its end, which the next save must copy before replacing it.
    userFileUnread = !complete && FileExists (presetsFile);
}

void TsPluginPresetMgr::changeListenerCallback (juce::ChangeBroadcaster*)
{
    TS_LOG_DEBUG (logTag, "changeListenerCallback");
    if (suppressOwnChange)
    {
        suppressOwnChange = false;
        return;
    }
    ReloadUserPresets();
}
