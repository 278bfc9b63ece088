// The behaviour suite of the main window on the in-memory controls.
#include "tests/dialog_behaviour.h"

namespace quandel::testing {
INSTANTIATE_TEST_SUITE_P(Memory, DialogBehaviour, ::testing::Values(HarnessFactory(&MakeMemoryHarness)),
                         [](const auto&) { return std::string("Controls"); });
}  // namespace quandel::testing
