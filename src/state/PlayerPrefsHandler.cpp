/*
 * Joins a key prefix and an index; a negative index keeps its minus sign.
 */
#include "state/PlayerPrefsHandler.h"

namespace busline {

std::string PlayerPrefsHandler::Indexed(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

}  // namespace busline
