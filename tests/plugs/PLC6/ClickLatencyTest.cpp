// PL Click 6 tells the host of every change of its delay that its editor or the host makes: presets, A/B, Undo,
// BYPASS and the host's bypass.
#include "plugs/PLC6/PlcEditor.h"
#include "plugs/PLC6/PlcProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/LatencyReports.h"

namespace
{
using ClickLatency = ProductFixture<PlcProcessor, PlcEditor>;
} // namespace

TEST_F (ClickLatency, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    prepare (48000.0, 2);
    auto& editor = open();
    EXPECT_GT (latency_reports::checkLatencyReports (*processor, editor, [] { pump(); }), 0);
}
