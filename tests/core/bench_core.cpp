// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and showing numbers: ReadNumber (and ReadEntry) against std::from_chars and
// FormatFixed against std::to_chars on the same inputs. Prints the usual table and the
// ratios of its medians, then the same ratios measured in paired rounds: each round times
// ours and the standard function once over all inputs, back to back, in alternating order,
// and the median of the rounds' ratios is printed with its quartiles. On a busy machine the
// paired figure is the one to trust, since both sides of each ratio see the same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core.h"

namespace {

// Entry texts of the kinds pupils type, all in a form from_chars reads as well.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937_64 rng(5);
    std::vector<std::string> t;
    char buf[64];
    for (int i = 0; i < 1024; ++i) {
      const auto k = static_cast<long long>(rng() % 10000000);
      switch (i % 4) {
        case 0: std::snprintf(buf, sizeof buf, "%lld", k % 10000); break;
        case 1: std::snprintf(buf, sizeof buf, "%lld.%03lld", k / 1000 % 1000, k % 1000); break;
        case 2: std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(k) / 7.0); break;
        default:
          std::snprintf(buf, sizeof buf, "%lld.%02llde%d", k % 10, k % 100,
                        static_cast<int>(k % 61) - 30);
          break;
      }
      t.emplace_back(buf);
    }
    return t;
  }();
  return texts;
}

// Results of the calculators' kinds: products and quotients of typical entries.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    for (const auto& s : Texts()) {
      double x = 0;
      std::from_chars(s.data(), s.data() + s.size(), x);
      v.push_back(x * 2257.0);
    }
    return v;
  }();
  return values;
}

void BM_ReadNumber(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state)
    for (const auto& s : texts) benchmark::DoNotOptimize(ReadNumber(s));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_ReadEntry(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state)
    for (const auto& s : texts) benchmark::DoNotOptimize(ReadEntry(s));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_FromChars(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state)
    for (const auto& s : texts) {
      double x = 0;
      benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), x));
      benchmark::DoNotOptimize(x);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_FormatFixed(benchmark::State& state) {
  const auto& values = Values();
  const int width = static_cast<int>(state.range(0));
  const int decimals = static_cast<int>(state.range(1));
  for (auto _ : state)
    for (double x : values) benchmark::DoNotOptimize(FormatFixed(x, width, decimals));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_ToChars(benchmark::State& state) {
  const auto& values = Values();
  const int decimals = static_cast<int>(state.range(1));
  char buf[400];
  for (auto _ : state)
    for (double x : values) {
      benchmark::DoNotOptimize(
          std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals));
      benchmark::ClobberMemory();
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK(BM_ReadNumber);
BENCHMARK(BM_ReadEntry);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_FormatFixed)->Args({17, 6})->Args({9, 2});
BENCHMARK(BM_ToChars)->Args({17, 6})->Args({9, 2});

// Keeps each benchmark's CPU time per iteration while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        times[run.run_name.function_name +
              (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// One pass of each side over all inputs, the same work as one iteration of the benchmarks.
void ReadAll() {
  for (const auto& s : Texts()) benchmark::DoNotOptimize(ReadNumber(s));
}
void ReadAllEntries() {
  for (const auto& s : Texts()) benchmark::DoNotOptimize(ReadEntry(s));
}
void FromCharsAll() {
  for (const auto& s : Texts()) {
    double x = 0;
    benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), x));
    benchmark::DoNotOptimize(x);
  }
}
template <int Width, int Decimals>
void FormatAll() {
  for (double x : Values()) benchmark::DoNotOptimize(FormatFixed(x, Width, Decimals));
}
template <int Decimals>
void ToCharsAll() {
  char buf[400];
  for (double x : Values()) {
    benchmark::DoNotOptimize(
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, Decimals));
    benchmark::ClobberMemory();
  }
}

// The ratio ours / theirs in `rounds` paired rounds: its median and quartiles.
void PairedRatio(const char* what, void (*ours)(), void (*theirs)(), int rounds) {
  using Clock = std::chrono::steady_clock;
  auto time = [](void (*f)()) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  for (int i = 0; i < 20; ++i) ours(), theirs();  // warm up
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    double a = 0;
    double b = 0;
    if (r % 2 == 0) {
      a = time(ours);
      b = time(theirs);
    } else {
      b = time(theirs);
      a = time(ours);
    }
    if (b > 0) ratios.push_back(a / b);
  }
  std::sort(ratios.begin(), ratios.end());
  if (ratios.empty()) return;
  auto at = [&ratios](double q) {
    return ratios[static_cast<std::size_t>(q * static_cast<double>(ratios.size() - 1))];
  };
  std::printf("%-40s %.2f  (quartiles %.2f to %.2f, %zu rounds)\n", what, at(0.5), at(0.25),
              at(0.75), ratios.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&reporter](const char* what, const std::string& ours, const std::string& theirs) {
    const auto a = reporter.times.find(ours);
    const auto b = reporter.times.find(theirs);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    std::printf("%-40s %.2f\n", what, a->second / b->second);
  };
  std::printf("\nRatios of the table's times (ours / standard, lower is faster):\n");
  ratio("ReadNumber / from_chars", "BM_ReadNumber", "BM_FromChars");
  ratio("ReadEntry / from_chars", "BM_ReadEntry", "BM_FromChars");
  ratio("FormatFixed(17,6) / to_chars(fixed,6)", "BM_FormatFixed/17/6", "BM_ToChars/17/6");
  ratio("FormatFixed(9,2) / to_chars(fixed,2)", "BM_FormatFixed/9/2", "BM_ToChars/9/2");
  std::printf("\nRatios in paired rounds (ours / standard, lower is faster):\n");
  constexpr int kRounds = 3000;
  PairedRatio("ReadNumber / from_chars", ReadAll, FromCharsAll, kRounds);
  PairedRatio("ReadEntry / from_chars", ReadAllEntries, FromCharsAll, kRounds);
  PairedRatio("FormatFixed(17,6) / to_chars(fixed,6)", FormatAll<17, 6>, ToCharsAll<6>, kRounds);
  PairedRatio("FormatFixed(9,2) / to_chars(fixed,2)", FormatAll<9, 2>, ToCharsAll<2>, kRounds);
  benchmark::Shutdown();
  return 0;
}
