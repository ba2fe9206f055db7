#include "Scripts/Game/ScreenPositioner.h"

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Render/Camera.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"

namespace Game {

using Game::Level::RevealMode;

namespace {
constexpr float kStep = 0.01f;

// One fitting step down. The fits only shrink a positive size, so they end;
// should a size ever be too large for the step to change it, stop there.
bool Shrink(float& value) {
  const float next = value - kStep;
  if (next == value) return false;
  value = next;
  return true;
}
// The largest 5 by 7 glyph that fits the room: pixels start at a seventh of
// the height and shrink by a tenth of that first size until the glyph, with
// gaps of gapRatio pixels, fits both ways (width tested first).
struct GlyphFit {
  float pixel = 0, gap = 0, width = 0, height = 0;
};

GlyphFit FitGlyph(float roomWidth, float roomHeight, float gapRatio) {
  GlyphFit fit;
  const auto measure = [&] {
    fit.gap = fit.pixel * gapRatio;
    fit.width = 5 * fit.pixel + 4 * fit.gap;
    fit.height = 7 * fit.pixel + 6 * fit.gap;
  };
  // No room, no glyph: a fit on a collapsed layout would never end.
  if (roomWidth <= 0 || roomHeight <= 0) {
    measure();
    return fit;
  }
  fit.pixel = roomHeight / 7;
  const float step = fit.pixel / 10;
  measure();
  while (fit.width > roomWidth || fit.height > roomHeight) {
    fit.pixel = fit.pixel - step;
    measure();
  }
  return fit;
}
}  // namespace

ScreenPositioner* ScreenPositioner::Get() {
  return Platform::Object::FindComponent<ScreenPositioner>("ScreenPositioner");
}

void ScreenPositioner::Awake() { _screenSafeArea = Engine::ScreenSafeArea::Get(GetObject()); }

void ScreenPositioner::StartGame(int maxRows, int rows, int columns, RevealMode revealMode) {
  _maxRows = maxRows;
  _rows = rows;
  _columns = columns;
  _revealMode = revealMode;
  Position();
}

void ScreenPositioner::Position() {
  CalculateWorldSafeArea();
  CalculateTopHeaderWorldHeight();
  CalculateKeyboard();
  CalculateBoard();
  PositionGameOverBar();
}

float ScreenPositioner::WorldHeight() const {
  const Platform::Render::Camera* camera = Platform::Render::Camera::Main();
  return camera ? 2.0f * camera->orthographicSize : 0.0f;
}

float ScreenPositioner::WorldWidth() const {
  const Platform::Render::Camera* camera = Platform::Render::Camera::Main();
  return camera ? WorldHeight() * camera->Aspect() : 0.0f;
}

void ScreenPositioner::CalculateWorldSafeArea() {
  const float h = WorldHeight();
  const float w = WorldWidth();
  worldWidth = w;
  const Platform::Vec2 min = _screenSafeArea ? _screenSafeArea->Min : Platform::Vec2{0, 0};
  const Platform::Vec2 max = _screenSafeArea ? _screenSafeArea->Max : Platform::Vec2{1, 1};
  worldSafeArea = {w * min.x - w / 2, h * min.y - h / 2, w * (max.x - min.x), h * (max.y - min.y)};
  const Rect a = WorldRectToAnchorRect(worldSafeArea);
  safeAreaImage->anchorMin = {a.x, a.y};
  safeAreaImage->anchorMax = {a.x + a.width, a.y + a.height};
}

ScreenPositioner::Rect ScreenPositioner::WorldRectToAnchorRect(const Rect& rect) const {
  const float w = WorldWidth();
  const float h = WorldHeight();
  return {(rect.x + w / 2) / w, (rect.y + h / 2) / h, rect.width / w, rect.height / h};
}

void ScreenPositioner::CalculateTopHeaderWorldHeight() {
  _topHeaderWorldHeight = 0;
  const float canvasHeight = canvas->sizeDelta.y;
  if (canvasHeight > 0) _topHeaderWorldHeight = WorldHeight() * (topHeader->sizeDelta.y / canvasHeight);
}

void ScreenPositioner::CalculateKeyboard() {
  const float C = static_cast<float>(keyboard->columnCount);
  const float R = static_cast<float>(keyboard->rowCount);
  const float A = worldSafeArea.width * 0.98f;
  const float Z = worldSafeArea.height * 0.3f;

  float k = 0, h = 0, v = 0, T = 0;
  if (A > 0 && Z > 0) {
    k = A / C;
    for (;;) {
      const float g = k * 0.15f;
      if (k * C + g * (C - 1) > A) {
        if (!Shrink(k)) break;
        continue;
      }
      h = k * 1.2f;
      v = h * 0.15f;
      T = h * R + v * (R - 1);
      if (T > Z) {
        if (!Shrink(k)) break;
        continue;
      }
      break;
    }
  }
  // With no room the keyboard collapses to nothing rather than turning
  // inside out.
  if (k <= 0) k = h = v = T = 0;

  float gap = v;
  if (!(static_cast<double>(T) >= 0.9 * static_cast<double>(Z))) {
    gap = k * 0.15f;
    T = h * R + gap * (R - 1);
    while (static_cast<double>(T) > 0.9 * static_cast<double>(Z)) {
      if (!Shrink(gap)) break;
      T = h * R + gap * (R - 1);
    }
  }

  keyboardKeyWidth = k;
  keyboardKeyHeight = h;
  keyboardKeyHGap = gap;
  keyboardKeyVGap = gap;
  const float width = k * C + gap * (C - 1);
  // Centred in its zone; but a keyboard that fills the zone (a landscape
  // or square screen) would sit on the screen's lower edge, so it keeps
  // half a gap above it. The board fits into what is left above.
  const float centred = worldSafeArea.y + Z / 2 - T / 2;
  keyboardRect = {-width / 2, std::max(centred, worldSafeArea.y + gap / 2), width, T};
  CalculateKeyboardKeysRects();
  CalculateKeyboardPixels();
}

void ScreenPositioner::CalculateKeyboardKeysRects() {
  keyboardKeysRects.clear();
  const float k = keyboardKeyWidth, h = keyboardKeyHeight, gap = keyboardKeyHGap;
  float y0 = keyboardRect.yMax() - h;
  const float rowStep = h + gap;
  for (const auto& row : keyboard->GetRows()) {
    std::vector<Rect> noted;
    float x = 0;
    for (const Game::Keyboard::KeyboardKey* key : row) {
      if (x > 0) x = x + gap;
      const float w = k * key->widthRatio;
      noted.push_back({x, y0, w, h});
      x = x + w;
    }
    const float offset = keyboardRect.width * 0.5f - x * 0.5f;
    for (Rect r : noted) {
      r.x = offset + r.x + keyboardRect.x;
      keyboardKeysRects.push_back(r);
    }
    y0 = y0 - rowStep;
  }
}

void ScreenPositioner::CalculateKeyboardPixels() {
  const GlyphFit fit = FitGlyph(keyboardKeyWidth * 0.55f, keyboardKeyHeight * 0.55f, 0.1f);
  keyboardPixelSize = fit.pixel;
  keyboardPixelGap = fit.gap;
  keyboardPixelsX = -fit.width / 2;
  keyboardPixelsY = -fit.height / 2;
}

void ScreenPositioner::CalculateBoard() {
  const float N = static_cast<float>(_columns);
  const float M = static_cast<float>(_maxRows);
  const float r = static_cast<float>(_rows);
  const float A = worldSafeArea.width * 0.98f;
  const float U = worldSafeArea.yMax() - _topHeaderWorldHeight;
  const float B = U - keyboardRect.yMax();
  const float L = B * 0.95f;
  const bool markers = _revealMode == RevealMode::Plus || _revealMode == RevealMode::Pro;

  float c = 0, g = 0, t = 0, v = 0, bw = 0;
  if (A > 0 && L > 0 && N > 0) {
    c = A / N;
    for (;;) {
      g = c * 0.05f;
      t = markers ? c * 0.5f : 0.0f;
      bw = c * N + g * (N - 1);
      if (bw > A) {
        if (!Shrink(c)) break;
        continue;
      }
      v = c * 0.15f;
      if (t + c * M + v * (M - 1) > L) {
        if (!Shrink(c)) break;
        continue;
      }
      break;
    }
  }
  // No room between the keyboard and the header: the board collapses to its
  // centre line instead of taking a negative size.
  if (c <= 0) c = g = t = v = bw = 0;

  cellSize = c;
  cellHorizontalGap = g;
  cellVerticalGap = v;
  directionTriangleAreaSize = t;
  directionTriangleSize = t * 0.5f;
  const float height = t + c * r + v * (M - 1);
  boardRect = {-bw / 2, (U - B / 2) - height / 2, bw, height};
  CalculateCellPixels();
}

void ScreenPositioner::CalculateCellPixels() {
  const float room = cellSize * 0.8f;
  const GlyphFit fit = FitGlyph(room, room, 0.25f);
  cellPixelSize = fit.pixel;
  cellPixelGap = fit.gap;
  cellPixelsX = -fit.width / 2;
  cellPixelsY = -fit.height / 2;
}

void ScreenPositioner::PositionGameOverBar() {
  const float h = WorldHeight();
  const float f = h > 0 ? (keyboardRect.y + keyboardRect.height * 0.5f + h * 0.5f) / h : 0.5f;
  bottomBar->anchorMin.y = f;
  bottomBar->anchorMax.y = f;
}

Platform::Vec2 ScreenPositioner::GetCellPosition(const Game::Board::Cell& cell) const {
  return GetCellPosition(static_cast<float>(cell.column), static_cast<float>(cell.row));
}

Platform::Vec2 ScreenPositioner::GetCellPosition(float column, float row) const {
  const float c = cellSize, g = cellHorizontalGap, v = cellVerticalGap, t = directionTriangleAreaSize;
  return {boardRect.x + c * (column + 0.5f) + g * column, boardRect.yMax() - c * (row + 0.5f) - v * row - t};
}

void ScreenPositioner::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("canvas", canvas);
  required.Require("keyboard", keyboard);
  required.Require("safeAreaImage", safeAreaImage);
  required.Require("topHeader", topHeader);
  required.Require("bottomBar", bottomBar);
}

}  // namespace Game
