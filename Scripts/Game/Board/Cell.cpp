/*
 * Draws one cell and switches it between its outlined and its filled look. Awake finds the
 * components that the other methods use, and Start then chooses the look and the place. A check
 * arrives either at once, through SetChecked and SetSolved, or as a fade through
 * PlayCheckAnimation. The status is set before the look changes, and Start relies on it to leave a
 * checked cell alone.
 */
#include "Scripts/Game/Board/Cell.h"

#include "Scripts/Extensions/ColorExtensions.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Utils/ScalePop.h"

namespace Game::Board {

using Platform::Ease;
using Platform::Tweens::LocalMoveX;

void Cell::Awake() {
  _screenPositioner = Game::ScreenPositioner::Get();
  _border = GetComponent<Platform::Render::LineOutline>();
  if (Platform::Object* background = GetObject().FindDirectChild("Background")) {
    _background = background->GetComponent<Platform::Render::Sprite>();
  }
  _pixels = GetObject().GetComponentInChildren<Game::Pixels::Pixels>(true);
}

void Cell::Start() {
  // A replayed saved game may have checked the cell in the frame it was made.
  if (status == Status::Normal) ShowEmptyLook();
  PositionAndSize();
}

void Cell::ShowEmptyLook() {
  _background->GetObject().SetActive(false);
  _border->SetEnabled(true);
}

void Cell::PositionAndSize() {
  // A shake would carry the cell back to where it stood before.
  if (_shaking) {
    _shakeAnimation.Kill();
    // Killing the tween is not relied on to run its completion handler, so the flag is cleared
    // here; left set, it would make Shake return at once.
    _shaking = false;
  }
  const Platform::Vec2 at = _screenPositioner->GetCellPosition(*this);
  GetObject().transform.localPosition = {at.x, at.y, 0};
  const float c = _screenPositioner->cellSize;
  // For a cellSize of 100 the corners lie 48.5 from the centre and the line is 3 wide, so a stroke
  // centred on them ends at 50, the cell's edge.
  const float h = 0.485f * c;
  _border->points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  _border->width = 0.03f * c;
  _background->GetObject().transform.localScale = {c, c, 1};
  if (!_pixels->pixels.empty()) _pixels->PositionPixels();
}

void Cell::SetLetter(const std::string& newLetter) {
  letter = newLetter;
  _pixels->SetLetter(newLetter);
  StartEnterLetterAnimation();
}

void Cell::RemoveLetter() {
  letter.reset();
  _pixels->RemoveLetter();
}

void Cell::ShowCheckedLook() {
  // A fade still running would go on changing the alpha of the colour set below.
  _fadeAnimation.Kill();
  _background->GetObject().SetActive(true);
  _background->SetColor(checkedColor);
  _border->SetEnabled(false);
}

void Cell::SetChecked() {
  status = Status::Checked;
  ShowCheckedLook();
}

// Looks the same as a checked cell; the difference is the status, which makes
// PixelStatusCalculator report every pixel as Solved.
void Cell::SetSolved() {
  status = Status::Solved;
  ShowCheckedLook();
}

void Cell::PlayCheckAnimation() {
  status = Status::Checked;
  _background->GetObject().SetActive(true);
  // Starts fully transparent so the fade has the whole way to go; the outline stays until the fill
  // is opaque.
  _background->SetColor(Extensions::ColorExtensions::CopyWithAlpha(checkedColor, 0));
  _fadeAnimation =
      Platform::Tweens::Fade(*_background, 1.0f, 0.25).SetEase(Ease::OutCubic).OnComplete([this] {
        _border->SetEnabled(false);
      });
  for (Game::Pixels::Pixel* pixel : _pixels->pixels) {
    pixel->AnimateStatusChange(Game::Pixels::PixelStatus::NormalChecked);
  }
}

void Cell::Shake() {
  // A second shake would take a displaced x as its resting place and leave the cell there.
  if (_shaking) return;
  _shaking = true;
  Platform::Object& self = GetObject();
  const float x0 = self.transform.localPosition.x;
  const float d = 0.1f * _screenPositioner->cellSize;
  auto sequence = Platform::TweenSequence::Create(&self);
  // With a cellSize of 100 each loop goes 10 left, 10 right and back to x0 in 0.09 seconds, so the
  // next one starts from rest.
  sequence.Append(LocalMoveX(self, x0 - d, 0.03))
      .Append(LocalMoveX(self, x0 + d, 0.03))
      .Append(LocalMoveX(self, x0, 0.03));
  sequence.SetEase(Ease::InOutQuad).SetLoops(3).OnComplete([this] { _shaking = false; });
  _shakeAnimation = sequence;
}

void Cell::StartEnterLetterAnimation() { Game::Utils::ScalePop(GetObject(), 1.2f, _enterLetterAnimation); }

}  // namespace Game::Board
