// Opens each of the dialogs. All return at once; `onOk` is not called after Cancel, nor once the owner is gone.
#pragma once

#include "framework/EditorIFace.h"

class ModalOwner;

void runSaveAsDialog (ModalOwner&, const std::string& name, std::function<void (const std::string&)> onOk);
void runPresetMgrWindow (ModalOwner&, PresetList, std::function<void (PresetList)> onOk);
void runPreferencesDialog (ModalOwner&, PrefRows, std::function<void (const PrefRows&)> onOk);
void runAboutDialog (ModalOwner&, const TsProcessor&);

/// The message behind EditorIFace::showFailure.
void runFailureMessage (ModalOwner&, const std::string& message);
