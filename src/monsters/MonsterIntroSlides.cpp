// SPDX-License-Identifier: MIT
#include "monsters/MonsterIntroSlides.h"

#include <algorithm>

#include "foundation/Services.h"
#include "foundation/SoundManager.h"
#include "monsters/MonsterIntro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"

namespace deckguard {

using platform::Routine;
using platform::WaitForSecondsRealtime;

namespace {

// The length of the UTF-8 sequence that starts with byte `c`.
std::size_t sequenceLength(unsigned char c) {
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so that character takes two
  // bytes.
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  // A stray continuation byte or an invalid lead counts as one byte, so the typing loop still
  // moves forward.
  return 1;
}

SoundManager* sound() { return Services::sound(); }

}  // namespace

void MonsterIntroSlides::OnEnable() {
  slidedBack = false;
  slidedForward = false;
  if (typedLabel != nullptr) typedLabel->setText("");
  for (platform::Label* line : nextLines) {
    if (line != nullptr) line->setText("");
  }
  platform::Transform& t = transform();
  const platform::Vec3 at = t.localPosition();
  t.setLocalPosition({to, at.y, at.z});
  if (target != nullptr) target->transform().setLocalScale({0.f, 1.f, 0.f});
  StartRoutine(slideIn());
}

std::string MonsterIntroSlides::textToType() const {
  if (playerDialogue) {
    if (playerTextTobeFilled.empty()) return {};
    return playerTextTobeFilled[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(playerTextTobeFilled.size())))];
  }
  // Kind 3 reads element 2; kind 0 or a missing `intro` falls back to element 0, and a kind past
  // the end of the list types nothing.
  const int index = std::max(0, (intro != nullptr ? intro->monsterIndex : 1) - 1);
  return static_cast<std::size_t>(index) < textTobeFilled.size() ? textTobeFilled[static_cast<std::size_t>(index)]
                                                                 : std::string{};
}

Routine MonsterIntroSlides::slideIn() {
  co_await WaitForSecondsRealtime(kSlideDelay);
  if (!slidedForward) {
    slidedForward = true;
    if (SoundManager* s = sound()) s->play(SoundManager::Cue::SlideForward);
  }
  platform::Tween::moveX(gameObject(), startPos, slideTime,
                         {.ease = platform::Ease::InSine, .realTime = true, .local = true});
  // The tween runs beside this routine, so the wait has to match its length for the bubble to open
  // after the box has arrived.
  co_await WaitForSecondsRealtime(slideTime);
  if (target != nullptr) {
    platform::Tween::scaleX(*target, 1.f, slideScale, {.ease = platform::Ease::InSine, .realTime = true});
  }
  co_await WaitForSecondsRealtime(slideScale);

  // Picked once per activation, since a second call could draw another player line. With the
  // default times typing begins about 1.2 s after activation, out of the 5 s `autoHideTime`.
  const std::string text = textToType();
  co_await WaitForSecondsRealtime(kTypingDelay);
  std::string typed;
  std::size_t line = 0;  // 0: typedLabel, then nextLines
  platform::Label* label = typedLabel;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      ++i;
      // Once the labels run out, a further "\n" is dropped and the text goes on in the current
      // label.
      if (line < nextLines.size()) {
        label = nextLines[line++];
        typed.clear();
      }
      continue;
    }
    // Whole characters are appended, so a label never gets half of one; the minimum keeps a
    // sequence cut off at the end of the text within bounds.
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    typed.append(text, i, n);
    i += n;
    if (label != nullptr) label->setText(typed);
    if (SoundManager* s = sound()) s->play(SoundManager::Cue::Typing);
    co_await platform::NextFrame();
    co_await WaitForSecondsRealtime(kCharacterSeconds);
  }
}

// Only the sound is guarded: each call starts the move again. MonsterIntro hides the screen
// `kSlideOutSeconds` (0.5 s) after calling this, so a longer `slideTime` would be cut short.
void MonsterIntroSlides::SlideBack() {
  if (!slidedBack) {
    slidedBack = true;
    if (SoundManager* s = sound()) s->play(SoundManager::Cue::SlideBack);
  }
  platform::Tween::moveX(gameObject(), to, slideTime,
                         {.ease = platform::Ease::InSine, .realTime = true, .local = true});
}

}  // namespace deckguard
