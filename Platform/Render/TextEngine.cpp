/*
 * Finds or opens font faces by pixel size and weight, and measures text with them. Font looks
 * among the open faces first, then starts the font library if that was not yet tried, gets the
 * weight's file through FileOf and opens a face over those bytes. A failure is reported and
 * remembered, after which the measuring methods answer 0. The faces read from files_, so they must
 * be closed before those buffers change.
 */
#include "Platform/Render/TextEngine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/Resources.h"

namespace Platform::Render {

TextEngine& TextEngine::Get() { return Runtime::Current().ModuleState<TextEngine>(); }

TextEngine::~TextEngine() {
  CloseFaces();
  // The library counts its users; this undoes only our own start.
  if (initOk_ && startedLibrary_) TTF_Quit();
}

void TextEngine::SetFontResources(std::string regular, std::string bold) {
  // The open faces still read from the buffers emptied below, so this comes first.
  CloseFaces();
  files_[0].clear();
  files_[1].clear();
  regular_ = std::move(regular);
  bold_ = std::move(bold);
  ++generation_;
  Changes::Bump();
  // Both weights get a new try, but a library that did not start is not started again: initTried_
  // stays set.
  failed_[0] = failed_[1] = false;
  reportedNow_ = false;
}

void TextEngine::CloseFaces() {
  for (const Face& face : faces_) TTF_CloseFont(face.font);
  faces_.clear();
}

void TextEngine::Report(const std::string& message) {
  if (reportedNow_) return;
  reportedNow_ = true;
  ++reported_;
  std::cerr << "Text will not be drawn: " << message << '\n';
}

bool TextEngine::Available() { return Font(16, false) != nullptr; }

TTF_Font* TextEngine::Font(int pixelSize, bool bold) {
  // Clamped before the lookup, so a request for 600 shares the face of 512.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto it = std::find_if(faces_.begin(), faces_.end(),
                               [&](const Face& f) { return f.pixelSize == pixelSize && f.bold == bold; });
  if (it != faces_.end()) {
    // Keeps the list in order of last use: A B C becomes C A B when C is asked for.
    std::rotate(faces_.begin(), it, it + 1);
    return faces_.front().font;
  }
  if (!initTried_) {
    initTried_ = true;
    startedLibrary_ = TTF_Init() == 0;
    initOk_ = startedLibrary_;
    if (!initOk_) Report(std::string("the font library did not start (") + TTF_GetError() + ")");
  }
  // The weight is the index, regular 0 and bold 1. After a failure, sizes already open are still
  // found above.
  if (!initOk_ || failed_[bold]) return nullptr;
  std::string problem;
  const std::vector<char>* file = FileOf(bold, problem);
  if (!file) {
    failed_[bold] = true;
    Report(problem);
    return nullptr;
  }
  // The faces read from our copy of the file, which stays until the fonts
  // change, after every face is closed.
  SDL_RWops* source = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
  // The 1 makes the library close the stream, even when opening fails. At 72 dots per inch a point
  // is one pixel, so the size is in pixels.
  TTF_Font* face = source ? TTF_OpenFontDPIRW(source, 1, pixelSize, 72, 72) : nullptr;
  if (!face) {
    failed_[bold] = true;
    Report("the font " + (bold ? bold_ : regular_) + " could not be opened (" + TTF_GetError() + ")");
    return nullptr;
  }
  if (faces_.size() >= kMaxOpenFaces) {
    // The back holds the face unused longest; pointers to it handed out earlier end here.
    TTF_CloseFont(faces_.back().font);
    faces_.pop_back();
  }
  faces_.insert(faces_.begin(), Face{pixelSize, bold, face});
  return face;
}

const std::vector<char>* TextEngine::FileOf(bool bold, std::string& problem) {
  std::vector<char>& file = files_[bold];
  if (!file.empty()) return &file;
  const std::string& name = bold ? bold_ : regular_;
  const auto path = Io::Resources::Locate(name);
  if (path.empty()) {
    problem = "the font " + name + " was not found under " + Io::Resources::Root().string();
    return nullptr;
  }
  // In one read: a font is most of a megabyte.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // SDL reads from memory with an int size.
  if (size > 0 && size <= std::numeric_limits<int>::max()) {
    file.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A short read is dropped whole: the buffer holds the complete file or nothing.
    if (!in.read(file.data(), size)) file.clear();
  }
  if (file.empty()) {
    problem = "the font " + path.string() + " could not be read";
    return nullptr;
  }
  return &file;
}

int TextEngine::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
  if (text.empty()) return 0;
  TTF_Font* face = Font(pixelSize, bold);
  if (!face) return 0;
  // The library needs a terminated string, which a view need not be.
  scratch_.assign(text);
  int w = 0, h = 0;
  ++shaped_;
  if (TTF_SizeUTF8(face, scratch_.c_str(), &w, &h) != 0) return 0;
  return w;
}

int TextEngine::LineSkip(int pixelSize, bool bold) {
  TTF_Font* face = Font(pixelSize, bold);
  return face ? TTF_FontLineSkip(face) : 0;
}

int TextEngine::LineHeight(int pixelSize, bool bold) {
  TTF_Font* face = Font(pixelSize, bold);
  return face ? TTF_FontHeight(face) : 0;
}

}  // namespace Platform::Render
