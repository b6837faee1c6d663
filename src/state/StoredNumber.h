// Whole numbers read from the saved progress into the range the game gives them. A save edited
// by hand (or with `busline prefs set`) may hold anything under a key, and a count out of its
// range would pay the player or overflow a price: every read of a stored number comes here.
#pragma once

#include <climits>
#include <string>

namespace busline {

class StoredNumber {
 public:
  // The number under `key` brought into low..high; an absent key reads as 0 (brought into the
  // range too). A value out of the range, or one that is no 32-bit whole number (text, a real
  // number), is logged with its key the first time it is read in a run.
  static int Read(const std::string& key, int low, int high);
  // A count: 0 or more.
  static int Count(const std::string& key) { return Read(key, 0, INT_MAX); }
  // The count under `key` plus one, held at the largest int.
  static int Next(const std::string& key);
};

}  // namespace busline
