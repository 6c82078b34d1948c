#include "numpy_peer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>

namespace {
const char* const kReference = TORNAVEX_BENCH_REFERENCE;
// glibc's largest mmap threshold on a 64-bit system; the trim threshold takes the same.
constexpr qint64 kKeptBytes = 32LL * 1024 * 1024;
}

std::string FindNumpyPython() {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    QProcess probe;
    probe.start(python, {"-c", "import numpy"});
    if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
        probe.exitCode() == 0)
      return python;
  }
  return {};
}

std::optional<PeerResult> RunNumpyPeer(const std::string& python,
                                       const std::vector<std::string>& rows, double direction,
                                       int repeats) {
  QTemporaryFile rows_file;
  if (!rows_file.open()) return std::nullopt;
  for (const std::string& row : rows) {
    rows_file.write(row.data(), static_cast<qint64>(row.size()));
    rows_file.write("\n");
  }
  rows_file.flush();

  QProcess peer;
  // glibc hands a large freed block back to the system at once, so every call of the peer
  // would fault its temporaries in again; raised thresholds keep them, as the program keeps
  // its own freed memory.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MALLOC_TRIM_THRESHOLD_", QString::number(kKeptBytes));
  environment.insert("MALLOC_MMAP_THRESHOLD_", QString::number(kKeptBytes));
  peer.setProcessEnvironment(environment);
  peer.start(QString::fromStdString(python), {kReference, rows_file.fileName(), QString::number(direction, 'g', 17),
                         QString::number(repeats)});
  if (!peer.waitForFinished(-1) || peer.exitCode() != 0) {
    std::fprintf(stderr, "%s\n", peer.readAllStandardError().constData());
    return std::nullopt;
  }
  QTextStream out(peer.readAllStandardOutput());
  PeerResult result;
  out >> result.MedianMs;
  PatternPoint point;
  while (true) {
    out >> point.X >> point.Y;
    if (out.status() != QTextStream::Ok) break;
    result.Points.push_back(point);
  }
  if (result.Points.size() != 361) return std::nullopt;
  return result;
}
