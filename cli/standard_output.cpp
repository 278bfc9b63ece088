#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace quandel {

namespace {

constexpr int kExitOutputFailed = 1;
constexpr int kClosedPipeStatus = 128 + SIGPIPE;  // what a shell shows for a process ended by SIGPIPE

void LetSigpipeEndTheProcess() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}

}  // namespace

StandardOutput::StandardOutput() {
  LetSigpipeEndTheProcess();
  // Past a file-size limit a write fails with EFBIG and is reported like a full disk, instead of the
  // signal ending the process mid-file.
  std::signal(SIGXFSZ, SIG_IGN);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  previous_ = std::cout.rdbuf(this);
}

StandardOutput::~StandardOutput() { std::cout.rdbuf(previous_); }

void StandardOutput::EndAsClosedPipe() {
  LetSigpipeEndTheProcess();
  std::raise(SIGPIPE);
  std::_Exit(kClosedPipeStatus);  // only if the signal could not end the process
}

bool StandardOutput::WriteOut(const char* text, std::size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      if (error_ == EPIPE) EndAsClosedPipe();
      return false;
    }
    text += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool StandardOutput::Drain() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return WriteOut(buffer_.data(), pending);
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize size) {
  const std::size_t n = static_cast<std::size_t>(size);
  if (n <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, n);
    pbump(static_cast<int>(n));
    return size;
  }
  // Larger than the room left: what is buffered first, then the text itself (or into the buffer, if small).
  if (!Drain()) return 0;
  if (n < buffer_.size()) {
    std::memcpy(pptr(), text, n);
    pbump(static_cast<int>(n));
    return size;
  }
  return WriteOut(text, n) ? size : 0;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

int StandardOutput::Finish(int status) {
  std::cout.flush();
  Drain();
  if (error_ == 0) return status;
  std::cerr << "quandel-calc: cannot write the output: " << std::strerror(error_) << "\n";
  return kExitOutputFailed;
}

}  // namespace quandel
