// A suite processor and its editor in this process, with the preferences, the presets and the skin folder in a
// folder of their own. The message loop is pumped by hand.
#pragma once

#include "framework/TsParameter.h"
#include "plugs/PL6/PlEditor.h"
#include "plugs/PL6/PlProcessor.h"
#include "tests/support/EditorFixture.h"

using SuiteEditorTest = EditorFixture<PlProcessor, PlEditor>;
