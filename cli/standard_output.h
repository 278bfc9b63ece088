// Standard output of quandel-calc: every answer is printed, or the run fails. While one of these lives,
// std::cout writes to descriptor 1 through a buffer that remembers the first write that failed. A reader
// that closed the pipe ends the run quietly, as SIGPIPE ends any filter (also when the signal was ignored
// or blocked by the parent); any other failure (a full disk, an I/O error) is said on standard error and
// ends the run with status 1.
#pragma once

#include <array>
#include <streambuf>

namespace quandel {

class StandardOutput : public std::streambuf {
 public:
  StandardOutput();            // takes std::cout's buffer's place, and lets SIGPIPE end the process
  ~StandardOutput() override;  // gives the place back, unflushed text dropped (Finish writes it)
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes what is left and returns `status`, or 1 after saying why the output could not be written. A
  // closed pipe ends the process here.
  int Finish(int status);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteOut(const char* text, std::size_t size);
  bool Drain();
  [[noreturn]] static void EndAsClosedPipe();

  std::array<char, 1 << 16> buffer_{};
  int error_ = 0;  // errno of the first failed write
  std::streambuf* previous_ = nullptr;
};

}  // namespace quandel
