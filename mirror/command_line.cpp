#include "command_line.h"

#include <QDir>
#include <QRegularExpression>

namespace borvane::mirror {

namespace {

constexpr const char *usage =
    R"(Usage: borvane-mirror [--catalogue FILE] [--listen ADDRESS:PORT] [--store STORE] [--host NAME]

Serves the list pages of recent earthquakes that Borvane reads, and plays the service that counts
its users and keeps their reports of felt earthquakes.

  --catalogue FILE       take the events from FILE, in the summary form of the US Geological Survey's
                         GeoJSON feeds. A changed file is taken up within a second. Without it: the
                         bundled sample catalogue.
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
  --attended FOLDER      count the monitors at a local socket in FOLDER, where only you may write, and
                         end two seconds after the last one has gone. The monitor starts it so.
  --help                 print this text
  --version              print the version

When it is ready, it prints a line "borvane-mirror listening on ADDRESS:PORT" for each address.
)";

/// Reads "ADDRESS:PORT" into the options; false when it is none.
bool ReadListen(const QString &text, Options &options) {
  const qsizetype colon = text.lastIndexOf(':');
  if (colon < 0)
    return false;
  bool good = false;
  options.port = text.sliced(colon + 1).toUShort(&good);
  if (!good)
    return false;

  QString name = text.first(colon);
  options.addresses.clear();
  if (name == "localhost")
    return true;
  const bool bracketed = name.startsWith('[') && name.endsWith(']');
  if (bracketed)
    name = name.sliced(1, name.size() - 2);
  const QHostAddress address(name);
  const bool is_ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
  if (address.isNull() || is_ipv6 != bracketed)
    return false;
  options.addresses.push_back(address);
  return true;
}

/// Reads where the store is into the options; returns what is wrong with it. A password in it is never shown.
QString ReadStore(const QString &text, Options &options) {
  const std::optional<StoreAddress> address = ReadStoreAddress(text);
  if (!address)
    return "--store needs a file or postgresql://USER:PASSWORD@HOST:PORT/DATABASE";
  options.store = *address;
  return {};
}

/// Reads a version into the options; returns what is wrong with it.
QString ReadNewestVersion(const QString &text, Options &options) {
  static const QRegularExpression form("^[0-9]{1,5}\\.[0-9]{1,5}\\.[0-9]{1,5}$");
  if (!form.match(text).hasMatch())
    return '"' + text + "\" is not a version, such as 2.3.5";
  options.newest_version = text;
  return {};
}

/// Adds the name of a host to the options; returns what is wrong with it.
QString ReadHost(const QString &text, Options &options) {
  static const QRegularExpression form("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$");
  if (!form.match(text).hasMatch())
    return '"' + text + "\" is not a valid host name";
  options.hosts.append(text.toLower());
  return {};
}

/// The option that is set by its name alone; null when there is none of that name.
bool *FindSwitch(Options &options, const QString &name) {
  if (name == "--help")
    return &options.help;
  if (name == "--version")
    return &options.version;
  return nullptr;
}

bool TakesValue(const QString &name) {
  return QStringList({"--catalogue", "--listen", "--store", "--host", "--newest-version", "--attended"}).contains(name);
}

/// Sets the option of that name to the value; returns what is wrong with it.
QString SetValue(Options &options, const QString &name, const QString &value) {
  if (value.isEmpty())
    return name + " needs a value";
  if (name == "--catalogue")
    options.catalogue = value;
  else if (name == "--attended")
    options.attended = QDir(value).absolutePath();
  else if (name == "--store")
    return ReadStore(value, options);
  else if (name == "--host")
    return ReadHost(value, options);
  else if (name == "--newest-version")
    return ReadNewestVersion(value, options);
  else if (!ReadListen(value, options))
    return '"' + value + "\" is not an address and port to listen on";
  return {};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList &arguments) {
  CommandLine line;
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
      line.fault = SetValue(line.options, name, value);
    } else {
      // What follows the name may be a password.
      line.fault = "unknown argument \"" + name + '"';
    }
  }
  return line;
}

const char *Usage() { return usage; }

}  // namespace borvane::mirror
