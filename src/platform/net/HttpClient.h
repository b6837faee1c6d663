// Plain HTTP(S) GET requests over libcurl, made on the calling thread and bounded in time and
// size. Addresses come from outside the program, so only http and https are spoken, a redirect
// never leaves them (nor goes from https to http), and what is logged of an address never holds
// its credentials, query or path.
#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace platform {

struct HttpRequest {
  std::string url;
  // The entity tag of the copy the caller holds: asks for no body if it is still current.
  std::string ifNoneMatch;
  std::chrono::milliseconds timeLimit{10000};
  std::size_t maxBytes = 64 * 1024;
};

struct HttpResponse {
  // Why there is no answer (no connection, out of time, too large, cancelled); empty when the
  // server answered, whatever its status.
  std::string failure;
  long status = 0;
  std::string body;
  // The answer's ETag when it has a usable one (printable, short), else empty.
  std::string etag;
};

class HttpClient {
 public:
  // Blocks until the answer, a failure or a stop request on `stop`, which ends the request at
  // once.
  static HttpResponse Get(const HttpRequest& request, std::stop_token stop = {});

  // Empty when `url` is an http:// or https:// address with a host; else what is wrong with it,
  // in words that do not repeat the address.
  static std::string Refusal(std::string_view url);
  // The scheme, host and port of `url`, for the log.
  static std::string Origin(std::string_view url);
  // Whether `tag` may be sent back in a header: printable ASCII, at most 256 bytes.
  static bool UsableEntityTag(std::string_view tag);
};

}  // namespace platform
