// The remote configuration over HTTP against a real server on this machine: changed and
// unchanged records, the kept record offline and in later runs, and answers that must not be
// taken (failing, slow, oversized, not a configuration, redirected off the web).
#include "platform/ads/HttpRemoteConfig.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "support/GameFixture.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

using busline::testsupport::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

// Fetches from a server on this machine whose reply each test sets, and checks the status, the
// value in use, the record kept in the store and what was logged. Serve answers from the record,
// tag and fault that Publish and Fail change under one mutex, while Fetch steps the engine until
// the completion arrives. The store belongs to the fixture and outlives a configuration, which is
// how a test plays several runs of the game. The limits are small, so that the slow and oversized
// answers stay quick to test.
constexpr HttpFetchLimits kTestLimits{std::chrono::milliseconds(800), 64 * 1024};

class HttpRemoteConfigTest : public busline::testsupport::GameFixture {
 protected:
  // Serves `record` as a configuration service would: 304 to a request that holds its tag.
  Reply Serve(const LocalHttpServer::Request& request) {
    std::lock_guard lock(mutex);
    // A fault goes before the record and its tag, so it is sent even to a request that would have
    // earned a 304.
    if (fault) {
      return *fault;
    }
    // With no tag published, a request without one would compare equal and get a 304 for a copy it
    // does not have, so the empty tag is ruled out first.
    if (!etag.empty() && request.ifNoneMatch == etag) {
      return Reply::Of(304, "", etag);
    }
    return Reply::Of(200, record, etag);
  }

  void Publish(std::string text, std::string tag) {
    std::lock_guard lock(mutex);
    record = std::move(text);
    etag = std::move(tag);
  }

  // An empty value ends the fault and brings the published record back.
  void Fail(std::optional<Reply> reply) {
    std::lock_guard lock(mutex);
    fault = std::move(reply);
  }

  // Fetches once, stepping the game until the fetch completes.
  std::optional<FetchStatus> Fetch(HttpRemoteConfig& config) {
    // Stays empty if the fetch does not complete, which equals neither status, so the caller's
    // check fails too.
    std::optional<FetchStatus> status;
    EventToken token = config.FetchCompleted.Subscribe(
        [&status](const ConfigResponse& response) { status = response.requestStatus; });
    config.FetchAsync();
    EXPECT_TRUE(busline::testsupport::StepUntil(engine, [&status] { return status.has_value(); }));
    config.FetchCompleted.Unsubscribe(token);
    return status;
  }

  std::mutex mutex;
  std::string record = R"({"limit": 1})";
  std::string etag = "\"v1\"";
  std::optional<Reply> fault;
  // The server comes last, so it is destroyed first: its handler uses the mutex and the members
  // above.
  LocalHttpServer server{
      [this](const LocalHttpServer::Request& request) { return Serve(request); }};
};

TEST_F(HttpRemoteConfigTest, AnUnchangedRecordCostsNoBodyAndAChangedOneIsTaken) {
  HttpRemoteConfig config(server.Url(), store, kTestLimits);
  EXPECT_EQ(config.GetJson("limit", "none"), "none");
  EXPECT_EQ(Fetch(config), FetchStatus::Success);
  EXPECT_EQ(config.GetJson("limit", "none"), "1");
  // The count is taken after the first full answer. If it has not moved after the next fetch, no
  // body was sent again.
  const std::size_t firstBody = server.BodyBytesSent();

  EXPECT_EQ(Fetch(config), FetchStatus::Success);
  EXPECT_EQ(server.Received().back().ifNoneMatch, "\"v1\"");
  EXPECT_EQ(server.BodyBytesSent(), firstBody) << "answered 304 without a body";
  EXPECT_EQ(config.GetJson("limit", "none"), "1");

  // The new tag no longer matches the one the client holds, so Serve sends the whole record. The
  // W/ prefix marks a weak tag in HTTP.
  Publish(R"({"limit": 2})", "W/\"v2\"");
  EXPECT_EQ(Fetch(config), FetchStatus::Success);
  EXPECT_EQ(config.GetJson("limit", "none"), "2");
  EXPECT_EQ(config.LastResponse()->requestStatus, FetchStatus::Success);
}

// A later run starts with the kept record, uses it offline, and asks only whether it changed.
TEST_F(HttpRemoteConfigTest, TheKeptRecordServesLaterRunsAndOfflineOnes) {
  {
    // The first run ends with this block, so what the later run knows can only have come from the
    // store.
    HttpRemoteConfig firstRun(server.Url(), store, kTestLimits);
    ASSERT_EQ(Fetch(firstRun), FetchStatus::Success);
  }
  const std::size_t firstBody = server.BodyBytesSent();
  HttpRemoteConfig laterRun(server.Url(), store, kTestLimits);
  EXPECT_EQ(laterRun.GetJson("limit", "none"), "1") << "in use before any fetch";
  EXPECT_EQ(Fetch(laterRun), FetchStatus::Success);
  EXPECT_EQ(server.Received().back().ifNoneMatch, "\"v1\"");
  EXPECT_EQ(server.BodyBytesSent(), firstBody);

  std::string offlineUrl;
  {
    // This server is started for its address alone. Once the block ends nothing listens there, and
    // a fetch from it fails as it would offline.
    LocalHttpServer gone([](const LocalHttpServer::Request&) { return Reply::Of(200); });
    offlineUrl = gone.Url();
  }
  HttpRemoteConfig offline(offlineUrl, store, kTestLimits);
  EXPECT_EQ(Fetch(offline), FetchStatus::Failure);
  EXPECT_EQ(offline.GetJson("limit", "none"), "1");

  // A kept record spoilt in the store is not used, and its tag is not sent: a 304 would leave
  // the run without values.
  store.SetString(HttpRemoteConfig::kRecordKey, "{ spoilt");
  // The capture starts before the configuration is built, because the kept record is read and
  // warned about during construction.
  busline::testsupport::LogCapture log;
  HttpRemoteConfig spoilt(server.Url(), store, kTestLimits);
  EXPECT_EQ(spoilt.GetJson("limit", "none"), "none");
  EXPECT_NE(log.All().find("the kept remote configuration"), std::string::npos) << log.All();
  EXPECT_EQ(Fetch(spoilt), FetchStatus::Success);
  EXPECT_EQ(server.Received().back().ifNoneMatch, "");
  EXPECT_EQ(spoilt.GetJson("limit", "none"), "1");
}

TEST_F(HttpRemoteConfigTest, AnswersThatAreNoConfigurationFailAndKeepTheLastValues) {
  HttpRemoteConfig config(server.Url(), store, kTestLimits);
  // This comes before the first good fetch, while there is still nothing for "unchanged" to refer
  // to.
  Fail(Reply::Of(304));
  EXPECT_EQ(Fetch(config), FetchStatus::Failure) << "unchanged, when there is no copy of ours";
  Fail(std::nullopt);
  ASSERT_EQ(Fetch(config), FetchStatus::Success);
  // The stored record is compared with this copy after each bad answer, so a later run would not
  // start from one either.
  const std::string kept = store.GetString(HttpRemoteConfig::kRecordKey);
  // 70 * 1024 is 71,680 bytes, above the limit of 65,536.
  const std::string large = R"({"limit": ")" + std::string(70 * 1024, 'x') + "\"}";
  Reply slow = Reply::Of(200, R"({"limit": 5})");
  // Well beyond the 800 ms limit, so the client gives up first.
  slow.delay = std::chrono::milliseconds(2000);
  Reply unbounded = Reply::Of(200, large);
  // With no length announced, the size can be found out only by counting the bytes as they arrive.
  unbounded.sendLength = false;
  // The replies that carry a usable record say 5, not 1, so one taken by mistake shows in the
  // value. The 404 has such a body: the HTTP status alone must be enough to refuse it.
  const struct {
    const char* name;
    Reply reply;
    const char* warning;
  } cases[] = {
      {"server error", Reply::Of(500, "oops"), "answered HTTP 500"},
      {"missing", Reply::Of(404, R"({"limit": 5})"), "answered HTTP 404"},
      {"not JSON", Reply::Of(200, "<html>"), "the answer of http://127.0.0.1:"},
      {"not an object", Reply::Of(200, "[1, 2]"), "must be a JSON object"},
      {"oversized", Reply::Of(200, large), "larger than the 65536 bytes"},
      {"oversized without a length", unbounded, "larger than the 65536 bytes"},
      {"redirected to a file", Reply::RedirectTo("file:///etc/passwd"), "not supported"},
      {"redirected to ftp", Reply::RedirectTo("ftp://127.0.0.1/x"), "not supported"},
      // Last: the server is still waiting when the fetch has given up.
      {"slow", slow, "no answer within 800 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fail(c.reply);
    busline::testsupport::LogCapture log;
    EXPECT_EQ(Fetch(config), FetchStatus::Failure);
    EXPECT_EQ(config.GetJson("limit", "none"), "1");
    EXPECT_EQ(store.GetString(HttpRemoteConfig::kRecordKey), kept);
    EXPECT_NE(log.All().find(c.warning), std::string::npos) << log.All();
    EXPECT_NE(log.All().find(HttpClient::Origin(server.Url())), std::string::npos) << log.All();
    // The oversized answers run to about 70 KB, so a warning that quoted one would break this
    // bound.
    EXPECT_LT(log.LongestLine(), 300u);
  }
}

TEST_F(HttpRemoteConfigTest, ARedirectWithinTheWebIsFollowed) {
  LocalHttpServer moved(
      [this](const LocalHttpServer::Request&) { return Reply::RedirectTo(server.Url()); });
  HttpRemoteConfig config(moved.Url(), store, kTestLimits);
  EXPECT_EQ(Fetch(config), FetchStatus::Success);
  EXPECT_EQ(config.GetJson("limit", "none"), "1");
}

// The game goes on while the server holds the request, and ends without waiting for it.
TEST_F(HttpRemoteConfigTest, AFetchThatNeverCompletesHoldsNeitherTheGameNorItsEnd) {
  Reply never;
  never.neverAnswer = true;
  Fail(never);
  std::optional<HttpRemoteConfig> config;
  // An hour's limit keeps the timeout from ending the request during the test, which leaves the
  // reset below to do it.
  config.emplace(server.Url(), store, HttpFetchLimits{std::chrono::hours(1), 64 * 1024});
  config->FetchAsync();
  // Waits until the server has the request, so that the reset meets one under way and not one
  // still to be sent.
  ASSERT_TRUE(
      busline::testsupport::StepUntil(engine, [this] { return !server.Received().empty(); }));
  engine.RunFor(1.0f);
  EXPECT_FALSE(config->LastResponse().has_value());
  config.reset();  // cancels the request: a test that hangs here has lost that
}

TEST_F(HttpRemoteConfigTest, CredentialsAndQueriesOfTheAddressStayOutOfTheLog) {
  // The query, the password and the failing reply's body all contain the word "secret", so a
  // single search of the log covers the three.
  std::string url = server.Url("/config.json?key=secret-query");
  url.insert(std::string_view("http://").size(), "user:secret-password@");
  busline::testsupport::LogCapture log;
  HttpRemoteConfig config(url, store, kTestLimits);
  EXPECT_EQ(Fetch(config), FetchStatus::Success);
  Fail(Reply::Of(500, "secret-body"));
  EXPECT_EQ(Fetch(config), FetchStatus::Failure);
  // The address must appear up to its port. Without this check an empty log would pass the
  // searches that follow.
  EXPECT_NE(log.All().find("http://127.0.0.1:"), std::string::npos) << log.All();
  EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
  EXPECT_EQ(log.All().find("config.json"), std::string::npos) << log.All();
}

}  // namespace
}  // namespace platform
