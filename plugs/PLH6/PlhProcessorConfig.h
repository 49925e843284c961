// The hum product's configuration: the family's, with the hum product's own preset-change broadcaster.
#pragma once

#include "framework/TsProductConfig.h"

class PlhPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlhProcessorConfig : public TsProductConfig<PlhPresetChangeMgr>
{
};
