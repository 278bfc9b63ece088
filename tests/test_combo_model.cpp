// The drop-down list rules shared by every implementation of the controls.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "platform/combo_model.h"
#include "tests/test_support.h"

namespace quandel {
namespace {

using testing::W;

TEST(ComboModel, SortedInsertIgnoresCaseAndKeepsEqualsInArrivalOrder) {
  ComboModel combo(true);
  const std::vector<std::string> arrivals = {"etd 29", "E 42", "EI 28", "ER 11", "e 42", W("Кольцо"), W("альфа")};
  for (const std::string& item : arrivals) combo.Add(item);
  EXPECT_EQ(combo.items(), (std::vector<std::string>{"E 42", "e 42", "EI 28", "ER 11", "etd 29", W("альфа"), W("Кольцо")}));
}

TEST(ComboModel, AddManyEndsAsAddingOneByOne) {
  const std::vector<std::string> items = {"b", "A", "a", "c", "B", "a", W("Я"), W("я"), "", "ab"};
  ComboModel oneByOne(true), many(true);
  for (const std::string& item : items) oneByOne.Add(item);
  many.AddMany(items);
  EXPECT_EQ(many.items(), oneByOne.items());
  ComboModel unsorted(false);
  unsorted.AddMany(items);
  EXPECT_EQ(unsorted.items(), items);
}

TEST(ComboModel, AddManyOfRandomNamesEndsAsAddingOneByOne) {
  // Names that share long beginnings, differ only in case or around the eighth and sixteenth byte, end
  // inside the first sixteen bytes, hold zero and high bytes: the sort's shortcuts must not change the
  // order.
  std::mt19937 random(7);
  const std::string alphabet = std::string("Ee Tt Dd Ii") + '\0' + "0129/ " + W("ЯяЁё") + "\x98\xff";
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> items;
    const int count = std::uniform_int_distribution<int>(2, 300)(random);
    for (int k = 0; k < count; ++k) {
      std::string name = k % 3 == 0 ? "ETD 29/1" : k % 3 == 1 ? "etd 29/1" : "";
      const int extra = std::uniform_int_distribution<int>(0, 18)(random);
      for (int c = 0; c < extra; ++c)
        name += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      items.push_back(name);
    }
    ComboModel oneByOne(true), many(true);
    for (const std::string& item : items) oneByOne.Add(item);
    many.AddMany(items);
    ASSERT_EQ(many.items(), oneByOne.items()) << "round " << round;
  }
}

TEST(ComboModel, PrefixFindStartsAfterTheIndexAndWraps) {
  ComboModel combo(true);
  for (const char* item : {"EI 25", "EI 28 N87", "EI 28 PC40", "ETD 29"}) combo.Add(item);
  const struct {
    int startAfter;
    const char* prefix;
    int expected;
  } cases[] = {
      {-1, "ei 28", 1}, {1, "EI 28", 2}, {2, "EI 28", 1}, {0, "EI", 1}, {3, "EI", 0},
      {-1, "", 0},      {-1, "X", -1},  {99, "ETD", 3},  {-7, "etd 29", 3}, {-1, "ETD 29 N87", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.startAfter) + " " + c.prefix);
    EXPECT_EQ(combo.FindPrefix(c.startAfter, c.prefix), c.expected);
  }
  EXPECT_EQ(ComboModel(true).FindPrefix(-1, ""), -1);
}

TEST(ComboModel, SelectionShowsTheItemAndMinusOneEmptiesTheField) {
  ComboModel combo(true);
  combo.Add("B");
  combo.Add("A");
  combo.Select(1);
  EXPECT_EQ(combo.editText(), "B");
  combo.Add("AA");  // an insert before the selection keeps the same item selected
  EXPECT_EQ(combo.Item(combo.selection()), "B");
  for (int index : {-1, 3, 100}) {
    combo.SetEditText("typed");
    combo.Select(index);
    EXPECT_EQ(combo.selection(), -1);
    EXPECT_EQ(combo.editText(), "");
  }
  combo.Reset();
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(combo.Item(0), "");
}

}  // namespace
}  // namespace quandel
