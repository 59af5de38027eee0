// Reading the size bombs of tests/saving/size_bombs.h: time per read (or refusal) and the
// peak memory one read takes. The peak is measured in a forked child (its peak resident size
// less its size before the read), so a read that runs out of memory or crashes ends the child,
// not the benchmark; such a read is reported with outcome -1 (crashed) and not timed.
//
//   build/release/bench/bench_saving --benchmark_filter=Bomb
//
// Counters: bytes (the stream), peak_MB, MB_per_stream_MB, outcome (1 read, 0 refused,
// -1 crashed).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "saving/binary_serializer.h"
#include "tests/saving/size_bombs.h"

namespace {
using corvane::Saving::Runtime::BinarySerializer;
using Bytes = std::vector<std::uint8_t>;

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 1 read, 0 refused.
int ReadOnce(const Bytes& bytes) {
  try {
    BinarySerializer().Deserialize(bytes, "bomb.save");
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

struct Measured {
  int outcome = -1;
  double peakMb = 0;
};

Measured InChild(const Bytes& bytes) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    long before = ResidentKb();
    int outcome = ReadOnce(bytes);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    long report[2] = {outcome, usage.ru_maxrss - before};
    ssize_t written = write(fds[1], report, sizeof report);
    _exit(written == sizeof report ? 0 : 1);
  }
  close(fds[1]);
  long report[2] = {-1, 0};
  ssize_t got = read(fds[0], report, sizeof report);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != sizeof report) return {};
  return {static_cast<int>(report[0]), static_cast<double>(report[1]) / 1024.0};
}

void RunBomb(benchmark::State& state, const Bytes& bytes) {
  Measured m = InChild(bytes);
  for (auto _ : state) {
    if (m.outcome < 0) {
      state.SkipWithError("the read crashed or ran out of memory");
      break;
    }
    benchmark::DoNotOptimize(ReadOnce(bytes));
  }
  double streamMb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["peak_MB"] = m.peakMb;
  state.counters["MB_per_stream_MB"] = m.peakMb / streamMb;
  state.counters["outcome"] = m.outcome;
}

void BM_BombNestedTypeName(benchmark::State& state) {
  RunBomb(state, saving_tests::NestedTypeNameBomb(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BombNestedTypeName)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BombNullRuns(benchmark::State& state) {
  RunBomb(state, saving_tests::NullRunBomb(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BombNullRuns)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BombByteArray(benchmark::State& state) {
  RunBomb(state, saving_tests::ByteArrayBomb(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_BombByteArray)->Arg(2 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BombEmptyStrings(benchmark::State& state) {
  RunBomb(state, saving_tests::EmptyStringsBomb(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_BombEmptyStrings)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BombLibraries(benchmark::State& state) {
  RunBomb(state, saving_tests::LibrariesBomb(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_BombLibraries)->Arg(40000)->Arg(80000)->Arg(160000)->Arg(320000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
