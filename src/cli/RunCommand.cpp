// SPDX-License-Identifier: MIT
// talven-cli run SCRIPT: the script run drawing by drawing, a console host each, several at
// once; talven-cli runs: the runs' logs.

#include <charconv>
#include <chrono>
#include <cstdlib>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/UserSettings.h"
#include "core/run/Jobs.h"
#include "core/run/RunLog.h"
#include "core/run/Runner.h"
#include "core/viewer/LineStates.h"
#include "core/viewer/ScriptCheck.h"
#include "platform/Platform.h"
#include "platform/Processes.h"

namespace talven::cli {
namespace {

// Serves two commands: running a script's drawings as jobs under a console host, and telling about
// earlier runs from their logs. RunScript settles the host and the options, reads the script once
// for its fingerprint and the optional check, then takes the script's lock and opens a log. Only
// then does it read the script again, feeding lines through a splitter and a job maker into the
// runner, whose events drive the output. Runs reads the stored logs back and prints them as text
// or JSON, sharing JobJson with the live run. The check functions refuse malformed arguments, and
// the run functions rely on that when they parse or index them.
constexpr Operand kRunOperands[] = {{.name = "SCRIPT"}};
// The 600 told for --timeout is repeated as the default that RunScript passes to NumberOption, so
// the two must change together.
constexpr Option kRunOptions[] = {
    {.name = "--console",
     .value = "PATH",
     .help = "the console host (else $TALVEN_CONSOLE, else console= in your settings file)"},
    {.name = "--remember", .help = "keep --console's PATH in your settings file for later runs"},
    {.name = "--jobs", .value = "N", .help = "run N drawings at once (the processors, at most 4)"},
    {.name = "--timeout",
     .value = "SECONDS",
     .help = "end a host, and all it started, after that long (600)"},
    {.name = "--retries", .value = "K", .help = "try a job that failed or timed out K more times"},
    {.name = "--resume", .help = "run only the lines that are not done, as 'status' tells"},
    {.name = "--shard",
     .value = "K/N",
     .help = "run only the K-th of N shares of the jobs (from 1), for several machines"},
    {.name = "--check", .help = "check the script first, as 'check' does, telling what it finds"},
    {.name = "--strict", .help = "with --check: run nothing when a problem is found"},
    {.name = "--json", .help = "print each job as a JSON object as it ends"},
};

std::string DescribeRun() {
  return R"(Runs a script drawing by drawing: each line that opens a drawing (with the line
after it, in the two-line form) becomes a job, whose words after _OPEN and the
drawing are a script of their own for a console host, started as
  HOST /i DRAWING /s JOBSCRIPT
in the drawing's folder with its standard input closed. Several run at once; jobs
that open or save one file run one after another in the script's order. A job is
done when its host ended with exit status 0 and the files its line saves are done,
as 'status' tells; else it failed (with why), timed out (its host and all it
started were ended) or was interrupted. Ctrl+C starts nothing more and lets the
running jobs end for up to 10 s before they are ended; a second Ctrl+C ends them at
once. Each run keeps a log in the state folder (see 'runs'). A second run of the same
script while one is at work refuses, naming the first.
Exit status: 0 when every job is done, 1 when one is not, 2 for a usage error.
)";
}

// A whole number of an option within its bounds; nothing after the usage error.
std::optional<unsigned> NumberOption(Context& context, const Arguments& args, std::string_view name,
                                     unsigned otherwise, unsigned least, unsigned most) {
  // An option that was not given yields the default without a bounds check, so the caller must
  // pass one that is usable as it is.
  const std::string* given = args.Value(name);
  if (!given) return otherwise;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(given->data(), given->data() + given->size(), number);
  // The whole text must be digits: "8x" stops before its end and is refused, as are "-1", an empty
  // text and a number too large for unsigned. For --jobs, bounded by 1 and 256, "0" and "257"
  // parse but are refused here.
  if (error != std::errc() || end != given->data() + given->size() || number < least ||
      number > most) {
    UsageError(context.err,
               std::string(name) + " takes a whole number from " + std::to_string(least) +
                   " to " + std::to_string(most) + ", not '" + *given + "'",
               "run");
    return std::nullopt;
  }
  return number;
}

// Checks only what can be judged from the arguments alone; the bounds of --jobs, --timeout and
// --retries are left to NumberOption, which RunScript calls.
std::optional<std::string> CheckRun(const Arguments& args) {
  if (args.Has("--strict") && !args.Has("--check")) return "--strict goes with --check";
  if (args.Has("--remember") && !args.Has("--console")) return "--remember goes with --console";
  if (const std::string* shard = args.Value("--shard")) {
    unsigned k = 0, n = 0;
    const char* at = shard->data();
    const char* end = at + shard->size();
    auto parsed = std::from_chars(at, end, k);
    // The pointer is compared with the end before it is read, so a text of digits alone, such as
    // "3", is refused without looking past it.
    const bool slash = parsed.ec == std::errc() && parsed.ptr < end && *parsed.ptr == '/';
    if (slash) parsed = std::from_chars(parsed.ptr + 1, end, n);
    // "2/4" gives k = 2 and n = 4 with nothing left over and passes; "5/4", "0/4", "2/4x" and "2/"
    // are refused. RunScript parses the same text again without checks of its own.
    if (!slash || parsed.ec != std::errc() || parsed.ptr != end || n < 1 || k < 1 || k > n)
      return "--shard takes K/N with 1 <= K <= N, not '" + *shard + "'";
  }
  return std::nullopt;
}

// One job as a complete JSON object without a line end, so that the live run can print one a line
// and 'runs show' can join them in an array.
std::string JobJson(const JobRecord& record) {
  return "{\"job\": " + std::to_string(record.job) + ", \"line\": " + std::to_string(record.line) +
         ", \"lines\": " + std::to_string(record.lines) + ", \"attempt\": " +
         std::to_string(record.attempt) + ", \"drawing\": " + JsonText(record.drawing) +
         ", \"status\": " + std::to_string(record.status) + ", \"verdict\": " +
         JsonString(VerdictName(record.verdict)) + ", \"why\": " + JsonString(record.why) + "}";
}

// Rounds to whole seconds before choosing the form, so 59.6 becomes "1 min 0 s" and not "60 s".
// From an hour on the seconds are dropped: 3725 is "1 h 2 min", as 3725 % 3600 = 125 and 125 / 60
// = 2.
std::string Duration(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  if (whole < 60) return std::to_string(whole) + " s";
  if (whole < 3600) return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

// Everything that can refuse the run comes before the first job is made, so the messages that end
// in "Nothing was run" hold. Past the creation of the log, the function goes on to the end, so
// that the log gets its closing record even when the second reading fails.
int RunScript(Context& context, const Arguments& args) {
  const std::string path = ScriptArgument(*context.settings, args.operands[0]);
  const bool json = args.Has("--json");
  // The host: as given, else from the environment, else from the user's settings.
  std::string host;
  if (const std::string* given = args.Value("--console")) {
    // Made absolute because --remember may store it, and a later run can start from another
    // folder.
    host = platform::AbsolutePath(*given);
  } else if (const char* named = std::getenv("TALVEN_CONSOLE"); named && *named) {
    // A variable that is set but empty counts as not set, and the settings file is asked next.
    host = named;
  } else if (auto kept = ReadUserSetting("console")) {
    host = *kept;
  }
  if (host.empty())
    return UsageError(context.err,
                      "no console host: give --console PATH, set TALVEN_CONSOLE, or set "
                      "console= in " +
                          UserSettingsFile(),
                      "run");
  const auto jobs = NumberOption(context, args, "--jobs", DefaultRunJobs(), 1, 256);
  const auto timeout = NumberOption(context, args, "--timeout", 600, 1, 7 * 24 * 3600);
  const auto retries = NumberOption(context, args, "--retries", 0, 0, 100);
  // Tested only after all three were parsed, so that one call tells every bad number and not just
  // the first.
  if (!jobs || !timeout || !retries) return kExitUsage;
  // Comes before --remember is acted on, so a path that names no file is never stored.
  if (platform::Status(host) != platform::PathKind::File) {
    context.err << Failure() << "The console host " << Shown(host)
                << " is not there, or is no file. Nothing was run.\n";
    return kExitFailure;
  }
  // A setting that cannot be stored ends the command before any job starts, rather than running
  // with a wish left undone.
  if (args.Has("--remember")) {
    if (const auto problem = StoreUserSetting("console", host)) {
      context.err << Failure() << Shown(*problem) << '\n';
      return kExitFailure;
    }
  }
  RunSettings options;
  options.host = host;
  options.jobs = *jobs;
  options.timeout = std::chrono::seconds(*timeout);
  options.retries = *retries;
  options.resume = args.Has("--resume");
  if (const std::string* shard = args.Value("--shard")) {
    const std::size_t slash = shard->find('/');
    // Needs a text that CheckRun accepted: stoul throws on anything that does not start with a
    // number, and the slash must be there.
    options.share = static_cast<unsigned>(std::stoul(shard->substr(0, slash)));
    options.shares = static_cast<unsigned>(std::stoul(shard->substr(slash + 1)));
  }
  options.scriptWritten = ScriptWritten(path);

  // The script is read once whole first: its fingerprint goes in the log, and a script
  // that cannot be read runs nothing.
  std::uint64_t fingerprint = kNoBytesFingerprint;
  std::string reason;
  // Stays empty without --check, so the first reading then only computes the fingerprint.
  std::optional<ScriptChecker> checker;
  if (args.Has("--check")) checker.emplace(CheckScope::Everything);
  std::size_t problems = 0;
  // Problems are printed while the script is being read, and counted for --strict. Without
  // --strict they are told and the run goes on.
  if (checker)
    checker->TellAsFound([&](ScriptProblem&& problem) {
      context.err << Failure() << Shown(ProblemLine(problem)) << '\n';
      ++problems;
    });
  if (!platform::ReadFileInPieces(
          path,
          [&](std::string_view piece) {
            // Each piece continues from the value of the one before, so the pieces must be taken
            // in order. An empty script keeps the starting value.
            fingerprint = Fingerprint(piece, fingerprint);
            if (checker) checker->Feed(piece);
            return true;
          },
          &reason)) {
    context.err << Failure() << "The script file " << Shown(path) << " cannot be read (" << reason
                << "). Nothing was run.\n";
    return kExitFailure;
  }
  if (checker) {
    // The count of problems is judged only after Finish, when the checker has been given the whole
    // script.
    checker->Finish();
    if (problems > 0 && args.Has("--strict")) {
      context.err << Failure() << problems
                  << " problem(s) that would stop AutoCAD. Nothing was run.\n";
      return kExitFailure;
    }
  }

  // One run of a script at a time: the second names the first.
  std::string heldBy;
  // Held in a local variable, so it lasts until this function returns, through the second reading
  // and the last job. It is taken before the log is made, so a refused second run leaves no log
  // behind.
  const auto lock = ScriptRunLock::Take(path, heldBy);
  if (!lock) {
    context.err << Failure() << "The script " << Shown(path) << " is being run already, by "
                << Shown(heldBy) << ". Nothing was run.\n";
    return kExitFailure;
  }
  auto log = RunLog::Create(reason);
  if (!log) {
    context.err << Failure() << "The run's log cannot be made: " << Shown(reason)
                << ". Nothing was run.\n";
    return kExitFailure;
  }
  // The log's id exists only now, so the lock, taken earlier, is given its name here.
  lock->Name(log->Id());
  // The text passed is a list of JSON members without the braces around them, as it is for End
  // below.
  log->Begin("\"script\": " + JsonText(path) + ", \"fingerprint\": \"" + HexText(fingerprint) +
             "\", \"host\": " + JsonText(host) + ", \"jobs\": " + std::to_string(options.jobs) +
             ", \"timeout\": " + std::to_string(*timeout) + ", \"retries\": " +
             std::to_string(options.retries) + ", \"resume\": " +
             (options.resume ? "true" : "false") + ", \"shard\": \"" +
             std::to_string(options.share) + "/" + std::to_string(options.shares) + "\"");

  // On a terminal, one line of progress drawn again in place; elsewhere a line a job.
  const bool progress = !json && platform::IsTerminal(2);
  const auto started = std::chrono::steady_clock::now();
  std::size_t total = 0, ended = 0;
  // Set a second back so that the first draw is not held off by the 100 ms limit.
  auto lastDrawn = started - std::chrono::seconds(1);
  // Declared before the runner, and so destroyed after it, because the runner is given a callback
  // that reads this object and its wake handle.
  const platform::InterruptSignals interrupts;
  // Declared empty here because draw captures it by reference; draw may run only once the runner
  // is made below, as it reads the counts through this pointer.
  std::unique_ptr<Runner> runner;
  const auto draw = [&](bool now) {
    if (!progress) return;
    const auto at = std::chrono::steady_clock::now();
    // Limits redrawing to ten times a second when many jobs start; a job's end passes true and is
    // drawn at once.
    if (!now && at - lastDrawn < std::chrono::milliseconds(100)) return;
    lastDrawn = at;
    const RunCounts& counts = runner->Counts();
    const double seconds = std::chrono::duration<double>(at - started).count();
    std::string line = "\r" + std::to_string(counts.done) + " done, " +
                       std::to_string(counts.failed + counts.timedOut) + " failed, " +
                       std::to_string(counts.running) + " running";
    // Without an ended job there is no rate to divide by. With 30 jobs ended in 60 s the rate is
    // 0.5 a second, shown as 30/min; if 90 are known, the 60 left take 60 / 0.5 = 120 s, shown as
    // "about 2 min 0 s left".
    if (ended > 0 && seconds > 0) {
      const double rate = static_cast<double>(ended) / seconds;
      line += ", " + std::to_string(static_cast<long long>(rate * 60 + 0.5)) + "/min";
      if (total > ended) line += ", about " + Duration(static_cast<double>(total - ended) / rate) + " left";
    }
    // The line starts with a carriage return to overwrite the former one, and the escape sequence
    // erases what a longer former line left to its right.
    context.err << line << "\x1b[K";
    // The text has no line end, and a console output holds such text back until it is flushed.
    context.err.Flush();
  };
  RunEvents events;
  events.started = [&](const RunJob&) { draw(false); };
  events.ended = [&](const RunJob&, const JobRecord& record) {
    ++ended;
    if (json) {
      context.out << JobJson(record) << '\n';
      context.out.Flush();
    } else if (progress) {
      // A job that is not done gets a lasting line of its own: the progress line is erased, the
      // job's line takes its place, and progress is drawn again below it. Jobs that are done show
      // only in the counts.
      if (record.verdict != Verdict::Done) context.err << "\r\x1b[K" << JobLine(record) << '\n';
      draw(true);
    } else {
      context.out << JobLine(record) << '\n';
    }
  };
  runner = std::make_unique<Runner>(
      options, *log, events, RunStops{[&interrupts] { return interrupts.Count(); }, interrupts.Wake()});
  // The jobs are made as the script is read again, and run as they come: a script of any
  // length holds no more than the jobs at hand.
  JobMaker maker([&](RunJob&& job) {
    // Every job goes to the runner, but only those of this run's share count towards the total,
    // which the time left is reckoned from. The total grows while the script is read, so early
    // estimates cover only the jobs made so far. The job is looked at before it is moved away.
    if (InShare(job, options.share, options.shares)) ++total;
    runner->Add(std::move(job));
  });
  ScriptLineSplitter splitter;
  const auto line = [&](std::string_view text, LineEnd) { maker.Line(text); };
  const bool read = platform::ReadFileInPieces(
      path,
      [&](std::string_view piece) {
        splitter.Feed(piece, line);
        return true;
      },
      &reason);
  // The splitter finishes first, since it may still hand over a last line without a line end,
  // which the maker must have before it closes its last job. After a failed reading neither is
  // finished, so a line cut off in the middle is not passed on.
  if (read) {
    splitter.Finish(line);
    maker.Finish();
  }
  // Called even when the reading failed, so that jobs already added are seen to their end and
  // counted.
  const RunCounts counts = runner->Finish();
  log->End("\"done\": " + std::to_string(counts.done) + ", \"failed\": " +
           std::to_string(counts.failed) + ", \"timedOut\": " + std::to_string(counts.timedOut) +
           ", \"interrupted\": " + std::to_string(counts.interrupted) + ", \"skipped\": " +
           std::to_string(counts.skipped) + ", \"notStarted\": " +
           std::to_string(counts.notStarted));
  // Erases the progress line so that the messages below start on a clean line.
  if (progress) context.err << "\r\x1b[K";
  if (!read)
    context.err << Failure() << "The script file " << Shown(path) << " could not be read again ("
                << reason << "); what was read of it was run.\n";
  if (!json) {
    context.out << counts.done << " done, " << counts.failed << " failed, " << counts.timedOut
                << " timed out, " << counts.interrupted << " interrupted";
    if (counts.skipped > 0) context.out << ", " << counts.skipped << " done before";
    if (counts.notStarted > 0) context.out << ", " << counts.notStarted << " not started";
    context.out << " (run " << log->Id() << ")\n";
  }
  // A script that could not be read to its end fails the command even if every job made from it is
  // done.
  return read && counts.AllDone() ? kExitSuccess : kExitFailure;
}

constexpr Operand kRunsOperands[] = {{.name = "show", .optional = true},
                                     {.name = "ID", .optional = true}};
constexpr Option kRunsOptions[] = {{.name = "--json", .help = "print the runs as JSON"}};

std::string DescribeRuns() {
  return R"(Lists the runs of 'run', oldest first, with their counts; 'runs show ID' shows one:
each job's line, verdict and drawing, and what the host said of the jobs that were
not done. A run that was killed reads back whole up to its last job logged, and shows
as not ended.
)";
}

// Guarantees Runs that its operands are either empty or start with "show" and an ID, which is why
// Runs reads the second one without a test.
std::optional<std::string> CheckRuns(const Arguments& args) {
  if (args.operands.empty()) return std::nullopt;
  if (args.operands[0] != "show") return "runs takes 'show ID', not '" + args.operands[0] + "'";
  if (args.operands.size() < 2) return "runs show needs the ID of a run";
  return std::nullopt;
}

// The object is left open on purpose: the list closes it with a brace, while 'runs show' adds the
// jobs as a further member first. A new caller must close it too.
std::string RunJson(const PastRun& run) {
  return "{\"id\": " + JsonString(run.id) + ", \"script\": " + JsonText(run.script) +
         ", \"host\": " + JsonText(run.host) + ", \"started\": " + std::to_string(run.started) +
         ", \"ended\": " + std::to_string(run.ended) + ", \"done\": " + std::to_string(run.done) +
         ", \"failed\": " + std::to_string(run.failed) + ", \"timedOut\": " +
         std::to_string(run.timedOut) + ", \"interrupted\": " + std::to_string(run.interrupted);
}

int Runs(Context& context, const Arguments& args) {
  const bool json = args.Has("--json");
  if (args.operands.empty()) {
    const std::vector<PastRun> runs = ListRuns();
    if (json) {
      context.out << "{\"version\": " << kJsonVersion << ", \"runs\": [";
      for (std::size_t i = 0; i < runs.size(); ++i)
        context.out << (i ? ", " : "") << RunJson(runs[i]) << "}";
      context.out << "]}\n";
      return kExitSuccess;
    }
    // An end time of zero marks a run whose log has no end, and is shown as "(not ended)"; the
    // JSON forms give the zero itself.
    for (const PastRun& run : runs)
      context.out << run.id << "  " << RunTime(run.started) << "  " << Shown(run.script) << "  "
                  << RunCountsText(run) << (run.ended ? "" : " (not ended)") << '\n';
    return kExitSuccess;
  }
  const auto run = ReadRun(args.operands[1]);
  if (!run) {
    context.err << Failure() << "There is no run " << Shown(args.operands[1]) << " in "
                << Shown(RunsFolder()) << ".\n";
    return kExitFailure;
  }
  if (json) {
    context.out << "{\"version\": " << kJsonVersion << ", \"run\": " << RunJson(*run)
                << ", \"jobs\": [";
    for (std::size_t i = 0; i < run->jobs.size(); ++i)
      context.out << (i ? ", " : "") << JobJson(run->jobs[i]);
    // Closes the array of jobs, then the run that RunJson left open, then the outer object.
    context.out << "]}}\n";
    return kExitSuccess;
  }
  context.out << RunReport(*run);
  return kExitSuccess;
}

}  // namespace

// The settings must be read for this command because RunScript looks up a bare script name through
// them.
const Command kRunCommand{.name = "run",
                          .summary = "run a script drawing by drawing with a console host",
                          .operands = kRunOperands,
                          .options = kRunOptions,
                          .settings = SettingsUse::Read,
                          .describe = DescribeRun,
                          .check = CheckRun,
                          .run = RunScript};

// Asks for no settings, as Runs works from the logs alone and never touches them.
const Command kRunsCommand{.name = "runs",
                           .summary = "list the runs of 'run', or show one",
                           .operands = kRunsOperands,
                           .options = kRunsOptions,
                           .describe = DescribeRuns,
                           .check = CheckRuns,
                           .run = Runs};

}  // namespace talven::cli
