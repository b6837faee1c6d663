// The draw of the vehicle-change boost: another of the scene's buses than the one the garage
// chose, which both the driving session and the parking yard offer.
#pragma once

namespace busline {

class BusDraw {
 public:
  // A bus index from 0 to `buses` - 1 other than `excluded`, each equally likely; -1 where there
  // is none. An `excluded` the scene lacks excludes nothing.
  static int OtherThan(int buses, int excluded);
};

}  // namespace busline
