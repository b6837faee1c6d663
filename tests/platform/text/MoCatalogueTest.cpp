// Reading msgfmt's catalogues: plain, plural and context messages, and every way a damaged
// file is refused without a crash.
#include "platform/text/MoCatalogue.h"

#include <fstream>
#include <iterator>

#include "CatalogueFixture.h"

namespace platform {
namespace {

// Compiles small catalogues with msgfmt and checks what can be looked up in them and which bytes
// are refused. The lookup tests share these entries, built once under German's plural rule and
// once under French's. The damage test starts from the bytes of a good file, cuts or patches them,
// and feeds them to Parse without going through a file again. A refusal has to return nothing and
// also leave a reason in the error string.
constexpr const char* kEntries = R"(msgid "Park"
msgstr "Parken"

msgctxt "place"
msgid "Park"
msgstr "Parkplatz"

msgid "{} ride"
msgid_plural "{} rides"
msgstr[0] "{} Fahrt"
msgstr[1] "{} Fahrten"

msgid "Not yet translated"
msgstr ""
)";

class MoCatalogueTest : public CatalogueFixture {
 protected:
  std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(MoCatalogueTest, FindsMessagesByIdContextAndPluralForm) {
  std::string error;
  const auto catalogue = MoCatalogue::Load(Compile("de", kEntries), error);
  ASSERT_TRUE(catalogue) << error;
  EXPECT_EQ(*catalogue->Find("", "Park"), "Parken");
  EXPECT_EQ(*catalogue->Find("place", "Park"), "Parkplatz");
  EXPECT_EQ(catalogue->Find("button", "Park"), nullptr) << "an unknown context is not the plain id";
  EXPECT_EQ(catalogue->Find("", "Not yet translated"), nullptr) << "empty means untranslated";
  EXPECT_EQ(catalogue->Find("", "Missing"), nullptr);
  // The rule n != 1 gives 0 for a count of 1, so msgstr[0] is read; counts 0 and 2 give 1 and so
  // msgstr[1].
  EXPECT_EQ(*catalogue->FindPlural("", "{} ride", 1), "{} Fahrt");
  EXPECT_EQ(*catalogue->FindPlural("", "{} ride", 0), "{} Fahrten");
  EXPECT_EQ(*catalogue->FindPlural("", "{} ride", 2), "{} Fahrten");
}

TEST_F(MoCatalogueTest, TheCataloguesPluralRuleChoosesTheForm) {
  std::string error;
  const auto french =
      MoCatalogue::Load(Compile("fr", kEntries, "nplurals=2; plural=(n > 1);"), error);
  ASSERT_TRUE(french) << error;
  EXPECT_EQ(*french->FindPlural("", "{} ride", 0), "{} Fahrt") << "French counts 0 as one";
  EXPECT_EQ(*french->FindPlural("", "{} ride", 1), "{} Fahrt");
  EXPECT_EQ(*french->FindPlural("", "{} ride", 2), "{} Fahrten");
}

TEST_F(MoCatalogueTest, ADamagedFileIsRefusedWithAReasonAndNeverReadOutOfBounds) {
  const std::string good = Bytes(Compile("de", kEntries));
  std::string error;
  // The untouched bytes must parse first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(MoCatalogue::Parse(good, error)) << error;
  // Every cut: the last string loses its end, so none of them is a whole catalogue.
  for (std::size_t length = 0; length < good.size(); ++length) {
    // Cleared on each pass, so that a reason left by the cut before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(MoCatalogue::Parse(good.substr(0, length), error)) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
  // Where the table of the ids starts (msgfmt writes little-endian on this machine).
  const std::size_t ids = static_cast<unsigned char>(good[12]) |
                          static_cast<std::size_t>(static_cast<unsigned char>(good[13])) << 8;
  // Overwrites as many bytes as it is given, so the file keeps its length and its other offsets
  // stay true.
  const auto patched = [&good](std::size_t at, std::string_view bytes) {
    std::string copy = good;
    copy.replace(at, bytes.size(), bytes);
    return copy;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The header holds the magic at 0, the revision at 4, the message count at 8 and the id table's
  // offset at 12; a table entry is a length, then an offset. The revision needs its explicit
  // length of 4, because a plain literal would end at its first zero byte.
  const Case cases[] = {
      {"another file's magic", patched(0, "PK\x03\x04")},
      {"a newer major revision", patched(4, std::string("\0\0\2\0", 4))},
      {"more messages than the tables hold", patched(8, "\xff\xff\xff\x0f")},
      {"a table beyond the end", patched(12, "\xf0\xff\xff\x7f")},
      {"a string beyond the end", patched(ids + 4, "\xf0\xff\xff\xff")},
      {"a string longer than the file", patched(ids, "\xf0\xff\xff\xff")},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(MoCatalogue::Parse(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(MoCatalogueTest, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(MoCatalogue::Load(folder / "none.mo", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
