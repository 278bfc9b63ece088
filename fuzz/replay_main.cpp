// Runs a fuzz target without libFuzzer: every file of the corpus folders given on the command line,
// then a fixed series of pseudo-random inputs, so the target's invariants are checked in every test run
// (and under the sanitizers) with any compiler.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int RunFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

int RunPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  if (!S_ISDIR(info.st_mode)) return RunFile(path);
  int count = 0;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      count += RunPath(path + "/" + name);
    }
    closedir(dir);
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) files += RunPath(argv[i]);
  // Pseudo-random inputs of a fixed seed: mostly printable, some of every byte, of many lengths.
  std::mt19937 random(20261216);
  const int rounds = std::getenv("QUANDEL_REPLAY_ROUNDS") ? std::atoi(std::getenv("QUANDEL_REPLAY_ROUNDS")) : 3000;
  const std::string alphabet = "0123456789.,-+eEdD []=\r\n\tAeAnleVemuEIRTDN278PC40\xD0\xEE\xF1\xE8\xFF\xFF\xFE";
  std::vector<uint8_t> input;
  for (int round = 0; round < rounds; ++round) {
    const size_t length = random() % (round % 10 == 0 ? 2000 : 120);
    input.resize(length);
    const bool raw = round % 3 == 0;
    for (uint8_t& byte : input)
      byte = raw ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(alphabet[random() % alphabet.size()]);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("replayed %d corpus files and %d generated inputs\n", files, rounds);
  return 0;
}
