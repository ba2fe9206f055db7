#include "Platform/Io/FileWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Io/DataFolder.h"

namespace Platform::Io {
namespace {

struct Job {
  std::string name;
  std::string text;
  std::function<void(bool)> done;
  std::optional<std::string> failure;
};

struct WriterState {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Job> queued;    // waiting for the writer
  std::vector<Job> written;  // waiting for the main thread
  bool writing = false;      // the writer holds a job
  bool stopping = false;
  std::thread thread;
  int pending = 0;  // main thread's count: handed over, not collected
};

WriterState& State() {
  // One writer for the process, as the data folder it writes is one.
  static WriterState state;
  return state;
}

void RunWriter() {
  WriterState& state = State();
  std::unique_lock<std::mutex> hold(state.lock);
  for (;;) {
    state.changed.wait(hold, [&] { return state.stopping || !state.queued.empty(); });
    if (state.queued.empty()) return;  // stopping, and everything written
    Job job = std::move(state.queued.front());
    state.queued.pop_front();
    state.writing = true;
    hold.unlock();
    // A write refused when it was handed over only reports its reason.
    if (!job.failure) job.failure = DataFolder::ReplaceFile(job.name, job.text);
    job.text.clear();
    hold.lock();
    state.writing = false;
    state.written.push_back(std::move(job));
    state.changed.notify_all();
  }
}

void Note(Job& job) {
  if (job.failure && DataFolder::IsValidName(job.name)) DataFolder::NoteWrite(job.name, job.failure);
  if (!job.failure) DataFolder::NoteWrite(job.name, std::nullopt);
  if (job.done) job.done(!job.failure);
}

}  // namespace

void FileWriter::Start() {
#ifdef __EMSCRIPTEN__
  // A page has no threads: its writes stay on the main thread.
  return;
#endif
  WriterState& state = State();
  if (state.thread.joinable()) return;
  state.stopping = false;
  state.thread = std::thread(RunWriter);
}

void FileWriter::Stop() {
  WriterState& state = State();
  if (!state.thread.joinable()) return;
  {
    const std::lock_guard<std::mutex> hold(state.lock);
    state.stopping = true;
  }
  state.changed.notify_all();
  state.thread.join();
  Collect();
}

bool FileWriter::Running() { return State().thread.joinable(); }

void FileWriter::Write(std::string name, std::string text, std::function<void(bool)> done,
                       std::size_t maxSize) {
  WriterState& state = State();
  if (!Running()) {
    const bool written = DataFolder::WriteText(name, text, maxSize);
    if (done) done(written);
    return;
  }
  // The folder's hold and the size limit are the main thread's to check;
  // a refusal still comes back in its turn, after the writes before it.
  auto refused = DataFolder::CheckWrite(name, text.size(), maxSize);
  ++state.pending;
  {
    const std::lock_guard<std::mutex> hold(state.lock);
    state.queued.push_back({std::move(name), std::move(text), std::move(done), std::move(refused)});
  }
  state.changed.notify_all();
}

void FileWriter::Collect() {
  WriterState& state = State();
  if (state.pending == 0) return;
  std::vector<Job> written;
  {
    const std::lock_guard<std::mutex> hold(state.lock);
    written.swap(state.written);
  }
  state.pending -= static_cast<int>(written.size());
  for (Job& job : written) Note(job);
}

void FileWriter::Finish() {
  WriterState& state = State();
  if (state.pending == 0) return;
  {
    std::unique_lock<std::mutex> hold(state.lock);
    state.changed.wait(hold, [&] { return state.queued.empty() && !state.writing; });
  }
  Collect();
}

int FileWriter::Pending() { return State().pending; }

}  // namespace Platform::Io
