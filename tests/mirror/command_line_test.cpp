#include "command_line.h"

#include <gtest/gtest.h>

namespace borvane::mirror {
namespace {

TEST(CommandLine, NeedsNothing) {
  const CommandLine line = ReadCommandLine({});
  EXPECT_EQ(line.fault, "");
  EXPECT_EQ(line.options.port, 17650);
  EXPECT_TRUE(line.options.addresses.empty());
  EXPECT_EQ(line.options.catalogue, "");
  EXPECT_EQ(line.options.attended, "");
}

TEST(CommandLine, TakesEachOption) {
  const CommandLine line = ReadCommandLine(
      {"--catalogue", "a b.geojson", "--store=s.db", "--listen", "127.0.0.1:0", "--attended", "/run/a b"});
  EXPECT_EQ(line.fault, "");
  EXPECT_EQ(line.options.catalogue, "a b.geojson");
  EXPECT_EQ(line.options.store.file, "s.db");
  EXPECT_EQ(line.options.addresses, std::vector<QHostAddress>{QHostAddress::LocalHost});
  EXPECT_EQ(line.options.port, 0);
  EXPECT_EQ(line.options.attended, "/run/a b");
  EXPECT_TRUE(ReadCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ReadCommandLine({"--version"}).options.version);
}

TEST(CommandLine, TakesTheNamesOfSeveralHosts) {
  const CommandLine line = ReadCommandLine({"--host", "Service.School", "--host=quakes-2"});
  EXPECT_EQ(line.fault, "");
  EXPECT_EQ(line.options.hosts, QStringList({"service.school", "quakes-2"}));
}

TEST(CommandLine, TakesIPv6AddressesInBrackets) {
  const Options options = ReadCommandLine({"--listen", "[::1]:8080"}).options;
  EXPECT_EQ(options.addresses, std::vector<QHostAddress>{QHostAddress::LocalHostIPv6});
  EXPECT_EQ(options.port, 8080);
}

TEST(CommandLine, TakesLocalhostForBothLoopbackAddresses) {
  const Options options = ReadCommandLine({"--listen", "localhost:8080"}).options;
  EXPECT_TRUE(options.addresses.empty());
  EXPECT_EQ(options.port, 8080);
}

TEST(CommandLine, TakesTheSwitchesAndTheFileOfTheConfiguration) {
  const Options options =
      ReadCommandLine({"--offline", "--check-config", "--config=a.toml", "--log-level", "warning"}).options;
  EXPECT_TRUE(options.offline);
  EXPECT_FALSE(options.IsLive());
  EXPECT_TRUE(options.checks_only);
  EXPECT_EQ(options.configuration, "a.toml");
  EXPECT_EQ(options.log_level, LogLevel::Warning);
}

TEST(CommandLine, AsksNoFeedWithACatalogueOfItsOwn) {
  EXPECT_TRUE(ReadCommandLine({}).options.IsLive());
  EXPECT_FALSE(ReadCommandLine({"--catalogue", "x"}).options.IsLive());
}

TEST(CommandLine, CountsMoreThanTheOptionsThatThereAre) {
  Options options;
  options.catalogue = "a";
  options.hosts = {"a", "b"};
  EXPECT_EQ(ReadCommandLine({}, options).options.hosts, QStringList({"a", "b"}));
  const Options changed = ReadCommandLine({"--host", "c", "--catalogue", "b"}, options).options;
  EXPECT_EQ(changed.hosts, QStringList("c"));
  EXPECT_EQ(changed.catalogue, "b");
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  for (const QStringList &arguments : {QStringList{"--frobnicate"},
                                       {"file"},
                                       {"-h"},
                                       {"--catalogue"},
                                       {"--catalogue", ""},
                                       {"--listen"},
                                       {"--listen", "127.0.0.1"},
                                       {"--listen", "127.0.0.1:x"},
                                       {"--listen", "127.0.0.1:65536"},
                                       {"--listen", "127.0.0.1:-1"},
                                       {"--listen", "::1:80"},
                                       {"--listen", "[127.0.0.1]:80"},
                                       {"--listen", "example.org:80"},
                                       {"--listen", ":80"},
                                       {"--attended"},
                                       {"--attended="},
                                       {"--help=yes"},
                                       {"--store="},
                                       {"--offline=no"},
                                       {"--config"},
                                       {"--log-level", "loud"},
                                       {"--host="},
                                       {"--host", "school:80"},
                                       {"--host", "http://school"},
                                       {"--host", ".school"},
                                       {""}})
    EXPECT_NE(ReadCommandLine(arguments).fault, "") << arguments.join(' ').toStdString();
}

TEST(CommandLine, ShowsNoPasswordOfAStoreThatItDoesNotKnow) {
  for (const char *store : {"mysql://teacher:secret@localhost/felt", "postgresql://teacher:secret@localhost"}) {
    const QString fault = ReadCommandLine({"--store", store}).fault;
    EXPECT_TRUE(fault.contains("needs a file or postgresql://")) << fault.toStdString();
    EXPECT_FALSE(fault.contains("secret")) << fault.toStdString();
  }
}

}  // namespace
}  // namespace borvane::mirror
