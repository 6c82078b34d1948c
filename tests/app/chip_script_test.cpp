// The driver's chip commands on the running program: profiles, maps and calibrations read into
// the one array, codebooks written, and the current beam's realised drive.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "script_run.h"

namespace {

using Lines = std::vector<std::string>;

// A widely used four-channel part: 6-bit phase, 5-bit gain of 0.5 dB, 121 beams.
constexpr const char* kExampleProfile =
    "# Tornavex chip profile\n"
    "name: 4-channel receive beamformer\n"
    "channels: 4\n"
    "beam-memory: 121\n"
    "phase: 6 bits              # ideal states: 64 steps of 5.625°\n"
    "gain: 5 bits 0.5 dB        # ideal states: 0, 0.5 … 15.5 dB of attenuation\n";
constexpr const char* kIdealProfile =
    "# Tornavex chip profile\nname: ideal\nchannels: 4\nbeam-memory: 121\nphase: 6 bits\ngain: 0 bits\n";

// The CSV lines of a file after its "# key: value" lines, each cut at ",".
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#")) continue;
    std::vector<std::string>& fields = rows.emplace_back();
    std::istringstream cut(line);
    for (std::string field; std::getline(cut, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
  }
  return rows;
}

class ChipScriptTest : public ScriptFixture {
 protected:
  void WriteFile(const std::string& name, const std::string& bytes) {
    const QString path = QString::fromStdString(runner_.PathOf(name));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // Every chip file's rows by (beam, antenna): its phase and gain codes and "on", the realised
  // amplitude and phase, and the beam's direction columns.
  struct ChipRow {
    std::string Direction, Theta, Phi, PhaseCode, GainCode, On, Amplitude, Phase;
    bool operator==(const ChipRow&) const = default;
  };
  std::map<std::pair<int, int>, ChipRow> ChipRows(const std::string& folder, int chips) const {
    std::map<std::pair<int, int>, ChipRow> rows;
    for (int chip = 0; chip < chips; ++chip) {
      const std::string name = folder + "/chip_" + (chip < 10 ? "0" : "") + std::to_string(chip) + ".csv";
      const auto csv = CsvRows(runner_.FileBytes(name));
      EXPECT_FALSE(csv.empty()) << name;
      for (size_t r = 1; r < csv.size(); ++r) {
        const std::vector<std::string>& f = csv[r];
        if (f.size() != 13 || f[7].empty()) continue;  // a channel that drives no antenna
        rows[{std::stoi(f[0]), std::stoi(f[7])}] = {f[3], f[4], f[5], f[8], f[9], f[10], f[11], f[12]};
      }
    }
    return rows;
  }
};

TEST_F(ChipScriptTest, HelpListsTheCommands) {
  const ScriptRun run = runner_.RunWithArguments({"--help"});
  for (const char* command : {"chip FILE", "chip-map FILE|auto", "calibration FILE|none", "temperature C",
                              "export-codebook DIR plane FROM TO STEP",
                              "export-codebook DIR space THETA_FROM THETA_TO THETA_STEP PHI_FROM PHI_TO PHI_STEP",
                              "print codebook"})
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

// A line of four steered 60 degrees off its axis: phases 135, 45, -45 and -135 degrees, codes
// of 5.625 degrees, full gain; every antenna on its channel of chip 0.
TEST_F(ChipScriptTest, PrintCodebookGivesTheCurrentBeamAntennaByAntenna) {
  WriteFile("example.txt", kExampleProfile);
  const ScriptRun run = Run(
      "click clear\ngenerate line 4 0.5\nsteer 60\nprint codebook\nchip example.txt\nprint codebook\n"
      "chip-map auto\nprint codebook\n");
  EXPECT_EQ(run.Lines(), (Lines{"refused: Профиль микросхемы не открыт.",
                                "refused: Каналы не назначены: откройте карту каналов или выберите порядок таблицы.",
                                "0;0;0;24;0;1;135", "1;0;1;8;0;1;45", "2;0;2;56;0;1;315", "3;0;3;40;0;1;225"}));
}

// With ideal shifters and a continuous attenuator the chips take the beam tables' codes, beam
// for beam and antenna for antenna, in the plane and above it; an antenna that is off is silent.
TEST_F(ChipScriptTest, AnIdealProfileGivesTheBeamTablesCodes) {
  WriteFile("ideal.txt", kIdealProfile);
  const ScriptRun run = Run(
      "click clear\ngenerate grid 8 8 0.5 0.5\ntaper taylor 4 30\nshifter 6\nantenna 9 off\n"
      "chip ideal.txt\nchip-map auto\n"
      "export-beams3d space.csv 0 60 5 0 355 5 long\nexport-codebook space space 0 60 5 0 355 5\n"
      "export-beams plane.csv 0 359 1 long\nexport-codebook plane plane 0 359 1\n");
  ASSERT_NE(run.out.find("chips=16\nbeams=865\npages=8\n"), std::string::npos) << run.out;
  for (const bool above : {true, false}) {
    const auto table = CsvRows(runner_.FileBytes(above ? "space.csv" : "plane.csv"));
    const auto chips = ChipRows(above ? "space" : "plane", 16);
    ASSERT_EQ(chips.size(), (above ? 865u : 360u) * 64u);
    // Long lines: theta,phi,antenna,... or direction,antenna,...; the header first.
    const size_t antenna = above ? 2 : 1;
    size_t compared = 0;
    for (size_t r = 1; r < table.size(); ++r) {
      const std::vector<std::string>& f = table[r];
      const int k = std::stoi(f[antenna]);
      const int beam = static_cast<int>((r - 1) / 64);
      const ChipRow& chip = chips.at({beam, k});
      if (above) {
        EXPECT_EQ(std::tie(chip.Theta, chip.Phi), std::tie(f[0], f[1])) << r;
      } else {
        EXPECT_EQ(chip.Direction, f[0]) << r;
      }
      const std::string& on = f.back();
      EXPECT_EQ(chip.On, on) << r;
      if (on == "1") {
        EXPECT_EQ(chip.PhaseCode, f[antenna + 4]) << "line " << r << ", antenna " << k;
        ++compared;
      } else {
        EXPECT_EQ(chip.Amplitude, "0");
      }
    }
    EXPECT_EQ(compared, (above ? 865u : 360u) * 63u);
  }
}

// 200 beams on a chip that keeps 121 make two pages, and the load order says which page holds
// which beams and where.
TEST_F(ChipScriptTest, TwoHundredBeamsOnA121BeamChipMakeTwoPagesAndALoadOrder) {
  WriteFile("example.txt", kExampleProfile);
  const ScriptRun run =
      Run("click clear\ngenerate line 8 0.5\nchip example.txt\nchip-map auto\nexport-codebook set plane 0 199 1\n");
  EXPECT_NE(run.out.find("chips=2\nbeams=200\npages=2\n"), std::string::npos) << run.out;
  const auto order = CsvRows(runner_.FileBytes("set/load_order.csv"));
  EXPECT_EQ(order, (std::vector<std::vector<std::string>>{{"page", "first_beam", "last_beam", "start_index", "stop_index"},
                                                           {"0", "0", "120", "0", "120"},
                                                           {"1", "121", "199", "0", "78"}}));
  const auto chip = CsvRows(runner_.FileBytes("set/chip_01.csv"));
  ASSERT_EQ(chip.size(), 1u + 200u * 4u);
  const std::vector<std::string>& first_of_page = chip[1 + 121 * 4];
  EXPECT_EQ(std::vector<std::string>(first_of_page.begin(), first_of_page.begin() + 8),
            (std::vector<std::string>{"121", "1", "0", "121", "", "", "0", "4"}));
  EXPECT_NE(runner_.FileBytes("set/chip_00.csv").find("# pages: 2\n"), std::string::npos);
}

// The map's channels stay with their antennas: a deleted row leaves the others on their
// channels and the map no longer matching its file; undo brings it back as read (steered anew:
// the rows come back with the phases they had); an antenna added since has no channel.
TEST_F(ChipScriptTest, TheMapFollowsItsAntennasAndSaysWhenTheTableChanged) {
  WriteFile("example.txt", kExampleProfile);
  WriteFile("map.csv", "antenna,chip,channel\n0,1,3\n1,1,2\n2,0,1\n3,0,0\n");
  const ScriptRun run = Run(
      "click clear\ngenerate line 4 0.5\nsteer 60\nchip example.txt\nchip-map map.csv\nprint codebook\n"
      "select 1\ndelete-rows\nprint codebook\nundo\nsteer 0\nprint codebook\n"
      "paste 1.25;0;0\nsteer 60\nprint codebook\n");
  const std::string changed =
      "note: Карта каналов «map.csv» больше не совпадает с таблицей: строки менялись после её чтения. Каналы "
      "остались у своих антенн, номера антенн — нынешние номера таблицы.";
  EXPECT_EQ(run.Lines(),
            (Lines{"0;1;3;24;0;1;135", "1;1;2;8;0;1;45", "2;0;1;56;0;1;315", "3;0;0;40;0;1;225",
                   changed, "0;1;3;24;0;1;135", "1;0;1;56;0;1;315", "2;0;0;40;0;1;225",
                   "0;1;3;48;0;1;270", "1;1;2;16;0;1;90", "2;0;1;48;0;1;270", "3;0;0;16;0;1;90",
                   "refused: Антеннам 4 не назначен канал: их не было в таблице, когда читалась карта каналов. "
                   "Прочтите карту заново или выберите порядок таблицы."}))
      << run.err;
}

// A chip's own offsets of whole steps: the calibration moves every phase code by them and the
// realised weights stay the wanted ones; without it the codes are the plain ones again.
TEST_F(ChipScriptTest, CalibrationIsAppliedAndUndone) {
  WriteFile("ideal.txt", kIdealProfile);
  std::string offsets = "chip,channel,phase_deg,gain_db\n";
  const int steps[] = {3, -7, 12, 0, 40, -1, 5, 63};
  for (int k = 0; k < 8; ++k)
    offsets += std::to_string(k / 4) + "," + std::to_string(k % 4) + "," + std::to_string(steps[k] * 5.625) + "," +
               std::to_string(-0.5 * k) + "\n";
  WriteFile("offsets.csv", offsets);
  const ScriptRun run = Run(
      "click clear\ngenerate line 8 0.5\nchip ideal.txt\nchip-map auto\nsteer 35\nprint codebook\n"
      "calibration offsets.csv\nprint codebook\ncalibration none\nprint codebook\n");
  const Lines lines = run.Lines();
  ASSERT_EQ(lines.size(), 24u) << run.out << run.err;
  for (int k = 0; k < 8; ++k) {
    const auto fields = [&](int block) {
      std::vector<std::string> f;
      std::istringstream cut(lines[static_cast<size_t>(block * 8 + k)]);
      for (std::string field; std::getline(cut, field, ';');) f.push_back(field);
      return f;
    };
    const auto plain = fields(0), calibrated = fields(1), undone = fields(2);
    EXPECT_EQ(std::stoi(calibrated[3]), ((std::stoi(plain[3]) - steps[k]) % 64 + 64) % 64) << k;
    EXPECT_EQ(calibrated[5], plain[5]) << k;  // the amplitude the channel really makes
    EXPECT_EQ(calibrated[6], plain[6]) << k;  // and the phase
    EXPECT_EQ(undone, plain) << k;
  }
}

// A temperature beyond what was measured is said; within it, nothing is.
TEST_F(ChipScriptTest, ATemperatureBeyondTheMeasuredOnesIsSaid) {
  WriteFile("example.txt", kExampleProfile);
  std::string offsets = "chip,channel,phase_deg,gain_db,temperature_c\n";
  for (int channel = 0; channel < 4; ++channel)
    for (const int t : {0, 60}) offsets += "0," + std::to_string(channel) + ",10,0," + std::to_string(t) + "\n";
  WriteFile("by temperature.csv", offsets);
  const ScriptRun run = Run(
      "click clear\ngenerate line 4 0.5\nchip example.txt\nchip-map auto\ncalibration by temperature.csv\n"
      "temperature 85\ntemperature 30\ntemperature -10.5\n");
  EXPECT_EQ(run.Lines(), (Lines{"note: Калибровка измерена при температурах от 0 °C до 60 °C; для 85 °C взяты "
                                "значения при 60 °C.",
                                "note: Калибровка измерена при температурах от 0 °C до 60 °C; для -10.5 °C взяты "
                                "значения при 0 °C."}));
}

// A file that is refused names itself, its line and why, and ends the script.
TEST_F(ChipScriptTest, RefusedFilesNameTheirLineAndReason) {
  struct Case {
    const char* file;
    const char* bytes;
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"bad.txt", "# Tornavex chip profile\nname: x\nchannels: 4\nchannels: 8\nphase: 6 bits\ngain: 0 bits\n",
       "chip bad.txt",
       "line 1: chip: Профиль микросхемы «bad.txt» не открыт. Строка 4: «channels: 8» «channels» уже задано "
       "(строка 3)."},
      {"twice.csv", "antenna,chip,channel\n0,0,0\n1,0,1\n2,0,1\n3,0,2\n", "chip-map twice.csv",
       "line 1: chip-map: Карта каналов «twice.csv» не принята. Строка 4: «2,0,1» Этот канал 1 микросхемы 0 уже "
       "отдан антенне в строке 3."},
      {"short.csv", "antenna,chip,channel\n0,0,0\n1,0,1\n", "chip-map short.csv",
       "line 1: chip-map: Карта каналов «short.csv» не принята: антенне 2 таблицы (строка 3) не назначен канал."},
      {"hole.csv", "chip,channel,phase_deg,gain_db,frequency_ghz\n0,0,1,0,9\n0,0,2,0,11\n0,1,1,0,9\n",
       "calibration hole.csv",
       "line 1: calibration: Калибровка «hole.csv» не открыта. Строка 4: «0,1,1,0,9» Для канала 1 микросхемы 0 "
       "(первая его строка здесь) нет строки на частоте 11 ГГц. Строки должны покрывать каждую частоту и "
       "температуру файла для каждого канала."},
      {"missing.csv", nullptr, "chip missing.csv",
       "line 1: chip: Не удалось открыть файл «missing.csv»: такого файла нет."},
  };
  for (const Case& c : cases) {
    if (c.bytes != nullptr) WriteFile(c.file, c.bytes);
    const ScriptRun run = runner_.Run(std::string(c.line) + "\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << c.line << "\n" << run.err;
  }
}

// A folder holding anything but a codebook's files is refused and left alone; a smaller set
// takes a larger one's place whole, its surplus chip files gone.
TEST_F(ChipScriptTest, AFailedExportLeavesTheOldSetAsItWas) {
  WriteFile("example.txt", kExampleProfile);
  WriteFile("eight.txt", "# Tornavex chip profile\nname: eight\nchannels: 8\nbeam-memory: 64\nphase: 4 bits\n"
                         "gain: 0 bits\n");
  ASSERT_EQ(Run("click clear\ngenerate line 8 0.5\nchip example.txt\nchip-map auto\n"
                "export-codebook set plane 0 10 1\n")
                .status,
            0);
  const std::string before = runner_.FileBytes("set/chip_01.csv");
  ASSERT_FALSE(before.empty());
  WriteFile("set/notes.txt", "mine");
  const ScriptRun refused = runner_.Run(
      "click clear\ngenerate line 8 0.5\nchip eight.txt\nchip-map auto\nexport-codebook set plane 0 10 1\n");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("export-codebook: Кодовая книга не записана в папку «set»: в ней есть «notes.txt», а "
                             "это не файл кодовой книги"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(runner_.FileBytes("set/chip_01.csv"), before);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(runner_.PathOf("set/notes.txt"))));
  Run("click clear\ngenerate line 8 0.5\nchip eight.txt\nchip-map auto\nexport-codebook set plane 0 10 1\n");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(runner_.PathOf("set/chip_01.csv"))));
  EXPECT_NE(runner_.FileBytes("set/chip_00.csv").find("# profile: eight\n"), std::string::npos);
}

}  // namespace
