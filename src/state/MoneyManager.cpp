#include "state/MoneyManager.h"

#include <algorithm>
#include <limits>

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

// Each change reads and writes the balance in one transaction, so that no other writer comes
// between the two, and a caller's own transaction can take the change in with its counters.
void MoneyManager::AddMoney(int amount) {
  auto transaction = PlayerPrefs::BeginTransaction();
  const int balance = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, SaturatedSum(balance, amount));
  transaction.Commit();
}

void MoneyManager::SubtractMoney(int amount) {
  auto transaction = PlayerPrefs::BeginTransaction();
  const int balance = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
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
  }
  transaction.Commit();
}

}  // namespace busline
