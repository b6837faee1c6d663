// Which plural form a count takes, read from a catalogue's "Plural-Forms" header
// ("nplurals=2; plural=(n != 1);"): the C expression of gettext, evaluated for each count.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class PluralRule {
 public:
  struct Node;

  // English's rule: one form for 1, another for every other count.
  PluralRule();
  ~PluralRule();
  PluralRule(PluralRule&&) noexcept;
  PluralRule& operator=(PluralRule&&) noexcept;

  // Empty when the header is not a rule this reader understands.
  static std::optional<PluralRule> Parse(std::string_view header);

  int Count() const { return forms; }
  // Always a form the catalogue has: a rule that names a missing one, or divides by zero,
  // answers with the first.
  int FormFor(std::uint64_t n) const;

 private:
  int forms = 2;
  std::unique_ptr<Node> expression;  // empty: English's rule
};

}  // namespace platform
