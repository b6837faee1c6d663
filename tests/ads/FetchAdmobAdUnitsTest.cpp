// The ad-unit cache on a headless engine with the real store and the file-backed remote
// configuration: first run, later runs, fetched replacements and values that must not be used.
#include "ads/FetchAdmobAdUnits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdUnitId.h"
#include "platform/ads/FileRemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/GameSettings.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

using platform::AdUnitIds;
using platform::PlayerPrefs;

// The same key names the stored cache and the record in the remote configuration.
const std::string kKey(FetchAdmobAdUnits::AdUnitsKey);

// Puts a record into the kit's own type, so that one comparison covers all four identifiers.
AdUnitIds Ids(const AdmobAdUnits& units) {
  return {units.BannerID, units.MrecID, units.InterstitialID, units.RewardedID};
}

AdmobAdUnits Units(std::string banner, std::string mrec, std::string interstitial,
                   std::string rewarded) {
  AdmobAdUnits units(true);
  units.BannerID = std::move(banner);
  units.MrecID = std::move(mrec);
  units.InterstitialID = std::move(interstitial);
  units.RewardedID = std::move(rewarded);
  return units;
}

// An identifier of the ad network's form made of one digit.
std::string Id(char digit) {
  return "ca-app-pub-" + std::string(16, digit) + "/" + std::string(10, digit);
}

// Gives each test three records that can be told apart: the shipped defaults, digits 1 to 4 for
// the cached copy and 5 to 8 for the fetched one. An identifier from the wrong source therefore
// shows in a comparison.
class FetchAdmobAdUnitsTest : public testsupport::GameFixture {
 protected:
  const AdmobAdUnits defaults{true};
  const AdmobAdUnits stored = Units(Id('1'), Id('2'), Id('3'), Id('4'));
  const AdmobAdUnits fetched = Units(Id('5'), Id('6'), Id('7'), Id('8'));
  // Must stay declared before `config`, which is constructed from this path: members are
  // initialized in the order of declaration.
  const std::filesystem::path configFile = folder.path() / "remote-config.json";
  platform::FileRemoteConfig config{configFile};

  FetchAdmobAdUnitsTest() { platform::RemoteConfig::Install(&config); }
  // The installed pointer refers to a member of this fixture, so it is withdrawn here, before that
  // member is destroyed.
  ~FetchAdmobAdUnitsTest() override { platform::RemoteConfig::Install(nullptr); }

  FetchAdmobAdUnits* AddFetcher() {
    return platform::GameObject::Create("AdUnits")->AddComponent<FetchAdmobAdUnits>();
  }

  // The remote configuration holds `value` under "AdmobSettings" (a service keeps records as
  // strings); runs the frames until the fetch completes.
  void Fetch(const nlohmann::json& value) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the fetch begins.
    std::ofstream(configFile) << nlohmann::json{{kKey, value}}.dump();
    bool completed = false;
    platform::EventToken token = config.FetchCompleted.Subscribe(
        [&completed](const platform::ConfigResponse&) { completed = true; });
    config.FetchAsync();
    EXPECT_TRUE(testsupport::StepUntil(engine, [&completed] { return completed; }));
    // The handler refers to a local variable, so it must not stay subscribed once this function
    // returns.
    config.FetchCompleted.Unsubscribe(token);
  }

  // A later run: the cache holds `stored` and the start sequence has handed it to the kit.
  FetchAdmobAdUnits* FetcherAfterStart() {
    PlayerPrefs::SetString(kKey, stored.ToJson());
    FetchAdmobAdUnits* fetcher = AddFetcher();
    // The cache is read after 1 s and handed to the kit 0.2 s later; 1.3 s covers both with a
    // little to spare.
    engine.RunFor(1.3f);
    EXPECT_EQ(ads.unitIds(), Ids(stored));
    return fetcher;
  }
};

TEST_F(FetchAdmobAdUnitsTest, ShippedDefaultsHaveTheAdNetworkForm) {
  for (const std::string& id :
       {defaults.BannerID, defaults.MrecID, defaults.InterstitialID, defaults.RewardedID}) {
    EXPECT_TRUE(platform::AdUnitId::HasPublishedForm(id)) << id;
  }
}

TEST_F(FetchAdmobAdUnitsTest, FirstRunWithoutNetworkStoresTheDefaultsAndHandsThemOverAfterLoad) {
  config.FetchAsync();  // no configuration file: the fetch fails
  AddFetcher();
  engine.RunFor(0.95f);
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey)) << "the cache is read only after 1 s";

  // The clock now stands at 0.95 + 0.15 = 1.10 s, between the load at 1 s and the handover at 1.2
  // s. The last run takes it to 1.25 s.
  engine.RunFor(0.15f);
  const GameSettings& shipped = GameSettings::Get();
  // Comparing the literal text fixes the member names, their order and the spacing of the stored
  // format.
  EXPECT_EQ(PlayerPrefs::GetString(kKey), R"({"BannerID":")" + shipped.bannerId +
                                              R"(","MrecID":")" + shipped.mrecId +
                                              R"(","InterstitialID":")" + shipped.interstitialId +
                                              R"(","RewardedID":")" + shipped.rewardedId + R"("})");
  EXPECT_EQ(ads.unitIds(), AdUnitIds{}) << "the kit gets them 0.2 s after the load";

  engine.RunFor(0.15f);
  EXPECT_EQ(ads.unitIds(), Ids(defaults));
}

TEST_F(FetchAdmobAdUnitsTest, ValuesWithoutARecordAreIgnored) {
  FetcherAfterStart();
  const std::string text = PlayerPrefs::GetString(kKey);
  // A value with no record in it can arrive as text or as a JSON object; neither form may change
  // the cache or the kit.
  for (const nlohmann::json& value :
       {nlohmann::json("{}"), nlohmann::json(""), nlohmann::json::object()}) {
    Fetch(value);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), text) << value.dump();
    EXPECT_EQ(ads.unitIds(), Ids(stored)) << value.dump();
  }
  std::ofstream(configFile) << "{}";  // no "AdmobSettings" at all
  config.FetchAsync();
  engine.Step(kFrame);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), text);
}

TEST_F(FetchAdmobAdUnitsTest, AValidFetchIsStoredAndUsedAtOnce) {
  FetchAdmobAdUnits* fetcher = FetcherAfterStart();
  Fetch(fetched.ToJson());
  EXPECT_EQ(PlayerPrefs::GetString(kKey), fetched.ToJson());
  // No time is run after the fetch completes, so the new identifiers cannot have come by way of
  // the timed start sequence.
  EXPECT_EQ(ads.unitIds(), Ids(fetched));
  EXPECT_EQ(Ids(fetcher->RemoteAdUnits), Ids(fetched));

  // The same record sent as a JSON object rather than as its text.
  Fetch(nlohmann::json::parse(stored.ToJson()));
  EXPECT_EQ(ads.unitIds(), Ids(stored));
}

TEST_F(FetchAdmobAdUnitsTest, AFetchedRecordLackingMembersKeepsThoseInUse) {
  FetcherAfterStart();
  Fetch(R"({"MrecID":")" + Id('9') + "\"}");
  // Digit 9 occurs in no other record here, so it can only come from the fetch, while the other
  // three must be the cached ones. The store has to receive the merged record, not the partial
  // text that was sent.
  const AdmobAdUnits expected =
      Units(stored.BannerID, Id('9'), stored.InterstitialID, stored.RewardedID);
  EXPECT_EQ(ads.unitIds(), Ids(expected));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), expected.ToJson());
}

TEST_F(FetchAdmobAdUnitsTest, AFetchBeforeTheCacheIsReadIsAppliedThenReappliedFromTheStore) {
  PlayerPrefs::SetString(kKey, stored.ToJson());
  AddFetcher();
  Fetch(fetched.ToJson());
  EXPECT_EQ(ads.unitIds(), Ids(fetched));

  // The fetch must have replaced the cache as well as the kit's values, or the load at 1 s would
  // bring digits 1 to 4 back.
  engine.RunFor(1.3f);
  EXPECT_EQ(ads.unitIds(), Ids(fetched)) << "the start sequence reads back the fetched copy";
}

TEST_F(FetchAdmobAdUnitsTest, AFetchCompletedBeforeTheLoaderExistsIsTakenWhenItIsMade) {
  PlayerPrefs::SetString(kKey, stored.ToJson());
  Fetch(fetched.ToJson());
  AddFetcher();
  // No fetcher existed when the fetch completed, so the finished result has to be picked up on
  // creation; no frame is run before this check.
  EXPECT_EQ(PlayerPrefs::GetString(kKey), fetched.ToJson());
  engine.RunFor(1.3f);
  EXPECT_EQ(ads.unitIds(), Ids(fetched));
}

// The entries range from text that does not parse, through JSON that is not an object, to members
// of the wrong type and identifiers of the wrong form or length. One pairs a null member with a
// well-formed banner identifier: a single bad member must sink the whole record. The last nests
// 100,000 arrays, which could exhaust the stack of a parser that recurses for each level.
const std::vector<std::string> kMalformed = {
    "not json",
    R"({"BannerID":"ca-app-pub-)",  // cut short
    "[1, 2, 3]",
    "\"" + Id('1') + "\"",
    "12345",
    R"({"BannerID":5})",
    R"({"MrecID":null,"BannerID":")" + Id('0') + "\"}",
    R"({"RewardedID":{"id":")" + Id('1') + "\"}}",
    R"({"BannerID":"acct/1234567890"})",    // not the ad network's form
    R"({"BannerID":")" + Id('1') + "0\"}",  // a digit too many
    R"({"BannerID":")" + std::string(100000, '7') + "\"}",
    std::string(100000, '[') + std::string(100000, ']'),
};

TEST_F(FetchAdmobAdUnitsTest, AMalformedStoredValueKeepsTheIdentifiersInUse) {
  for (const std::string& value : kMalformed) {
    PlayerPrefs::SetString(kKey, value);
    // This marker proves that the defaults are handed over in each round; without it the kit could
    // still be holding them from the round before.
    ads.SetBannerId("stale");
    FetchAdmobAdUnits* fetcher = AddFetcher();
    engine.RunFor(1.3f);
    EXPECT_EQ(ads.unitIds(), Ids(defaults)) << value;
    // Each value needs a new fetcher to go through the start sequence, and the old one is removed
    // so that it takes no part in the next round.
    platform::Object::Destroy(&fetcher->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(FetchAdmobAdUnitsTest, AMalformedFetchedValueKeepsTheIdentifiersInUse) {
  FetcherAfterStart();
  for (const std::string& value : kMalformed) {
    Fetch(value);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), stored.ToJson()) << value;
    EXPECT_EQ(ads.unitIds(), Ids(stored)) << value;
  }
}

TEST_F(FetchAdmobAdUnitsTest, OnlyAnEnabledFetcherHandlesFetches) {
  FetchAdmobAdUnits* fetcher = FetcherAfterStart();
  fetcher->SetEnabled(false);
  Fetch(fetched.ToJson());
  EXPECT_EQ(ads.unitIds(), Ids(stored));

  fetcher->SetEnabled(true);
  // The same record is sent again, so this shows that handling resumes, not whether the missed
  // fetch is caught up on enabling.
  Fetch(fetched.ToJson());
  EXPECT_EQ(ads.unitIds(), Ids(fetched));
}

TEST_F(FetchAdmobAdUnitsTest, WithoutRemoteConfigurationTheCacheStillReachesTheKit) {
  // Withdrawn before the fetcher is created, so that it starts with no configuration at all. The
  // check itself is the one inside FetcherAfterStart.
  platform::RemoteConfig::Install(nullptr);
  FetcherAfterStart();
}

}  // namespace
}  // namespace busline
