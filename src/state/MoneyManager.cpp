#include "state/MoneyManager.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {

using platform::PlayerPrefs;

int MoneyManager::SaturatedSum(int balance, long long amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void MoneyManager::Awake() {
  if (!Instance) {
    Instance = this;
    platform::Object::DontDestroyOnLoad(&gameObject());
  } else if (Instance.Get() != this) {
    platform::Object::Destroy(&gameObject());  // a wallet placed in a later scene
  }
}

int MoneyManager::Balance() {
  const int balance = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  if (balance >= 0) {
    return balance;
  }
  // Only a hand-edited save holds one: no price or payment makes a balance negative.
  spdlog::warn("the stored balance \"Money\" was {}; a wallet holds no debt, so it is 0 again",
               balance);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, 0);
  return 0;
}

// Each change reads and writes the balance in one transaction, so that no other writer comes
// between the two, and a caller's own transaction can take the change in with its counters.
void MoneyManager::AddMoney(int amount) {
  auto transaction = PlayerPrefs::BeginTransaction();
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, SaturatedSum(Balance(), amount));
  transaction.Commit();
}

void MoneyManager::SubtractMoney(int amount) {
  auto transaction = PlayerPrefs::BeginTransaction();
  const int balance = Balance();
  if (balance >= amount) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::money,
                        SaturatedSum(balance, -static_cast<long long>(amount)));
  }
  transaction.Commit();
}

void MoneyManager::InitialMoney() {
  auto transaction = PlayerPrefs::BeginTransaction();
  if (!PlayerPrefs::HasKey(PlayerPrefsHandler::money)) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::money, initialAmount);
  } else {
    Balance();
  }
  transaction.Commit();
}

}  // namespace busline
