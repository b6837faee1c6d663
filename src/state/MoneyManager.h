// The coin wallet. The balance is the stored "Money" key itself: every operation re-reads it,
// so a direct write elsewhere is never overwritten by a stale copy.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace busline {

class MoneyManager : public platform::Component {
 public:
  static inline platform::Ref<MoneyManager> Instance;

  int initialAmount = 250;  // coins of the first run

  // Adds `amount`; the balance stays within 0 and the largest 32-bit integer.
  void AddMoney(int amount);
  // Takes `amount` if the balance holds at least that much and returns true; otherwise changes
  // nothing. A negative amount is refused: taking it would pay the player.
  bool SubtractMoney(int amount);
  // Takes `price` and runs `bought`, which writes what the coins buy, in one transaction: the
  // save gets both or neither. False, with `bought` not run, when the balance is short.
  bool Buy(int price, const std::function<void()>& bought);
  // Creates the balance with `initialAmount` on the first run.
  void InitialMoney();

  // The stored balance, brought into 0 to the largest int (logged when it was not).
  static int Balance();

  // The balance after adding `amount` to `balance`, saturated instead of wrapping.
  static int SaturatedSum(int balance, long long amount);

 protected:
  void Awake() override;
  void OnEnable() override { InitialMoney(); }
};

}  // namespace busline
