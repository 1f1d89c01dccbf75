// SPDX-License-Identifier: MIT
// The box of the new-monster panel or of the player's dialogue: each time it becomes active
// it slides in along x, opens its speech bubble and types its text one character at a time
// (the kind's description, or a random line of the player's); `SlideBack` slides it out. A
// text runs over several lines where it says "\n".
//
// Hooks: OnEnable resets the box (text emptied, box hidden at `to`, bubble closed) and starts
// the sequence; everything runs on real time, since the game clock stands still while the
// box is up.
//
// Ownership: `target` is the speech bubble and `typedLabel` its label, both set by the builder;
// `intro` is the battle's MonsterIntro (the kind shown). Positions are the box's local x in
// canvas units; times are seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace deckguard {

class MonsterIntro;

class MonsterIntroSlides : public platform::Component {
 public:
  bool slidedBack = false, slidedForward = false;  // the slide sounds played in this activation
  float slideTime = 0.25f;                         // seconds of the slide in and out
  float slideScale = 0.25f;                        // seconds of the bubble's opening
  bool playerDialogue = false;                     // the player's box (a random line)
  std::vector<std::string> textTobeFilled;         // kind descriptions, element k - 1 for kind k
  std::vector<std::string> playerTextTobeFilled;   // the player's lines
  platform::Label* typedLabel = nullptr;           // the label typed into (the first line)
  std::vector<platform::Label*> nextLines;         // the lines after it: a "\n" of the text moves on
  platform::GameObject* target = nullptr;          // the speech bubble, opened at each activation
  float startPos = 0.f;                            // local x the box slides in to
  float to = 0.f;                                  // local x it rests hidden at
  MonsterIntro* intro = nullptr;

  static constexpr float kSlideDelay = 0.2f;
  static constexpr float kTypingDelay = 0.5f;
  static constexpr float kCharacterSeconds = 0.01f;

  void OnEnable() override;

  void SlideBack();
  // The text this box types now.
  std::string textToType() const;

 private:
  platform::Routine slideIn();
};

}  // namespace deckguard
