// How long a stop takes on slow storage: a pipe fed at 0.5 MB/s stands for a throttled disk,
// and one file is read from it as a worker reads; the stop is raised at several moments of the
// read, and the time until the read returns is printed for each and as a median.
// With --file, a file on a slow device (bench/slow_storage_stop.sh throttles one) is hashed as
// a worker with one thread to spare hashes it, on the shared paths of a large BLAKE3 or BLAKE2
// tree file too, and one stop is raised AFTER seconds in: what the window's Stop and close wait
// for. It prints the seconds from the stop until the hashing returned.
// Usage: velk-bench-stop-latency [BYTES_PER_SECOND]
//        velk-bench-stop-latency --file PATH ALGORITHM AFTER
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/algorithm_spelling.h"
#include "core/algorithm_catalogue.h"
#include "engine/algorithm_dispatch.h"
#include "engine/work_area.h"
#include "platform/readable_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Feeds `fd` at `rate` bytes a second in 16 KiB steps until `done` is raised.
void FeedSlowly(int fd, double rate, const std::atomic<bool>& done) {
  static const std::vector<uint8_t> step(16384, 0x5a);
  const auto start = Clock::now();
  double sent = 0;
  while (!done.load()) {
    const double due = std::chrono::duration<double>(Clock::now() - start).count() * rate;
    if (sent + double(step.size()) <= due) {
      const ssize_t n = ::write(fd, step.data(), step.size());
      if (n > 0) sent += double(n);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Seconds from the stop raised `after` seconds into the read until the read returns.
double StopLatency(double after, double rate) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) std::exit(1);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const int saved = ::dup(STDIN_FILENO);
  ::dup2(ends[0], STDIN_FILENO);
  ::close(ends[0]);
  velk::TReadableFile file;
  if (file.OpenStandardInput() != 0) std::exit(1);

  std::atomic<bool> stop{false}, done{false};
  std::thread feeder(FeedSlowly, ends[1], rate, std::cref(done));
  Clock::time_point stopped;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    stopped = Clock::now();
    stop = true;
  });
  static velk::TWorkArea area;
  velk::HashOpenFile({velk::alSha256, velk::enHex}, u'.', file, area, &stop);
  const Clock::time_point returned = Clock::now();
  stopper.join();
  done = true;
  feeder.join();
  ::close(ends[1]);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  return std::chrono::duration<double>(returned - stopped).count();
}

// One spare thread, as a run of two workers has while one waits for rows.
class TOneSpareThread : public velk::THelperThreads {
 public:
  bool Borrow() override { return !Lent.exchange(true); }
  bool Recalled() override { return false; }
  void GiveBack() override { Lent = false; }

 private:
  std::atomic<bool> Lent{false};
};

// Seconds from the stop raised `after` seconds into hashing `path` until the hashing returns;
// -1 when the hashing ended before.
double FileStopLatency(const char* path, velk::TAlgorithm algorithm, double after) {
  velk::TReadableFile file;
  if (file.Open(QString::fromLocal8Bit(path)) != 0) std::exit(1);
  static velk::TWorkArea area;
  TOneSpareThread helpers;
  area.Helpers = &helpers;
  std::atomic<bool> stop{false};
  Clock::time_point stopped;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    stopped = Clock::now();
    stop = true;
  });
  const velk::THashOutcome outcome = velk::HashOpenFile({algorithm, velk::enHex}, u'.', file, area, &stop);
  const Clock::time_point returned = Clock::now();
  stopper.join();
  return outcome.Abandoned ? std::chrono::duration<double>(returned - stopped).count() : -1;
}

int FileMain(int argc, char** argv) {
  const std::optional<velk::TAlgorithm> algorithm =
      argc == 5 ? velk::FindAlgorithmBySpelling(QString::fromLocal8Bit(argv[3])) : std::nullopt;
  if (!algorithm) {
    std::fprintf(stderr, "usage: velk-bench-stop-latency --file PATH ALGORITHM AFTER\n");
    return 2;
  }
  const double latency = FileStopLatency(argv[2], *algorithm, std::atof(argv[4]));
  if (latency < 0) {
    std::fprintf(stderr, "the file was hashed before the stop\n");
    return 1;
  }
  std::printf("%.3f\n", latency);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--file") return FileMain(argc, argv);
  const double rate = argc > 1 ? std::atof(argv[1]) : 500000.0;
  std::vector<double> latencies;
  std::printf("pipe fed at %.0f bytes/s, SHA-256\n", rate);
  for (const double after : {0.7, 1.9, 3.1, 4.6, 6.2}) {
    const double latency = StopLatency(after, rate);
    latencies.push_back(latency);
    std::printf("stop after %.1f s: returned %.3f s later\n", after, latency);
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("stop latency: median %.3f s, max %.3f s\n", latencies[latencies.size() / 2], latencies.back());
}
