// The behaviour suite of the main window, run once per implementation of the controls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/dialog_harness.h"
#include "tests/test_support.h"

namespace quandel::testing {

// A catalogue of eight cores of every shape, in no particular order.
std::string SampleCatalogue();

class DialogBehaviour : public ::testing::TestWithParam<HarnessFactory> {
 protected:
  void SetUp() override;
  // A new window in the test's folder, opened (the previous one, if any, is dropped first).
  DialogHarness& Open();
  std::vector<std::string> ListItems();
  std::vector<std::string> MessageTexts();  // UTF-8

  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<DialogHarness> harness_;
};

}  // namespace quandel::testing
