// PL Gate 6 tells the host of every change of its delay that its editor or the host makes: presets, A/B, Undo,
// BYPASS and the host's bypass.
#include "plugs/PLG6/PlgEditor.h"
#include "plugs/PLG6/PlgProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/LatencyReports.h"

namespace
{
using GateLatency = ProductFixture<PlgProcessor, PlgEditor>;
} // namespace

TEST_F (GateLatency, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    prepare (48000.0, 2);
    auto& editor = open();
    EXPECT_GT (latency_reports::checkLatencyReports (*processor, editor, [] { pump(); }), 0);
}
