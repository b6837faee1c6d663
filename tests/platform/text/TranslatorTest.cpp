// The language in use: its catalogue through the markers, the choice between the command line,
// the settings and the desktop, the test language, and the English fallbacks.
#include "platform/text/Translator.h"

#include <fstream>

#include "CatalogueFixture.h"
#include "platform/text/DesktopLanguage.h"
#include "platform/text/PseudoLanguage.h"
#include "platform/text/Tr.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

using busline::testsupport::LogCapture;

// Runs texts through the Tr markers and checks which language they come out in. A test writes
// catalogues into the fixture's folder, selects a language with Translator::Use and reads the
// result back through the markers or the log. The language is state shared by the process, so the
// order of the Use calls decides what each later marker returns. The last entry asks for one
// placeholder more than its English id, which makes it unfit for two arguments. The tests at the
// end cover how the language is chosen when several sources name one.
constexpr const char* kGerman = R"(msgid "Park one bus"
msgstr "Parke einen Bus"

msgctxt "place"
msgid "Park"
msgstr "Parkplatz"

msgid "{} ride"
msgid_plural "{} rides"
msgstr[0] "{} Fahrt"
msgstr[1] "{} Fahrten"

msgid "Watch a video for {} coins"
msgstr "Für {} Münzen ein Video ansehen"

#, python-brace-format
msgid "{} and {}"
msgstr "{} und {} und {}"
)";

class TranslatorTest : public CatalogueFixture {};

TEST_F(TranslatorTest, TheMarkersReadTheChosenLanguagesCatalogue) {
  Compile("de", kGerman);
  Translator::Use("de");
  EXPECT_EQ(Translator::Current().code, "de");
  EXPECT_EQ(Tr("Park one bus"), "Parke einen Bus");
  EXPECT_EQ(TrC("place", "Park"), "Parkplatz");
  EXPECT_EQ(Tr("Park"), "Park") << "no plain entry: the English id";
  EXPECT_EQ(Tr("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(TrN("{} ride", "{} rides", 1, Number::Whole(1)), "1 Fahrt");
  // The count goes in twice: the number 1250 picks the plural form, and the formatted figure fills
  // the placeholder with German's dot.
  EXPECT_EQ(TrN("{} ride", "{} rides", 1250, Number::Whole(1250)), "1.250 Fahrten");
  EXPECT_EQ(TrF("Watch a video for {} coins", Number::Whole(1000)),
            "Für 1.000 Münzen ein Video ansehen");
  Translator::Use("en");
  EXPECT_EQ(Tr("Park one bus"), "Park one bus");
  EXPECT_EQ(TrN("{} ride", "{} rides", 2, 2), "2 rides");
}

TEST_F(TranslatorTest, ATranslationWhosePlaceholdersDoNotFitIsShownInEnglishAndLoggedOnce) {
  Compile("de", kGerman);
  Translator::Use("de");
  // Captures only from here on, after the language was selected, so the single line expected below
  // comes from the two TrF calls.
  const LogCapture log;
  EXPECT_EQ(TrF("{} and {}", "Horn", "Run"), "Horn and Run");
  EXPECT_EQ(TrF("{} and {}", "Horn", "Run"), "Horn and Run");
  EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

TEST_F(TranslatorTest, AnUnusableCatalogueIsLoggedOnceAndTheTextsStayEnglish) {
  Compile("de", kGerman);
  const std::filesystem::path broken = folder / "fr" / "LC_MESSAGES" / "busline.mo";
  // An ofstream creates the file but not its folders, so they must exist first.
  std::filesystem::create_directories(broken.parent_path());
  // The text opens with the catalogue magic in little-endian order, so the refusal has to come
  // from what follows it. The temporary stream closes at the end of the statement, which puts the
  // bytes on disk before Use looks for them.
  std::ofstream(broken) << "\xde\x12\x04\x95 not really a catalogue";
  const LogCapture log;
  // The second round asks for both unusable languages again, with a working one in between, to
  // show that neither is reported twice.
  for (int i = 0; i < 2; ++i) {
    Translator::Use("fr");
    EXPECT_EQ(Translator::Current().code, "en");
    EXPECT_EQ(Tr("Park one bus"), "Park one bus");
    Translator::Use("es");  // no file at all
    EXPECT_EQ(Translator::Current().code, "en");
    Translator::Use("de");
    EXPECT_EQ(Tr("Park one bus"), "Parke einen Bus");
    Translator::Use("en");
  }
  const std::string all = log.All();
  EXPECT_NE(all.find("fr"), std::string::npos);
  EXPECT_NE(all.find("es"), std::string::npos);
  std::size_t warnings = 0;
  for (const std::string& line : log.Lines()) {
    // The comparison adds 1 for a matching line and 0 otherwise; two are expected, one for fr and
    // one for es.
    warnings += line.find("cannot be used") != std::string::npos;
  }
  EXPECT_EQ(warnings, 2u) << all;
}

TEST_F(TranslatorTest, ThePseudoLanguageStretchesAndMarksEveryTextButKeepsItsPlaceholders) {
  Translator::Use(Languages::kPseudo);
  const std::string text = Tr("Walk to the bus door");
  EXPECT_EQ(text.front(), PseudoLanguage::kOpen);
  EXPECT_EQ(text.back(), PseudoLanguage::kClose);
  EXPECT_NE(text.find("Ŵåļķ"), std::string::npos) << text;
  // Characters, not bytes: at least 40 % longer than the English.
  const auto characters = [](const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts each character
    // once, however many bytes it takes.
    return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
  };
  // The English text has 20 characters, so at least 28 are required.
  EXPECT_GE(characters(text), 1.4 * 20) << text;
  EXPECT_EQ(TrF("Watch a video for {} coins", 7), "[Ŵåţçĥ å vîðéö föŕ 7 çöîñš ~~~~~~ ~]");
  // Index 1 is right behind the opening bracket, so the count has replaced the placeholder there.
  EXPECT_EQ(TrN("{} ride", "{} rides", 2, 2).find("2"), 1u);
  EXPECT_EQ(PseudoLanguage::Stretch("{:.1f} km\nnext"), "[{:.1f} ķm\nñéxţ ~]");
}

TEST_F(TranslatorTest, TheCommandLineBeatsTheSettingsWhichBeatTheDesktop) {
  ::setenv("LANGUAGE", "fr", 1);
  EXPECT_EQ(Translator::Resolve(""), "fr");
  EXPECT_EQ(Translator::Resolve(Languages::kSystem), "fr");
  EXPECT_EQ(Translator::Resolve("es"), "es");
  // A language set for the run wins even over a settings value that is playable itself.
  Translator::SetRunLanguage("xx");
  EXPECT_EQ(Translator::Resolve("es"), "xx");
  ::unsetenv("LANGUAGE");
}

TEST(DesktopLanguageTest, TheListComesFirstThenTheFirstLocaleVariableThatIsSet) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    std::string_view language;
  };
  // Region, encoding and modifier are dropped, so de_AT@euro gives de. LANGUAGE is a list whose
  // unplayable or empty entries are skipped: pt_BR:es:de gives es, while pt:: yields nothing and
  // leaves the choice to LANG. Among the locale variables the first non-empty one decides even if
  // it is unplayable, so LC_ALL=C gives English although LANG names German.
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "fr_FR"}, {"LC_ALL", "de_AT@euro"}}, "de"},
      {{{"LANG", "de_DE"}, {"LC_ALL", "C"}}, "en"},
      {{{"LANG", "pt_BR.UTF-8"}}, "en"},
      {{{"LANGUAGE", "pt_BR:es:de"}, {"LANG", "de_DE"}}, "es"},
      {{{"LANGUAGE", "pt::"}, {"LANG", "fr_FR"}}, "fr"},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "es"}}, "es"},
      {{{"LANG", "xx"}}, "en"},  // the test language is never the desktop's
  };
  for (const Case& c : cases) {
    // Answers from the case instead of the real environment, so the machine's own locale has no
    // effect; nullptr means unset, as with getenv.
    const auto lookup = [&c](const char* name) -> const char* {
      for (const auto& [key, value] : c.environment) {
        if (std::string_view(key) == name) {
          return value;
        }
      }
      return nullptr;
    };
    EXPECT_EQ(DesktopLanguage::Read(lookup), c.language)
        << (c.environment.empty() ? "" : c.environment.back().second);
  }
}

}  // namespace
}  // namespace platform
