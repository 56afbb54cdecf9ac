#include "feeds/feed_fetcher.h"

#include <optional>

#include <gtest/gtest.h>

#include "support/mirror/authority.h"
#include "support/mirror/feed_server.h"
#include "support/mirror/run_until.h"

namespace borvane::mirror {
namespace {

using namespace std::chrono_literals;

/// What the tests of one kind share: an authority and the certificate that it has given to feeds.localhost.
class FeedFetches : public testing::Test {
 public:
  static void SetUpTestSuite() {
    authority = std::make_unique<Authority>();
    certified = authority->Certify("feeds.localhost");
  }
  static void TearDownTestSuite() {
    authority.reset();
    certified.reset();
  }

 protected:
  /// Fetches with the authority of the tests as the only one.
  static FeedAnswer Fetch(const FeedRequest &request, const FeedLimits &limits = {}) {
    FeedFetcher fetcher(limits, authority->File());
    return FetchWith(fetcher, request);
  }

  static FeedAnswer FetchWith(FeedFetcher &fetcher, const FeedRequest &request) {
    std::optional<FeedAnswer> answer;
    fetcher.Start(request, [&](FeedAnswer ended) { answer = std::move(ended); });
    EXPECT_FALSE(answer) << "a fetch must not end before events run";
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); })) << request.url.toStdString();
    EXPECT_TRUE(answer->body.isEmpty() || (answer->status == 200 && answer->fault.isEmpty()));
    return answer.value_or(FeedAnswer());
  }

  /// The fault of fetching what the server has; the answer when there is none.
  static std::string FaultOf(const FeedServer &server, const FeedLimits &limits = {}) {
    return FaultOf(FeedRequest{.url = server.Url()}, limits);
  }
  static std::string FaultOf(const FeedRequest &request, const FeedLimits &limits = {}) {
    const FeedAnswer answer = Fetch(request, limits);
    return answer.fault.isEmpty() ? "answered " + std::to_string(answer.status) : answer.fault.toStdString();
  }

  static inline std::unique_ptr<Authority> authority;
  static inline std::optional<QSslConfiguration> certified;
};

TEST_F(FeedFetches, AFeedComesOverHttpsFromAHostThatIsVouchedFor) {
  const FeedServer server(
      Sends(HttpAnswer("200 OK", "the feed",
                       {"ETag: \"e1\"", "Last-Modified: Fri", "Age: 20", "Cache-Control: max-age=60"})),
      *certified);
  const FeedAnswer answer = Fetch({.url = server.Url()});
  EXPECT_EQ(answer.fault.toStdString(), "");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "the feed");
  EXPECT_EQ(answer.etag, "\"e1\"");
  EXPECT_EQ(answer.last_modified, "Fri");
  EXPECT_EQ(answer.lifetime, 40s);
  EXPECT_EQ(answer.retry_after, std::nullopt);
}

TEST_F(FeedFetches, ARequestSaysWhoAsksAndWhatItUnderstands) {
  const FeedServer server(Sends(HttpAnswer("200 OK", "")), *certified);
  Fetch({.url = server.Url("/summary/all_hour.geojson?a=b")});
  ASSERT_EQ(server.Requests().size(), 1);
  const QByteArray request = server.Requests()[0];
  EXPECT_TRUE(request.startsWith("GET /summary/all_hour.geojson?a=b HTTP/1.1\r\n")) << request.toStdString();
  EXPECT_TRUE(request.contains("\r\nUser-Agent: borvane-mirror/" BORVANE_VERSION "\r\n")) << request.toStdString();
  EXPECT_TRUE(request.contains("\r\nAccept-Encoding: gzip\r\n")) << request.toStdString();
  EXPECT_FALSE(request.contains("\r\nIf-")) << request.toStdString();
}

TEST_F(FeedFetches, ARequestIsConditionalOnWhatTheAskerHas) {
  const FeedServer server(Sends(HttpAnswer("304 Not Modified", "", {"ETag: \"e1\"", "Cache-Control: max-age=60"})),
                          *certified);
  const FeedAnswer answer =
      Fetch({.url = server.Url(), .etag = "\"e1\"", .last_modified = "Fri, 19 Jun 2026 03:04:05 GMT"});
  EXPECT_EQ(answer.fault.toStdString(), "");
  EXPECT_EQ(answer.status, 304);
  EXPECT_EQ(answer.lifetime, 60s);
  const QByteArray request = server.Requests().value(0);
  EXPECT_TRUE(request.contains("\r\nIf-None-Match: \"e1\"\r\n")) << request.toStdString();
  EXPECT_TRUE(request.contains("\r\nIf-Modified-Since: Fri, 19 Jun 2026 03:04:05 GMT\r\n")) << request.toStdString();
}

TEST_F(FeedFetches, AConditionIsNeverALineOfItsOwn) {
  const FeedServer server(Sends(HttpAnswer("200 OK", "")), *certified);
  Fetch({.url = server.Url(), .etag = "\"e\"\r\nX-Evil: 1", .last_modified = QByteArray(513, 'x')});
  Fetch({.url = server.Url(), .etag = "\xC3\xBC", .last_modified = QByteArray("a\0b", 3)});
  ASSERT_EQ(server.Requests().size(), 2);
  for (const QByteArray &request : server.Requests()) {
    EXPECT_FALSE(request.contains("Evil")) << request.toStdString();
    EXPECT_FALSE(request.contains("\r\nIf-")) << request.toStdString();
  }
}

TEST_F(FeedFetches, ARefusalIsAnAnswerWithoutItsBody) {
  const FeedServer busy(Sends(HttpAnswer("429 Too Many Requests", "Slow down", {"Retry-After: 120"})), *certified);
  const FeedAnswer answer = Fetch({.url = busy.Url()});
  EXPECT_EQ(answer.fault.toStdString(), "");
  EXPECT_EQ(answer.status, 429);
  EXPECT_EQ(answer.retry_after, 120s);

  const FeedServer broken(SendsWithoutEnd("HTTP/1.1 500 Oh\r\nRetry-After: 7\r\n\r\n", QByteArray(10'000, 'x')),
                          *certified);
  EXPECT_EQ(Fetch({.url = broken.Url()}).status, 500);
  EXPECT_EQ(Fetch({.url = broken.Url()}).retry_after, 7s);
}

TEST_F(FeedFetches, ARefusalCountsAlthoughItsBodyBreaksOffOrNeverComes) {
  const QByteArray head = "HTTP/1.1 503 Later\r\nContent-Length: 100\r\nRetry-After: 600\r\n\r\n";
  const FeedServer cut(Sends(head), *certified);
  const FeedServer silent([&](QTcpSocket &connection) { connection.write(head); }, *certified);
  for (const FeedServer *server : {&cut, &silent}) {
    const FeedAnswer answer = Fetch({.url = server->Url()}, {.slow_time = 1s});
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.retry_after, 600s);
  }
}

TEST_F(FeedFetches, APackedFeedIsUnpacked) {
  const QByteArray text = QByteArray("event|").repeated(100'000);
  const FeedServer server(Sends(HttpAnswer("200 OK", Gzip(text), {"Content-Encoding: gzip"})), *certified);
  const FeedAnswer answer = Fetch({.url = server.Url()});
  EXPECT_EQ(answer.fault.toStdString(), "");
  EXPECT_TRUE(answer.body == text);
}

TEST_F(FeedFetches, AFeedThatMustNotBePackedComesPlainOrNotAtAll) {
  for (const char *coding : {"gzip", "GZIP", "identity, gzip"}) {
    const FeedServer packed(Sends(HttpAnswer("200 OK", Gzip("text"), {QByteArray("Content-Encoding: ") + coding})),
                            *certified);
    EXPECT_NE(FaultOf({.url = packed.Url(), .may_be_packed = false}), "answered 200") << coding;
    EXPECT_TRUE(packed.Requests().value(0).contains("\r\nAccept-Encoding: identity\r\n"));
  }
  const FeedServer plain(Sends(HttpAnswer("200 OK", "text", {"Content-Encoding: Identity"})), *certified);
  EXPECT_EQ(Fetch({.url = plain.Url(), .may_be_packed = false}).body, "text");
}

TEST_F(FeedFetches, ABodyThatUnpacksToMoreThanTheLimitIsRefused) {
  const QByteArray bomb = Gzip(QByteArray(10'000'000, '\0'));
  ASSERT_LT(bomb.size(), 20'000);
  const FeedServer server(Sends(HttpAnswer("200 OK", bomb, {"Content-Encoding: gzip"})), *certified);
  EXPECT_EQ(FaultOf(server, {.size = 1'000'000}), "a body of more than 1000000 bytes");
  EXPECT_EQ(FaultOf(server, {.size = 9'999'999}), "a body of more than 9999999 bytes");
  EXPECT_EQ(FaultOf(server, {.size = 10'000'000}), "answered 200");
}

TEST_F(FeedFetches, ABodyThatUnpacksToNothingWithoutEndIsRefused) {
  const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n";
  const QByteArray gzip_head("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10);
  const QByteArray empty_block("\0\0\0\xFF\xFF", 5);
  const FeedServer server(SendsWithoutEnd(head + gzip_head, empty_block.repeated(2'000)), *certified);
  EXPECT_EQ(FaultOf(server, {.packed_size = 300'000}), "a transferred body of more than 300000 bytes");
}

TEST_F(FeedFetches, ABodyWithoutEndIsRefused) {
  const FeedServer server(SendsWithoutEnd("HTTP/1.1 200 OK\r\n\r\n", QByteArray(10'000, 'x')), *certified);
  EXPECT_EQ(FaultOf(server, {.size = 300'000}), "a body of more than 300000 bytes");
}

TEST_F(FeedFetches, ABodyThatIsAnnouncedTooLongIsRefusedBeforeItComes) {
  const FeedServer server(SendsSlowly("HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n", "xxx", 50), *certified);
  EXPECT_EQ(FaultOf(server), "a transferred body of more than 33554432 bytes");
}

TEST_F(FeedFetches, AHeadWithoutEndIsRefused) {
  const FeedServer lines(SendsWithoutEnd("HTTP/1.1 200 OK\r\n", "X-More: and more\r\n"), *certified);
  EXPECT_EQ(FaultOf(lines), "a head of more than 65536 bytes");
  const FeedServer line(SendsWithoutEnd("HTTP/1.1 200 OK\r\nX-More: ", QByteArray(10'000, 'x')), *certified);
  EXPECT_NE(FaultOf(line), "answered 200");
}

TEST_F(FeedFetches, AnAnswerThatIsCutIsNone) {
  const QByteArray whole = HttpAnswer("200 OK", "the whole feed");
  for (const QByteArray &cut :
       {QByteArray(), QByteArray("HTTP/1.1 200 OK\r\nContent-"),
        QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 14\r\n"), whole.chopped(1), whole.chopped(14),
        QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nthe w\r\n")}) {
    const FeedServer server(Sends(cut), *certified);
    EXPECT_NE(FaultOf(server), "answered 200") << cut.toStdString();
  }
}

TEST_F(FeedFetches, ABodyThatDoesNotSayWhereItEndsIsRefused) {
  const FeedServer server(Sends("HTTP/1.1 200 OK\r\n\r\nhalf a feed"), *certified);
  EXPECT_EQ(FaultOf(server), "the answer does not say where it ends");
  const FeedServer chunked(
      Sends("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nthe\r\n5\r\n feed\r\n0\r\n\r\n"), *certified);
  EXPECT_EQ(Fetch({.url = chunked.Url()}).body, "the feed");
  // Nobody asked for this, and the library does not see where what is packed ends.
  const QByteArray packed = Gzip("the feed").chopped(9);
  const FeedServer transfer(Sends("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" +
                                  QByteArray::number(packed.size(), 16) + "\r\n" + packed + "\r\n0\r\n\r\n"),
                            *certified);
  EXPECT_EQ(FaultOf(transfer), "the answer does not say where it ends");
}

TEST_F(FeedFetches, WhatIsNoHttpOrNotPackedAsItSaysIsNoAnswer) {
  const FeedServer other(Sends("SSH-2.0-OpenSSH_9.2\r\n"), *certified);
  EXPECT_NE(FaultOf(other), "answered 200");
  const FeedServer unpacked(Sends(HttpAnswer("200 OK", "plain text", {"Content-Encoding: gzip"})), *certified);
  EXPECT_NE(FaultOf(unpacked), "answered 200");
}

TEST_F(FeedFetches, AServerThatIsTooSlowIsGivenUp) {
  const FeedServer drip(SendsSlowly("HTTP/1.1 200 OK\r\n\r\n", "x", 100), *certified);
  EXPECT_TRUE(QString::fromStdString(FaultOf(drip, {.slow_time = 1s})).contains("too slow"));
  const FeedServer silent([](QTcpSocket &) {}, *certified);
  EXPECT_TRUE(QString::fromStdString(FaultOf(silent, {.slow_time = 1s})).contains("too slow"));
}

TEST_F(FeedFetches, AnAnswerThatTakesTooLongInAllIsGivenUp) {
  const FeedServer server(SendsSlowly("HTTP/1.1 200 OK\r\n\r\n", QByteArray(10'000, 'x'), 20), *certified);
  EXPECT_NE(FaultOf(server, {.time = 400ms}), "answered 200");
  EXPECT_NE(FaultOf(server, {.time = 0ms}), "answered 200");
}

TEST_F(FeedFetches, AHostWithoutAServerIsAFault) {
  FeedServer server(Sends(HttpAnswer("200 OK", "")), *certified);
  server.Close();
  const FeedAnswer answer = Fetch({.url = server.Url()});
  EXPECT_EQ(answer.status, 0);
  EXPECT_TRUE(answer.fault.contains("connect")) << answer.fault.toStdString();
}

TEST_F(FeedFetches, AHostThatNobodyVouchesForLearnsNothing) {
  const FeedServer stranger(Sends(HttpAnswer("200 OK", "")), Authority().Certify("feeds.localhost"));
  const FeedServer of_another_name(Sends(HttpAnswer("200 OK", "")), authority->Certify("other.localhost"));
  const FeedServer expired(Sends(HttpAnswer("200 OK", "")), authority->Certify("feeds.localhost", -1));
  for (const FeedServer *server : {&stranger, &of_another_name, &expired}) {
    const FeedAnswer answer = Fetch({.url = server->Url()});
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.fault.contains("SSL")) << answer.fault.toStdString();
    EXPECT_TRUE(server->Requests().isEmpty());
  }
}

TEST_F(FeedFetches, TheAuthoritiesOfTheSystemDoNotVouchForOneOfATest) {
  const FeedServer server(Sends(HttpAnswer("200 OK", "")), *certified);
  FeedFetcher fetcher;
  EXPECT_TRUE(FetchWith(fetcher, {.url = server.Url()}).fault.contains("certificate"));
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(FeedFetches, ARedirectLeadsFromHttpsToNothingButHttps) {
  const FeedServer plain(Sends(HttpAnswer("200 OK", "plain")));
  const FeedServer there(Sends(HttpAnswer("200 OK", "there")), *certified);
  for (const QString &location : {plain.Url(), QString("file:///etc/hostname"), QString("ftp://127.0.0.1/")}) {
    const FeedServer server(Sends(HttpAnswer("302 Found", "", {"Location: " + location.toLatin1()})), *certified);
    EXPECT_NE(FaultOf(server), "answered 200") << location.toStdString();
  }
  EXPECT_TRUE(plain.Requests().isEmpty());
  const FeedServer server(Sends(HttpAnswer("301 Moved", "elsewhere", {"Location: " + there.Url("/x").toLatin1()})),
                          *certified);
  EXPECT_EQ(Fetch({.url = server.Url()}).body, "there");
}

TEST_F(FeedFetches, ARedirectLeadsFromPlainHttpToEither) {
  const FeedServer plain(Sends(HttpAnswer("200 OK", "plain")));
  const FeedServer secure(Sends(HttpAnswer("200 OK", "secure")), *certified);
  for (const FeedServer *there : {&plain, &secure}) {
    const FeedServer server(Sends(HttpAnswer("307 Go", "", {"Location: " + there->Url().toLatin1()})));
    EXPECT_EQ(FaultOf(server), "answered 200");
  }
}

TEST_F(FeedFetches, RedirectsWithoutEndAreGivenUp) {
  const FeedServer server(Sends(HttpAnswer("302 Found", "", {"Location: /again"})), *certified);
  EXPECT_NE(FaultOf(server), "answered 302");
  EXPECT_EQ(server.Requests().size(), 6);
}

TEST_F(FeedFetches, WhatIsNoAddressOfTheWebIsNeverAskedFor) {
  for (const char *url : {"", "feeds.localhost/x", "file:///etc/passwd", "ftp://127.0.0.1/", "http://", "https://a b/",
                          "http://127.0.0.1:1/a\r\nHost: b", "http://user:word@127.0.0.1/"})
    EXPECT_FALSE(Fetch({.url = url}).fault.isEmpty()) << url;
}

TEST_F(FeedFetches, ACancelledFetchDoesNotReport) {
  const FeedServer server(Sends(HttpAnswer("200 OK", "x")), *certified);
  FeedFetcher fetcher({}, authority->File());
  int ends = 0;
  for (const QString &url : {server.Url(), QString("no address")}) {
    const FeedFetcher::Number fetch = fetcher.Start({.url = url}, [&](const FeedAnswer &) { ++ends; });
    fetcher.Cancel(fetch);
    fetcher.Cancel(fetch);
  }
  EXPECT_EQ(FetchWith(fetcher, {.url = server.Url()}).body, "x");
  EXPECT_EQ(ends, 0);
}

TEST_F(FeedFetches, AFetcherMayGoWhileItFetches) {
  const FeedServer server([](QTcpSocket &) {}, *certified);
  bool has_ended = false;
  {
    FeedFetcher fetcher({}, authority->File());
    fetcher.Start({.url = server.Url()}, [&](const FeedAnswer &) { has_ended = true; });
    EXPECT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
  }
  RunFor(50);
  EXPECT_FALSE(has_ended);
}

/// The library where memory is too short for a handle.
std::optional<CurlLibrary> CurlWithoutMemory() {
  std::optional<CurlLibrary> curl = CurlLibrary::Load();
  curl->easy_init = []() -> CURL * { return nullptr; };
  return curl;
}

/// The library where memory is too short for a transfer more.
std::optional<CurlLibrary> CurlThatIsFull() {
  std::optional<CurlLibrary> curl = CurlLibrary::Load();
  curl->multi_add_handle = [](CURLM *, CURL *) { return CURLM_OUT_OF_MEMORY; };
  return curl;
}

std::optional<CurlLibrary> NoCurl() { return std::nullopt; }

TEST_F(FeedFetches, ALibraryThatIsMissingOrOutOfMemoryIsAFault) {
  const FeedServer server(Sends(HttpAnswer("200 OK", "x")), *certified);
  for (const FeedFetcher::LoadCurl load : {NoCurl, CurlWithoutMemory, CurlThatIsFull}) {
    FeedFetcher fetcher({}, authority->File(), load);
    EXPECT_TRUE(FetchWith(fetcher, {.url = server.Url()}).fault.startsWith("libcurl"));
  }
  EXPECT_TRUE(server.Requests().isEmpty());
}

/// Sets a variable of the environment for as long as it lives.
class Variable {
 public:
  Variable(const char *name, const QByteArray &value) : name_(name), before_(qgetenv(name)) { qputenv(name, value); }
  Variable(const Variable &) = delete;
  Variable &operator=(const Variable &) = delete;
  ~Variable() {
    if (before_.isEmpty())
      qunsetenv(name_);
    else
      qputenv(name_, before_);
  }

 private:
  const char *name_;
  const QByteArray before_;
};

TEST_F(FeedFetches, AProxyOfTheEnvironmentIsUsedButNotForThisComputer) {
  const FeedServer proxy(Sends(HttpAnswer("200 OK", "by the proxy")));
  const FeedServer server(Sends(HttpAnswer("200 OK", "direct")));
  const Variable variable("http_proxy", proxy.Url("").toLatin1());
  EXPECT_EQ(Fetch({.url = "http://feeds.example/summary"}).body, "by the proxy");
  EXPECT_TRUE(proxy.Requests().value(0).startsWith("GET http://feeds.example/summary HTTP/1.1\r\n"));
  EXPECT_EQ(Fetch({.url = server.Url()}).body, "direct");
}

}  // namespace
}  // namespace borvane::mirror
