/*
 * Types a story into the text from a routine; running out of letters and SkipTexrt both end in
 * Told, which acts once for each Tell. With whenTold set, Told hands over to it; otherwise it
 * schedules the panel's closing and reports the level's success to the manager.
 */
#include "session/TypeWriterEffect.h"

#include <cstddef>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "session/Manager.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

constexpr float kLetterSeconds = 0.125f;
constexpr float kReadSeconds = 1.0f;
constexpr float kPanelOffSeconds = 1.5f;

// A letter is one UTF-8 sequence, so a story with accents never shows half a letter.
std::size_t LetterLength(const std::string& text, std::size_t at) {
  std::size_t length = 1;
  // Bytes of the form 10xxxxxx continue a sequence, so an accented letter stored as C3 A9 gives
  // length 2; the size check stops at a cut-off end.
  while (at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0u) == 0x80u) {
    ++length;
  }
  return length;
}

}  // namespace

void TypeWriterEffect::Start() {
  Tell(successStory);
}

void TypeWriterEffect::Tell(std::string text) {
  // The old routine must stop before the story is replaced, or two routines would append to one
  // text.
  StopRoutine(typing);
  successStory = std::move(text);
  told = false;
  SceneRefs::SetActive(skipButton, true);
  typing = StartRoutine(PlayText());
}

platform::Routine TypeWriterEffect::PlayText() {
  SceneRefs::SetText(infoText, "");
  SceneRefs::SetActive(fadeImg, false);
  for (std::size_t at = 0; at < successStory.size();) {
    const std::size_t length = LetterLength(successStory, at);
    if (infoText) {
      infoText->text.append(successStory, at, length);
    }
    at += length;
    co_await platform::WaitForSeconds(kLetterSeconds);
  }
  co_await platform::WaitForSeconds(kReadSeconds);
  Told();
}

void TypeWriterEffect::SkipTexrt() {
  StopRoutine(typing);
  SceneRefs::SetText(infoText, successStory);
  Told();
}

// The level is paid once, however the story ends.
void TypeWriterEffect::Told() {
  if (told) {
    return;
  }
  told = true;
  if (whenTold) {
    // Hidden before the callback, because whenTold may call Tell for another line, which shows the
    // button again and clears told.
    SceneRefs::SetActive(skipButton, false);
    whenTold();
    return;
  }
  Invoke([this] { PanelOff(); }, kPanelOffSeconds);
  if (Manager* manager = Manager::Instance.Get()) {
    manager->LevelSuccess();
  } else {
    spdlog::error("TypeWriterEffect: no session manager to declare the level's success to");
  }
  SceneRefs::SetActive(skipButton, false);
}

void TypeWriterEffect::PanelOff() {
  gameObject().SetActive(false);
}

}  // namespace busline
