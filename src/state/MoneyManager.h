// The coin wallet. The balance is the stored "Money" key itself: every operation re-reads it,
// so a direct write elsewhere is never overwritten by a stale copy.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace busline {

class MoneyManager : public platform::Component {
 public:
  static inline platform::Ref<MoneyManager> Instance;

  int initialAmount = 250;  // coins of the first run

  // Adds `amount`; the balance saturates at the limits of a 32-bit integer.
  void AddMoney(int amount);
  // Takes `amount` if the balance holds at least that much; otherwise changes nothing.
  void SubtractMoney(int amount);
  // Creates the balance with `initialAmount` on the first run; on later runs brings a negative
  // stored balance back to 0.
  void InitialMoney();

  // The balance after adding `amount` to `balance`, saturated instead of wrapping.
  static int SaturatedSum(int balance, long long amount);

 protected:
  void Awake() override;
  void OnEnable() override { InitialMoney(); }

 private:
  // The stored balance; a negative one is written back as 0 first.
  static int Balance();
};

}  // namespace busline
