/*
 * Fetches one address per call with a libcurl multi handle, which lets another thread wake and
 * cancel the wait. Get first turns down an unusable address, then sets up a Transfer, runs it in
 * Perform and fills in the response. BodySink carries the body and its limit between libcurl's
 * write callback and Failure, which puts a failed result into words. The checks on addresses and
 * entity tags need no transfer and serve callers as well as Get.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

namespace {

constexpr long kMaxRedirects = 3;
constexpr std::size_t kMaxUrlBytes = 2048;
constexpr std::size_t kMaxEntityTagBytes = 256;
constexpr int kPollMilliseconds = 1000;

// Requests may start on several threads at once; call_once makes the others wait until the global
// set-up has finished.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
  std::string scheme;
  std::string host;
  std::string port;  // empty when the address names none
};

// Gives an empty string for a part the address lacks. libcurl allocates the text, so it is copied
// and then released with curl_free. With flags 0 no default port is filled in.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) {
    return {};
  }
  std::string copy(text);
  curl_free(text);
  return copy;
}

// libcurl's own reading of the address, so that what is checked is what would be requested.
std::optional<UrlParts> ParseUrl(std::string_view url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  // A string_view need not end in a null character, which libcurl's C interface relies on.
  const std::string text(url);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  return UrlParts{UrlPart(handle.get(), CURLUPART_SCHEME), UrlPart(handle.get(), CURLUPART_HOST),
                  UrlPart(handle.get(), CURLUPART_PORT)};
}

// Bytes above 0x7f fail whether char is signed (they are negative) or unsigned, so only plain
// ASCII without spaces passes.
bool Printable(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

// Keeps the body up to the size allowed; a larger answer ends the transfer.
struct BodySink {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer. With a limit of 65536
// and 65000 bytes held, a block of 1000 is refused whole, not cut to fit.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  if (sink.body->size() + bytes > sink.maxBytes) {
    sink.tooLarge = true;
    return 0;
  }
  sink.body->append(data, bytes);
  return bytes;
}

// One transfer's libcurl handles, released in the order libcurl asks for.
struct Transfer {
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The easy handle leaves the multi handle before either is cleaned up. The header list goes
  // last, because libcurl keeps a pointer to it, not a copy.
  ~Transfer() {
    if (multi && easy) {
      curl_multi_remove_handle(multi, easy);
    }
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }
};

void Configure(Transfer& transfer, const HttpRequest& request, const std::string& scheme,
               BodySink& sink) {
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // An https address stays on https through its redirects.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Worker threads must not get libcurl's alarm signals.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The total covers connecting and redirects as well as the body; libcurl reads 0 as no total
  // limit.
  const long milliseconds = static_cast<long>(request.timeLimit.count());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds);
  // Stops a transfer whose announced length is too large; WriteBody holds the limit when no length
  // is announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  // libcurl keeps only this pointer, so the sink must outlive the transfer.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "busline");
  if (HttpClient::UsableEntityTag(request.ifNoneMatch)) {
    const std::string header = "If-None-Match: " + request.ifNoneMatch;
    transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  }
}

// Runs the transfer until it ends or `stop` is requested; the result of a transfer that ended.
std::optional<CURLcode> Perform(Transfer& transfer, const std::stop_token& stop) {
  curl_multi_add_handle(transfer.multi, transfer.easy);
  CURLM* multi = transfer.multi;
  // If the stop came earlier, the callback runs right here. Its destructor waits for a callback
  // under way on another thread, so the multi handle is not used after Perform returns.
  const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
  int running = 1;
  while (running > 0 && !stop.stop_requested()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      return CURLE_FAILED_INIT;
    }
    if (running > 0) {
      // Sleeps until there is network activity, a wake-up or the time is over, instead of
      // spinning.
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }
  int left = 0;
  // A transfer that finished just as the stop came still yields its result; without a completion
  // message the caller gets nullopt, which Get reports as cancelled.
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) {
      return message->data.result;
    }
  }
  return std::nullopt;
}

std::string Failure(CURLcode result, const Transfer& transfer, const HttpRequest& request,
                    const BodySink& sink) {
  // Tested first, because a refusal by WriteBody reaches here as a general write error that says
  // nothing of size.
  if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    return fmt::format("the answer is larger than the {} bytes it may have", request.maxBytes);
  }
  if (result == CURLE_OPERATION_TIMEDOUT) {
    return fmt::format("no answer within {} ms", request.timeLimit.count());
  }
  return transfer.error[0] != '\0' ? std::string(transfer.error) : curl_easy_strerror(result);
}

}  // namespace

HttpResponse HttpClient::Get(const HttpRequest& request, std::stop_token stop) {
  HttpResponse response;
  if (std::string refusal = Refusal(request.url); !refusal.empty()) {
    response.failure = "the address " + refusal;
    return response;
  }
  InitialiseCurlOnce();
  Transfer transfer;
  if (!transfer.easy || !transfer.multi) {
    response.failure = "libcurl could not start a transfer";
    return response;
  }
  BodySink sink{&response.body, request.maxBytes};
  // Refusal has already parsed this same address, so the optional holds a value.
  Configure(transfer, request, ParseUrl(request.url)->scheme, sink);
  const std::optional<CURLcode> result = Perform(transfer, stop);
  if (!result) {
    response.failure = "cancelled";
    return response;
  }
  if (*result != CURLE_OK) {
    response.failure = Failure(*result, transfer, request, sink);
    // Part of the body may have arrived before the failure; it must not pass for an answer.
    response.body.clear();
    return response;
  }
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  curl_header* etag = nullptr;
  // Request -1 means the last one, so after redirects the tag is that of the final answer. The
  // value belongs to the easy handle and is copied before the transfer is released.
  if (curl_easy_header(transfer.easy, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK &&
      UsableEntityTag(etag->value)) {
    response.etag = etag->value;
  }
  return response;
}

// The reasons are worded to follow a subject: Get puts "the address " in front, giving "the
// address names no host". Length and characters are checked before libcurl parses the text.
std::string HttpClient::Refusal(std::string_view url) {
  if (url.size() > kMaxUrlBytes) {
    return fmt::format("is longer than the {} bytes it may have", kMaxUrlBytes);
  }
  if (!Printable(url)) {
    return "holds spaces or control characters";
  }
  const std::optional<UrlParts> parts = ParseUrl(url);
  if (!parts) {
    return "is not a web address";
  }
  if (parts->scheme != "http" && parts->scheme != "https") {
    return "must start with http:// or https://";
  }
  if (parts->host.empty()) {
    return "names no host";
  }
  return {};
}

// Rebuilt from the parsed parts instead of cut from the text, so user names, paths and queries
// drop out. The port appears only when the address names one.
std::string HttpClient::Origin(std::string_view url) {
  const std::optional<UrlParts> parts = Printable(url) ? ParseUrl(url) : std::nullopt;
  if (!parts) {
    return "(not a web address)";
  }
  return parts->port.empty() ? fmt::format("{}://{}", parts->scheme, parts->host)
                             : fmt::format("{}://{}:{}", parts->scheme, parts->host, parts->port);
}

// Spaces are allowed here, unlike in Printable, but line breaks are not, since they would end the
// header line. An empty tag fails, so Configure sends no If-None-Match.
bool HttpClient::UsableEntityTag(std::string_view tag) {
  return !tag.empty() && tag.size() <= kMaxEntityTagBytes &&
         std::ranges::all_of(tag, [](char c) { return c >= ' ' && c < 0x7f; });
}

}  // namespace platform
