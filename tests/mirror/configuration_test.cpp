#include "configuration.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "command_line.h"

namespace borvane::mirror {
namespace {

using namespace std::chrono_literals;

Configuration Read(const QByteArray &text) { return ReadConfiguration(text, "/etc/mirror.toml"); }

/// The faults of the text, a line each.
QString FaultsOf(const QByteArray &text) { return Read(text).faults.join('\n'); }

TEST(Configuration, OfAnEmptyFileIsThatOfNone) {
  const Configuration configuration = Read("# nothing\n");
  EXPECT_EQ(configuration.faults, QStringList());
  EXPECT_EQ(ChangedForTheNextStart(Options(), configuration.options), QStringList());
  EXPECT_TRUE(configuration.options.IsLive());
  EXPECT_EQ(configuration.options.live.days_shown, 7);
  EXPECT_EQ(configuration.options.live.days_kept, 400);
  EXPECT_EQ(configuration.options.live.kinds, QStringList("earthquake"));
}

TEST(Configuration, AsksTheSurveyUnlessItSaysOtherwise) {
  const LiveOptions live = Read("").options.live;
  ASSERT_EQ(live.sources.size(), 1U);
  EXPECT_EQ(live.sources[0].name, "USGS");
  EXPECT_EQ(live.sources[0].credit, "U.S. Geological Survey and contributing networks");
  ASSERT_EQ(live.feeds.size(), 2U);
  EXPECT_EQ(live.feeds[0].url, "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/all_week.geojson");
  EXPECT_EQ(live.feeds[0].period, 1h);
  EXPECT_EQ(live.feeds[0].span.whole, 24h * 7);
  EXPECT_EQ(live.feeds[1].url, "https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/all_hour.geojson");
  EXPECT_EQ(live.feeds[1].period, 1min);
  EXPECT_EQ(live.feeds[1].span.whole, std::nullopt);
}

TEST(Configuration, HasEachOptionOfTheCommandLine) {
  const Configuration configuration = Read(
      "offline = true\ncatalogue = \"events.geojson\"\nlisten = \"127.0.0.1:8080\"\n"
      "store = \"postgresql://teacher:secret@localhost/felt\"\nhost = [\"Quakes.School\", \"b\"]\n"
      "newest-version = \"2.4.0\"\nattended = \"/run/a b\"\nlog-level = \"warning\"\n");
  EXPECT_EQ(configuration.faults, QStringList());
  const Options &options = configuration.options;
  EXPECT_TRUE(options.offline);
  EXPECT_EQ(options.catalogue, "/etc/events.geojson") << "relative to the file";
  EXPECT_EQ(options.addresses, std::vector<QHostAddress>{QHostAddress::LocalHost});
  EXPECT_EQ(options.port, 8080);
  EXPECT_EQ(options.store.password, "secret");
  EXPECT_EQ(options.hosts, QStringList({"quakes.school", "b"}));
  EXPECT_EQ(options.newest_version, "2.4.0");
  EXPECT_EQ(options.attended, "/run/a b");
  EXPECT_EQ(options.log_level, LogLevel::Warning);
  EXPECT_FALSE(options.IsLive());
}

TEST(Configuration, KnowsEveryOptionThatTheHelpNames) {
  static const QRegularExpression option("^  --([a-z-]+)", QRegularExpression::MultilineOption);
  int count = 0;
  for (QRegularExpressionMatchIterator match = option.globalMatch(Usage()); match.hasNext(); ++count) {
    const QString name = match.next().captured(1);
    const bool is_about_the_file = name == "config" || name == "check-config" || name == "help" || name == "version";
    EXPECT_EQ(FaultsOf(name.toUtf8() + " = 1").contains("unknown key"), is_about_the_file) << name.toStdString();
  }
  EXPECT_EQ(count, 12);
}

TEST(Configuration, PutsFilesBesideItself) {
  const Options options = Read("store = \"a/b.sqlite\"\ncatalogue = \"c.geojson\"\n").options;
  EXPECT_EQ(options.store.file, "/etc/a/b.sqlite");
  EXPECT_EQ(options.catalogue, "/etc/c.geojson");
  EXPECT_EQ(Read("store = \"/var/lib/b.sqlite\"").options.store.file, "/var/lib/b.sqlite");
}

TEST(Configuration, NamesSourcesAndTheirFeedsInTheOrderOfTheirRanks) {
  const Configuration configuration = Read(R"(
[live]
days-shown = 3
days-kept = 30
kinds = ["earthquake", "quarry blast"]

[[source]]
name = "Survey"
credit = "The Survey"
[[source.feed]]
url = "https://example.org/week.geojson"
period = "1h"
span = "7d"
[[source.feed]]
url = "https://example.org/hour.geojson"

[[source]]
name = "Centre"
credit = "Das Zentrum, München"
[[source.feed]]
url = "http://localhost:8080/query?format=text&limit=100"
form = "event-text"
period = "1s"
span = "recent"
)");
  EXPECT_EQ(configuration.faults, QStringList());
  const LiveOptions &live = configuration.options.live;
  EXPECT_EQ(live.days_shown, 3);
  EXPECT_EQ(live.days_kept, 30);
  EXPECT_EQ(live.kinds, QStringList({"earthquake", "quarry blast"}));
  ASSERT_EQ(live.sources.size(), 2U);
  EXPECT_EQ(live.sources[0].name, "Survey");
  EXPECT_EQ(live.sources[1].credit, QString("Das Zentrum, München"));
  EXPECT_GT(live.sources[0].rank, live.sources[1].rank);
  ASSERT_EQ(live.feeds.size(), 3U);
  EXPECT_EQ(live.feeds[0].source, 0);
  EXPECT_EQ(live.feeds[0].period, 1h);
  EXPECT_EQ(live.feeds[0].span.whole, 24h * 7);
  EXPECT_EQ(live.feeds[1].form, FeedForm::Summary);
  EXPECT_EQ(live.feeds[1].period, 1min);
  EXPECT_EQ(live.feeds[2].source, 1);
  EXPECT_EQ(live.feeds[2].url, "http://localhost:8080/query?format=text&limit=100");
  EXPECT_EQ(live.feeds[2].form, FeedForm::EventText);
  EXPECT_EQ(live.feeds[2].period, 1s);
  EXPECT_EQ(live.feeds[2].span.whole, std::nullopt);
}

TEST(Configuration, ListsAllKindsWhereItSaysAll) {
  const Configuration configuration = Read("[live]\nkinds = \"all\"");
  EXPECT_EQ(configuration.faults, QStringList());
  EXPECT_EQ(configuration.options.live.kinds, QStringList("all"));
}

TEST(Configuration, ChangesTheBoxesOfAreas) {
  const Configuration configuration = Read(
      "[[area]]\nname = \"Los Angeles\"\nsouth = 33\nnorth = 34.5\nwest = -119.0\neast = -117\n"
      "[[area]]\nname = \"Alaska\"\nsouth = 50\nnorth = 72\nwest = 160\neast = -125\n");
  EXPECT_EQ(configuration.faults, QStringList());
  const std::vector<NamedBox> expected = {{"Los Angeles", {33, 34.5, -119, -117}}, {"Alaska", {50, 72, 160, -125}}};
  EXPECT_EQ(configuration.options.boxes, expected);
}

TEST(Configuration, NamesTheFileTheLineAndWhatIsWrong) {
  EXPECT_EQ(FaultsOf("offline = true\n\nperod = 1\n"), "/etc/mirror.toml:3: unknown key \"perod\"");
  EXPECT_EQ(FaultsOf("offline = 1\nlisten = 8\n"),
            "/etc/mirror.toml:1: offline: must be true or false\n/etc/mirror.toml:2: listen: must be a text in quotes");
}

TEST(Configuration, ReportsEachFaultInTheOrderOfTheLines) {
  EXPECT_EQ(FaultsOf("zero = 0\nlisten = \"x\"\nalpha = 1\n"),
            "/etc/mirror.toml:1: unknown key \"zero\"\n"
            "/etc/mirror.toml:2: listen: \"x\" is not an address and port to listen on\n"
            "/etc/mirror.toml:3: unknown key \"alpha\"");
}

TEST(Configuration, SaysWhereTheTextIsNoToml) {
  for (const auto &[text, line] : std::vector<std::pair<QByteArray, int>>{{"listen =\n", 1},
                                                                          {"a = 1\nb = 2\na = 3\n", 3},
                                                                          {"\n[live\n", 2},
                                                                          {"a = \"\xff\"", 1},
                                                                          {"\na = 1 \xc3\xa9", 2},
                                                                          {"\n\xc3\xa9 = 1", 2},
                                                                          {"a = ~", 1},
                                                                          {"[[\x02 source]]", 1},
                                                                          {"store = \"a\nb\"", 1}}) {
    const QStringList faults = Read(text).faults;
    ASSERT_EQ(faults.size(), 1) << text.constData();
    EXPECT_TRUE(faults[0].startsWith(QString("/etc/mirror.toml:%1: ").arg(line))) << faults[0].toStdString();
  }
}

TEST(Configuration, KeepsEveryCharacterOfATextInQuotes) {
  const QString name = QString::fromUtf8("Ōita ~e9; \u2028é \U0001F30B");
  const QByteArray source = "[[source]]\nname = \"" + name.toUtf8() +
                            "\"\ncredit = '~ \\u00e9'\n[[source.feed]]\nurl = \"https://a.example/~x\"  # é\n";
  const Configuration configuration = Read("\xef\xbb\xbf" + source);
  EXPECT_EQ(configuration.faults, QStringList());
  EXPECT_EQ(configuration.options.live.sources.at(0).name, name);
  EXPECT_EQ(configuration.options.live.sources.at(0).credit, "~ \\u00e9");
  EXPECT_EQ(configuration.options.live.feeds.at(0).url, "https://a.example/~x");
}

TEST(Configuration, RefusesWhatItCannotUse) {
  const char *source = "[[source]]\nname = \"A\"\ncredit = \"B\"\n";
  const QByteArray feed = QByteArray(source) + "[[source.feed]]\nurl = \"https://a.example/x\"\n";
  const QByteArray area = "[[area]]\nname = \"Alaska\"\nsouth = 1\nnorth = 2\nwest = 3\neast = 4\n";
  const std::vector<std::pair<QByteArray, const char *>> faults = {
      {"listen = \"\"", "1: listen: needs a value"},
      {"listen = \"127.0.0.1:x\"", "is not an address and port to listen on"},
      {"store = \"mysql://u:secret@h/d\"", "1: store: needs a file or postgresql://"},
      {"host = [\"a\", 7]", "1: host: must be a text in quotes"},
      {"host = [\"a b\"]", "\"a b\" is not a valid host name"},
      {"newest-version = \"2\"", "is not a version"},
      {"log-level = \"loud\"", "is none of error, warning and info"},
      {"catalogue = \"a\\u0000b\"", "1: catalogue: is too long or has a control character"},
      {"catalogue = \"a\\nb\"", "1: catalogue: is too long or has a control character"},
      {"live = 1", "1: live: must be a table with the heading [live]"},
      {"[live]\ndays-shown = 0", "2: days-shown: must be a whole number from 1 to 3660"},
      {"[live]\ndays-shown = 1.5", "2: days-shown: must be a whole number"},
      {"[live]\ndays-shown = 9223372036854775807", "2: days-shown: must be a whole number"},
      {"[live]\ndays-shown = 8\ndays-kept = 7", "days-kept must not be less than days-shown"},
      {"[live]\nkinds = [1]", "2: kinds: must be a text in quotes"},
      {"[live]\nkinds = []", "2: kinds: needs at least one kind, or \"all\""},
      {"[live]\nauthorities = \"/missing/ca.pem\"", "2: authorities: there is no file /missing/ca.pem"},
      {"[live]\nauthorities = \"/\"", "2: authorities: there is no file / that can be read"},
      {"[live]\ndays = 1", "2: unknown key \"days\""},
      {"source = 1", "1: source: must be tables, each with the heading [[source]]"},
      {"source = [1]", "1: source: must be tables"},
      {"[[source]]\nname = \"A\"\n", "1: a source needs a name and a credit"},
      {source, "1: a source needs a [[source.feed]]"},
      {feed + feed, "there is another source of the name \"A\""},
      {QByteArray(source) + "feed = 1", "4: source.feed: must be tables, each with the heading [[source.feed]]"},
      {QByteArray(source) + "[[source.feed]]\nperiod = \"1h\"", "4: a feed needs a url"},
      {feed + "perid = 1", "6: unknown key \"perid\""},
      {feed + "form = \"xml\"", "6: form: must be \"summary\" or \"event-text\""},
      {feed + "period = 60", "6: period: must be a text in quotes"},
      {feed + "period = \"1 h\"", "6: period: must be a time such as"},
      {feed + "period = \"0s\"", "6: period: must be a time such as"},
      {feed + "period = \"8d\"", "at most 7 days"},
      {feed + "period = \"29s\"", "4: period: must not be less than 30s"},
      {feed + "span = \"367d\"", "at most 366 days"},
      {"area = 1", "1: area: must be tables, each with the heading [[area]]"},
      {area + area, "7: there is another area of the name \"Alaska\""},
      {"[[area]]\nname = \"Atlantis\"", "1: there is no area \"Atlantis\""},
      {"[[area]]\nname = \"Alaska\"\nsouth = 1\nnorth = 2\nwest = 3", "1: an area needs south, north, west and east"},
      {"[[area]]\nname = \"Alaska\"\nsouth = 3\nnorth = 2\nwest = 3\neast = 4", "1: south must not be greater than"},
      {"[[area]]\nname = \"Alaska\"\nsouth = -91", "3: south: must be a number from -90 to 90"},
      {"[[area]]\nname = \"Alaska\"\nwest = nan", "3: west: must be a number from -180 to 180"},
      {"[[area]]\nname = \"Alaska\"\neast = inf", "3: east: must be a number from -180 to 180"},
      {"[[area]]\nname = \"Alaska\"\neast = \"1\"", "3: east: must be a number from -180 to 180"},
      {"[[area]]\nname = \"Alaska\"\ncolour = 1", "3: unknown key \"colour\""}};
  for (const auto &[text, what] : faults)
    EXPECT_TRUE(FaultsOf(text).contains(what)) << text.constData() << '\n' << FaultsOf(text).toStdString();
}

TEST(Configuration, RefusesAddressesThatAreNoneOfTheWeb) {
  for (const char *url :
       {"ftp://a.example/x", "file:///etc/passwd", "https://", "a.example/x", "https://u:p@a.example/",
        "https://a.example/x#y", "https://a b.example/", "javascript:alert(1)", "https:///x"}) {
    const QByteArray text =
        "[[source]]\nname = \"A\"\ncredit = \"B\"\n[[source.feed]]\nurl = \"" + QByteArray(url) + '"';
    EXPECT_TRUE(FaultsOf(text).contains("mirror.toml:5: url: must be an address of https")) << url;
  }
}

TEST(Configuration, RefusesAddressesThatCannotBeFetched) {
  for (const char *url : {"https://a.example?format=text", "https://a.example:8080?x=/y", "https://a.example:0/x",
                          "http://[fe80::1%25eth0]/x"}) {
    const QByteArray text =
        "[[source]]\nname = \"A\"\ncredit = \"B\"\n[[source.feed]]\nurl = \"" + QByteArray(url) + '"';
    EXPECT_TRUE(FaultsOf(text).contains("mirror.toml:5: url: must have a host, its port if need be, and a \"/\""))
        << url << '\n'
        << FaultsOf(text).toStdString();
  }
  for (const char *url : {"https://a.example", "http://[::1]:8080/x?y", "https://A.example/?format=text"}) {
    const QByteArray text =
        "[[source]]\nname = \"A\"\ncredit = \"B\"\n[[source.feed]]\nurl = \"" + QByteArray(url) + '"';
    EXPECT_EQ(FaultsOf(text), "") << url;
  }
}

TEST(Configuration, ShowsNoPasswordOfAStore) {
  for (const char *store : {"mysql://teacher:secret@localhost/felt", "postgresql://teacher:secret@localhost"}) {
    const QString faults = FaultsOf(QByteArray("store = \"") + store + '"');
    EXPECT_NE(faults, "");
    EXPECT_FALSE(faults.contains("secret")) << faults.toStdString();
  }
}

/// A folder with a configuration file.
class SetupFile : public testing::Test {
 protected:
  QString Write(const QString &name, const QByteArray &text) {
    QFile file(folder_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  }

  const QTemporaryDir folder_;
};

TEST_F(SetupFile, CountsLessThanTheCommandLine) {
  const QString file = Write("a.toml", "listen = \"127.0.0.1:1\"\nhost = [\"a\", \"b\"]\ncatalogue = \"x\"\n");
  const mirror::Setup setup = ReadSetup({"--config", file, "--listen", "[::1]:2", "--host=c"});
  EXPECT_EQ(setup.usage, "");
  EXPECT_EQ(setup.faults, QStringList());
  EXPECT_EQ(setup.file, file);
  EXPECT_EQ(setup.options.port, 2);
  EXPECT_EQ(setup.options.addresses, std::vector<QHostAddress>{QHostAddress::LocalHostIPv6});
  EXPECT_EQ(setup.options.hosts, QStringList("c"));
  EXPECT_EQ(setup.options.catalogue, folder_.filePath("x"));
  EXPECT_EQ(ReadSetup({"--config", file}).options.hosts, QStringList({"a", "b"}));
}

TEST_F(SetupFile, DoesNotMoveTheMirrorThatAMonitorStarts) {
  const QString file = Write("a.toml", "listen = \"192.0.2.10:8080\"\n");
  const mirror::Setup setup = ReadSetup({"--config", file, "--attended", folder_.path()});
  EXPECT_EQ(setup.faults, QStringList());
  EXPECT_EQ(setup.options.addresses, std::vector<QHostAddress>());
  EXPECT_EQ(setup.options.port, mirror_port);
  EXPECT_EQ(ReadSetup({"--config", file, "--attended=x", "--listen", "127.0.0.1:2"}).options.port, 2);
  EXPECT_EQ(ReadSetup({"--config", file}).options.port, 8080);
}

TEST_F(SetupFile, HasItsCertificatesBesideItself) {
  const QString authorities = Write("ca.pem", "certificates");
  const mirror::Setup setup = ReadSetup({"--config", Write("a.toml", "[live]\nauthorities = \"ca.pem\"\n")});
  EXPECT_EQ(setup.faults, QStringList());
  EXPECT_EQ(setup.options.live.authorities, authorities);
}

TEST_F(SetupFile, IsTheOneOfTheEnvironmentWhereTheCommandLineNamesNone) {
  EXPECT_TRUE(ReadSetup({}).options.offline) << "no test asks a feed on the Internet";
  const QByteArray before = qgetenv("BORVANE_MIRROR_CONFIG");
  qputenv("BORVANE_MIRROR_CONFIG", QFile::encodeName(Write("a.toml", "catalogue = \"x\"\n")));
  const mirror::Setup setup = ReadSetup({});
  const mirror::Setup other = ReadSetup({"--config", Write("b.toml", "")});
  qputenv("BORVANE_MIRROR_CONFIG", before);
  EXPECT_EQ(setup.options.catalogue, folder_.filePath("x"));
  EXPECT_EQ(other.options.catalogue, "");
}

TEST_F(SetupFile, HasToBeThereWhereItIsNamed) {
  const QString missing = folder_.filePath("missing.toml");
  EXPECT_EQ(ReadSetup({"--config", missing}).faults, QStringList(missing + ": No such file or directory"));
  EXPECT_EQ(ReadSetup({"--config", folder_.path()}).faults, QStringList(folder_.path() + ": not a file"));
  EXPECT_EQ(ReadSetup({"--config", "/dev/zero"}).faults, QStringList("/dev/zero: not a file"));
}

TEST_F(SetupFile, IsNotReadForTheHelp) {
  EXPECT_EQ(ReadSetup({"--config", folder_.filePath("missing.toml"), "--help"}).faults, QStringList());
}

TEST_F(SetupFile, MayNotBeLargerThanAnyFileOfOptions) {
  const QString file = Write("a.toml", QByteArray(1'000'001, '#'));
  EXPECT_EQ(ReadSetup({"--config", file}).faults, QStringList(file + ": larger than 1000000 bytes"));
}

TEST(ChangedForTheNextStart, NamesWhatARunningMirrorCannotTakeUp) {
  const QByteArray text =
      "offline = true\nlisten = \"127.0.0.1:1\"\nstore = \"s\"\nhost = \"h\"\ncatalogue = \"c\"\n"
      "attended = \"/a\"\nnewest-version = \"9.9.9\"\nlog-level = \"error\"\n"
      "[live]\ndays-shown = 1\ndays-kept = 2\nkinds = \"all\"\nauthorities = \"ca\"\n"
      "[[source]]\nname = \"A\"\ncredit = \"B\"\n[[source.feed]]\nurl = \"https://a.example/\"\n";
  EXPECT_EQ(ChangedForTheNextStart(Options(), Read(text).options),
            QStringList({"offline", "catalogue", "listen", "store", "host", "newest-version", "attended", "authorities",
                         "days-kept", "source"}));
  EXPECT_EQ(ChangedForTheNextStart(Read(text).options, Read(text).options), QStringList());
}

}  // namespace
}  // namespace borvane::mirror
