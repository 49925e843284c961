// The gate product's configuration: the family's, with the gate product's own preset-change broadcaster.
#pragma once

#include "framework/TsProductConfig.h"

class PlgPresetChangeMgr : public TsPresetChangeMgr
{
};

class PlgProcessorConfig : public TsProductConfig<PlgPresetChangeMgr>
{
};
