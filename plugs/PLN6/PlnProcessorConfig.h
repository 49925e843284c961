// The noise product's configuration: the family's, with the noise product's own preset-change broadcaster.
#pragma once

#include "framework/TsProductConfig.h"

class PlnPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlnProcessorConfig : public TsProductConfig<PlnPresetChangeMgr>
{
};
