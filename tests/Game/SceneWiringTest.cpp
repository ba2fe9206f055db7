/*
 * Loads, for each of eight game components, a scene whose only object carries that component and
 * nothing it refers to. Loading must throw a std::logic_error that names the object and the field
 * found missing first. A table pairs a function that adds the component with the expected words,
 * and one loop runs the rows. A field's place in a component's own check therefore matters here:
 * reordering such checks changes which name is reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Platform/CoreTestSupport.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/ClickController.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Pixels/Pixels.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Utils/LayoutRefresher.h"

namespace {

// A scene holding one game component that nobody wired: its build must stop
// and name the object and the first field it cannot work without.
TEST(SceneWiring, AnUnwiredGameComponentStopsItsScene) {
  struct Case {
    std::function<void(Platform::Object&)> add;
    const char* missing;
  };
  const Case cases[] = {
      {[](Platform::Object& o) { o.AddComponent<Game::Board::Board>(); }, "has no gameController"},
      {[](Platform::Object& o) { o.AddComponent<Game::Keyboard::Keyboard>(); }, "has no keyTemplate"},
      {[](Platform::Object& o) { o.AddComponent<Game::Pixels::Pixels>(); }, "has no pixelTemplate"},
      {[](Platform::Object& o) { o.AddComponent<Game::ScreenPositioner>(); }, "has no keyboard"},
      {[](Platform::Object& o) { o.AddComponent<Game::GameController>(); }, "has no board"},
      {[](Platform::Object& o) { o.AddComponent<Game::GameSaver::GameSaver>(); }, "has no board"},
      {[](Platform::Object& o) { o.AddComponent<Game::ClickController>(); }, "has no gameController"},
      {[](Platform::Object& o) { o.AddComponent<Game::Utils::LayoutRefresher>(); },
       "has no screenPositioner"},
  };
  for (const Case& c : cases) {
    // Made anew in each pass, so the scene name can be registered again and nothing from a failed
    // build reaches the next case.
    TestSupport::RuntimeFixture f;
    f.runtime.RegisterScene("Unwired", [&](Platform::Scene& s) { c.add(s.CreateObject("Part")); });
    try {
      f.runtime.LoadSceneNow("Unwired");
      ADD_FAILURE() << "built without wiring: " << c.missing;
    } catch (const std::logic_error& e) {
      // Object and field are searched as one run of text, such as "object 'Part' has no board";
      // what stands before or after it in the message is free.
      EXPECT_NE(std::string(e.what()).find(std::string("object 'Part' ") + c.missing), std::string::npos)
          << e.what();
    }
    // The exception alone is not enough: a scene whose build threw must not count as loaded
    // either.
    EXPECT_FALSE(f.runtime.IsSceneLoaded("Unwired"));
  }
}

}  // namespace
