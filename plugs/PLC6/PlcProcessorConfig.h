// The click product's configuration: the family's, with the click product's own preset-change broadcaster.
#pragma once

#include "framework/TsProductConfig.h"

class PlcPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlcProcessorConfig : public TsProductConfig<PlcPresetChangeMgr>
{
};
