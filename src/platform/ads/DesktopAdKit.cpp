/*
 * Puts full-screen cards, a banner and toasts under one root canvas, which Root makes on first use
 * together with the Clock component whose Update feeds Tick. Tick runs the timed cards and toasts
 * down and closes them when their time is up, while a card's button closes it by hand. Code that
 * opens or closes a full-screen card calls UpdatePause afterwards, which compares CardShown with
 * the paused flag and stops or restores game time and audio. A card's callback runs last, after
 * its card is gone and the pause has been reconsidered.
 */
#include "platform/ads/DesktopAdKit.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/audio/AudioListener.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/text/Number.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Drives the cards in real time, so they run down while the game's clock stands still.
class DesktopAdKit::Clock : public Component {
 public:
  DesktopAdKit* kit = nullptr;  // the kit keeps this object and clears the pointer when it goes

 protected:
  void Update() override {
    if (kit != nullptr) {
      kit->Tick(Time::unscaledDeltaTime());
    }
  }
};

namespace {

constexpr int kSortingOrder = 1000;  // over every game canvas
constexpr float kBannerHeight = 60.0f;
constexpr float kToastHeight = 48.0f;
// Toasts stand near the top, below where a HUD's objective line runs and between the corner
// buttons, clear of the buttons every screen has along its bottom (Back, the pedals, Start).
constexpr float kToastWidth = 620.0f;
constexpr float kToastTop = 140.0f;  // from the top of the screen
constexpr glm::vec4 kMutedText{0.8f, 0.82f, 0.88f, 1.0f};

// With a zero sizeDelta the rectangle is exactly the area between the anchors, so it follows its
// parent's size.
RectTransform& Stretch(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  RectTransform& rect = RectTransform::Of(object);
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = glm::vec2{0.0f};
  return rect;
}

// Centred words over the part of `parent` between the anchors.
Text& Label(GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
            const std::string& words, int fontSize) {
  GameObject& object = *GameObject::Create(name, &parent.transform());
  Stretch(object, anchorMin, anchorMax);
  auto* text = object.AddComponent<Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  return *text;
}

// Both anchors lie on the parent's bottom edge, so the strip spans its full width, `height` tall
// and `bottom` above that edge. AddToast reuses the strip and anchors it anew at the top.
GameObject& MakeStrip(GameObject& parent, const std::string& name, float height, float bottom,
                      const std::string& message) {
  GameObject& strip = *GameObject::Create(name, &parent.transform());
  RectTransform& rect = Stretch(strip, {0.0f, 0.0f}, {1.0f, 0.0f});
  rect.pivot = {0.5f, 0.0f};
  rect.sizeDelta = {0.0f, height};
  rect.anchoredPosition = {0.0f, bottom};
  strip.AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.85f};
  Label(strip, "Text", glm::vec2{0.0f}, glm::vec2{1.0f}, message, 20);
  return strip;
}

// Cards' buttons are rounded like the game's, so an ad looks part of it.
SpritePtr RoundedSprite() {
  // Built on the first call and shared by all buttons after that.
  static const SpritePtr rounded = std::make_shared<const Sprite>(
      Sprite{"Rounded", std::nullopt, SpriteShape::RoundedRectangle, 14.0f});
  return rounded;
}

// Empties the reference as well as destroying the object, so that CardShown no longer counts the
// card when UpdatePause runs right after.
void CloseObject(Ref<GameObject>& object) {
  if (object) {
    Object::Destroy(object.Get());
  }
  object = {};
}

}  // namespace

DesktopAdKit::DesktopAdKit(const std::filesystem::path& dataFolder, std::ostream& out)
    : analytics(dataFolder / "analytics.jsonl", out),
      privacyMark(dataFolder / "privacy-accepted") {}

DesktopAdKit::~DesktopAdKit() {
  // Cut the link first, so that an Update of the component from here on cannot reach a kit that is
  // going away.
  if (clock) {
    clock->kit = nullptr;
  }
  CloseObject(root);
  // The cards hang under the root closed above, so only their references are dropped here. With
  // them empty CardShown is false, and UpdatePause gives the game its clock and audio back if a
  // card was still holding them.
  interstitial = {};
  reward = {};
  privacy = {};
  privacyPage = {};
  UpdatePause();
}

GameObject& DesktopAdKit::Root() {
  if (!root) {
    GameObject* object = GameObject::Create("Ads");
    Object::DontDestroyOnLoad(object);
    Stretch(*object, glm::vec2{0.0f}, glm::vec2{1.0f});
    object->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    clock = object->AddComponent<Clock>();
    clock->kit = this;
    root = object;
    UpdatePause();  // cards of an engine that has gone no longer hold the clock
  }
  return *root;
}

GameObject& DesktopAdKit::MakeCard(const std::string& name, const HouseAd& content) {
  GameObject& card = *GameObject::Create(name, &Root().transform());
  Stretch(card, glm::vec2{0.0f}, glm::vec2{1.0f});
  card.AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 1.0f};
  Label(card, "Title", {0.1f, 0.65f}, {0.9f, 0.8f}, content.title, 48);
  Label(card, "Text", {0.1f, 0.4f}, {0.9f, 0.63f}, content.message, 30).color = kMutedText;
  return card;
}

// Takes the ads in turn: with three, the cards show 0, 1, 2 and then 0 again. Without any, the
// card has just the heading and nextHouseAd stays where it was.
GameObject& DesktopAdKit::AdCard(const std::string& name, std::string_view placement) {
  spdlog::debug("{} {} shows a house ad", name, placement);
  const std::vector<HouseAd> ads = houseAds ? houseAds() : std::vector<HouseAd>{};
  if (ads.empty()) {
    return MakeCard(name, {Tr("Advertisement"), ""});
  }
  // The list is asked for anew for each card and may have become shorter, so the index is wrapped
  // before use: index 2 in a list of two gives ad 0.
  const HouseAd& ad = ads[nextHouseAd % ads.size()];
  nextHouseAd = (nextHouseAd + 1) % ads.size();
  GameObject& card = MakeCard(name, ad);
  Label(card, "Tag", {0.3f, 0.82f}, {0.7f, 0.9f}, Tr("Advertisement"), 22).color = kMutedText;
  return card;
}

Button& DesktopAdKit::AddButton(GameObject& card, const std::string& name, const std::string& label,
                                std::function<void()> action) {
  GameObject& object = *GameObject::Create(name, &card.transform());
  RectTransform& rect = RectTransform::Of(object);
  rect.anchorMin = rect.anchorMax = {0.5f, 0.2f};
  rect.sizeDelta = {240.0f, 64.0f};
  auto* image = object.AddComponent<Image>();
  image->color = {0.25f, 0.45f, 0.8f, 1.0f};
  image->sprite = RoundedSprite();
  auto* button = object.AddComponent<Button>();
  button->colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1.0f};
  button->onClick.AddListener(std::move(action));
  Label(object, "Text", glm::vec2{0.0f}, glm::vec2{1.0f}, label, 24);
  return *button;
}

// The banner and the toasts are left out on purpose of the pause: they cover only a strip, and the
// game runs on beneath them.
bool DesktopAdKit::CardShown() const {
  return static_cast<bool>(interstitial.object) || static_cast<bool>(reward.object) ||
         static_cast<bool>(privacy) || static_cast<bool>(privacyPage);
}

// Acts only on the change between no card and some card. If the privacy page opens over the
// privacy step, the second call changes nothing; saving again there would store the stopped
// clock's 0 as the scale to restore. Time and audio return to the saved values once both are
// closed.
void DesktopAdKit::UpdatePause() {
  const bool shown = CardShown();
  if (shown && !paused) {
    savedTimeScale = Time::timeScale();
    savedAudioPause = AudioListener::pause();
    Time::SetTimeScale(0.0f);
    AudioListener::SetPause(true);
  } else if (!shown && paused) {
    Time::SetTimeScale(savedTimeScale);
    AudioListener::SetPause(savedAudioPause);
  }
  paused = shown;
}

void DesktopAdKit::ShowBanner() {
  if (!banner) {
    banner = &MakeStrip(Root(), "Banner", kBannerHeight, 0.0f, Tr("Ad: banner"));
  }
}

void DesktopAdKit::HideBanner() {
  CloseObject(banner);
}

void DesktopAdKit::ShowInterstitial(std::string_view placement) {
  // Called for its effect: it makes the component that advances realTime and, after an engine has
  // gone, settles the old pause before CardShown is asked.
  Root();
  // Spacing counts from the moment the last interstitial was shown, not closed: after one at 100
  // s, a request at 159 s is dropped and one at 160 s passes. Before the first there is no time to
  // compare with.
  const bool tooSoon =
      lastInterstitialAt && realTime - *lastInterstitialAt < kInterstitialSpacingSeconds;
  if (CardShown() || tooSoon) {
    spdlog::debug("interstitial {} dropped", placement);
    return;
  }
  GameObject& card = AdCard("Interstitial", placement);
  AddButton(card, "Close", Tr("Close"), [this] { CloseInterstitial(); }).isCancel = true;
  interstitial = {&card, kInterstitialSeconds};
  lastInterstitialAt = realTime;
  UpdatePause();
}

void DesktopAdKit::CloseInterstitial() {
  CloseObject(interstitial.object);
  UpdatePause();
}

void DesktopAdKit::ShowRewardedVideo(std::string_view placement,
                                     std::function<void()> onRewardEarnedAction) {
  Root();
  if (!rewardedVideosAvailable || CardShown()) {
    spdlog::debug("reward video {} dropped", placement);
    return;
  }
  GameObject& card = AdCard("Reward", placement);
  // Closing by hand passes false, so the reward is lost; only the countdown running out in Tick
  // earns it.
  AddButton(card, "Close", Tr("Close"), [this] { CloseReward(false); }).isCancel = true;
  countdown = &Label(card, "Countdown", {0.4f, 0.3f}, {0.6f, 0.4f}, "", 32);
  reward = {&card, kRewardSeconds};
  onRewardEarned = std::move(onRewardEarnedAction);
  // A tick of no time fills in the countdown, so the card starts with 5 rather than an empty
  // label.
  Tick(0.0f);
  UpdatePause();
}

// The callback is moved out of the member and the pause settled before it runs. It thus finds the
// reward card gone and may ask for another video at once, whose own callback then is not wiped by
// this one.
void DesktopAdKit::CloseReward(bool earned) {
  CloseObject(reward.object);
  countdown = nullptr;
  std::function<void()> action = std::exchange(onRewardEarned, {});
  UpdatePause();
  if (earned && action) {
    action();
  }
}

void DesktopAdKit::SendGameDataEvent(const std::vector<std::string>& data) {
  analytics.Append(data);
}

void DesktopAdKit::ShowToast(std::string_view message, ToastLength length) {
  AddToast(message, length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds);
}

void DesktopAdKit::AddToast(std::string_view message, float seconds) {
  GameObject& toast = MakeStrip(Root(), "Toast", kToastHeight, 0.0f, std::string(message));
  RectTransform& rect = RectTransform::Of(toast);
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {kToastWidth, kToastHeight};
  // Each toast already up moves a new one down by one height: the first sits at -140, the second
  // at -188, the third at -236.
  rect.anchoredPosition = {0.0f, -kToastTop - static_cast<float>(toasts.size()) * kToastHeight};
  // A notice, as a phone's toast: taps go through it to the game beneath.
  toast.GetComponent<Image>()->raycastTarget = false;
  toast.GetComponentInChildren<Text>()->raycastTarget = false;
  toasts.push_back({&toast, seconds});
}

void DesktopAdKit::ShowPrivacyPolicy(std::function<void()> onAccepted) {
  std::error_code error;
  // With an error code the check answers false instead of throwing, so a mark that cannot be
  // looked up leads to the card being shown.
  if (std::filesystem::exists(privacyMark, error)) {
    if (onAccepted) {
      onAccepted();
    }
    return;
  }
  onPrivacyAccepted = std::move(onAccepted);
  if (privacy) {
    return;  // the card already up now answers the latest request
  }
  GameObject& card = MakeCard("Privacy", {Tr("Privacy"), Tr(kPrivacyText)});
  AddButton(card, "Accept", Tr("Accept"), [this] { AcceptPrivacy(); });
  privacy = &card;
  UpdatePause();
}

void DesktopAdKit::AcceptPrivacy() {
  std::error_code ignored;  // a failure shows when the mark is written
  std::filesystem::create_directories(privacyMark.parent_path(), ignored);
  std::ofstream mark(privacyMark);
  mark << "accepted\n";
  if (!mark) {
    spdlog::error("cannot store the privacy acceptance in {}; it is asked again next start",
                  privacyMark.string());
  }
  // Reached even when the mark could not be written: the acceptance still holds for this run, and
  // the callback is called.
  CloseObject(privacy);
  UpdatePause();
  if (std::function<void()> action = std::exchange(onPrivacyAccepted, {})) {
    action();
  }
}

// The desktop game has no web page to open: the policy is the text of its own card.
void DesktopAdKit::OpenPrivacyPolicyPage() {
  if (privacyPage) {
    return;
  }
  GameObject& card = MakeCard("PrivacyPolicy", {Tr("Privacy"), Tr(kPrivacyText)});
  AddButton(card, "Close", Tr("Close"), [this] { ClosePrivacyPage(); }).isCancel = true;
  privacyPage = &card;
  UpdatePause();
}

void DesktopAdKit::ClosePrivacyPage() {
  CloseObject(privacyPage);
  UpdatePause();
}

void DesktopAdKit::RequestReview() {
  AddToast(Tr("Enjoying the ride? Rate the game!"), kLongToastSeconds);
}

void DesktopAdKit::Tick(float realSeconds) {
  realTime += static_cast<double>(realSeconds);
  // The time is taken off only while the card is up, because && skips the subtraction without one.
  if (interstitial.object && (interstitial.remaining -= realSeconds) <= 0.0f) {
    CloseInterstitial();
  }
  if (reward.object) {
    reward.remaining -= realSeconds;
    if (reward.remaining <= 0.0f) {
      CloseReward(true);
    } else {
      // Rounded up, so 4.2 s left reads 5 and the last second reads 1; 0 is never shown, as the
      // card closes then.
      countdown->text = Number::Whole(static_cast<std::int64_t>(std::ceil(reward.remaining)));
    }
  }
  // Comes after the reward's callback, which may itself add a toast; the list must not grow while
  // it is being walked. An entry whose object is already gone is dropped too.
  std::erase_if(toasts, [realSeconds](TimedCard& toast) {
    toast.remaining -= realSeconds;
    if (toast.remaining <= 0.0f) {
      CloseObject(toast.object);
    }
    return !toast.object;
  });
}

}  // namespace platform
