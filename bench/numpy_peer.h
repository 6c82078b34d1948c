// Runs reference.py as a subprocess and reads back its time and its points. The subprocess
// keeps the memory it frees (glibc's trim and mmap thresholds raised for it alone).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plain_pattern.h"

struct PeerResult {
  double MedianMs = 0.0;
  std::vector<PatternPoint> Points;
};

// The first python3 that imports numpy (the one on PATH, then the system's), or empty.
std::string FindNumpyPython();
// nullopt when the peer could not run or answered nonsense.
std::optional<PeerResult> RunNumpyPeer(const std::string& python,
                                       const std::vector<std::string>& rows, double direction,
                                       int repeats);
