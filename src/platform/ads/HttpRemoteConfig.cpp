/*
 * Serves values from the last record accepted, first the one kept in the store and then those
 * fetched. FetchAsync sends the current entity tag along from a worker, and Take judges the answer
 * when it is handed back, replacing values, tag and kept record only if the body is accepted.
 */
#include "platform/ads/HttpRemoteConfig.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "platform/storage/KeyValueStore.h"

namespace platform {

namespace {

constexpr long kOk = 200;
constexpr long kNotModified = 304;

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
  // The tag is read only once its record is in use; otherwise a 304 could confirm values this
  // object does not have.
  if (!store.HasKey(kRecordKey) || !values.TakeText(store.GetString(kRecordKey), kKeptSource)) {
    return;
  }
  const std::string tag = store.GetString(kEntityTagKey);
  if (HttpClient::UsableEntityTag(tag)) {
    etag = tag;
  }
}

// The record and its tag together, so that a tag never stands beside another record.
void HttpRemoteConfig::Keep(const std::string& record) const {
  KeyValueStore::Transaction both(store);
  store.SetString(kRecordKey, record);
  store.SetString(kEntityTagKey, etag);
  both.Commit();
}

void HttpRemoteConfig::FetchAsync() {
  // The worker gets its own copy of the request, so it never reads members the main thread may
  // change.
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
  // Without a tag there is no record to confirm, so a 304 then falls through to the failure below.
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
  // Changed only after the body was accepted, so a refused record leaves the old tag beside the
  // old values.
  etag = response.etag;
  Keep(response.body);
  spdlog::info("remote configuration: a new record from {}", origin);
  return FetchStatus::Success;
}

std::string HttpRemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
  return values.GetJson(key, defaultValue);
}

}  // namespace platform
