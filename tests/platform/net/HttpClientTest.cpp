// What the HTTP client takes as an address and what it logs of one.
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(HttpClientTest, OnlyWebAddressesWithAHostAreTaken) {
  for (const char* url : {"http://127.0.0.1:8080/config", "https://config.example/a.json?key=k",
                          "HTTPS://Config.Example/", "https://u:p@config.example/"}) {
    EXPECT_EQ(HttpClient::Refusal(url), "") << url;
  }
  const struct {
    std::string url;
    const char* refusal;
  } refused[] = {
      {"", "is not a web address"},
      {"config.example/a.json", "is not a web address"},
      {"file:///etc/passwd", "must start with http:// or https://"},
      {"ftp://config.example/a.json", "must start with http:// or https://"},
      {"gopher://config.example/", "must start with http:// or https://"},
      {"javascript:alert(1)", "is not a web address"},
      {"https://", "is not a web address"},
      {"https://config example/", "holds spaces or control characters"},
      {"https://config.example/\r\nHost: other", "holds spaces or control characters"},
      {std::string("https://config.example/\0x", 25), "holds spaces or control characters"},
      {"https://config.example/" + std::string(3000, 'a'), "is longer than the 2048 bytes"},
  };
  for (const auto& c : refused) {
    EXPECT_NE(HttpClient::Refusal(c.url).find(c.refusal), std::string::npos)
        << c.url.substr(0, 40) << ": " << HttpClient::Refusal(c.url);
  }
}

TEST(HttpClientTest, TheLogSeesOnlyTheOrigin) {
  EXPECT_EQ(HttpClient::Origin("https://user:pass@config.example:8443/v1/token/a.json?key=k#f"),
            "https://config.example:8443");
  EXPECT_EQ(HttpClient::Origin("https://config.example/a.json"), "https://config.example");
  EXPECT_EQ(HttpClient::Origin("not an address"), "(not a web address)");
}

TEST(HttpClientTest, ARequestForAnAddressNotTakenFailsWithoutAConnection) {
  const HttpResponse response = HttpClient::Get({"file:///etc/passwd", "", {}, 1024});
  EXPECT_EQ(response.failure, "the address must start with http:// or https://");
  EXPECT_EQ(response.body, "");
}

}  // namespace
}  // namespace platform
