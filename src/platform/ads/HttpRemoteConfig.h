// The remote configuration served over HTTP(S): a JSON object of values by key fetched from one
// address on a worker thread, bounded in time and size. The last good record is kept in the
// store with its entity tag, so that it is in use offline from the start and an unchanged record
// costs a conditional request without a body.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ads/ConfigValues.h"
#include "platform/ads/RemoteConfig.h"
#include "platform/core/BackgroundTask.h"
#include "platform/net/HttpClient.h"

namespace platform {

class KeyValueStore;

// How long a fetch may take, and how large its answer may be.
struct HttpFetchLimits {
  std::chrono::milliseconds time{10000};
  std::size_t bytes = ConfigValues::kLimits.maxBytes;
};

class HttpRemoteConfig : public RemoteConfig {
 public:
  // The store keys of the kept record, as the service sent it, and of its entity tag ("" for
  // none). A dot keeps them apart from every name the game stores things under.
  static constexpr std::string_view kRecordKey = "RemoteConfig.Record";
  static constexpr std::string_view kEntityTagKey = "RemoteConfig.ETag";

  // `url` must pass HttpClient::Refusal. The caller keeps `store` alive as long as this object.
  HttpRemoteConfig(std::string url, KeyValueStore& store, HttpFetchLimits limits = {});

  // An answer that is not a JSON object within the limits, an HTTP status other than 200 (or
  // 304 for the kept record), no answer in time, or none at all completes with Failure and keeps
  // the last values.
  void FetchAsync() override;
  std::string GetJson(std::string_view key, std::string_view defaultValue) const override;

 private:
  void LoadKeptRecord();
  void Keep(const std::string& record) const;
  FetchStatus Take(const HttpResponse& response);

  std::string url;
  KeyValueStore& store;
  HttpFetchLimits limits;
  ConfigValues values;
  std::string etag;  // of the values in use; empty when they have none
  BackgroundTask<HttpResponse> fetching;
};

}  // namespace platform
