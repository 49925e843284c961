// PL Hum 6 tells the host of every change of its delay that its editor or the host makes: presets, A/B, Undo,
// BYPASS and the host's bypass.
#include "plugs/PLH6/PlhEditor.h"
#include "plugs/PLH6/PlhProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/LatencyReports.h"

namespace
{
using HumLatency = ProductFixture<PlhProcessor, PlhEditor>;
} // namespace

TEST_F (HumLatency, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    prepare (48000.0, 2);
    auto& editor = open();
    latency_reports::checkLatencyReports (*processor, editor, [] { pump(); });
}
