#include "options.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace borvane::mirror {

namespace {

using namespace std::chrono_literals;

/// Reads "ADDRESS:PORT" into the options; false when it is none.
bool ReadListen(const QString &text, Options &options) {
  const qsizetype colon = text.lastIndexOf(':');
  if (colon < 0)
    return false;
  bool good = false;
  const quint16 port = text.sliced(colon + 1).toUShort(&good);
  if (!good)
    return false;

  QString name = text.first(colon);
  std::vector<QHostAddress> addresses;
  if (name != "localhost") {
    const bool bracketed = name.startsWith('[') && name.endsWith(']');
    if (bracketed)
      name = name.sliced(1, name.size() - 2);
    const QHostAddress address(name);
    const bool is_ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    if (address.isNull() || is_ipv6 != bracketed)
      return false;
    addresses.push_back(address);
  }
  options.addresses = std::move(addresses);
  options.port = port;
  return true;
}

/// Reads where the store is into the options; returns what is wrong with it. A password in it is never shown.
QString ReadStore(const QString &text, Options &options) {
  const std::optional<StoreAddress> address = ReadStoreAddress(text);
  if (!address)
    return "needs a file or postgresql://USER:PASSWORD@HOST:PORT/DATABASE";
  options.store = *address;
  return {};
}

/// Reads a version into the options; returns what is wrong with it.
QString ReadNewestVersion(const QString &text, Options &options) {
  static const QRegularExpression form(R"(\A[0-9]{1,5}\.[0-9]{1,5}\.[0-9]{1,5}\z)");
  if (!form.match(text).hasMatch())
    return '"' + text + "\" is not a version, such as 2.3.5";
  options.newest_version = text;
  return {};
}

/// Adds the name of a host to the options; returns what is wrong with it.
QString ReadHost(const QString &text, Options &options) {
  static const QRegularExpression form(R"(\A[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?\z)");
  if (!form.match(text).hasMatch())
    return '"' + text + "\" is not a valid host name";
  options.hosts.append(text.toLower());
  return {};
}

}  // namespace

LiveOptions DefaultLiveOptions() {
  const QString folder = "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/";
  LiveOptions live;
  live.sources = {{.name = "USGS", .credit = "U.S. Geological Survey and contributing networks", .rank = 1}};
  live.feeds = {{.url = folder + "all_week.geojson", .period = 1h, .span = {.whole = 24h * 7}},
                {.url = folder + "all_hour.geojson", .period = 1min, .span = {}}};
  return live;
}

QStringList ChangedForTheNextStart(const Options &before, const Options &after) {
  const auto same_source = [](const Source &a, const Source &b) { return a.name == b.name && a.credit == b.credit; };
  const auto same_feed = [](const Feed &a, const Feed &b) {
    return a.url == b.url && a.form == b.form && a.period == b.period && a.span.whole == b.span.whole &&
           a.source == b.source;
  };
  const std::vector<Source> &sources = before.live.sources;
  const std::vector<Feed> &feeds = before.live.feeds;
  const bool has_same_sources =
      std::equal(sources.begin(), sources.end(), after.live.sources.begin(), after.live.sources.end(), same_source) &&
      std::equal(feeds.begin(), feeds.end(), after.live.feeds.begin(), after.live.feeds.end(), same_feed);
  const std::pair<const char *, bool> outcomes[] = {
      {"offline", before.offline == after.offline},
      {"catalogue", before.catalogue == after.catalogue},
      {"listen", before.addresses == after.addresses && before.port == after.port},
      {"store", before.store == after.store},
      {"host", before.hosts == after.hosts},
      {"newest-version", before.newest_version == after.newest_version},
      {"attended", before.attended == after.attended},
      {"authorities", before.live.authorities == after.live.authorities},
      {"days-kept", before.live.days_kept == after.live.days_kept},
      {"source", has_same_sources}};
  QStringList changed;
  for (const auto &[name, is_same] : outcomes)
    if (!is_same)
      changed.append(name);
  return changed;
}

const QStringList &ValueNames() {
  static const QStringList names = {"catalogue", "listen", "store", "host", "newest-version", "attended", "log-level"};
  return names;
}

QString SetValue(Options &options, const QString &name, const QString &value) {
  if (value.isEmpty())
    return "needs a value";
  if (name == "catalogue")
    options.catalogue = value;
  else if (name == "attended")
    options.attended = QDir(value).absolutePath();
  else if (name == "store")
    return ReadStore(value, options);
  else if (name == "host")
    return ReadHost(value, options);
  else if (name == "newest-version")
    return ReadNewestVersion(value, options);
  else if (name == "listen" && !ReadListen(value, options))
    return '"' + value + "\" is not an address and port to listen on";
  else if (name == "log-level") {
    const std::optional<LogLevel> level = LogLevelOf(value);
    if (!level)
      return '"' + value + "\" is none of error, warning and info";
    options.log_level = *level;
  }
  return {};
}

}  // namespace borvane::mirror
