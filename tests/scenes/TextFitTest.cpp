// Every screen of every scene laid out in the stretched test language: each text the player can
// read comes from the catalogue (it carries the language's brackets), and each fits its box as
// the renderer lays it out with the real font. The same fit is checked in every language the game
// speaks.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "ads/HouseAds.h"
#include "menu/ControlsPage.h"
#include "platform/ads/DesktopAdKit.h"
#include "platform/app/UnsavedProgressNotice.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiPainter.h"
#include "platform/text/Languages.h"
#include "platform/text/PseudoLanguage.h"
#include "platform/text/Tr.h"
#include "platform/text/Translator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/LevelManager.h"
#include "session/ObjectiveLine.h"
#include "session/TypeWriterEffect.h"
#include "state/BusCatalog.h"
#include "state/SceneTable.h"

namespace busline::scenetest {
namespace {

using platform::Rect;
using platform::TextLayout;

// What was found on the screens of one language.
struct Findings {
  int texts = 0;   // with something to read
  int exempt = 0;  // a figure or a key's letter: nothing to translate
  std::vector<std::string> unmarked;
  std::vector<std::string> overflowing;
  // The text that fills its box the most: the share of the box's height or width it takes up
  // (a text that shrinks to fit counts what it lost of its size too).
  float tightest = 0.0f;
  std::string tightestText;
};

// A figure ("1,250", "0/2", "45 %"), a key's name ("W", "F12") or a language's own name in the
// settings ("Deutsch" in every language) is no text to translate.
bool NothingToTranslate(const std::string& text) {
  for (const platform::Language& language : platform::Languages::Playable()) {
    if (text == language.ownName) {
      return true;
    }
  }
  std::string letters;
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      letters.push_back(c);
    }
  }
  // Beyond ASCII a figure holds only no-break spaces; a text's accented letters start so.
  const bool accented = text.find_first_of("\xC3\xC4\xC5") != std::string::npos;
  const bool lower = std::any_of(letters.begin(), letters.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c));
  });
  return !accented && (letters.empty() || (!lower && letters.size() <= 3));
}

bool Blank(const std::string& text) {
  return text.find_first_not_of(" \n") == std::string::npos;
}

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.name;
  for (const platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

class TextFitTest : public DrivingSceneFixture {
 protected:
  ~TextFitTest() override { platform::Translator::Use(platform::Languages::kEnglish); }

  // Why `text`, drawn as `shown` draws its own, leaves the box of `shown`; empty when it fits.
  static std::string Overflow(const platform::Text& shown, const std::string& text,
                              Findings& found) {
    const Rect box = platform::RectTransform::Of(shown.gameObject()).canvasRect();
    float size = static_cast<float>(shown.fontSize);
    if (shown.bestFit) {
      size = TextLayout::BestFit(font, text, box, size, static_cast<float>(shown.minFontSize),
                                 shown.lineSpacing);
    }
    const auto lines = TextLayout::BreakLines(font, text, size, shown.wrap ? box.width() : 0.0f);
    const float height = TextLayout::BlockHeight(font, size, lines.size(), shown.lineSpacing);
    float widest = 0.0f;
    for (const TextLayout::Line& line : lines) {
      widest = std::max(widest, line.width);
    }
    // A word wider than the box is broken between its letters: as bad as running out.
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      widest = std::max(widest, font.LineWidth(word, size));
    }
    std::ostringstream why;
    why << PathOf(shown.gameObject()) << ": \"" << text << "\" needs " << widest << " x " << height
        << " at " << size << " px in " << box.width() << " x " << box.height();
    const float share = std::max(widest / box.width(), height / box.height()) *
                        static_cast<float>(shown.fontSize) / size;
    if (share > found.tightest) {
      found.tightest = share;
      found.tightestText = why.str();
    }
    constexpr float kSlack = 0.5f;
    if (widest <= box.width() + kSlack && height <= box.height() + kSlack) {
      return {};
    }
    return why.str();
  }

  void Check(const platform::Text& shown, const std::string& text, Findings& found) {
    if (Blank(text)) {
      return;
    }
    ++found.texts;
    if (NothingToTranslate(text)) {
      ++found.exempt;
    } else if (text.find(platform::PseudoLanguage::kOpen) == std::string::npos ||
               text.find(platform::PseudoLanguage::kClose) == std::string::npos) {
      found.unmarked.push_back(PathOf(shown.gameObject()) + ": \"" + text + "\"");
    }
    if (std::string why = Overflow(shown, text, found); !why.empty()) {
      found.overflowing.push_back(std::move(why));
    }
  }

  // Every text of the scene, shown or not, and the lines its typing panels will show.
  void CheckScene(Findings& found) {
    for (platform::GameObject* root : engine.activeScene().GetRootGameObjects()) {
      platform::RectTransform::Of(*root).UpdateLayout();
      Walk(*root, found);
    }
  }

  void Walk(platform::GameObject& object, Findings& found) {
    if (const auto* text = object.GetComponent<platform::Text>()) {
      Check(*text, text->text, found);
    }
    if (const auto* typing = object.GetComponent<TypeWriterEffect>(); typing && typing->infoText) {
      Check(*typing->infoText, typing->successStory, found);
    }
    if (const auto* script = object.GetComponent<LevelManager>();
        script && script->dialogue && script->dialogue->infoText) {
      for (const std::string& line : script->pickupDialogue) {
        Check(*script->dialogue->infoText, line, found);
      }
    }
    if (const auto* objective = object.GetComponent<ObjectiveLine>();
        objective && objective->line) {
      for (int step = 1; step <= static_cast<int>(ObjectiveLine::Step::kStuck); ++step) {
        Check(*objective->line, ObjectiveLine::Says(static_cast<ObjectiveLine::Step>(step)), found);
      }
    }
    if (auto* page = object.GetComponent<ControlsPage>(); page && page->note) {
      CheckNotes(*page, found);
    }
    for (platform::Transform* child : object.transform().Children()) {
      Walk(child->gameObject(), found);
    }
  }

  // What the controls page says when it opens and while it waits for a key or a button.
  void CheckNotes(ControlsPage& page, Findings& found) {
    const bool shown = page.gameObject().activeSelf();
    page.gameObject().SetActive(true);
    Check(*page.note, page.note->text, found);
    for (const bool pad : {false, true}) {
      page.Listen(platform::InputAction::StartEngine, pad, 0);
      Check(*page.note, page.note->text, found);
    }
    page.ResetToDefaults();
    Check(*page.note, page.note->text, found);
    page.gameObject().SetActive(shown);
  }

  Findings EveryScene(std::string_view language) {
    platform::Translator::Use(language);
    Findings found;
    for (const SceneEntry& entry : SceneTable::All()) {
      const std::string name(entry.name);
      SCOPED_TRACE(name);
      EnterAny(name);
      RunUntil([] { return false; }, 0.5f);
      CheckScene(found);
    }
    return found;
  }

  static inline const platform::FontAtlas font{platform::Renderer::kFontFile,
                                               platform::UiPainter::kBakedFontHeight};
};

// What the desktop's ad kit shows over every scene: its cards with each house ad and the privacy
// text, and its toasts with the game's longest messages.
class AdKitTextFitTest : public TextFitTest {
 protected:
  Findings EveryCard(std::string_view language) {
    platform::Translator::Use(language);
    // A data folder of its own: the privacy card shows until it is accepted there.
    const std::filesystem::path data = folder.path() / std::string(language);
    std::filesystem::create_directories(data);
    platform::DesktopAdKit kit{data, out};
    std::string error;
    const auto buses = BusCatalog::Load(BusCatalog::DefaultFile(), error);
    EXPECT_TRUE(buses) << error;
    kit.houseAds = [&buses] { return HouseAds::For(*buses); };
    Findings found;
    const auto look = [&] {
      engine.Step(kFrame);
      for (platform::Canvas* canvas : platform::Canvas::ActiveCanvases()) {
        if (canvas->gameObject().name == "Ads") {
          platform::RectTransform::Of(canvas->gameObject()).UpdateLayout();
          Walk(canvas->gameObject(), found);
        }
      }
    };
    kit.ShowPrivacyPolicy([] {});
    look();
    EXPECT_TRUE(platform::Button::Press("Ads/Privacy/Accept"));
    kit.OpenPrivacyPolicyPage();
    look();
    EXPECT_TRUE(platform::Button::Press("Ads/PrivacyPolicy/Close"));
    // Each house ad in turn, a minute apart as interstitials are.
    for (std::size_t i = 0; i < HouseAds::For(*buses).size(); ++i) {
      kit.ShowInterstitial("TextFit");
      look();
      EXPECT_TRUE(platform::Button::Press("Ads/Interstitial/Close"));
      engine.RunFor(61.0f);
    }
    kit.ShowBanner();
    kit.ShowToast(platform::Tr(platform::UnsavedProgressNotice::kNotice),
                  platform::ToastLength::Long);
    kit.RequestReview();
    look();
    return found;
  }

  std::ostringstream out;
};

std::string Listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) {
    all += "\n  " + line;
  }
  return all;
}

TEST_F(TextFitTest, EveryTextComesFromTheCatalogueAndFitsItsBoxInTheTestLanguage) {
  ASSERT_FALSE(font.empty());
  const Findings found = EveryScene(platform::Languages::kPseudo);
  const int translatable = found.texts - found.exempt;
  RecordProperty("texts", found.texts);
  RecordProperty("fromCatalogue", translatable - static_cast<int>(found.unmarked.size()));
  std::cout << "texts seen " << found.texts << ", figures and key names " << found.exempt
            << ", from the catalogue " << translatable - static_cast<int>(found.unmarked.size())
            << " of " << translatable << "\n";
  EXPECT_GT(found.texts, 300) << "the screens were not all laid out";
  std::cout << "tightest: " << found.tightestText << "\n";
  EXPECT_TRUE(found.unmarked.empty()) << "texts not from the catalogue:" << Listed(found.unmarked);
  EXPECT_TRUE(found.overflowing.empty()) << "texts outside their box:" << Listed(found.overflowing);
}

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
  for (const platform::Language& language : platform::Languages::Playable()) {
    const Findings found = EveryScene(language.code);
    std::cout << language.code << " tightest: " << found.tightestText << "\n";
    EXPECT_TRUE(found.overflowing.empty())
        << language.code << ": texts outside their box:" << Listed(found.overflowing);
  }
}

TEST_F(AdKitTextFitTest, TheDesktopCardsAndToastsComeFromTheCatalogueAndFitInEveryLanguage) {
  const Findings pseudo = EveryCard(platform::Languages::kPseudo);
  EXPECT_GT(pseudo.texts, 10);
  EXPECT_TRUE(pseudo.unmarked.empty())
      << "texts not from the catalogue:" << Listed(pseudo.unmarked);
  EXPECT_TRUE(pseudo.overflowing.empty())
      << "texts outside their box:" << Listed(pseudo.overflowing);
  for (const platform::Language& language : platform::Languages::Playable()) {
    const Findings found = EveryCard(language.code);
    EXPECT_TRUE(found.overflowing.empty())
        << language.code << ": texts outside their box:" << Listed(found.overflowing);
  }
}

}  // namespace
}  // namespace busline::scenetest
