// Arbitrary bytes as a core catalogue: listing, value lookup and removal must
// never crash and must keep their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_text.h"

namespace {

// Items searched for, looked up and removed per shape: each of those walks the
// whole text, so a cap keeps one run linear in the input size.
constexpr size_t kItemsPerShape = 32;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsValueByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b >= 0x21 && b <= 0x7F;
}

void CheckValue(std::string_view catalogue, const std::string& name, std::string_view key) {
  const std::string value = quandel::GetCoreValue(catalogue, name, key);
  for (char c : value) Check(IsValueByte(c));
  if (!value.empty()) {
    // A value is read after the name, the key and an '='.
    const size_t namePos = catalogue.find(name);
    Check(namePos != std::string_view::npos);
    const size_t keyPos = catalogue.find(key, namePos);
    Check(keyPos != std::string_view::npos);
    const size_t equalsPos = catalogue.find('=', keyPos);
    Check(equalsPos != std::string_view::npos);
    Check(catalogue.find(value, equalsPos) != std::string_view::npos);
  }
}

void CheckRemoval(const std::string& original, const std::string& name) {
  std::string text = original;
  const bool removed = quandel::RemoveCoreEntry(text, name);
  const std::string header = "[" + name + "]";
  const size_t begin = original.find(header);
  if (!removed) {
    Check(text == original);
    Check(name.empty() || begin == std::string::npos);
    return;
  }
  Check(!name.empty() && begin != std::string::npos);
  Check(text.size() < original.size());
  // Exactly one piece is gone: the entry from its header's "[" up to the next
  // "[" after the header, or to the end.
  const size_t cut = original.size() - text.size();
  const size_t end = begin + cut;
  Check(end >= begin + header.size());
  Check(original[begin] == '[');
  Check(end == original.size() || original[end] == '[');
  Check(original.find('[', begin + header.size()) >= end);
  Check(text.compare(0, begin, original, 0, begin) == 0);
  Check(text.compare(begin, std::string::npos, original, end, std::string::npos) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string catalogue(reinterpret_cast<const char*>(data), size);
  static const char* const kKeys[] = {"Ae", "An", "le", "Ve", "mu"};
  static const std::string_view kTokens[] = {"E", "EI", "ER", "ETD"};

  for (int shape = -1; shape <= 5; ++shape) {
    const std::vector<std::string> items = quandel::ScanCoreList(catalogue, shape);
    if (shape < 0 || shape > 4) {
      Check(items.empty());
      continue;
    }
    for (size_t n = 0; n < items.size(); ++n) {
      const std::string& item = items[n];
      Check(item.find(']') == std::string::npos);
      // Only the scan's last item may be empty (a match with no "]" after it),
      // unless the other shape met an empty header "[]".
      Check(!item.empty() || n + 1 == items.size() || shape == 4);
      if (!item.empty()) {
        if (shape == 4) {
          Check(item[0] != 'E');
        } else {
          Check(item.compare(0, kTokens[shape].size(), kTokens[shape]) == 0);
        }
      }
      if (n >= kItemsPerShape) continue;
      Check(quandel::LocateCoreName(catalogue, item) != std::string::npos);
      for (const char* key : kKeys) CheckValue(catalogue, item, key);
      CheckRemoval(catalogue, item);
    }
  }
  return 0;
}
