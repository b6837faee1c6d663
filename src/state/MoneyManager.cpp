#include "state/MoneyManager.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"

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
  return StoredNumber::Count(PlayerPrefsHandler::money);
}

// Each change reads and writes the balance in one transaction, so that no other writer comes
// between the two, and a caller's own transaction can take the change in with its counters.
void MoneyManager::AddMoney(int amount) {
  auto transaction = PlayerPrefs::BeginTransaction();
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, std::max(SaturatedSum(Balance(), amount), 0));
  transaction.Commit();
}

bool MoneyManager::SubtractMoney(int amount) {
  if (amount < 0) {
    spdlog::error("the wallet was asked to take {} coins; a price is never negative", amount);
    return false;
  }
  auto transaction = PlayerPrefs::BeginTransaction();
  const int balance = Balance();
  if (balance < amount) {
    return false;
  }
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, balance - amount);
  return transaction.Commit();
}

bool MoneyManager::Buy(int price, const std::function<void()>& bought) {
  auto purchase = PlayerPrefs::BeginTransaction();
  if (!SubtractMoney(price)) {
    return false;
  }
  bought();
  return purchase.Commit();
}

void MoneyManager::InitialMoney() {
  auto transaction = PlayerPrefs::BeginTransaction();
  if (!PlayerPrefs::HasKey(PlayerPrefsHandler::money)) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::money, initialAmount);
  }
  transaction.Commit();
}

}  // namespace busline
