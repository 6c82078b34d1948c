/*
 * Measures the time and heap of the instrument's computations on three antenna shapes and sets
 * each time against one plain loop. ReportInstrumentCost times that loop first, since the ratios
 * divide by it, then the summing kernels alone. For each shape and count it then fills an
 * ArrayModel and hands the works to Measure one by one. Cases too large to run print a line with
 * dashes and the reason. The network runner serves only to supply ring positions.
 */
#include "instrument_cost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "allocation_counter.h"
#include "analysis/array/array_model.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/steering.h"
#include "analysis/figures/excitation_curves.h"
#include "analysis/figures/excitation_reading.h"
#include "analysis/figures/model_characteristics.h"
#include "analysis/pattern/direction_sums.h"
#include "analysis/pattern/directivity.h"
#include "analysis/pattern/model_drive.h"
#include "bench_time.h"
#include "network_runner.h"
#include "plain_pattern.h"
#include "squarest_grid.h"

namespace {

constexpr double kSteering = 33.0;
constexpr double kBudgetMs = 2000.0;  // repeats stop past this
constexpr int kMostRuns = 5;
constexpr int kLoopCount = 4096;

struct Cost {
  double Ms = 0.0;
  double ExtraMb = 0.0;
};

// The median of a few runs, and the most heap one run held beyond what was held before it.
Cost Measure(const std::function<void()>& work) {
  std::vector<double> times;
  double spent = 0.0, extra = 0.0;
  // Three to five runs as a rule: runs of 300 ms reach five, runs of 900 ms stop at three because
  // 2700 is past the budget. The break below overrides the minimum of three once 40 000 ms are
  // spent, so a first run of 41 s stands alone.
  for (int run = 0; run < kMostRuns && (run < 3 || spent < kBudgetMs); ++run) {
    // The peak is reset before each run, so a run's extra heap does not include the peak of an
    // earlier one.
    const uint64_t before = ResetPeakLiveBytes();
    const double start = bench::WallMs();
    work();
    times.push_back(bench::WallMs() - start);
    spent += times.back();
    // Subtracted as doubles, so the difference cannot wrap around as unsigned counts would.
    extra = std::max(extra, (PeakLiveBytes() - static_cast<double>(before)) / 1e6);
    if (spent > 20 * kBudgetMs) break;  // one run is enough to say it takes that long
  }
  return {bench::MiddleMs(std::move(times)), extra};
}

// Seventeen significant digits are enough for a double to be read back as the same value, so the
// model's cells lose nothing. The longest such text has 24 characters and fits the buffer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The model of the antennas, steered in the plane, fed as engineers feed a hardware array.
void Fill(ArrayModel& model, const std::vector<PlanePoint>& antennas) {
  // Held until the function returns, so all the edits below belong to one batch.
  ArrayModel::Batch batch(model);
  model.ClearRows();
  // The rows are made first because the loop below addresses them by index, in the order of the
  // antennas and their phases.
  model.InsertRows(0, static_cast<int>(antennas.size()));
  const std::vector<double> phases = SteeringPhases(antennas, kSteering);
  for (size_t k = 0; k < antennas.size(); ++k)
    model.SetRowCells(static_cast<int>(k), Number(antennas[k].X), Number(antennas[k].Y), Number(phases[k]));
  // The same taper, bits and step as the hardware array of the excitation bench, so the two
  // benches' figures can be set side by side.
  model.SetTaper({TaperKind::Taylor, 1, 0, 5, 35});
  model.SetShifterBits(6);
  model.SetAttenuator(6, 0.5);
  model.SetBeam(ArrayBeam::InPlane(kSteering));
}

// Lets the program build the ring and reads the positions back from its table, so the works run on
// the program's numbers and not on a second formula for the ring.
std::vector<PlanePoint> Ring(NetworkRunner& network, int count) {
  network.BuildRing(count);
  const std::vector<double> x = network.Column(0), y = network.Column(1);
  std::vector<PlanePoint> ring;
  for (size_t k = 0; k < x.size() && k < y.size(); ++k) ring.push_back({x[k], y[k]});
  return ring;
}

std::vector<PlanePoint> Scattered(int count) {
  std::mt19937_64 random(20270102);
  // Gives the scattered antennas the density of the half-wavelength grid, four to a square
  // wavelength. 4096 antennas get a side of 32, so coordinates run from -16 to 16.
  const double side = std::sqrt(count) * 0.5;
  std::uniform_real_distribution<double> place(-side / 2, side / 2);
  std::vector<PlanePoint> antennas;
  // Braces evaluate from left to right, so X is drawn before Y and the fixed seed keeps giving the
  // same layout.
  for (int k = 0; k < count; ++k) antennas.push_back({place(random), place(random)});
  return antennas;
}

// Flushed line by line, so finished results show while a long work is still running.
void Line(const char* work, const char* shape, int count, const Cost& cost, double loop) {
  std::printf("instrument %-11s %-9s %6d %10.2f %8.3f %8.1f\n", work, shape, count, cost.Ms, cost.Ms / loop,
              cost.ExtraMb);
  std::fflush(stdout);
}

void Skipped(const char* work, const char* shape, int count, const char* why) {
  std::printf("instrument %-11s %-9s %6d %10s %8s %8s   skipped: %s\n", work, shape, count, "-", "-", "-", why);
  std::fflush(stdout);
}

// The sums' kernels alone, two threads on halves of the directions: ns per antenna-direction.
void ReportKernels() {
  constexpr int kAntennas = 4096, kDirections = 4096;
  std::vector<double> x(kAntennas), y(kAntennas), turns(kAntennas), amplitude(kAntennas, 1.0);
  for (int k = 0; k < kAntennas; ++k) x[k] = 0.37 * k - 700, y[k] = 0.11 * k, turns[k] = 0.001 * k;
  std::vector<double> c(kDirections), s(kDirections), re(kDirections), im(kDirections);
  for (int i = 0; i < kDirections; ++i) c[i] = std::cos(2e-3 * i), s[i] = std::sin(2e-3 * i);
  // Holds only pointers into the vectors above, which must keep their size while the kernels run.
  const AntennaColumns columns{x.data(), y.data(), turns.data(), amplitude.data(), kAntennas};
  using Share = void (*)(const AntennaColumns&, const double*, const double*, size_t, double*, double*,
                         const SecondDrive*);
  const auto time = [&](Share share) {
    // Turns the milliseconds of one run into ns for each of the 4096 x 4096 = 16 777 216 pairs:
    // 100 ms is about 5.96 ns. It is wall time for two threads together, with starting and joining
    // the second one included.
    return Measure([&] {
             const size_t half = kDirections / 2;
             // The second thread takes the upper half of the directions and this one the lower.
             // They write separate parts of re and im, so they need no lock.
             std::thread other([&] { share(columns, &c[half], &s[half], half, &re[half], &im[half], nullptr); });
             share(columns, c.data(), s.data(), half, re.data(), im.data(), nullptr);
             other.join();
           }).Ms *
           1e6 / (static_cast<double>(kAntennas) * kDirections);
  };
  std::printf("instrument kernel: ns per antenna-direction on two threads: plain %.2f", time(&direction_sums_detail::SumsPlain));
  // The vector kernels are timed only when their queries allow it, since running instructions the
  // processor lacks would end the bench.
  if (DirectionSumsVectorised()) std::printf(", AVX2 %.2f", time(&direction_sums_detail::SumsAvx2));
  if (DirectionSumsWide()) std::printf(", AVX-512 %.2f", time(&direction_sums_detail::SumsAvx512));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

void ReportInstrumentCost(NetworkRunner& network, const std::vector<int>& counts) {
  // The plain loop at 4096: the steering phases and 361 radii of the program's ring, one thread.
  const std::vector<PlanePoint> loop_ring = Ring(network, kLoopCount);
  std::vector<double> x, y, phases;
  for (const PlanePoint& p : loop_ring) x.push_back(p.X), y.push_back(p.Y);
  std::vector<PatternPoint> points;
  // Clocked by ThreadMs, whereas the works below are clocked by WallMs. The result is the divisor
  // of the RATIO column.
  const double loop = bench::MedianMs([&] { PlainPattern(x, y, kSteering, phases, points); }, 5, &bench::ThreadMs);
  std::printf("instrument: wall ms (median of up to %d runs), RATIO = ms / plain loop at N=%d (%.2f ms), "
              "EXTRA_MB = the most heap a run held beyond what it started with\n",
              kMostRuns, kLoopCount, loop);
  ReportKernels();
  std::printf("instrument %-11s %-9s %6s %10s %8s %8s\n", "WORK", "SHAPE", "N", "MS", "RATIO", "EXTRA_MB");
  // Made once outside the timed work and shared by the beam tables of all shapes and counts.
  const BeamSet beams = PlaneBeams(*DirectionRange(0, 359, 1, 360));
  for (const char* shape : {"ring", "grid", "scattered"}) {
    for (const int count : counts) {
      const std::string name = shape;
      // Skipped before the ring is asked for, so the program does not have to build it either.
      if (name == "ring" && count > 16384) {
        for (const char* work : {"figures", "excitation", "directivity", "beamtable"})
          Skipped(work, shape, count, "a ring of 100 000 is 16 000 wavelengths across: minutes before this work");
        continue;
      }
      const std::vector<PlanePoint> antennas =
          name == "ring" ? Ring(network, count) : name == "grid" ? bench::SquarestGrid(count) : Scattered(count);
      ArrayModel model;
      Fill(model, antennas);
      // Prepared outside the clock for the directivity and the beam table. The figures work calls
      // DriveOf again inside its own measurement, so its time includes the drive.
      const ModelDrive drive = DriveOf(model);
      Line("figures", shape, count, Measure([&] { (void)CharacteriseModel(DriveOf(model), model.Beam().Azimuth()); }),
           loop);
      // The curves need the figures; when the reading has none, only the reading is timed.
      Line("excitation", shape, count, Measure([&] {
             const ExcitationReading reading = ReadExcitation(model, true);
             if (reading.Figures)
               (void)SampleExcitation(reading.Drive.Positions, reading.Drive.Plan, reading.Drive.CommandedDeg,
                                      reading.Drive.Excitation, *reading.Figures, 0.1, -50.0, 0.5);
           }),
           loop);
      Line("directivity", shape, count,
           Measure([&] { (void)MeasureDirectivity(drive.Positions, drive.Quantised, kSteering); }), loop);
      // 100 000 antennas times 360 directions is 36 million lines, above 2^24 = 16 777 216. At
      // 16384 antennas it is 5 898 240, which still runs.
      if (count > 16384) {
        Skipped("beamtable", shape, count, "36 million lines: beyond the budget's 2^24");
        continue;
      }
      // As the export makes it, block by block, each block handed on (here only counted, not
      // written to disk).
      Line("beamtable", shape, count, Measure([&] {
             // Adds up the sizes only; the pieces are not kept, so the heap figure does not
             // include the finished table.
             size_t bytes = 0;
             (void)WriteBeamTable(drive.Positions, model.Excitation(), beams, BeamTableLayout::Long,
                                  [&bytes](std::string_view piece) {
                                    bytes += piece.size();
                                    return true;
                                  });
           }),
           loop);
    }
  }
}
