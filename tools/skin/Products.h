// The five products' panels, each described by its editor's own layout tables, the suite first.
#pragma once

#include "Panel.h"

namespace Skin
{
/// The curve points' handles, which the noise view loads by these names.
inline constexpr const char* floorHandleImage = "Tessoric_displayhandle_small_03yellow.png";
inline constexpr const char* scaleHandleImage = "Tessoric_displayhandle_small_07blue.png";

const std::vector<PanelTables>& productPanels();
} // namespace Skin
