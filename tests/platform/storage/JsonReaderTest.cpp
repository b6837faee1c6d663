// The one reader of outside JSON: limits refused before a deep or huge value is built, values
// read with messages that name the path, and input quoted only as a short excerpt.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string>

#include "platform/storage/Excerpt.h"
#include "platform/storage/JsonReader.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

// Tight bounds, 1024 bytes and 4 levels of nesting, so that short literals can sit exactly on a
// limit or just past it.
constexpr JsonReader::Limits kLimits{1024, 4};

// What reading `json` with `read` throws, or "" when it does not.
std::string Refusal(const std::string& json, const std::function<void(const JsonReader&)>& read) {
  // Parse and `read` share one try, so a refusal from either comes back as text. Only
  // JsonReader::Error is caught: another exception type escapes and fails the test instead of
  // passing for a refusal.
  try {
    const nlohmann::json document = JsonReader::Parse(json, kLimits, "in.json");
    read(JsonReader(document, "in.json"));
  } catch (const JsonReader::Error& refused) {
    return refused.what();
  }
  return "";
}

// For cases where Parse alone decides the outcome.
const std::function<void(const JsonReader&)> kJustParse = [](const JsonReader&) {};
// Spans the finite floats, so a number refused under it failed on its type or on not fitting a
// float, not on a narrower bound. The lower end is -max() because min() is the smallest positive
// normal float.
constexpr JsonReader::Range kAnyFloat{-std::numeric_limits<float>::max(),
                                      std::numeric_limits<float>::max()};

TEST(JsonReaderTest, SizeAndNestingAreRefusedBeforeAValueIsBuilt) {
  // One byte over the limit. Blank text is no JSON either, so getting the size message shows that
  // size is judged before syntax.
  EXPECT_EQ(Refusal(std::string(1025, ' '), kJustParse),
            "in.json: is 1025 bytes long, more than the 1024 it may hold");
  // Four arrays are exactly the limit; the number inside them adds no level.
  EXPECT_EQ(Refusal("[[[[1]]]]", kJustParse), "");
  // Object, array, object, array: both kinds of container count towards the same 4 levels.
  EXPECT_EQ(Refusal(R"({"a": [{"b": [1]}]})", kJustParse), "");
  EXPECT_EQ(Refusal("[[[[[1]]]]]", kJustParse),
            "in.json: is nested deeper than the 4 levels it may hold");
  // The same shape with {} in place of the 1: an empty container is a fifth level too.
  EXPECT_EQ(Refusal(R"({"a": [{"b": [{}]}]})", kJustParse),
            "in.json: is nested deeper than the 4 levels it may hold");
  // The text is 6 bytes long, so the error at byte 7 points just past its end, where a value was
  // due.
  EXPECT_EQ(Refusal(R"({"a": )", kJustParse), "in.json: is not valid JSON (at byte 7)");

  // What overflowed the stack when written out: refused at once, not after building it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The steady clock does not jump when the system time is set, which would spoil the measurement.
  const auto start = std::chrono::steady_clock::now();
  // These 200000 bytes fit the 1048576 allowed here, so only the depth limit of 16 can refuse
  // them.
  EXPECT_THROW(JsonReader::Parse(deep, {1 << 20, 16}, "deep"), JsonReader::Error);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(JsonReaderTest, ValuesAreCheckedForTypeAndRangeWithTheirPathNamed) {
  // A row parses `json`, runs `read` on it and expects `refusal`, written without the "in.json: "
  // that the loop puts in front.
  const struct {
    const char* json;
    // What the reader returns is dropped; only whether it throws, and with what text, counts.
    std::function<void(const JsonReader&)> read;
    const char* refusal;  // "" when it is read
  } cases[] = {
      {R"({"a": {"b": 1}})", [](const JsonReader& r) { r["a"]["c"]; }, R"("a.c" is missing)"},
      {R"({"a": [1, "x"]})", [](const JsonReader& r) { r["a"].Items()[1].Within(kAnyFloat); },
       R"("a[1]" must be a number)"},
      // Finite as a double, infinite as a float.
      {R"({"n": 1e39})", [](const JsonReader& r) { r["n"].Within(kAnyFloat); },
       R"("n" must be a number)"},
      {R"({"n": -3.5e38})", [](const JsonReader& r) { r["n"].Within(kAnyFloat); },
       R"("n" must be a number)"},
      {R"({"n": 3.4e38})", [](const JsonReader& r) { r["n"].Within(kAnyFloat); }, ""},
      {R"({"n": 0})",
       [](const JsonReader& r) {
         // 0 lies under the lower bound; the row after it tries 2.5, over the upper one.
         r["n"].Within({0.5f, 2.0f});
       },
       R"("n" must be from 0.5 to 2)"},
      {R"({"n": 2.5})",
       [](const JsonReader& r) {
         r["n"].Within({0.5f, 2.0f});
       },
       R"("n" must be from 0.5 to 2)"},
      {R"({"n": 2})",
       [](const JsonReader& r) {
         // Exactly the upper bound: the range includes its ends.
         r["n"].Within({0.5f, 2.0f});
       },
       ""},
      // Past 32 bits: refused, not wrapped to 4096.
      {R"({"n": 4294971392})", [](const JsonReader& r) { r["n"].WholeNumber(0, 4096); },
       R"("n" must be a whole number from 0 to 4096)"},
      {R"({"n": 18446744073709551615})", [](const JsonReader& r) { r["n"].WholeNumber(0, 9); },
       R"("n" must be a whole number from 0 to 9)"},
      {R"({"n": -9223372036854775808})", [](const JsonReader& r) { r["n"].WholeNumber(0, 9); },
       R"("n" must be a whole number from 0 to 9)"},
      {R"({"n": 2.0})", [](const JsonReader& r) { r["n"].WholeNumber(0, 9); },
       R"("n" must be a whole number from 0 to 9)"},
      {R"({"n": 9})", [](const JsonReader& r) { r["n"].WholeNumber(0, 9); }, ""},
      {R"({"t": ""})", [](const JsonReader& r) { r["t"].Text(4); }, R"("t" must be a text)"},
      {R"({"t": "12345"})", [](const JsonReader& r) { r["t"].Text(4); },
       R"("t" must be a text of at most 4 bytes, has 5)"},
      {R"({"l": [1, 2, 3]})", [](const JsonReader& r) { r["l"].Items(0, 2); },
       R"("l" may have at most 2 entries, has 3)"},
      {R"({"l": [1]})", [](const JsonReader& r) { r["l"].Items(2); },
       R"("l" needs at least 2 entries, has 1)"},
      {R"([1])", [](const JsonReader& r) { r.Members(); }, "must be an object of named entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string refusal = Refusal(c.json, c.read);
    // A row that expects no refusal compares with "" alone; adding the prefix there would make it
    // fail on success.
    EXPECT_EQ(refusal, *c.refusal ? std::string("in.json: ") + c.refusal : "");
  }
}

TEST(JsonReaderTest, APathOfLongOrControlKeysIsQuotedAsAnExcerpt) {
  // Longer than Excerpt::kBytes, so that the path must be cut when it is quoted.
  const std::string key(500, 'k');
  const std::string refusal =
      Refusal("{\"" + key + "\": {\"\\u0007\": 1}}", [&](const auto& r) { r[key]["\a"].Text(3); });
  EXPECT_EQ(refusal, "in.json: \"" + std::string(Excerpt::kBytes, 'k') +
                         "\"... (502 bytes in all) must be a text");
  // Quotes and backslashes gain a backslash, while control and non-ASCII bytes become \x and two
  // hex digits. The two UTF-8 bytes c3 a9 of one letter are therefore escaped one by one.
  EXPECT_EQ(Excerpt::Of("a\"b\\c\n\x01\xc3\xa9"), R"("a\"b\\c\x0a\x01\xc3\xa9")");
}

TEST(JsonReaderTest, AFileIsReadOnlyAsFarAsItsLimitAndAMissingOneIsNoError) {
  busline::testsupport::TempFolder folder;
  // An absent file is an empty optional, which a caller can tell from a file that is there but
  // refused, as the folder on the next line is.
  EXPECT_EQ(JsonReader::ReadFile(folder.path() / "absent.json", kLimits), std::nullopt);
  EXPECT_THROW(JsonReader::ReadFile(folder.path(), kLimits), JsonReader::Error);
  // 5002 bytes of valid JSON, so only the size can be at fault. The temporary stream closes at the
  // end of the statement, which puts the bytes in the file before it is read.
  std::ofstream(folder.path() / "big.json") << "[" << std::string(5000, ' ') << "]";
  try {
    JsonReader::ReadFile(folder.path() / "big.json", kLimits);
    // Reached only when ReadFile did not throw.
    ADD_FAILURE() << "a file past the limit was read";
  } catch (const JsonReader::Error& refused) {
    EXPECT_NE(std::string(refused.what()).find("is more than the 1024 bytes it may hold"),
              std::string::npos)
        << refused.what();
  }
  std::ofstream(folder.path() / "good.json") << R"({"a": [1]})";
  EXPECT_EQ(JsonReader::ReadFile(folder.path() / "good.json", kLimits),
            nlohmann::json::parse(R"({"a": [1]})"));
}

// What ReadFile says of `file`, "" when it reads it. A read still waiting after a few seconds
// fails the test; the pipe is then opened for writing and closed, which lets it return.
std::string FileRefusal(const std::filesystem::path& file, const std::filesystem::path& pipe) {
  // Opening a pipe to read blocks until a writer opens it, so the read gets a thread of its own.
  // Without launch::async the call could be deferred, and wait_for would then never report it
  // ready.
  auto read = std::async(std::launch::async, [&]() -> std::string {
    try {
      JsonReader::ReadFile(file, kLimits);
    } catch (const JsonReader::Error& refused) {
      return refused.what();
    }
    return "";
  });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << file << " kept the reader waiting";
    // With O_NONBLOCK this open fails at once if nobody is reading, instead of blocking the test
    // as well.
    close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
  }
  // Waits for the thread to finish, which is why a stuck reader has to be let go first.
  return read.get();
}

TEST(JsonReaderTest, APathThatNamesNoRegularFileIsRefusedAtOnceAndNamed) {
  busline::testsupport::TempFolder folder;
  const auto pipe = folder.path() / "pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The link must be followed to its target: its row expects the same refusal as the pipe itself.
  std::filesystem::create_symlink(pipe, folder.path() / "to-pipe.json");
  // Reading /dev/null ends at once with no bytes, so it would not hang; it has to be refused for
  // its kind.
  std::filesystem::create_symlink("/dev/null", folder.path() / "device.json");
  std::filesystem::create_directory(folder.path() / "folder.json");
  const struct {
    const char* name;
    const char* refusal;
  } cases[] = {
      {"pipe.json", "is a named pipe, not a file"},
      {"to-pipe.json", "is a named pipe, not a file"},
      {"device.json", "is a device, not a file"},
      {"folder.json", "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder.path() / c.name;
    // The message starts with the path as it was given, so for a link it names the link and not
    // its target.
    EXPECT_EQ(FileRefusal(file, pipe), file.string() + ": " + c.refusal);
  }
}

// The parser stops at a NUL as at the end of the text; what follows must not slip through.
TEST(JsonReaderTest, ANulByteAnywhereIsRefused) {
  // The explicit length of 10 keeps the NUL and the 7 letters after it; without it the string
  // would end after "{}", which is valid JSON. Bytes are counted from 1, so the NUL is byte 3.
  EXPECT_EQ(Refusal(std::string("{}\0garbage", 10), kJustParse),
            "in.json: is not valid JSON (a NUL byte at byte 3)");
  busline::testsupport::TempFolder folder;
  // Four bytes, again with valid JSON ahead of the NUL, this time to take the route through
  // ReadFile.
  std::ofstream(folder.path() / "nul.json", std::ios::binary) << std::string("{}\0{", 4);
  EXPECT_THROW(JsonReader::ReadFile(folder.path() / "nul.json", kLimits), JsonReader::Error);
}

}  // namespace
}  // namespace platform
