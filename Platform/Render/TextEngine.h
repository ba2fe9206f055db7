#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Platform::Render {

// The font faces labels are drawn with, opened on first use, one face per
// pixel size and weight. Each font file is read into memory once, and its
// faces are opened from there: a face opened afresh at a size costs the
// glyphs it loads again, which a screen's first frame (a dialog's dozen
// labels) feels, so the faces of the sizes used last stay open. Laid-out
// text and rendered textures do not need their face, and one closed is
// opened again when next asked for.
// When the text library or a font cannot be loaded, text is measured as
// empty and drawn as nothing, and one message says why: a game without
// text is still playable, a crash is not.
// Each runtime has its own, with its own fonts.
class TextEngine {
 public:
  // The current runtime's.
  static TextEngine& Get();

  TextEngine() = default;
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;
  ~TextEngine();

  // Resource names of the two faces; closes what was open, so that the
  // next use opens the new files, and starts a new generation.
  void SetFontResources(std::string regular, std::string bold);
  // Counts the font changes: text laid out or rendered in an earlier
  // generation is out of date.
  unsigned Generation() const { return generation_; }
  static constexpr const char* kRegularFont = "Fonts\\DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "Fonts\\DejaVuSans-Bold.ttf";

  // Whether text can be drawn at all.
  bool Available();
  // The face at this em size in pixels (1 to kMaxPixelSize), or nullptr.
  // Valid until the next call that opens a face.
  TTF_Font* Font(int pixelSize, bool bold);
  static constexpr int kMaxPixelSize = 512;
  static constexpr std::size_t kMaxOpenFaces = 32;

  // Width in pixels of one line of UTF-8 text; 0 without fonts.
  int MeasureWidth(std::string_view text, int pixelSize, bool bold);
  // Counts the texts shaped to be measured: the dear step of a layout.
  uint64_t Shaped() const { return shaped_; }
  // Distance between baselines, and the height of one rendered line.
  int LineSkip(int pixelSize, bool bold);
  int LineHeight(int pixelSize, bool bold);

  // How many times a "cannot draw text" message was printed (at most once
  // per font setting); for tests.
  int ReportedProblems() const { return reported_; }

  // Counts the text layouts built with this engine; for tests of what is
  // laid out.
  void CountLayout() { ++layouts_; }
  uint64_t LayoutsBuilt() const { return layouts_; }

 private:
  void CloseFaces();
  void Report(const std::string& message);

  // The whole file of a weight, read on first use; empty until then.
  const std::vector<char>* FileOf(bool bold, std::string& problem);

  std::string regular_ = kRegularFont, bold_ = kBoldFont;
  std::vector<char> files_[2];
  struct Face {
    int pixelSize;
    bool bold;
    TTF_Font* font;
  };
  // The one used last first.
  std::vector<Face> faces_;
  unsigned generation_ = 0;
  bool initTried_ = false, initOk_ = false, startedLibrary_ = false;
  bool failed_[2] = {false, false};
  bool reportedNow_ = false;
  int reported_ = 0;
  uint64_t layouts_ = 0;
  uint64_t shaped_ = 0;
  std::string scratch_;
};

}  // namespace Platform::Render
