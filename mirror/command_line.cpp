#include "command_line.h"

#include <utility>

namespace borvane::mirror {

namespace {

constexpr const char *usage =
    R"(Usage: borvane-mirror [OPTION]...

Serves the list pages of recent earthquakes that Borvane reads, and provides the service that counts
its users and keeps their reports of felt earthquakes.

The events are today's, from the feeds of the US Geological Survey or others that the configuration
names. Until a feed has answered for the first time, it serves a bundled sample.

  --config FILE          read the options from FILE, too. The command line overrides them.
                         Without it: the file that BORVANE_MIRROR_CONFIG names, or mirror.toml in
                         your configuration folder, if there is one. SIGHUP has it read again.
  --check-config         report what is wrong with the command line and the file, and end
  --offline              ask no feed; serve the catalogue if one is given, else the bundled sample
  --catalogue FILE       take the events from FILE instead, in the summary form of the US Geological
                         Survey's GeoJSON feeds. A changed file is read again within a second.
  --listen ADDRESS:PORT  listen there, for example 127.0.0.1:8080 or [::1]:8080. Port 0 takes a free
                         one; "localhost" means both loopback addresses. Without it:
                         localhost:17650.
  --store STORE          where the service keeps its data: a file, or a database of a PostgreSQL server
                         as postgresql://USER:PASSWORD@HOST:PORT/DATABASE. A missing password is
                         looked for where the PostgreSQL library finds it. Without it: a file in your
                         data folder.
  --host NAME            a name by which monitors on other computers reach the service. May be given
                         several times. Without it the service answers at addresses and at names
                         under "localhost" only.
  --newest-version A.B.C the version that the service reports as the newest. Without it: this one's.
  --attended FOLDER      count the monitors at a local socket in FOLDER, which only you may write to;
                         end two seconds after the last one has gone, or ten seconds after the start
                         if none comes. This is how the monitor starts it.
  --log-level LEVEL      the least important lines that are logged: error, warning or info. Without
                         it: info.
  --help                 print this text
  --version              print the version

When it is ready, it prints a line "borvane-mirror listening on ADDRESS:PORT" for each address.
)";

/// The option that is set by its name alone; null when there is none of that name.
bool *FindSwitch(Options &options, const QString &name) {
  if (name == "--offline")
    return &options.offline;
  if (name == "--check-config")
    return &options.checks_only;
  if (name == "--help")
    return &options.help;
  if (name == "--version")
    return &options.version;
  return nullptr;
}

/// Whether the option is one of those that have a value.
bool TakesValue(const QString &name) {
  return name == "--config" || (name.startsWith("--") && ValueNames().contains(name.sliced(2)));
}

/// Sets the option of that name to the value; returns what is wrong with it.
QString SetOption(Options &options, const QString &name, const QString &value) {
  if (name != "--config")
    return SetValue(options, name.sliced(2), value);
  if (value.isEmpty())
    return "needs a value";
  options.configuration = value;
  return {};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList &arguments, Options options) {
  CommandLine line = {.options = std::move(options), .fault = {}};
  const QStringList hosts_before = std::exchange(line.options.hosts, {});
  for (qsizetype i = 0; i < arguments.size() && line.fault.isEmpty(); ++i) {
    // "--name value" and "--name=value" are the same.
    const qsizetype equals = arguments[i].indexOf('=');
    const QString name = arguments[i].left(equals);
    if (bool *option = FindSwitch(line.options, name)) {
      *option = true;
      if (equals >= 0)
        line.fault = name + " takes no value";
    } else if (TakesValue(name)) {
      const QString value = equals >= 0 ? arguments[i].sliced(equals + 1) : arguments.value(++i);
      const QString fault = SetOption(line.options, name, value);
      if (!fault.isEmpty())
        line.fault = name + ": " + fault;
    } else {
      // What follows the name may be a password.
      line.fault = "unknown argument \"" + name + '"';
    }
  }
  if (line.options.hosts.isEmpty())
    line.options.hosts = hosts_before;
  return line;
}

const char *Usage() { return usage; }

}  // namespace borvane::mirror
