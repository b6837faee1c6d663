#include "platform/ads/HttpRemoteConfig.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "platform/storage/KeyValueStore.h"

namespace platform {

namespace {

constexpr long kOk = 200;
constexpr long kNotModified = 304;

// The kept record is the configuration object inside one more object, with its tag beside it.
constexpr JsonReader::Limits kKeptLimits{ConfigValues::kLimits.maxBytes + 1024,
                                         ConfigValues::kLimits.maxDepth + 1};
constexpr const char* kKeptSource = "the kept remote configuration";

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string address, KeyValueStore& keptIn,
                                   HttpFetchLimits bounds)
    : url(std::move(address)), store(keptIn), limits(bounds) {
  assert(HttpClient::Refusal(url).empty() &&
         "HttpRemoteConfig: check the address with HttpClient::Refusal first");
  LoadKeptRecord();
}

void HttpRemoteConfig::LoadKeptRecord() {
  if (!store.HasKey(kCacheKey)) {
    return;
  }
  try {
    const nlohmann::json kept =
        JsonReader::Parse(store.GetString(kCacheKey), kKeptLimits, kKeptSource);
    const JsonReader reader(kept, kKeptSource);
    if (!reader.IsObject() || !reader.Has("record") || !reader["record"].IsObject()) {
      reader.Fail("must hold the record as an object");
    }
    values.TakeDocument(reader["record"].json(), kKeptSource);
    const auto tag = kept.find("etag");
    if (tag != kept.end() && tag->is_string() &&
        HttpClient::UsableEntityTag(tag->get_ref<const std::string&>())) {
      etag = tag->get<std::string>();
    }
  } catch (const JsonReader::Error& refused) {
    spdlog::warn("remote configuration: {}; fetching it whole", refused.what());
  }
}

void HttpRemoteConfig::Keep() const {
  nlohmann::json kept = {{"etag", etag}, {"record", values.document()}};
  store.SetString(kCacheKey, kept.dump());
}

void HttpRemoteConfig::FetchAsync() {
  const HttpRequest request{url, etag, limits.time, limits.bytes};
  fetching.Start([request](std::stop_token stop) { return HttpClient::Get(request, stop); },
                 [this](const HttpResponse& response) { Complete(Take(response)); });
}

FetchStatus HttpRemoteConfig::Take(const HttpResponse& response) {
  const std::string origin = HttpClient::Origin(url);
  if (!response.failure.empty()) {
    spdlog::warn("remote configuration: nothing from {}: {}; keeping the last values", origin,
                 response.failure);
    return FetchStatus::Failure;
  }
  if (response.status == kNotModified && !etag.empty()) {
    spdlog::info("remote configuration: {} has no newer record", origin);
    return FetchStatus::Success;
  }
  if (response.status != kOk) {
    spdlog::warn("remote configuration: {} answered HTTP {}; keeping the last values", origin,
                 response.status);
    return FetchStatus::Failure;
  }
  if (!values.TakeText(response.body, "the answer of " + origin)) {
    return FetchStatus::Failure;
  }
  etag = response.etag;
  Keep();
  spdlog::info("remote configuration: a new record from {}", origin);
  return FetchStatus::Success;
}

std::string HttpRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  return values.GetJson(key, defaultValue);
}

}  // namespace platform
