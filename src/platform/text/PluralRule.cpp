/*
 * Reads a plural formula into a tree of nodes once and evaluates that tree for each count. Parse
 * cuts the two fields out of the header and gives each to a Reader, which descends from the
 * loosest operator to the tightest and builds the nodes. A null node means failure and is passed
 * up through every level, so no partial tree comes out. FormFor runs Evaluate on the kept tree and
 * turns an unusable result into the first form.
 */
#include "platform/text/PluralRule.h"

#include <cctype>
#include <string>
#include <utility>

namespace platform {

// One operation of the expression: a count `n`, a number, or an operator on its operands.
struct PluralRule::Node {
  enum class Op {
    Count,
    Number,
    Not,
    Neg,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    LessEq,
    Greater,
    GreaterEq,
    Equal,
    NotEqual,
    And,
    Or,
    Choice
  };
  Op op = Op::Number;
  std::uint64_t value = 0;
  // Operands by position: unary operators use a, binary ones a and b, and Choice all three as
  // condition, yes and no. Count and Number leave them null, and only Number uses value.
  std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;
using NodePtr = std::unique_ptr<Node>;

// Deep and long enough for every rule gettext ships; a bigger one is not a language's rule but a
// trap for the stack.
constexpr int kMaxDepth = 64;
// Depth alone is not enough: in a chain such as n+n+n the reader loops instead of descending, yet
// the tree gets one level deeper with each operator, and Evaluate recurses through it. Parentheses
// are the opposite case, adding depth but no node.
constexpr int kMaxNodes = 256;

NodePtr Make(Op op, NodePtr a = {}, NodePtr b = {}, NodePtr c = {}) {
  auto node = std::make_unique<Node>();
  node->op = op;
  node->a = std::move(a);
  node->b = std::move(b);
  node->c = std::move(c);
  return node;
}

// A recursive-descent reader of C's precedence, from ?: down to the unary operators; each
// returns null on a syntax error.
class Reader {
 public:
  explicit Reader(std::string_view source) : text(source) {}

  // Text left over after a complete expression makes the rule invalid, so "n 1" is refused.
  NodePtr Whole() {
    NodePtr node = Choice(0);
    SkipSpace();
    return pos == text.size() ? std::move(node) : nullptr;
  }

 private:
  struct Binary {
    std::string_view token;
    Op op;
  };

  // Null once the rule has more operations than any language needs.
  NodePtr New(Op op, NodePtr a = {}, NodePtr b = {}, NodePtr c = {}) {
    return ++nodes > kMaxNodes ? nullptr : Make(op, std::move(a), std::move(b), std::move(c));
  }

  NodePtr Choice(int depth) {
    if (depth > kMaxDepth) {
      return nullptr;
    }
    NodePtr condition = Level(0, depth);
    if (!condition || !Take("?")) {
      return condition;
    }
    NodePtr yes = Choice(depth + 1);
    if (!yes || !Take(":")) {
      return nullptr;
    }
    // The last branch is read as a whole choice, so chained ones group to the right as in C: a ? b
    // : c ? d : e is a ? b : (c ? d : e). Each link costs one level of depth.
    NodePtr no = Choice(depth + 1);
    return no ? New(Op::Choice, std::move(condition), std::move(yes), std::move(no)) : nullptr;
  }

  // Levels of binary operators, loosest first; within a level, left to right.
  NodePtr Level(std::size_t level, int depth) {
    // Within a level a longer token must come before its own beginning: with "<" tried first, "<="
    // would leave a stray "=" behind.
    static const std::initializer_list<Binary> kLevels[] = {
        {{"||", Op::Or}},
        {{"&&", Op::And}},
        {{"==", Op::Equal}, {"!=", Op::NotEqual}},
        {{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}},
        {{"+", Op::Add}, {"-", Op::Sub}},
        {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}},
    };
    if (level == std::size(kLevels)) {
      return Unary(depth);
    }
    NodePtr left = Level(level + 1, depth);
    while (left) {
      const Binary* found = nullptr;
      for (const Binary& candidate : kLevels[level]) {
        if (Take(candidate.token)) {
          found = &candidate;
          break;
        }
      }
      if (!found) {
        break;
      }
      NodePtr right = Level(level + 1, depth);
      // Folding the result back into left groups equal operators to the left: 9-3-2 is (9-3)-2. A
      // missing right side makes left null, which ends the loop and fails the rule.
      left = right ? New(found->op, std::move(left), std::move(right)) : nullptr;
    }
    return left;
  }

  NodePtr Unary(int depth) {
    if (depth > kMaxDepth) {
      return nullptr;
    }
    if (Take("!")) {
      NodePtr operand = Unary(depth + 1);
      return operand ? New(Op::Not, std::move(operand)) : nullptr;
    }
    if (Take("-")) {
      NodePtr operand = Unary(depth + 1);
      return operand ? New(Op::Neg, std::move(operand)) : nullptr;
    }
    if (Take("(")) {
      NodePtr inner = Choice(depth + 1);
      return inner && Take(")") ? std::move(inner) : nullptr;
    }
    if (Take("n")) {
      return New(Op::Count);
    }
    return Number();
  }

  NodePtr Number() {
    SkipSpace();
    const std::size_t start = pos;
    std::uint64_t value = 0;
    // Eighteen digits always fit in 64 bits. A nineteenth stays unread, and as no operator starts
    // with a digit the rule then fails instead of overflowing.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           pos - start < 18) {
      value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
      ++pos;
    }
    if (pos == start) {
      return nullptr;
    }
    NodePtr node = New(Op::Number);
    if (node) {
      node->value = value;
    }
    return node;
  }

  bool Take(std::string_view token) {
    SkipSpace();
    // substr stops at the end of the text, so a token longer than the rest simply does not match.
    // After a mismatch pos has moved past spaces only, and the next token can be tried.
    if (text.substr(pos, token.size()) != token) {
      return false;
    }
    pos += token.size();
    return true;
  }

  void SkipSpace() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    }
  }

  std::string_view text;
  std::size_t pos = 0;
  int nodes = 0;
};

// Empty when the rule divides by zero for this count.
std::optional<std::uint64_t> Evaluate(const Node& node, std::uint64_t n) {
  // Count and Number must return first, as they have no operand to follow.
  if (node.op == Op::Count) {
    return n;
  }
  if (node.op == Op::Number) {
    return node.value;
  }
  const auto a = Evaluate(*node.a, n);
  if (!a) {
    return std::nullopt;
  }
  // These cases need only the first operand, or use it to decide about the others. Not and Neg
  // have to return here because their b is null. Choice, And and Or skip the operand they don't
  // need, so n != 0 && 10 % n == 1 gives 0 for n = 0 instead of failing on the division.
  switch (node.op) {
    case Op::Not:
      return *a == 0 ? 1 : 0;
    case Op::Neg:
      return 0 - *a;
    case Op::Choice:
      return Evaluate(*a != 0 ? *node.b : *node.c, n);
    case Op::And:
      if (*a == 0) {
        return 0;
      }
      break;
    case Op::Or:
      if (*a != 0) {
        return 1;
      }
      break;
    default:
      break;
  }
  const auto b = Evaluate(*node.b, n);
  if (!b) {
    return std::nullopt;
  }
  switch (node.op) {
    case Op::Mul:
      return *a * *b;
    case Op::Div:
      return *b == 0 ? std::nullopt : std::optional<std::uint64_t>(*a / *b);
    case Op::Mod:
      return *b == 0 ? std::nullopt : std::optional<std::uint64_t>(*a % *b);
    case Op::Add:
      return *a + *b;
    case Op::Sub:
      // Unsigned arithmetic wraps: 1 - 2 gives the largest 64-bit value, not -1. As a final result
      // FormFor finds it out of range.
      return *a - *b;
    case Op::Less:
      return *a < *b;
    case Op::LessEq:
      return *a <= *b;
    case Op::Greater:
      return *a > *b;
    case Op::GreaterEq:
      return *a >= *b;
    case Op::Equal:
      return *a == *b;
    case Op::NotEqual:
      return *a != *b;
    case Op::And:
    case Op::Or:
      // The first operand did not settle it above, so the second alone decides, brought to 0 or 1
      // as in C.
      return *b != 0;
    default:
      return std::nullopt;
  }
}

// The text after `key` up to the next ";".
std::optional<std::string_view> Field(std::string_view header, std::string_view key) {
  // A plain search is enough to tell the two keys apart: "nplurals=" has an "s" before its "=", so
  // it does not contain "plural=".
  const std::size_t at = header.find(key);
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t start = at + key.size();
  // The closing ";" is required; a field without one counts as absent.
  const std::size_t end = header.find(';', start);
  return end == std::string_view::npos ? std::nullopt
                                       : std::optional(header.substr(start, end - start));
}

}  // namespace

// Defined here, where Node is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view header) {
  const auto count = Field(header, "nplurals=");
  const auto formula = Field(header, "plural=");
  if (!count || !formula) {
    return std::nullopt;
  }
  Reader countReader(*count);
  const NodePtr countNode = countReader.Whole();
  // The count must be a plain number from 1 to 32; "1+1" reads as an expression but is refused,
  // since nothing evaluates it.
  if (!countNode || countNode->op != Op::Number || countNode->value < 1 || countNode->value > 32) {
    return std::nullopt;
  }
  NodePtr expression = Reader(*formula).Whole();
  if (!expression) {
    return std::nullopt;
  }
  PluralRule rule;
  rule.forms = static_cast<int>(countNode->value);
  rule.expression = std::move(expression);
  return rule;
}

int PluralRule::FormFor(std::uint64_t n) const {
  if (!expression) {
    return n == 1 ? 0 : 1;
  }
  const auto form = Evaluate(*expression, n);
  // The range is checked before the cast to int, as a huge value could otherwise narrow to one
  // that looks like a form.
  return form && *form < static_cast<std::uint64_t>(forms) ? static_cast<int>(*form) : 0;
}

}  // namespace platform
