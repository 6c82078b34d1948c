/*
 * Starts the driver as a child process, waits for its end and hands back the exit code and both
 * output streams. Run saves the script in the runner's temporary directory and passes control to
 * RunWithArguments, which applies the directory, the variables and the memory cap just before the
 * start, so these must be set before a run. Files stay in that directory between runs of one
 * runner.
 */
#include "script_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <sys/resource.h>

std::vector<std::string> ScriptRun::Lines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  // Keeps a last line that has no newline; "a\n\nb" gives "a", "" and "b", while "a\n" gives "a"
  // alone.
  if (start < out.size()) lines.push_back(out.substr(start));
  return lines;
}

std::map<std::string, std::string> NamedValues(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> named;
  for (const std::string& line : lines)
    if (const size_t equals = line.find('='); equals != std::string::npos)
      named[line.substr(0, equals)] = line.substr(equals + 1);
  return named;
}

std::map<std::string, std::string> ScriptRun::Named() const { return NamedValues(Lines()); }

ScriptRunner::ScriptRunner() = default;

std::string ScriptRunner::PathOf(const std::string& name) const {
  return QDir(work_dir_.path()).filePath(QString::fromStdString(name)).toStdString();
}

ScriptRun ScriptRunner::Run(const std::string& script) {
  QFile file(QString::fromStdString(PathOf("script.txt")));
  if (!file.open(QIODevice::WriteOnly)) return ScriptRun{};
  file.write(script.data(), static_cast<qint64>(script.size()));
  file.close();
  return RunWithArguments({"script.txt"});
}

ScriptRun ScriptRunner::RunWithArguments(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess process;
  process.setWorkingDirectory(work_dir_.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment_)
    environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  process.setProcessEnvironment(environment);
  // The modifier runs in the child before the driver is executed, so the limit never binds the
  // test process itself.
  if (const rlim_t cap = address_space_cap_; cap > 0)
    process.setChildProcessModifier([cap] {
      const rlimit limit{cap, cap};
      ::setrlimit(RLIMIT_AS, &limit);
    });
  process.start(QStringLiteral(TORNAVEX_SCRIPT_PROGRAM), list);
  ScriptRun run;
  // With -1 there is no time limit. A failed start and a crash both leave status at -1, so no test
  // takes them for an exit code.
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
    run.err = "the driver did not finish normally";
    return run;
  }
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

void ScriptRunner::SetEnvironment(const std::string& name, const std::string& value) {
  environment_.emplace_back(name, value);
}

std::string ScriptRunner::FileBytes(const std::string& name) const {
  QFile file(QString::fromStdString(PathOf(name)));
  if (!file.open(QIODevice::ReadOnly)) return std::string();
  return file.readAll().toStdString();
}
