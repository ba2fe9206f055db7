/*
 * Times font and dictionary loading, word checks, the decoding of a level line and the status
 * calculation for one board row. The benchmarks share no state: each builds its own input, inside
 * the timed loop where loading is what is measured, before it where only the later work should
 * count. Results pass through DoNotOptimize so that the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Scripts/Game/Board/PixelStatusCalculator.h"
#include "Scripts/Game/Dictionary/Dictionary.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "tests/Support/FakeCell.h"

namespace {

using Game::Board::CellStatus;
using Game::Level::RevealDirection;
using Game::Level::RevealMode;

void LoadFont(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh object each round, so Load never runs on one already filled; constructing and
    // destroying it are timed too.
    Game::PixelFont::PixelFont font;
    font.Load();
    benchmark::DoNotOptimize(font);
  }
}
BENCHMARK(LoadFont);

void LoadDictionaries(benchmark::State& state) {
  for (auto _ : state) {
    Game::Dictionary::Dictionary dictionary;
    dictionary.Load();
    benchmark::DoNotOptimize(dictionary);
  }
}
BENCHMARK(LoadDictionaries)->Unit(benchmark::kMillisecond);

void CheckWord(benchmark::State& state) {
  Game::Dictionary::Dictionary dictionary;
  dictionary.Load();
  const std::vector<std::string> guesses = {"house", "GARDEN", "XQZZY", "bridge"};
  size_t i = 0;
  // The index wraps over the four guesses, so the time is an average over different words in both
  // letter cases.
  for (auto _ : state) { benchmark::DoNotOptimize(dictionary.CheckWord(guesses[i++ % guesses.size()])); }
}
BENCHMARK(CheckWord);

// The game decodes one line per game start; the last daily line is the worst case.
void DecodeLastDailyLine(benchmark::State& state) {
  const auto pack = Game::Level::LevelPackId::Daily6Pro;
  const std::string text = Game::Level::LevelLoader::LoadAsset(pack);
  for (auto _ : state) { benchmark::DoNotOptimize(Game::Level::LevelLoader::Decode(pack, text, 1400)); }
}
BENCHMARK(DecodeLastDailyLine);

void LoadAndDecodeLastDailyLine(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Game::Level::LevelLoader::Load(Game::Level::LevelPackId::Daily6Pro, 1400));
  }
}
BENCHMARK(LoadAndDecodeLastDailyLine);

// What one check of a six-letter row costs: the heaviest glyphs guessed
// against a different word, every direction in play.
void OrderedStatusesOfSixLetterRow(benchmark::State& state) {
  Game::PixelFont::PixelFont font;
  font.Load();
  const std::string guess = "BMWQEG";
  // E stands at column 4 in both words, G at column 5 of the guess but 0 here, and B, M, W and Q
  // do not occur.
  const std::string solution = "GARDEN";
  std::vector<TestSupport::FakeCell> row(guess.size());
  for (size_t column = 0; column < row.size(); ++column) {
    TestSupport::FakeCell& cell = row[column];
    cell.row = 3;
    cell.column = static_cast<int32_t>(column);
    cell.revealMode = RevealMode::Plus;
    // Columns 0 to 5 get the direction values 0, 1, 2, 3, 0, 1.
    cell.revealDirection = static_cast<RevealDirection>(column % 4);
    std::vector<TestSupport::FakePixel> pixels;
    for (const auto& p : font.GetPixelsPositions(std::string(1, guess[column]))) pixels.push_back({p.x, p.y});
    cell.SetPixels(pixels);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Game::Board::PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(row, font, solution));
  }
}
BENCHMARK(OrderedStatusesOfSixLetterRow);

}  // namespace

BENCHMARK_MAIN();
