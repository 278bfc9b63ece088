// The random user sessions on the in-memory controls.
#include "tests/random_sessions.h"

namespace quandel::testing {
INSTANTIATE_TEST_SUITE_P(Memory, RandomSessions, ::testing::Values(HarnessFactory(&MakeMemoryHarness)),
                         [](const auto&) { return std::string("Controls"); });
}  // namespace quandel::testing
