// PL Noise 6 tells the host of every change of its delay that its editor or the host makes: presets, A/B, Undo,
// BYPASS and the host's bypass.
#include "plugs/PLN6/PlnEditor.h"
#include "plugs/PLN6/PlnProcessor.h"
#include "tests/plugs/ProductFixture.h"
#include "tests/support/LatencyReports.h"

namespace
{
using NoiseLatency = ProductFixture<PlnProcessor, PlnEditor>;
} // namespace

TEST_F (NoiseLatency, TheHostHearsOfEveryNewDelayOnceAndOfNoOther)
{
    prepare (48000.0, 2);
    auto& editor = open();
    EXPECT_GT (latency_reports::checkLatencyReports (*processor, editor, [] { pump(); }), 0);
}
