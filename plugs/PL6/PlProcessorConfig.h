// The suite's configuration: the family's, with the suite's own preset-change broadcaster.
#pragma once

#include "framework/TsProductConfig.h"

class PlsPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlProcessorConfig : public TsProductConfig<PlsPresetChangeMgr>
{
};
