// Stored keys, session state, the wallet and the settings store, on the real SQLite store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <random>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/BusUpgrades.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SettingHandler.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "support/LogCapture.h"

namespace busline {
namespace {

using platform::GameObject;
using platform::PlayerPrefs;
using platform::SceneManager;

// Gives each test its own database file, installed as the global PlayerPrefs store, and a running
// engine. Members are built in the order they are declared: the folder before the store that opens
// a file in it, then the engine. The constructor body runs after all three exist.
class StateTest : public ::testing::Test {
 protected:
  StateTest() : folder(MakeFolder()), store(folder / "prefs.db") {
    PlayerPrefs::Install(&store);
    // Session state is static and outlives a fixture, so without this reset one test would start
    // with what the one before it left behind.
    GameConstants::ResetSession();
  }
  ~StateTest() override {
    // The engine goes first, so that components torn down with it still find a store installed.
    // The global pointer is cleared next, because the store it points to dies with this fixture.
    engine.reset();
    PlayerPrefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  static std::filesystem::path MakeFolder() {
    std::random_device seed;
    // create_directories accepts a folder that already exists, so only the two random numbers keep
    // test processes running side by side out of each other's database.
    auto path = std::filesystem::temp_directory_path() /
                ("busline-state-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path);
    return path;
  }

  // A scene of one object carrying `T`, loaded by name.
  template <class T>
  void LoadSceneWith(const std::string& name) {
    SceneManager::Register(name, -1, platform::WholeSceneBuilder([](platform::Scene& scene) {
                             scene.CreateObject(typeid(T).name())->AddComponent<T>();
                           }));
    SceneManager::LoadScene(name);
    // Callers look for the component as soon as this returns, so one short step runs the loaded
    // scene first.
    engine->Step(0.001f);
  }

  std::filesystem::path folder;
  platform::KeyValueStore store;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

// Nothing is stored beforehand: adding the two components is enough to write the switches, the
// first-run mark and the opening balance.
TEST_F(StateTest, FreshInstallWritesTheDefaults) {
  GameObject::Create("settings")->AddComponent<SettingHandler>();
  GameObject::Create("wallet")->AddComponent<MoneyManager>();
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "ON");
  EXPECT_EQ(PlayerPrefs::GetString("Music"), "ON");
  EXPECT_EQ(PlayerPrefs::GetString("Vibration"), "ON");
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 250);
  for (const std::string& key :
       {PlayerPrefsHandler::CompletedRides, PlayerPrefsHandler::CM_Levels,
        PlayerPrefsHandler::FirstFiveRidesCount, PlayerPrefsHandler::Indexed("SpeedCounter", 3)}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  }
  const SettingHandler& settings = SettingHandler::Instance();
  EXPECT_TRUE(settings.GetMusicState() && settings.GetSoundState() && settings.GetVibrationState());
}

// The index follows the name in plain decimal, with no separator or padding. These strings are the
// keys of saved values, so another format would leave existing saves under keys that are no longer
// read.
TEST(PlayerPrefsHandlerTest, CompositeKeysAppendThePlainIndex) {
  EXPECT_EQ(PlayerPrefsHandler::Indexed(PlayerPrefsHandler::SpeedCounter, 12), "SpeedCounter12");
  EXPECT_EQ(PlayerPrefsHandler::Indexed(PlayerPrefsHandler::CM_Levels, 7), "CM_Levels7");
  EXPECT_EQ(PlayerPrefsHandler::Indexed(PlayerPrefsHandler::UnlockVideoCounter, 0),
            "UnlockVideoCounter0");
}

// --- settings file ---

TEST(GameSettingsTest, OnlyIdentifiersOfThePublishedFormAndSaneValuesAreTaken) {
  const std::string good = "ca-app-pub-3940256099942544/6300978111";
  // Each setting is judged on its own: the malformed MrecID and the 5000-digit RewardedID fall
  // back to empty, while the good values beside them in the same document are kept.
  const GameSettings read = GameSettings::Parse(
      R"({"adUnits": {"BannerID": ")" + good + R"(", "MrecID": "acct/1", "RewardedID": ")" +
          std::string(5000, '1') + R"("}, "remoteConfigFile": "config/remote.json"})",
      "settings.json");
  EXPECT_EQ(read.bannerId, good);
  EXPECT_EQ(read.mrecId, "") << "not the ad network's form: the built-in (empty) value";
  EXPECT_EQ(read.rewardedId, "");
  EXPECT_EQ(read.remoteConfigFile, "config/remote.json");

  // In turn: an empty file name, a list where an object belongs, a list as the whole document, and
  // 100000 brackets that are opened and never closed. Each must end in the built-in values,
  // without an exception or an exhausted stack.
  const std::vector<std::string> broken = {R"({"remoteConfigFile": ""})", R"({"adUnits": [1]})",
                                           R"([1])", std::string(100000, '[')};
  for (const std::string& text : broken) {
    const GameSettings fallback = GameSettings::Parse(text, "settings.json");
    EXPECT_EQ(fallback.remoteConfigFile, "remote-config.json") << text.substr(0, 40);
    EXPECT_EQ(fallback.bannerId, "");
  }
}

// The address is outside input and may carry a key: only a web address is taken, and a
// refusal names the setting without repeating the address.
TEST(GameSettingsTest, TheConfigurationServiceIsAWebAddressOrNone) {
  EXPECT_EQ(GameSettings::Parse("{}", "settings.json").remoteConfigUrl, "");
  const std::string taken[] = {"https://config.example/busline.json?key=k1",
                               "http://127.0.0.1:8080/config", ""};
  for (const std::string& url : taken) {
    EXPECT_EQ(GameSettings::Parse(nlohmann::json{{"remoteConfigUrl", url}}.dump(), "settings.json")
                  .remoteConfigUrl,
              url);
  }
  const std::string refused[] = {"file:///etc/secret-passwd",
                                 "ftp://secret.example/x",
                                 "https://secret example/x",
                                 "javascript:secret()",
                                 "https://",
                                 "https://k:secret@\n.example"};
  for (const std::string& url : refused) {
    // A fresh capture for each address, so that the message about one refusal cannot satisfy the
    // check for the next.
    testsupport::LogCapture log;
    // dump() escapes the line break in the last address, so the JSON stays valid and the refusal
    // comes from the address check, not from the parser.
    EXPECT_EQ(GameSettings::Parse(nlohmann::json{{"remoteConfigUrl", url}}.dump(), "settings.json")
                  .remoteConfigUrl,
              "")
        << url;
    EXPECT_NE(log.All().find("remoteConfigUrl"), std::string::npos) << log.All();
    EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
  }
}

// --- wallet ---

TEST_F(StateTest, WalletCreatesTheBalanceOnceWithItsInitialAmount) {
  auto* wallet = GameObject::Create("wallet")->AddComponent<MoneyManager>();
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 250);
  PlayerPrefs::SetInt("Money", 90);
  // Enabling again repeats the step that created the balance. The stored 90 differs from the
  // initial 250, so a balance written a second time would show.
  wallet->SetEnabled(false);
  wallet->SetEnabled(true);  // a second enabling leaves the balance alone
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 90);
}

TEST_F(StateTest, WalletUsesTheSceneInitialAmount) {
  GameObject* object = GameObject::Create("wallet");
  // On an active object AddComponent enables the wallet at once and writes 250. Keeping the object
  // inactive leaves time to set initialAmount before the first enabling reads it.
  object->SetActive(false);
  object->AddComponent<MoneyManager>()->initialAmount = 400;
  object->SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 400);
}

TEST_F(StateTest, WalletArithmetic) {
  auto* wallet = GameObject::Create("wallet")->AddComponent<MoneyManager>();
  struct Case {
    int balance;
    bool add;
    int amount;
    int expected;
  };
  // The saturating row: INT_MAX - 5 is 2147483642, and adding 100 would pass the largest int by
  // 95, so the balance stops at 2147483647. INT_MIN is tried as a price because its negation does
  // not fit in an int: the amount must be refused before any sign is flipped.
  const Case cases[] = {
      {15, false, 20, 15},                // too little: nothing taken, nothing reported
      {1000, false, 1000, 0},             // exactly enough
      {250, true, 1000, 1250},            // a coin video
      {INT_MAX - 5, true, 100, INT_MAX},  // saturates instead of wrapping negative
      {10, true, INT_MIN, 0},             // a wallet holds no debt
      {0, false, INT_MIN, 0},             // taking a negative price would pay the player
      {500, false, -100, 500},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Money", c.balance);
    if (c.add) {
      wallet->AddMoney(c.amount);
    } else {
      wallet->SubtractMoney(c.amount);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), c.expected)
        << c.balance << (c.add ? " + " : " - ") << c.amount;
  }
}

TEST_F(StateTest, ANegativeStoredBalanceIsReadAsZeroByTheWallet) {
  PlayerPrefs::SetInt("Money", -500);  // only a hand-edited save holds one
  auto* wallet = GameObject::Create("wallet")->AddComponent<MoneyManager>();
  // The key already exists, so the new wallet does not write its 250 either: the balance reads as
  // 0, and even a price of one coin is refused.
  EXPECT_EQ(MoneyManager::Balance(), 0);
  EXPECT_FALSE(wallet->SubtractMoney(1));
  PlayerPrefs::SetInt("Money", INT_MIN);
  wallet->AddMoney(100);
  // The sum starts from the corrected balance: 0 + 100, not INT_MIN + 100, which would still be
  // negative.
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 100);
}

// A value typed in with `busline prefs set` or a database tool may be anything: every read brings
// it into the range the game gives its key and names the key in the log.
TEST_F(StateTest, StoredNumbersAreReadIntoTheirRangesAndTheOddOnesAreNamed) {
  struct Real {
    double value;
  };
  using Stored = std::variant<std::monostate, int, std::string, Real>;
  // One row: the value put under the key (monostate leaves the key missing), the game's own way of
  // reading it, the number that must come back and a fragment of the expected log line.
  struct Case {
    const char* key;
    Stored stored;
    std::function<int()> read;
    int expected;
    const char* logged;  // nullptr: nothing
  };
  const auto steps = [](const char* counter, int bus) {
    // The inner lambda is called long after the outer one has returned, so it must copy the
    // counter and the bus; captured by reference they would dangle.
    return [=] { return BusUpgrades::StoredSteps(counter, bus); };
  };
  const auto count = [](const char* key) { return [=] { return StoredNumber::Count(key); }; };
  // Text is not converted, even when it spells a number: "5000" reads as 0. Numbers out of range
  // go to the nearer end, so 9 introductory rides become 5 and -5 steps become 0. Next() on
  // INT_MAX stays there instead of overflowing, and logs nothing because the stored value is
  // within range.
  const Case cases[] = {
      {"Money", -21474837, MoneyManager::Balance, 0, "is -21474837, outside 0 to 2147483647"},
      {"Money", INT_MAX, MoneyManager::Balance, INT_MAX, nullptr},
      {"Money", std::string("5000"), MoneyManager::Balance, 0, "holds the text \"5000\""},
      {"Money", Real{5000.5}, MoneyManager::Balance, 0, "holds a real number"},
      {"Money", std::monostate{}, MoneyManager::Balance, 0, nullptr},
      {"SpeedCounter0", -5, steps("SpeedCounter", 0), 0, "\"SpeedCounter0\" is -5"},
      {"HandlingCounter2", INT_MAX, steps("HandlingCounter", 2), BusUpgrades::kMaxSteps,
       "outside 0 to 5"},
      {"GripCounter1", 3, steps("GripCounter", 1), 3, nullptr},
      {"CompletedRides", -3, count("CompletedRides"), 0, "\"CompletedRides\" is -3"},
      {"UnlockVideoCounter1", INT_MAX, [] { return StoredNumber::Next("UnlockVideoCounter1"); },
       INT_MAX, nullptr},
      {"FirstFiveRidesCount", 9,
       [] { return StoredNumber::Read("FirstFiveRidesCount", 0, Tuning::kIntroductoryRides); }, 5,
       "is 9, outside 0 to 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Several rows share the key Money; without this the row for a missing key would find the
    // value of the row before it.
    PlayerPrefs::DeleteKey(c.key);
    if (const int* value = std::get_if<int>(&c.stored)) {
      PlayerPrefs::SetInt(c.key, *value);
    } else if (const std::string* text = std::get_if<std::string>(&c.stored)) {
      PlayerPrefs::SetString(c.key, *text);
    } else if (const Real* real = std::get_if<Real>(&c.stored)) {
      // The store writes only whole numbers and text: a real number comes from a database tool.
      sqlite3* db = nullptr;
      // A second connection to the file the installed store has open. to_string turns 5000.5 into
      // 5000.500000, which SQL reads as a real number, and its fraction keeps it from being stored
      // as a whole one.
      ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
      const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('" + std::string(c.key) + "', " +
                              std::to_string(real->value) + ")";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    // The capture starts after the value is stored, so only messages from reading are counted.
    testsupport::LogCapture log;
    EXPECT_EQ(c.read(), c.expected);
    // The repeated read is deliberate: it must give the same number and add no second log line. A
    // different odd value under the same key is named again, as three of the Money rows each
    // expect a line.
    EXPECT_EQ(c.read(), c.expected);
    if (c.logged == nullptr) {
      EXPECT_TRUE(log.Lines().empty()) << log.All();
    } else {
      ASSERT_EQ(log.Lines().size(), 1u) << "once, however often it is read: " << log.All();
      EXPECT_NE(log.All().find(c.logged), std::string::npos) << log.All();
    }
  }
}

TEST_F(StateTest, WalletReReadsTheStoreSoDirectWritesAreKept) {
  auto* wallet = GameObject::Create("wallet")->AddComponent<MoneyManager>();
  // The wallet was created with 250. Had it kept that figure, adding 50 would store 300 and lose
  // the payment; reading the store again gives 750.
  PlayerPrefs::SetInt("Money", 700);  // a ride payment writes the key itself
  wallet->AddMoney(50);
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 750);
}

// A purchase takes the coins and unlocks the bus in one transaction of its own.
TEST_F(StateTest, WalletChangesBelongToTheCallersTransaction) {
  auto* wallet = GameObject::Create("wallet")->AddComponent<MoneyManager>();
  PlayerPrefs::SetInt("Money", 5000);
  {
    // Leaving this block without Commit() rolls back both writes, so neither the 3000 coins nor
    // the unlocked bus remain changed. The braces matter: they end the transaction before the
    // checks.
    auto abandoned = PlayerPrefs::BeginTransaction();
    wallet->SubtractMoney(3000);
    PlayerPrefs::SetString("Citaro", "true");
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 5000);
  EXPECT_FALSE(PlayerPrefs::HasKey("Citaro"));
  {
    auto bought = PlayerPrefs::BeginTransaction();
    wallet->SubtractMoney(3000);
    PlayerPrefs::SetString("Citaro", "true");
    EXPECT_TRUE(bought.Commit());
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 2000);
  EXPECT_EQ(PlayerPrefs::GetString("Citaro"), "true");

  const auto buyTheSolaris = [] { PlayerPrefs::SetString("Solaris", "true"); };
  // The balance is 2000 here, so a price of 2001 fails and the unlocking must leave no trace. The
  // next purchase costs exactly the balance, which is enough.
  EXPECT_FALSE(wallet->Buy(2001, buyTheSolaris)) << "one coin short";
  EXPECT_FALSE(PlayerPrefs::HasKey("Solaris"));
  EXPECT_TRUE(wallet->Buy(2000, buyTheSolaris));
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Solaris"), "true");
}

TEST_F(StateTest, ASecondWalletInALaterSceneGoesAwayAndKeepsTheBalance) {
  LoadSceneWith<MoneyManager>("First");
  platform::Ref<MoneyManager> first = MoneyManager::Instance;
  ASSERT_TRUE(first);
  first->AddMoney(100);
  LoadSceneWith<MoneyManager>("Second");
  // A further step lets the removal of the surplus wallet finish before the search for the
  // remaining one. The balance is 250 + 100 = 350; a newcomer that wrote its initial amount would
  // have put it back to 250.
  engine->Step(0.001f);
  EXPECT_EQ(MoneyManager::Instance, first);
  EXPECT_EQ(engine->FindObjectOfType<MoneyManager>(), first.Get());
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 350);
}

// --- settings ---

TEST_F(StateTest, StoredSwitchTextsAreReadExactly) {
  struct Case {
    const char* stored;  // nullptr: key missing
    bool musicOn;
  };
  for (Case c : {Case{"ON", true}, Case{"OFF", false}, Case{"on", false}, Case{"", false},
                 Case{nullptr, false}}) {
    PlayerPrefs::DeleteAll();
    // Marks the install as already started, so the handler does not write its defaults. Without it
    // the missing or odd Music text would be replaced by "ON" before it is read.
    PlayerPrefs::SetInt("FirstTime", 1);
    if (c.stored) {
      PlayerPrefs::SetString("Music", c.stored);
    }
    GameObject* object = GameObject::Create("settings");
    auto* settings = object->AddComponent<SettingHandler>();
    EXPECT_EQ(settings->GetMusicState(), c.musicOn) << (c.stored ? c.stored : "(missing)");
    EXPECT_EQ(settings->musicState, c.stored ? c.stored : "");
    // The handler must be gone before the next round, or the new one would meet an existing
    // settings store and give way to it.
    platform::Object::Destroy(object);
    engine->Step(0.001f);
  }
}

TEST_F(StateTest, ChangingASwitchTwiceRaisesItsEventTwice) {
  std::vector<bool> raised;
  auto token = SettingHandler::MusicChanged.Subscribe([&](bool on) { raised.push_back(on); });
  SettingHandler& settings = SettingHandler::Instance();  // created on first use
  settings.ChangeMusicSetting();
  settings.ChangeMusicSetting();
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  EXPECT_TRUE(settings.GetMusicState());
  EXPECT_EQ(PlayerPrefs::GetString("Music"), "ON") << "the switch itself stores nothing";
  // The event is static while the listener refers to the local vector, so a subscription left in
  // place would write to a dead object when a later test changes the music.
  SettingHandler::MusicChanged.Unsubscribe(token);
  settings.ChangeVibrationSetting();  // no listener: nothing happens, nothing reported
  EXPECT_FALSE(settings.GetVibrationState());
}

TEST_F(StateTest, ALaterSceneKeepsTheFirstSettingsStore) {
  LoadSceneWith<SettingHandler>("First");
  SettingHandler* first = &SettingHandler::Instance();
  // Sound starts as on, so switching it off tells the first store apart from a newly made one with
  // default values.
  first->ChangeSoundSetting();
  LoadSceneWith<SettingHandler>("Second");
  engine->Step(0.001f);
  EXPECT_EQ(&SettingHandler::Instance(), first);
  EXPECT_FALSE(SettingHandler::Instance().GetSoundState());
}

}  // namespace
}  // namespace busline
