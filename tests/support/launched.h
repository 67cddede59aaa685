// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A program a test tool starts and ends (the start-up stopwatch, the filmed start): its
// output goes nowhere, it is ended with SIGTERM and waited for, and the time of its start is
// kept.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

class Launched {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs `argv` (argv[0] a path); false when it could not be started.
  bool Start(char** argv) {
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr ||
          std::freopen("/dev/null", "w", stderr) == nullptr)
        _exit(126);
      execv(argv[0], argv);
      _exit(127);
    }
    return pid_ > 0;
  }
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Whether it has ended by itself (then reaped).
  bool Ended() {
    if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  }
  Clock::time_point Started() const { return start_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  Clock::time_point start_{};
};
